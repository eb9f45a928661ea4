#include "widgets/rules_window.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

namespace tarvo {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 720;

}  // namespace

RulesWindow::RulesWindow(const QString& pageFile) : page_(new QTextBrowser) {
  setWindowTitle(QString::fromUtf8(kTitle));
  page_->setOpenExternalLinks(false);
  page_->setOpenLinks(false);
  QFile file(pageFile);
  if (file.open(QIODevice::ReadOnly))
    page_->setHtml(QString::fromUtf8(file.readAll()));
  else
    page_->setPlainText(QStringLiteral("规则页 %1 无法打开。").arg(pageFile));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(page_);
  // Whole on a small screen too, and in its middle rather than where a
  // window manager happens to put it.
  QRect room(0, 0, kWidth, kHeight);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect free = screen->availableGeometry();
    room.setSize(room.size().boundedTo(free.size() * 9 / 10));
    room.moveCenter(free.center());
  }
  setGeometry(room);
}

}  // namespace tarvo
