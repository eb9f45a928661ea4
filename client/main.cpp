// The table client. Until the lobby starts it with a table, it opens the
// table window alone so the surface can be seen.

#include <QApplication>
#include <QPainter>
#include <QWidget>

namespace {

class TableWindow : public QWidget {
 public:
  TableWindow() {
    setWindowTitle(QStringLiteral("Tarvo"));
    setFixedSize(1024, 768);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient felt(rect().center(), width() * 0.7);
    felt.setColorAt(0, QColor(40, 130, 70));
    felt.setColorAt(1, QColor(12, 70, 36));
    p.fillRect(rect(), felt);
    p.setPen(QColor(230, 220, 170));
    QFont f(QStringLiteral("AR PL UKai CN"), 28);
    p.setFont(f);
    p.drawText(rect(), Qt::AlignCenter, QStringLiteral("等待入座…"));
  }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  TableWindow w;
  w.show();
  return app.exec();
}
