// The lobby: lists the tables of a game server, starts the table client for
// a chosen account, and speaks the window link with it.
//
//   tarvo_lobby [--port P] [--tables N] [--players FILE] [--seat ACCOUNT] [--headless] ...
//   tarvo_lobby --demo    also runs a game server here and seats the demo account
//                         (--demo-level easy, normal or hard: how its server players play)
//
// The proxy password is never an argument (every local user can read those):
// it comes from TARVO_PROXY_PASSWORD, or else from proxy/password in the
// settings file (--settings).

#include <sys/stat.h>

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <memory>

#include "link/socket_folder.h"
#include "link/stop_signals.h"
#include "lobby/demo_server.h"
#include "lobby/lobby_link_server.h"
#include "lobby/lobby_window.h"
#include "lobby/seat_request.h"
#include "lobby/table_clients.h"
#include "lobby/table_messages.h"
#include "packaging/install_layout.h"
#include "strategy/levels.h"

namespace {

using tarvo::LobbyMessage;
using tarvo::lobby::SeatRequest;

constexpr int kExitSignalBase = 128;  // stopped by a signal: 128 + its number
constexpr const char* kPasswordVariable = "TARVO_PROXY_PASSWORD";
constexpr const char* kPasswordKey = "proxy/password";
constexpr const char* kDemoAccount = "demo";

QString DefaultSettingsFile() {
  return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
      .filePath("tarvo/lobby.ini");
}

// The environment first, then the settings file. A file that others can read
// still works, with a warning: the password is in it.
QString ProxyPassword(const QString& settingsFile) {
  if (qEnvironmentVariableIsSet(kPasswordVariable)) return qEnvironmentVariable(kPasswordVariable);
  if (!QFile::exists(settingsFile)) return {};
  const QString password =
      QSettings(settingsFile, QSettings::IniFormat).value(kPasswordKey).toString();
  struct stat st {};
  if (!password.isEmpty() && ::stat(QFile::encodeName(settingsFile), &st) == 0 &&
      (st.st_mode & 077) != 0)
    std::fprintf(stderr,
                 "lobby: warning: %s holds the proxy password and others can read it "
                 "(chmod 600 it)\n",
                 qPrintable(settingsFile));
  return password;
}

struct Player {
  QString account, ticket, nickname;
};

QList<Player> ReadPlayers(const QString& path) {
  QList<Player> out;
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return out;
  for (const QJsonValue& v : QJsonDocument::fromJson(f.readAll()).array()) {
    const QJsonObject o = v.toObject();
    out.push_back({o.value("account").toString(), o.value("ticket").toString(),
                   o.value("nickname").toString()});
  }
  return out;
}

// Whether this start opens the window. The command line is read before any
// application object exists: --help, --headless and a wrong command line need
// no display, and a QApplication without one aborts.
bool OpensWindow(QCommandLineParser& cli, int argc, char** argv,
                 const QCommandLineOption& headless) {
  QStringList args;
  for (int i = 0; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
  return cli.parse(args) && !cli.isSet(QStringLiteral("help")) &&
         !cli.isSet(QStringLiteral("help-all")) && !cli.isSet(headless);
}

}  // namespace

int main(int argc, char** argv) {
  QCommandLineParser cli;
  cli.setApplicationDescription(
      "Tarvo lobby: lists the tables of a game server and starts the table client for one.");
  cli.addHelpOption();
  const QCommandLineOption host("server", "game server address (127.0.0.1)", "HOST", "127.0.0.1");
  const QCommandLineOption port("port", "port of the first table (5000)", "P", "5000");
  const QCommandLineOption tables("tables", "number of tables (1)", "N", "1");
  // Left out, the demo's players file and the client beside this program.
  const QCommandLineOption players("players", "players file (JSON; the demo's by default)", "FILE");
  const QCommandLineOption client("client", "table client program (the one beside this program)",
                                  "PATH");
  const QCommandLineOption title("title", "lobby window title (Quarrowe)", "TITLE",
                                 tarvo::kPlatformLobbyTitle);
  const QCommandLineOption seat("seat", "start the client for this account at once", "ACCOUNT");
  const QCommandLineOption table("table", "table for --seat, from 0 (0)", "K", "0");
  const QCommandLineOption headless("headless", "no window; messages on standard output");
  const QCommandLineOption demo(
      "demo", QStringLiteral("also run the game server beside this program here, with one table "
                             "and three server players on --port; seat the account %1 (or "
                             "--seat) there, and stop the server at the end")
                  .arg(kDemoAccount));
  const QCommandLineOption demoLevel(
      "demo-level", "how the demo's server players play: easy, normal or hard (normal)", "LEVEL",
      "normal");
  const QCommandLineOption robots(
      "robots",
      "start robot clients for these accounts (comma list), each under a lobby title of its own",
      "ACCOUNTS");
  const QCommandLineOption proxyType("proxy-type", "0 direct (default), 5 SOCKS5", "T", "0");
  const QCommandLineOption proxyHost("proxy-host", "proxy address", "HOST", "");
  const QCommandLineOption proxyPort("proxy-port", "proxy port", "P", "0");
  const QCommandLineOption proxyUser("proxy-user", "proxy user", "USER", "");
  const QCommandLineOption settings(
      "settings",
      QStringLiteral("settings file; proxy password under %1 (else from %2)")
          .arg(kPasswordKey, kPasswordVariable),
      "FILE", DefaultSettingsFile());
  QCommandLineOption oldPassword("proxy-password", "no longer taken", "PASS");
  oldPassword.setFlags(QCommandLineOption::HiddenFromHelp);
  cli.addOptions({host, port, tables, players, client, title, seat, table, headless, demo,
                  demoLevel, robots, proxyType, proxyHost, proxyPort, proxyUser, settings,
                  oldPassword});
  const bool opensWindow = OpensWindow(cli, argc, argv, headless);
  std::unique_ptr<QCoreApplication> app;
  if (opensWindow)
    app = std::make_unique<QApplication>(argc, argv);
  else
    app = std::make_unique<QCoreApplication>(argc, argv);
  cli.process(*app);
  // The other programs and the demo files lie beside this one, built or installed.
  const tarvo::install::Layout layout =
      tarvo::install::FindLayout(QCoreApplication::applicationDirPath().toStdString());
  const QString playersFile =
      cli.isSet(players) ? cli.value(players) : QString::fromStdString(layout.demoPlayers);
  const QString clientProgram =
      cli.isSet(client) ? cli.value(client) : QString::fromStdString(layout.client);
  // A stop signal leaves the event loop; the ending below then runs as usual.
  int stoppedBy = 0;
  tarvo::StopSignals stop([&](int signo) {
    stoppedBy = signo;
    QCoreApplication::quit();
  });
  if (cli.isSet(oldPassword)) {
    std::fprintf(stderr,
                 "lobby: --proxy-password is not taken: every local user can read a program's "
                 "arguments. Set %s, or %s in %s.\n",
                 kPasswordVariable, kPasswordKey, qPrintable(cli.value(settings)));
    return 2;
  }
  const QString proxyPassword = ProxyPassword(cli.value(settings));

  const tarvo::SocketFolder folder = tarvo::UserSocketFolder();
  if (!folder.Usable()) {
    std::fprintf(stderr, "lobby: %s\n", qPrintable(folder.error));
    return 3;
  }
  const QString lobbyTitle = cli.value(title);
  const QList<Player> accounts = ReadPlayers(playersFile);
  tarvo::lobby::LobbyLinkServer link(folder.path);
  if (!link.Serve(lobbyTitle)) {
    std::fprintf(stderr, "lobby: cannot serve the lobby title %s in %s\n", qPrintable(lobbyTitle),
                 qPrintable(folder.path));
    return 1;
  }
  // The demo's server runs until the lobby ends; the clients end before it.
  tarvo::lobby::DemoServer demoServer;
  if (cli.isSet(demo)) {
    const auto level = tarvo::strategy::LevelNamed(cli.value(demoLevel).toStdString());
    if (!level || *level == tarvo::strategy::Level::Hint) {
      std::fprintf(stderr, "lobby: --demo-level must be easy, normal or hard, not '%s'\n",
                   qPrintable(cli.value(demoLevel)));
      return 2;
    }
    const QString why = demoServer.Start(QString::fromStdString(layout.server), playersFile,
                                         cli.value(port).toInt(), cli.value(demoLevel));
    if (!why.isEmpty()) {
      std::fprintf(stderr, "lobby: the demo cannot start: %s\n", qPrintable(why));
      return 1;
    }
  }
  // An installed client cannot write beside itself: it gets a program folder
  // of the user's own, unless one was chosen.
  QProcessEnvironment clientEnv = QProcessEnvironment::systemEnvironment();
  if (layout.installed && !clientEnv.contains("TARVO_HOME")) {
    const tarvo::install::TableHome home = tarvo::install::PrepareTableHome(
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).toStdString(),
        layout);
    if (home.folder.empty())
      std::fprintf(stderr, "lobby: warning: %s\n", home.error.c_str());
    else
      clientEnv.insert("TARVO_HOME", QString::fromStdString(home.folder));
  }
  // Robot clients get program folders of their own, private to this lobby.
  QTemporaryDir robotHomes;
  std::map<QString, tarvo::lobby::TableMessageWords> words;  // by lobby title

  std::unique_ptr<tarvo::lobby::LobbyWindow> window;
  if (opensWindow) {
    QStringList tableLines;
    for (int k = 0; k < cli.value(tables).toInt(); ++k)
      tableLines << QStringLiteral("第%1桌  %2:%3")
                        .arg(k + 1)
                        .arg(cli.value(host))
                        .arg(cli.value(port).toInt() + k);
    QList<QPair<QString, QString>> choices;
    for (const Player& p : accounts)
      choices.append({QStringLiteral("%1 (%2)").arg(p.nickname, p.account), p.account});
    window = std::make_unique<tarvo::lobby::LobbyWindow>(lobbyTitle, tableLines, choices);
  }
  auto note = [&](const QString& line) {
    if (window) return window->AddLine(line);
    std::printf("lobby: %s\n", qPrintable(line));
    std::fflush(stdout);
  };
  link.onMessage = [&](const QString& from, LobbyMessage m) {
    note(QString::fromStdString(words[from].Line(from.toStdString(), m)));
    if (!window || m.message != tarvo::kSysCommand) return;
    if (m.param == tarvo::kScRestore)
      window->Restore();
    else if (m.param == tarvo::kScMinimize)
      window->showMinimized();
  };

  demoServer.onEnded = [&](int code) {
    note(QStringLiteral("the demo's game server ended (exit status %1)").arg(code));
  };

  tarvo::lobby::TableClients clients(clientProgram);
  auto started = [&](const QString& who, qint64 pid) {
    if (pid != 0)
      note(QStringLiteral("%1 started (pid %2)").arg(who).arg(pid));
    else
      note(QStringLiteral("%1 could not be started: %2").arg(who, clientProgram));
  };
  const QString seated = QStringLiteral("table client");
  clients.onEnded = [&](const QString& who, int code, bool crashed) {
    note(crashed ? QStringLiteral("%1 crashed").arg(who)
                 : QStringLiteral("%1 ended (exit status %2)").arg(who).arg(code));
    if (!window && who == seated) QCoreApplication::quit();
  };

  auto request = [&](const QString& account, int k) {
    SeatRequest r;
    for (const Player& p : accounts)
      if (p.account == account) r.ticket = p.ticket;
    r.account = account;
    r.serverHost = cli.value(host);
    r.port = cli.value(port).toInt() + k;
    r.location = QStringLiteral("第%1桌").arg(k + 1);
    r.proxyType = cli.value(proxyType).toInt();
    r.proxyHost = cli.value(proxyHost);
    r.proxyPort = cli.value(proxyPort).toInt();
    r.proxyUser = cli.value(proxyUser);
    r.proxyPassword = proxyPassword;
    return r;
  };
  auto startClient = [&](const QString& account, int k) {
    words[lobbyTitle].ExpectLogin();
    started(seated, clients.Start(seated, request(account, k).CommandLine(), clientEnv));
  };
  // Robot clients play by themselves; each talks to the lobby under its own title.
  auto startRobot = [&](const QString& account, int k) {
    SeatRequest r = request(account, k);
    r.robot = true;
    r.lobbyTitle = lobbyTitle + "-robot-" + account;
    r.tableCaption = QStringLiteral("Tarvo robot %1").arg(account);
    if (!link.Serve(r.lobbyTitle)) return;
    // One table per program folder: each robot gets a folder of its own.
    const QString home = robotHomes.filePath(account);
    QDir().mkpath(home);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TARVO_HOME", home);
    words[r.lobbyTitle].ExpectLogin();
    const QString who = "robot client " + account;
    started(who, clients.Start(who, r.CommandLine(), env));
  };
  if (window) {
    window->onSit = startClient;
    window->onLeave = [&] { link.Send(lobbyTitle, tarvo::kLobbyMsgLeave); };
    window->onReconnect = [&] {
      words[lobbyTitle].ExpectLogin();
      link.Send(lobbyTitle, tarvo::kLobbyMsgConnecting);
    };
    window->show();
  }
  const QString seatAccount = cli.isSet(seat)   ? cli.value(seat)
                              : cli.isSet(demo) ? QString(kDemoAccount)
                                                : QString();
  if (!seatAccount.isEmpty()) startClient(seatAccount, cli.value(table).toInt());
  for (const QString& account : cli.value(robots).split(',', Qt::SkipEmptyParts))
    startRobot(account.trimmed(), cli.value(table).toInt());
  if (!window && seatAccount.isEmpty()) note("serving " + lobbyTitle);
  const int status = QCoreApplication::exec();
  // The clients end first, while everything they report to still exists.
  clients.StopAll();
  demoServer.Stop();
  return stoppedBy ? kExitSignalBase + stoppedBy : status;
}
