// The lobby: lists the tables of a game server, starts the table client for
// a chosen account, and speaks the window link with it.
//
//   tarvo_lobby [--port P] [--tables N] [--players FILE] [--seat ACCOUNT] [--headless] ...
//   tarvo_lobby --demo    also runs a game server here and seats the demo account
//
// The proxy password is never an argument (every local user can read those):
// it comes from TARVO_PROXY_PASSWORD, or else from proxy/password in the
// settings file (--settings).

#include <sys/stat.h>

#include <QApplication>
#include <QComboBox>
#include <QCommandLineParser>
#include <QDir>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWidget>
#include <cstdio>
#include <map>

#include "link/socket_folder.h"
#include "link/stop_signals.h"
#include "lobby/demo_server.h"
#include "lobby/lobby_link_server.h"
#include "lobby/seat_request.h"
#include "lobby/table_clients.h"
#include "lobby/table_messages.h"
#include "packaging/install_layout.h"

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

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QCommandLineParser cli;
  cli.setApplicationDescription(
      "Tarvo lobby: lists the tables of a game server and starts the table client for one.");
  cli.addHelpOption();
  // The other programs and the demo files lie beside this one, built or installed.
  const tarvo::install::Layout layout =
      tarvo::install::FindLayout(QCoreApplication::applicationDirPath().toStdString());
  const QCommandLineOption host("server", "game server address (127.0.0.1)", "HOST", "127.0.0.1");
  const QCommandLineOption port("port", "port of the first table (5000)", "P", "5000");
  const QCommandLineOption tables("tables", "number of tables (1)", "N", "1");
  const QCommandLineOption players("players", "players file (JSON; the demo's by default)", "FILE",
                                   QString::fromStdString(layout.demoPlayers));
  const QCommandLineOption client("client", "table client program (the one beside this program)",
                                  "PATH", QString::fromStdString(layout.client));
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
  cli.addOptions({host, port, tables, players, client, title, seat, table, headless, demo, robots,
                  proxyType, proxyHost, proxyPort, proxyUser, settings, oldPassword});
  cli.process(app);
  // A stop signal leaves the event loop; the ending below then runs as usual.
  int stoppedBy = 0;
  tarvo::StopSignals stop([&](int signo) {
    stoppedBy = signo;
    app.quit();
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
  const QList<Player> accounts = ReadPlayers(cli.value(players));
  tarvo::lobby::LobbyLinkServer link(folder.path);
  if (!link.Serve(lobbyTitle)) {
    std::fprintf(stderr, "lobby: cannot serve the lobby title %s in %s\n", qPrintable(lobbyTitle),
                 qPrintable(folder.path));
    return 1;
  }
  // The demo's server runs until the lobby ends; the clients end before it.
  tarvo::lobby::DemoServer demoServer;
  if (cli.isSet(demo)) {
    const QString why = demoServer.Start(QString::fromStdString(layout.server), cli.value(players),
                                         cli.value(port).toInt());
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

  const bool quiet = cli.isSet(headless);
  QWidget window;
  QListWidget* log = new QListWidget;
  auto note = [&](const QString& line) {
    if (quiet) {
      std::printf("lobby: %s\n", qPrintable(line));
      std::fflush(stdout);
    } else {
      log->addItem(line);
      log->scrollToBottom();
    }
  };
  link.onMessage = [&](const QString& from, LobbyMessage m) {
    note(QString::fromStdString(words[from].Line(from.toStdString(), m)));
    if (quiet || m.message != tarvo::kSysCommand) return;
    if (m.param == tarvo::kScRestore) {
      window.showNormal();
      window.raise();
      window.activateWindow();
    } else if (m.param == tarvo::kScMinimize) {
      window.showMinimized();
    }
  };

  demoServer.onEnded = [&](int code) {
    note(QStringLiteral("the demo's game server ended (exit status %1)").arg(code));
  };

  tarvo::lobby::TableClients clients(cli.value(client));
  auto started = [&](const QString& who, qint64 pid) {
    if (pid != 0)
      note(QStringLiteral("%1 started (pid %2)").arg(who).arg(pid));
    else
      note(QStringLiteral("%1 could not be started: %2").arg(who, cli.value(client)));
  };
  const QString seated = QStringLiteral("table client");
  clients.onEnded = [&](const QString& who, int code, bool crashed) {
    note(crashed ? QStringLiteral("%1 crashed").arg(who)
                 : QStringLiteral("%1 ended (exit status %2)").arg(who).arg(code));
    if (quiet && who == seated) app.quit();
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
  if (!quiet) {
    window.setWindowTitle(lobbyTitle);
    auto* tableList = new QListWidget;
    for (int k = 0; k < cli.value(tables).toInt(); ++k)
      tableList->addItem(QStringLiteral("第%1桌  %2:%3")
                             .arg(k + 1)
                             .arg(cli.value(host))
                             .arg(cli.value(port).toInt() + k));
    tableList->setCurrentRow(0);
    auto* who = new QComboBox;
    for (const Player& p : accounts)
      who->addItem(QStringLiteral("%1 (%2)").arg(p.nickname, p.account), p.account);
    auto* sit = new QPushButton(QStringLiteral("入座"));
    auto* leave = new QPushButton(QStringLiteral("请求离开"));
    auto* again = new QPushButton(QStringLiteral("请求重连"));
    QObject::connect(sit, &QPushButton::clicked, [&, tableList, who] {
      startClient(who->currentData().toString(), qMax(0, tableList->currentRow()));
    });
    QObject::connect(leave, &QPushButton::clicked,
                     [&] { link.Send(lobbyTitle, tarvo::kLobbyMsgLeave); });
    QObject::connect(again, &QPushButton::clicked, [&] {
      words[lobbyTitle].ExpectLogin();
      link.Send(lobbyTitle, tarvo::kLobbyMsgConnecting);
    });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(who, 1);
    buttons->addWidget(sit);
    buttons->addWidget(leave);
    buttons->addWidget(again);
    auto* column = new QVBoxLayout(&window);
    column->addWidget(new QLabel(QStringLiteral("牌桌")));
    column->addWidget(tableList);
    column->addLayout(buttons);
    column->addWidget(new QLabel(QStringLiteral("牌桌消息")));
    column->addWidget(log);
    window.resize(560, 420);
    window.show();
  }
  const QString seatAccount = cli.isSet(seat)   ? cli.value(seat)
                              : cli.isSet(demo) ? QString(kDemoAccount)
                                                : QString();
  if (!seatAccount.isEmpty()) startClient(seatAccount, cli.value(table).toInt());
  for (const QString& account : cli.value(robots).split(',', Qt::SkipEmptyParts))
    startRobot(account.trimmed(), cli.value(table).toInt());
  if (quiet && seatAccount.isEmpty()) note("serving " + lobbyTitle);
  const int status = app.exec();
  // The clients end first, while everything they report to still exists.
  clients.StopAll();
  demoServer.Stop();
  return stoppedBy ? kExitSignalBase + stoppedBy : status;
}
