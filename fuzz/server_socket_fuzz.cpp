// The reference server's socket layer: the bytes of three connections, in
// reads of any size (and bursts of one frame repeated), cut into frames for
// a table with three server players. The input is records of a control byte
// (which connection, how long the clock moves on, a burst or not), a length
// byte and the bytes. After every read a connection the table keeps holds
// exactly the unfinished tail of what it sent, never more than the limit;
// coins are all accounted for and no card is held twice.

#include <map>
#include <optional>
#include <set>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "fuzz/server_invariants.h"
#include "protocol/messages.h"
#include "server/frame_intake.h"
#include "server/table.h"

using namespace tarvo;
using namespace tarvo::server;

namespace {

struct Outbox : TableOutbox {
  std::set<ConnId> closed;
  void Send(ConnId, const Frame&) override {}
  void Close(ConnId conn) override { closed.insert(conn); }
  void Log(const std::string&) override {}
};

// One connection as the network edge holds it.
struct Link {
  ConnId id = -1;
  std::vector<uint8_t> pending;
  size_t sent = 0;  // bytes it sent since it connected
};

struct Rig {
  Rig() {
    for (const char* name : {"me", "you"}) {
      Account a;
      a.account = name;
      a.ticket = std::string("t-") + name;
      a.nickname = name;
      a.coins = 10000;
      accounts.Add(a);
    }
    config.botDelayMs = 0;
    table.emplace(0, config, accounts, 20261213u, out);
    table->AddBots(2);
    coins = fuzz::TotalCoins(accounts);
  }
  void CheckTable() { fuzz::CheckTableHolds(*table, accounts, coins); }
  // A connection the table closed is gone; its slot connects anew next time.
  Link& Open(size_t slot) {
    Link& l = links[slot];
    if (l.id < 0 || out.closed.count(l.id)) {
      l = {next_id++, {}, 0};
      table->OnConnect(l.id, now, "127.0.0." + std::to_string(slot + 1));
    }
    return l;
  }

  Accounts accounts;
  Outbox out;
  TableConfig config;
  std::optional<Table> table;
  std::array<Link, 3> links;
  ConnId next_id = 0;
  int64_t coins = 0;
  int64_t now = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FuzzInput in(data, size);
  Rig r;
  std::vector<uint8_t> chunk;
  while (!in.Empty()) {
    const uint8_t control = in.Byte();
    const size_t n = in.Byte() + 1u;
    if (control & 0x80) {
      // A burst: one frame n times in a single read.
      const auto frame = in.Bytes(kFrameSize);
      chunk.clear();
      for (size_t k = 0; k < n; ++k) chunk.insert(chunk.end(), frame.begin(), frame.end());
    } else {
      const auto bytes = in.Bytes(n);
      chunk.assign(bytes.begin(), bytes.end());
    }
    Link& l = r.Open(control % 3);
    const size_t before = l.pending.size();
    const bool open = TakeConnectionBytes(*r.table, l.id, l.pending, chunk, r.now,
                                          [&] { return !r.out.closed.count(l.id); });
    FUZZ_CHECK(open == !r.out.closed.count(l.id));
    l.sent += chunk.size();
    if (open) {
      // Every whole frame went to the table; the tail waits, bounded.
      FUZZ_CHECK(l.pending.size() == l.sent % kFrameSize);
      FUZZ_CHECK(l.pending.size() <= kMostBufferedBytes);
    } else if (before + chunk.size() > kMostBufferedBytes) {
      FUZZ_CHECK(r.out.closed.count(l.id));  // cut for sending too much
    }
    r.CheckTable();
    r.now += ((control >> 2) & 0x1F) * 250;
    r.table->Tick(r.now);
    r.CheckTable();
  }
  return 0;
}
