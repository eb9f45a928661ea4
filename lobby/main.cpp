// The lobby: lists the tables of a game server, starts the table client for
// a chosen account, and speaks the window link with it.
//
//   tarvo_lobby [--port P] [--tables N] [--players FILE] [--seat ACCOUNT] [--headless] ...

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
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <memory>
#include <vector>

#include "lobby/lobby_link_server.h"
#include "lobby/seat_request.h"

namespace {

// SIGTERM and SIGINT end the lobby through its event loop, so that the table
// clients it started are ended with it.
std::atomic<bool> g_stop{false};
void OnStopSignal(int) { g_stop = true; }

using tarvo::LobbyMessage;
using tarvo::lobby::SeatRequest;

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

QString MessageName(LobbyMessage m) {
  if (m.message == tarvo::kSysCommand) return m.param == tarvo::kScRestore ? "restore" : "minimise";
  switch (m.message) {
    case 22:
      return "connecting / login refused";
    case 771:
      return "login sent / accepted";
    case 1024:
      return "left the table";
    case 1125:
      return "hand in progress";
    case 1126:
      return "login pending";
    case 1127:
      return "hand dealt";
  }
  return QString::number(m.message);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QCommandLineParser cli;
  cli.setApplicationDescription("Tarvo lobby");
  cli.addHelpOption();
  const QCommandLineOption host("server", "game server address", "HOST", "127.0.0.1");
  const QCommandLineOption port("port", "port of the first table", "P", "5000");
  const QCommandLineOption tables("tables", "number of tables", "N", "1");
  const QCommandLineOption players(
      "players", "players file (JSON)", "FILE",
      QDir(QCoreApplication::applicationDirPath()).filePath("../server/demo_players.json"));
  const QCommandLineOption client(
      "client", "table client program", "PATH",
      QDir(QCoreApplication::applicationDirPath()).filePath("../client/tarvo"));
  const QCommandLineOption title("title", "lobby window title", "TITLE",
                                 tarvo::kPlatformLobbyTitle);
  const QCommandLineOption seat("seat", "start the client for this account at once", "ACCOUNT");
  const QCommandLineOption table("table", "table for --seat", "K", "0");
  const QCommandLineOption headless("headless", "no window; messages on standard output");
  const QCommandLineOption robots(
      "robots",
      "start robot clients for these accounts (comma list), each under a lobby title of its own",
      "ACCOUNTS");
  const QCommandLineOption proxyType("proxy-type", "0 direct, 5 SOCKS5", "T", "0");
  const QCommandLineOption proxyHost("proxy-host", "proxy address", "HOST", "");
  const QCommandLineOption proxyPort("proxy-port", "proxy port", "P", "0");
  const QCommandLineOption proxyUser("proxy-user", "proxy user", "USER", "");
  const QCommandLineOption proxyPass("proxy-password", "proxy password", "PASS", "");
  cli.addOptions({host, port, tables, players, client, title, seat, table, headless, robots,
                  proxyType, proxyHost, proxyPort, proxyUser, proxyPass});
  cli.process(app);
  std::signal(SIGTERM, OnStopSignal);
  std::signal(SIGINT, OnStopSignal);
  QTimer stopWatch;
  QObject::connect(&stopWatch, &QTimer::timeout, &app, [&app] {
    if (g_stop) app.quit();
  });
  stopWatch.start(100);

  const QString lobbyTitle = cli.value(title);
  const QList<Player> accounts = ReadPlayers(cli.value(players));
  tarvo::lobby::LobbyLinkServer link;
  if (!link.Serve(lobbyTitle)) {
    std::fprintf(stderr, "cannot serve the lobby title %s\n", qPrintable(lobbyTitle));
    return 1;
  }
  QProcess tableClient;
  tableClient.setProcessChannelMode(QProcess::ForwardedChannels);
  std::vector<std::unique_ptr<QProcess>> robotClients;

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
    r.proxyPassword = cli.value(proxyPass);
    return r;
  };
  auto startClient = [&](const QString& account, int k) {
    tableClient.start(cli.value(client), {request(account, k).CommandLine()});
  };
  // Robot clients play by themselves; each talks to the lobby under its own title.
  auto startRobot = [&](const QString& account, int k) {
    SeatRequest r = request(account, k);
    r.robot = true;
    r.lobbyTitle = lobbyTitle + "-robot-" + account;
    r.tableCaption = QStringLiteral("Tarvo robot %1").arg(account);
    if (!link.Serve(r.lobbyTitle)) return;
    auto p = std::make_unique<QProcess>();
    p->setProcessChannelMode(QProcess::ForwardedChannels);
    // One table per program folder: each robot gets a folder of its own.
    const QString home = QDir::temp().filePath("tarvo-robot-" + account);
    QDir().mkpath(home);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TARVO_HOME", home);
    p->setProcessEnvironment(env);
    p->start(cli.value(client), {r.CommandLine()});
    robotClients.push_back(std::move(p));
  };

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
    note(QStringLiteral("%1: %2 (%3)").arg(from).arg(m.message).arg(MessageName(m)));
    if (quiet || m.message != tarvo::kSysCommand) return;
    if (m.param == tarvo::kScRestore) {
      window.showNormal();
      window.raise();
      window.activateWindow();
    } else if (m.param == tarvo::kScMinimize) {
      window.showMinimized();
    }
  };
  QObject::connect(&tableClient, &QProcess::finished, [&](int code) {
    note(QStringLiteral("table client ended (%1)").arg(code));
    if (quiet) app.quit();
  });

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
    QObject::connect(again, &QPushButton::clicked,
                     [&] { link.Send(lobbyTitle, tarvo::kLobbyMsgConnecting); });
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
  if (cli.isSet(seat)) startClient(cli.value(seat), cli.value(table).toInt());
  for (const QString& account : cli.value(robots).split(',', Qt::SkipEmptyParts))
    startRobot(account.trimmed(), cli.value(table).toInt());
  if (quiet && !cli.isSet(seat)) note("serving " + lobbyTitle);
  return app.exec();
}
