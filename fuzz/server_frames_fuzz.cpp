// Client frames into the reference server's table logic: the table holds
// three server players and the fuzzed connection 0, brought by real frames to
// the phase the first input byte picks (not logged in, seated, ready and
// dealt, or some turns into the hand). The rest of the input is records of
// one control byte (which connection sends, how long the clock moves on)
// and one 272-byte frame. After every step the coins are all accounted for
// and no card is held twice.

#include <optional>

#include "fuzz/fuzz_input.h"
#include "fuzz/server_invariants.h"
#include "protocol/messages.h"
#include "server/table.h"

using namespace tarvo;
using namespace tarvo::server;

namespace {

struct Outbox : TableOutbox {
  void Send(ConnId, const Frame&) override {}
  void Close(ConnId) override {}
  void Log(const std::string&) override {}
};

enum class Phase { Connected, Seated, Dealt, MidHand, kCount };

struct Rig {
  Rig() {
    Account me;
    me.account = "me";
    me.ticket = "t-me";
    me.nickname = "me";
    me.coins = 10000;
    accounts.Add(me);
    config.botDelayMs = 0;
    table.emplace(0, config, accounts, 20261213u, out);
    table->AddBots(3);
    coins = fuzz::TotalCoins(accounts);
  }
  void Check() { fuzz::CheckTableHolds(*table, accounts, coins); }

  Accounts accounts;
  Outbox out;
  TableConfig config;
  std::optional<Table> table;
  int64_t coins = 0;
  int64_t now = 0;
};

void BringTo(Rig& r, Phase phase) {
  r.table->OnConnect(0, r.now, "127.0.0.1");
  if (phase == Phase::Connected) return;
  r.table->OnFrame(0, LoginMsg{.account = "me", .ticket = "t-me"}.Encode(), r.now);
  if (phase == Phase::Seated) return;
  r.table->OnFrame(0, ReadyMsg{.seatMask = 1, .ready = true}.Encode(), r.now);
  if (phase == Phase::Dealt) return;
  for (int k = 0; k < 40; ++k) r.table->Tick(r.now += 100);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FuzzInput in(data, size);
  Rig r;
  BringTo(r, static_cast<Phase>(in.Byte() % static_cast<int>(Phase::kCount)));
  r.Check();
  std::array<bool, 3> connected{true, false, false};
  while (in.Left() > kFrameSize) {
    const uint8_t control = in.Byte();
    const ConnId conn = control % 3;
    if (!connected[conn]) {
      r.table->OnConnect(conn, r.now, "127.0.0.1");
      connected[conn] = true;
    }
    Frame f;
    auto bytes = in.Bytes(kFrameSize);
    std::copy(bytes.begin(), bytes.end(), f.begin());
    r.table->OnFrame(conn, f, r.now);
    r.Check();
    r.now += (control >> 2) * 250;
    r.table->Tick(r.now);
    r.Check();
  }
  return 0;
}
