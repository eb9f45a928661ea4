// The reference game server: one process, one or more tables, each on its
// own port (table k on --port + k).

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QHostAddress>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include "packaging/install_layout.h"
#include "server/players_file.h"
#include "server/quit_on_signal.h"
#include "server/table_server.h"

// Parses and checks every option, loads the shared accounts, then opens one TableServer per table
// on consecutive ports before running the event loop. A bad option exits with code 2, and a failed
// load or listen with code 1.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCommandLineParser cli;
  cli.setApplicationDescription("Tarvo reference game server");
  cli.addHelpOption();
  const QCommandLineOption port("port", "port of the first table (5000)", "P", "5000");
  const QCommandLineOption tables("tables", "number of tables (1)", "N", "1");
  const QCommandLineOption bots("bots", "server players per table (0)", "N", "0");
  const QCommandLineOption botLevel(
      "bot-level",
      "how server players play: easy (the hint's first proposal, now and then holding back), "
      "normal (they plan their hand) or hard (they also count the cards played) (normal)",
      "LEVEL", "normal");
  const QCommandLineOption botsPlain(
      "bots-plain",
      "server players play the hint's first proposal, never holding back (overrides --bot-level)");
  const QCommandLineOption seed(
      "seed", "seed of the deals, for the same hands each run (drawn from the system)", "S");
  // The demo players file beside the program, built or installed.
  const QCommandLineOption players(
      "players", "players file (JSON; the demo's by default)", "FILE",
      QString::fromStdString(
          tarvo::install::FindLayout(QCoreApplication::applicationDirPath().toStdString())
              .demoPlayers));
  const QCommandLineOption turn("turn-seconds", "seconds per turn (20)", "S", "20");
  const QCommandLineOption limit("timeout-limit", "time-outs before automatic play (3)", "N", "3");
  const QCommandLineOption ad("ad-url", "advertisement page address (none)", "URL", "");
  const QCommandLineOption listen(
      "listen", "IP address to listen on (127.0.0.1; 0.0.0.0: every address)", "ADDR", "127.0.0.1");
  const QCommandLineOption closeAfter("close-after", "close each table after N hands (0: never)",
                                      "N", "0");
  const QCommandLineOption logPlays("log-plays",
                                    "a line for every client play and pass, and every time-out");
  const QCommandLineOption loginSeconds("login-seconds", "seconds a connection has to log in (5)",
                                        "S", "5");
  const QCommandLineOption silentSeconds(
      "silent-seconds", "seconds a seated client whose keep-alive runs may stay silent (15)", "S",
      "15");
  const QCommandLineOption reconnectAttempts(
      "reconnect-attempts", "wrong reconnect tokens a held seat takes before it is freed (5)", "N",
      "5");
  // The default comes from kMaxWaitingConnections and appears in the help as its number.
  const QCommandLineOption maxWaiting(
      "max-waiting",
      "connections a table lets wait for their login, from every address; past it the oldest is "
      "closed (256)",
      "N", QString::number(tarvo::server::kMaxWaitingConnections));
  const QCommandLineOption botReady(
      "bot-ready-seconds", "seconds server players wait after a hand before they are ready (5)",
      "S", "5");
  cli.addOptions({port, tables, bots, botLevel, botsPlain, seed, players, turn, limit, ad, listen,
                  closeAfter, logPlays, loginSeconds, silentSeconds, reconnectAttempts, maxWaiting,
                  botReady});
  // process handles --help and rejects unknown options on its own, exiting before any table is
  // made.
  cli.process(app);

  // Reads an option as a whole number in [low, high]; a non-number or out-of-range value prints
  // the option's first name and exits with code 2, so callers only ever get checked values.
  auto number = [&](const QCommandLineOption& o, int low, int high) {
    bool ok = false;
    const int v = cli.value(o).toInt(&ok);
    if (!ok || v < low || v > high) {
      std::fprintf(stderr, "--%s must be a whole number from %d to %d\n",
                   qPrintable(o.names().first()), low, high);
      std::exit(2);
    }
    return v;
  };
  const int firstPort = number(port, 1, 65535);
  const int tableCount = number(tables, 1, 100);
  // For example, --port 65530 with --tables 10 would need ports up to 65539, so it is refused.
  if (firstPort + tableCount - 1 > 65535) {
    std::fprintf(stderr,
                 "--port %d with --tables %d needs ports %d to %d, but the last port is 65535\n",
                 firstPort, tableCount, firstPort, firstPort + tableCount - 1);
    return 2;
  }
  QHostAddress address;
  if (!address.setAddress(cli.value(listen))) {
    std::fprintf(stderr, "--listen must be an IP address, not '%s'\n",
                 qPrintable(cli.value(listen)));
    return 2;
  }
  tarvo::server::TableConfig cfg;
  cfg.turnSeconds = number(turn, 1, 120);
  cfg.timeoutLimit = number(limit, 0, 255);
  cfg.logPlays = cli.isSet(logPlays);
  // plainBots is stored beside botLevel, and the level is still checked even when --bots-plain is
  // set.
  cfg.plainBots = cli.isSet(botsPlain);
  const auto level = tarvo::strategy::LevelNamed(cli.value(botLevel).toStdString());
  // LevelNamed also knows a Hint level, which is refused here: server players must be easy, normal
  // or hard.
  if (!level || *level == tarvo::strategy::Level::Hint) {
    std::fprintf(stderr, "--bot-level must be easy, normal or hard, not '%s'\n",
                 qPrintable(cli.value(botLevel)));
    return 2;
  }
  cfg.botLevel = *level;
  // The advertisement address is cut to its first 99 characters.
  cfg.adUrl = cli.value(ad).toStdString().substr(0, 99);
  const int botCount = number(bots, 0, 4);
  cfg.closeAfterHands = number(closeAfter, 0, 1000000);
  // Options given in seconds are stored in milliseconds; the upper bounds keep the products well
  // inside int.
  cfg.loginWithinMs = number(loginSeconds, 1, 600) * 1000;
  cfg.silentDropMs = number(silentSeconds, 1, 3600) * 1000;
  cfg.reconnectAttempts = number(reconnectAttempts, 1, 100);
  cfg.maxWaitingConnections = number(maxWaiting, 1, 10000);
  cfg.botReadySeconds = number(botReady, 0, 600);
  std::optional<uint32_t> baseSeed;
  if (cli.isSet(seed)) {
    bool ok = false;
    // toUInt fails on anything that is not a whole number fitting 32 unsigned bits.
    baseSeed = cli.value(seed).toUInt(&ok);
    if (!ok) {
      std::fprintf(stderr, "--seed must be a whole number from 0 to %u\n", UINT32_MAX);
      return 2;
    }
  }

  // One Accounts list is shared by every table; it keeps accounts in a deque, so the pointers
  // seats hold stay valid as accounts are added.
  tarvo::server::Accounts accounts;
  QString error;
  if (!tarvo::server::LoadPlayers(cli.value(players), accounts, &error)) {
    std::fprintf(stderr, "%s\n", qPrintable(error));
    return 1;
  }
  std::vector<std::unique_ptr<tarvo::server::TableServer>> servers;
  for (int k = 0; k < tableCount; ++k) {
    std::optional<uint32_t> tableSeed;
    // Table k deals from the base seed plus k, wrapping in 32 bits: seed 7 with three tables gives
    // seeds 7, 8 and 9.
    if (baseSeed) tableSeed = *baseSeed + static_cast<uint32_t>(k);
    auto t = std::make_unique<tarvo::server::TableServer>(k, cfg, accounts, tableSeed);
    if (!t->Listen(address, static_cast<quint16>(firstPort + k))) {
      std::fprintf(stderr, "cannot listen on %s:%d: %s\n", qPrintable(cli.value(listen)),
                   firstPort + k, qPrintable(t->ListenError()));
      // Returning here destroys, along with servers, the tables already opened.
      return 1;
    }
    // Bots are added only once the table is listening.
    t->Game().AddBots(botCount);
    std::printf("table %d listening on %s:%d with %d bots\n", k, qPrintable(cli.value(listen)),
                firstPort + k, botCount);
    // servers owns the tables for as long as the event loop runs.
    servers.push_back(std::move(t));
  }
  // Flushed so the listening lines reach a pipe before the event loop starts.
  std::fflush(stdout);
  // exec returns when the application quits, and its value becomes the process exit code.
  tarvo::server::QuitOnSignals();
  return app.exec();
}
