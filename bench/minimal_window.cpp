// A minimal Qt Widgets window built like the client, for start-up and memory
// comparisons: it shows an empty 1024 x 768 window and, with
// TARVO_EXIT_AFTER_PAINT=1, quits after its first painted frame.
// With an argument it shows that text in a label, which brings up the font
// system as any window with text must.

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace {

class Window : public QWidget {
 public:
  explicit Window(const QElapsedTimer& clock) : clock_(clock) { resize(1024, 768); }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (done_ || qEnvironmentVariable("TARVO_EXIT_AFTER_PAINT") != QLatin1String("1")) return;
    done_ = true;
    QTimer::singleShot(0, [this] {
      std::printf("first frame painted after %lld ms\n", static_cast<long long>(clock_.elapsed()));
      QApplication::quit();
    });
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
  Window w(clock);
  if (argc > 1) (new QLabel(QString::fromLocal8Bit(argv[1]), &w))->move(20, 20);
  w.show();
  return app.exec();
}
