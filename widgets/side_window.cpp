/*
 * Base for the borderless tool windows over the table, plus shared helpers for fonts, list filling
 * and screen places. Each subclass passes its look to the constructor, implements Sync against its
 * model's revision, and draws text and pictures in PaintContent after paintEvent has laid the
 * background picture. FollowVisible, MarksOrMove and Changed give subclasses one path: a click
 * updates the model, Sync brings the window in line, and onChanged lets the owner update the rest.
 */
#include "widgets/side_window.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include "widgets/surface_widget.h"

namespace tarvo {
namespace {

constexpr double kLayeredOpacity = 200 / 255.0;
const QColor kPeach(255, 224, 192);

}  // namespace

QFont LishuFont(int pointSize) {
  QFont f(QStringLiteral("AR PL UKai CN"));
  f.setFamilies({QStringLiteral("AR PL UKai CN"), QStringLiteral("WenQuanYi Zen Hei")});
  // Points are converted at 96 per 72, so 12 points give 16 pixels.
  f.setPixelSize(qMax(1, pointSize * 96 / 72));
  return f;
}

ScreenRect ScreenPlaceOf(const QWidget* window) {
  const QRect r = window->frameGeometry();
  return {r.left(), r.top(), r.width(), r.height()};
}

void SetLines(QListWidget* list, const std::vector<std::string>& lines) {
  // Compares the count and then each line, stopping at the first difference; only a change clears
  // and refills the list, which drops its scroll position and selection.
  bool same = list->count() == static_cast<int>(lines.size());
  for (int i = 0; same && i < list->count(); ++i)
    same = list->item(i)->text() == QString::fromStdString(lines[i]);
  if (same) return;
  list->clear();
  for (const std::string& line : lines) list->addItem(QString::fromStdString(line));
}

// A frameless tool window parented to the table; it stays on top of other windows only when
// look.topMost is set.
SideWindow::SideWindow(QWidget* table, PictureCache& pictures, const SideWindowLook& look)
    : QWidget(table, Qt::Tool | Qt::FramelessWindowHint |
                         (look.topMost ? Qt::WindowStaysOnTopHint : Qt::WindowFlags())),
      table_(table),
      pictures_(pictures),
      background_(look.background) {
  setWindowTitle(QString::fromUtf8(look.caption));
  setFixedSize(look.client);
  // Opaque painting holds because paintEvent fills the whole rectangle before drawing anything
  // else.
  setAttribute(Qt::WA_OpaquePaintEvent);
  if (look.layered) setWindowOpacity(kLayeredOpacity);
}

void SideWindow::CentreOverTable() {
  const ScreenPoint at = CentredOver(ScreenPlaceOf(table_), width(), height());
  move(at.x, at.y);
}

bool SideWindow::FollowVisible(bool visible) {
  if (visible == isVisible()) return false;
  // Whether this window held the keyboard must be read before setVisible changes it.
  const bool hadKeyboard = windowHandle() && QGuiApplication::focusWindow() == windowHandle();
  setVisible(visible);
  // The keyboard goes back to the table, not to whatever the system picks.
  if (hadKeyboard && !visible && !table_->isMinimized()) table_->activateWindow();
  // True only for a change from hidden to shown; no change or a hide gives false.
  return visible;
}

void SideWindow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.fillRect(rect(), QColor(44, 12, 8));  // under the picture's last row or column
  const QPixmap& bg = pictures_.Get(background_, PaintedRatio(p));
  if (!bg.isNull()) p.drawPixmap(0, 0, bg);
  PaintContent(p);
}

void SideWindow::DrawPicture(QPainter& p, int number, const QRect& place) {
  // A picture number of 0 or below means no picture.
  if (number <= 0) return;
  const QPixmap& pix = pictures_.Get(number, PaintedRatio(p));
  if (!pix.isNull()) p.drawPixmap(place, pix);
}

void SideWindow::DrawText(QPainter& p, const QRect& place, const std::string& text,
                          const QColor& color, const QFont& font, Qt::Alignment align) {
  if (text.empty()) return;
  const QString words = QString::fromStdString(text);
  p.setFont(font);
  // A translucent black copy one pixel down and right gives the coloured text a shadow.
  p.setPen(QColor(0, 0, 0, 170));
  p.drawText(place.translated(1, 1), align, words);
  p.setPen(color);
  p.drawText(place, align, words);
}

QListWidget* SideWindow::MakeList(const QRect& place) {
  auto* list = new QListWidget(this);
  list->setGeometry(place);
  QFont f = TableFont(9);
  f.setBold(true);
  list->setFont(f);
  list->setFrameShape(QFrame::NoFrame);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list->setFocusPolicy(Qt::NoFocus);
  QPalette pal = list->palette();
  pal.setColor(QPalette::Base, kPeach);
  pal.setColor(QPalette::Text, Qt::black);
  list->setPalette(pal);
  return list;
}

void SideWindow::MarksOrMove(QMouseEvent* e, const QRect (&marks)[2],
                             const std::function<void(int)>& clickMark) {
  if (e->button() != Qt::LeftButton) return;
  // The marks are checked in order and a hit ends the press there; only a press outside both
  // starts a system move.
  for (int i = 0; i < 2; ++i)
    if (marks[i].contains(e->position().toPoint())) {
      clickMark(i);
      Sync();
      Changed();
      return;
    }
  if (QWindow* w = windowHandle()) w->startSystemMove();
}

}  // namespace tarvo
