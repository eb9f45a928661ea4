// The table client. The lobby starts it with one command-line text: all
// arguments joined by single spaces.
//
// TARVO_EXIT_AFTER_PAINT=1 ends the program after the first painted frame
// and prints how long it took (start-up measurements).

#include <QApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QTimer>
#include <cstdio>

#include "client/table_client.h"

namespace {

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
  QStringList words;
  for (int i = 1; i < argc; ++i) words << QString::fromLocal8Bit(argv[i]);
  QApplication app(argc, argv);
  tarvo::TableClient table;
  table.Start(words.join(QLatin1Char(' ')));
  FirstPaintProbe probe(clock);
  if (qEnvironmentVariable("TARVO_EXIT_AFTER_PAINT") == QLatin1String("1"))
    table.Window().Table()->installEventFilter(&probe);
  return app.exec();
}
