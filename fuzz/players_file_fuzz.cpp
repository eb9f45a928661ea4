// Any bytes as the reference server's players file (a JSON array of
// players), then each player it takes logs in at a table: the file is taken
// whole or refused with a reason, every account taken fits a login frame,
// and what the table then shows of a player goes out in frames without harm.

#include <unistd.h>

#include <QString>
#include <filesystem>
#include <fstream>

#include "fuzz/fuzz_input.h"
#include "protocol/messages.h"
#include "server/players_file.h"
#include "server/table.h"

using namespace tarvo;
using namespace tarvo::server;

namespace {

const std::string& ScratchFile() {
  static const std::string path =
      (std::filesystem::temp_directory_path() / ("tarvo-fuzz-players-" + std::to_string(getpid())))
          .string();
  return path;
}

struct Outbox : TableOutbox {
  void Send(ConnId, const Frame&) override {}
  void Close(ConnId) override {}
  void Log(const std::string&) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::ofstream(ScratchFile(), std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  Accounts accounts;
  QString error;
  const bool read = LoadPlayers(QString::fromStdString(ScratchFile()), accounts, &error);
  FUZZ_CHECK(read == error.isEmpty());
  if (!read) {
    FUZZ_CHECK(accounts.All().empty());
    return 0;
  }
  for (const Account& a : accounts.All()) {
    FUZZ_CHECK(!a.account.empty() && a.account.size() <= 16);
    FUZZ_CHECK(LevelOfCoins(a.coins) >= 1 && LevelOfCoins(a.coins) <= 40);
  }
  // The first four players sit down, each from a connection of its own.
  Outbox out;
  TableConfig config;
  config.botDelayMs = 0;
  Table table(0, config, accounts, 1u, out);
  ConnId conn = 0;
  for (const Account& a : accounts.All()) {
    if (conn == 4) break;
    table.OnConnect(conn, 0, "127.0.0.1");
    table.OnFrame(conn, LoginMsg{.account = a.account, .ticket = a.ticket}.Encode(), 0);
    ++conn;
  }
  table.Tick(100);
  FUZZ_CHECK(table.Seated() <= conn);
  return 0;
}
