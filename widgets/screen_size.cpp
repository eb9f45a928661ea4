#include "widgets/screen_size.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>

namespace tarvo {

QSize TableScreenSize() {
  static const QRegularExpression form(QStringLiteral("^(\\d{3,5})x(\\d{3,5})$"));
  const auto m = form.match(QString::fromLocal8Bit(qgetenv("TARVO_SCREEN")));
  if (m.hasMatch()) return QSize(m.captured(1).toInt(), m.captured(2).toInt());
  QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->size() : QSize(1024, 768);
}

}  // namespace tarvo
