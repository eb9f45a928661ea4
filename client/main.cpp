// The table client. The lobby starts it with one command-line text: all
// arguments joined by single spaces. A lobby that keeps the text out of the
// process list (every local user can read arguments: the text carries the
// login ticket and the proxy password) passes the single argument
// --line-from-stdin and writes the text as one UTF-8 line to standard input.
//
// TARVO_EXIT_AFTER_PAINT=1 ends the program after the first painted frame
// and prints how long it took (start-up measurements).

#include <QApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "client/table_client.h"
#include "link/stop_signals.h"

namespace {

constexpr const char* kLineFromStdin = "--line-from-stdin";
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

class FirstPaintProbe : public QObject {
 public:
  explicit FirstPaintProbe(const QElapsedTimer& clock) : clock_(clock) {}
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint && !done_) {
      done_ = true;
      QTimer::singleShot(0, [this] {
        std::printf("first frame painted after %lld ms\n",
                    static_cast<long long>(clock_.elapsed()));
        std::fflush(stdout);
        QApplication::quit();
      });
    }
    return false;
  }

 private:
  const QElapsedTimer& clock_;
  bool done_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  QElapsedTimer clock;
  clock.start();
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
  tarvo::TableClient table;
  tarvo::StopSignals stop([&table](int signo) { table.Stop(signo); });
  table.Start(commandLine);
  FirstPaintProbe probe(clock);
  if (qEnvironmentVariable("TARVO_EXIT_AFTER_PAINT") == QLatin1String("1"))
    table.Window().Table()->installEventFilter(&probe);
  return app.exec();
}
