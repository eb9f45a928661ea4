// The table client. The lobby starts it with one command-line text: all
// arguments joined by single spaces. A lobby that keeps the text out of the
// process list (every local user can read arguments: the text carries the
// login ticket and the proxy password) passes the single argument
// --line-from-stdin and writes the text as one UTF-8 line to standard input.
//
// TARVO_EXIT_AFTER_PAINT=1 ends the program after the first painted frame
// and prints how long it took (start-up measurements).
//
// --replay FILE plays a diagnostic log back in the table window instead;
// --review FILE prints the coach's review of one.

#include <QApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "client/first_paint.h"
#include "client/replay_client.h"
#include "client/table_client.h"
#include "coach/review_command.h"
#include "common/terminal_text.h"
#include "link/stop_signals.h"
#include "packaging/install_layout.h"
#include "widgets/surface_widget.h"

namespace {

constexpr const char* kLineFromStdin = "--line-from-stdin";
constexpr const char* kReplay = "--replay";
constexpr const char* kReplayAt = "--at";
constexpr const char* kReview = "--review";

// Written for people and for help2man, which makes the manual page from it.
constexpr const char* kHelp =
    R"(Usage: tarvo 'ACCOUNT$TICKET$HOST$PORT$LOCATION$PROXYTYPE$PROXYHOST$PROXYPORT$PROXYUSER$PROXYPASSWORD$ROBOT$LOBBYTITLE$CAPTION$'
  or:  tarvo --line-from-stdin
  or:  tarvo --replay FILE [--at POSITION]
  or:  tarvo --review FILE
Play one table of Tarvo, a four-seat climbing card game, at a game server.

The lobby starts the client for a table with one command line of 13 fields,
each ended by '$': account, second login text (the ticket), server address,
server port, location text, proxy type (0 direct, 5 SOCKS5), proxy address,
proxy port, proxy user, proxy password, robot flag (1 for automatic play),
lobby window title, table caption. Arguments are joined by single spaces.

Options:
      --line-from-stdin  read the 13-field line as one UTF-8 line (at most 4096
                         bytes) from standard input, so the ticket and the
                         proxy password stay out of the process list
      --replay FILE      play a diagnostic log (written with TARVO_LOG=1) back
                         in the table window, with controls to pause, step a
                         frame, step to the next hand, change the speed and
                         move along a position bar; nothing is sent and no
                         file is written. A cut or damaged log plays as far as
                         it is whole and says where it stopped. With --at,
                         it opens at that position (frames played)
      --review FILE      print the coach's review of a diagnostic log: one
                         line per turn of yours where the server players'
                         strategy would have played differently, most costly
                         first, with what it advises, why, and the replay
                         position of the turn
      --help             display this help and exit
      --version          output version information and exit

Environment:
  TARVO_HOME             program folder (default: the folder of the program);
                         one table runs per program folder, which holds
                         log.txt, info.lz and chat.txt; sounds are read from
                         its ../common. A folder that does not exist yet is
                         made, readable by the user only
  TARVO_LOG=1            write every queued and received frame to log.txt in
                         the program folder, readable by the user only
  TARVO_SCREEN=WxH       lay the table out for a screen of W x H pixels
  TARVO_NO_DIALOGS=1     write message boxes to standard error instead
  TARVO_TIME_SCALE=F     run every timer F times as long (0.1: ten times faster)
  TARVO_WEB_HOST         the platform's web host named in the welcome line
  TARVO_EXIT_AFTER_PAINT=1
                         quit after the first painted frame and print how long
                         it took
  XDG_RUNTIME_DIR        private folder for the lobby link and the
                         one-table lock (else TMPDIR/tarvo-UID, mode 0700)
  XDG_CONFIG_HOME        the settings file is tarvo/settings.ini there
                         (default ~/.config)

Exit status:
  0    normal end
  1    the table was not reached (login refused, or the connection was lost
       before the login was accepted)
  2    no or unusable command line, or a --review log that cannot be read
  3    cannot run here (another client for this program folder, a program
       folder that cannot be made, or no safe socket folder)
  4    the game stream could not be followed: the server sent frames far
       faster than any game, or a proxy's answer was too long
  128+N
       stopped by signal N (SIGTERM and SIGINT end it cleanly)
)";
// Every text of the program is in the table's face, message boxes and
// tooltips too, as on the system the game comes from: no second face is
// loaded for them.
constexpr int kDefaultPoints = 9;
constexpr size_t kLongestLine = 4096;  // the login frame alone holds 272 bytes

// One line up to its newline or the end of the input; nothing when longer.
std::optional<QString> ReadLine(std::FILE* in) {
  std::string line;
  for (int c; (c = std::fgetc(in)) != EOF && c != '\n';) {
    if (line.size() == kLongestLine) return std::nullopt;
    line.push_back(static_cast<char>(c));
  }
  return QString::fromUtf8(line);
}

// A replay position: digits only, at most nine of them.
std::optional<size_t> ParsePosition(const char* text) {
  const size_t n = std::strlen(text);
  if (n == 0 || n > 9 || std::strspn(text, "0123456789") != n) return std::nullopt;
  return static_cast<size_t>(std::strtoul(text, nullptr, 10));
}

}  // namespace

int main(int argc, char** argv) {
  QElapsedTimer clock;
  clock.start();
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    std::fputs(kHelp, stdout);
    return tarvo::kExitNormal;
  }
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("tarvo %s\n", TARVO_VERSION);
    return tarvo::kExitNormal;
  }
  if (argc >= 2 && std::strcmp(argv[1], kReview) == 0) {
    if (argc != 3) {
      std::fprintf(stderr, "tarvo: --review takes one log file (see tarvo --help)\n");
      return tarvo::kExitBadCommandLine;
    }
    return tarvo::coach::PrintLogReview(argv[2], stdout, stderr) ? tarvo::kExitNormal
                                                                 : tarvo::kExitBadCommandLine;
  }
  if (argc >= 2 && std::strcmp(argv[1], kReplay) == 0) {
    std::optional<size_t> at = 0;
    if (argc == 5)
      at = std::strcmp(argv[3], kReplayAt) == 0 ? ParsePosition(argv[4]) : std::nullopt;
    if ((argc != 3 && argc != 5) || !at) {
      std::fprintf(
          stderr,
          "tarvo: --replay takes one log file and maybe --at POSITION (see tarvo --help)\n");
      return tarvo::kExitBadCommandLine;
    }
    const QString log = QString::fromLocal8Bit(argv[2]);
    QApplication app(argc, argv);
    QApplication::setFont(tarvo::TableFont(kDefaultPoints));
    tarvo::ReplayClient replay(log, *at);
    tarvo::StopSignals stop(
        [](int signo) { QCoreApplication::exit(tarvo::kExitSignalBase + signo); });
    return app.exec();
  }
  // Taken before Qt reads its own options out of the arguments.
  QString commandLine;
  if (argc == 2 && std::strcmp(argv[1], kLineFromStdin) == 0) {
    std::optional<QString> line = ReadLine(stdin);
    if (!line) {
      std::fprintf(stderr, "tarvo: the line on standard input is longer than %zu bytes\n",
                   kLongestLine);
      return tarvo::kExitBadCommandLine;
    }
    commandLine = *line;
  } else {
    QStringList words;
    for (int i = 1; i < argc; ++i) words << QString::fromLocal8Bit(argv[i]);
    commandLine = words.join(QLatin1Char(' '));
  }
  QApplication app(argc, argv);
  QApplication::setFont(tarvo::TableFont(kDefaultPoints));
  // The table writes its files there from the first step on.
  if (const QString home = qEnvironmentVariable("TARVO_HOME"); !home.isEmpty()) {
    const std::string why = tarvo::install::PrepareProgramFolder(home.toStdString());
    if (!why.empty()) {
      std::fprintf(stderr, "tarvo: %s\n", tarvo::TerminalSafe(why).c_str());
      if (!tarvo::DesktopNotifier::Quiet())
        tarvo::DesktopNotifier().Notice(why, tarvo::kWarningTitle);
      return tarvo::kExitCannotRunHere;
    }
  }
  tarvo::TableClient table;
  tarvo::StopSignals stop([&table](int signo) { table.Stop(signo); });
  table.Start(commandLine);
  if (qEnvironmentVariable("TARVO_EXIT_AFTER_PAINT") == QLatin1String("1"))
    tarvo::AfterFirstPaint(table.Window().Table(), [&clock] {
      std::printf("first frame painted after %lld ms\n", static_cast<long long>(clock.elapsed()));
      std::fflush(stdout);
      QApplication::quit();
    });
  return app.exec();
}
