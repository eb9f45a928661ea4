// The table client.
//
// TARVO_EXIT_AFTER_PAINT=1 ends the program after the first painted frame
// and prints how long it took (start-up measurements).

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>

#include "client/table_app.h"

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
  QApplication app(argc, argv);
  tarvo::TableApp table;
  table.Show();
  FirstPaintProbe probe(clock);
  if (qEnvironmentVariable("TARVO_EXIT_AFTER_PAINT") == QLatin1String("1"))
    table.Window().Table()->installEventFilter(&probe);
  return app.exec();
}
