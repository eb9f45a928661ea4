// A bare Qt Widgets window built like the client, for start-up, memory and
// idle comparisons: a 1024 x 768 window that draws one line of the table's
// Chinese welcome text in the table's font, so the font system comes up as it
// must in any window with text. With TARVO_EXIT_AFTER_PAINT=1 it quits after
// its first painted frame and says when.

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace {

class Window : public QWidget {
 public:
  explicit Window(const QElapsedTimer& clock) : clock_(clock) {
    resize(1024, 768);
    font_.setFamilies({QStringLiteral("AR PL UMing CN"), QStringLiteral("WenQuanYi Zen Hei")});
    font_.setPixelSize(12);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), QColor(20, 80, 40));
    p.setFont(font_);
    p.setPen(Qt::white);
    p.drawText(20, 40, QStringLiteral("欢迎光临 Tarvo 游戏平台 游戏将在15秒内开始"));
    if (done_ || qEnvironmentVariable("TARVO_EXIT_AFTER_PAINT") != QLatin1String("1")) return;
    done_ = true;
    QTimer::singleShot(0, [this] {
      std::printf("first frame painted after %lld ms\n", static_cast<long long>(clock_.elapsed()));
      std::fflush(stdout);
      QApplication::quit();
    });
  }

 private:
  const QElapsedTimer& clock_;
  QFont font_;
  bool done_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  QElapsedTimer clock;
  clock.start();
  QApplication app(argc, argv);
  Window w(clock);
  w.show();
  return app.exec();
}
