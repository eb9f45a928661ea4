/*
 * Paints two exit dialogs on a shared base. ExitChoiceWindow keeps the button rectangles, the
 * hover state and the clicks. Each subclass supplies only its client size, its top-most flag, its
 * button places and pictures, and PaintLabels. Sync repaints when the model's revision moves and
 * centres the window just before it is shown. A release on a button calls the model's Ok or
 * Cancel, then Sync and Changed.
 */
#include "widgets/exit_dialog_windows.h"

#include <QMouseEvent>

#include "view/picture_ids.h"
#include "widgets/surface_widget.h"

namespace tarvo {
namespace {

constexpr int kLabelPoints = 11;

}  // namespace

ExitChoiceWindow::ExitChoiceWindow(QWidget* table, PictureCache& pictures, ExitChoice& model,
                                   QSize client, bool topMost, const ExitButtons& buttons)
    : SideWindow(table, pictures,
                 {ExitChoice::kCaption, pic::kDialogParchment, client, true, topMost}),
      m_(model),
      buttons_(buttons) {
  setMouseTracking(true);
}

void ExitChoiceWindow::Sync() {
  if (synced_ != m_.revision) {
    synced_ = m_.revision;
    update();
  }
  // Centring happens only on the step from hidden to shown, before FollowVisible shows the window.
  if (m_.visible && !isVisible()) CentreOverTable();
  if (FollowVisible(m_.visible)) {
    raise();
    // The dialog also takes activation, unlike the notice panel, which is shown without it.
    activateWindow();
  }
}

int ExitChoiceWindow::ButtonAt(const QPoint& at) const {
  if (buttons_.ok.contains(at)) return 0;
  if (buttons_.cancel.contains(at)) return 1;
  return -1;
}

void ExitChoiceWindow::Hover(int button) {
  // Moves within the same button or the same empty area neither reset the cursor nor repaint.
  if (button == hovered_) return;
  hovered_ = button;
  setCursor(button >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
  update();
}

void ExitChoiceWindow::mouseMoveEvent(QMouseEvent* e) { Hover(ButtonAt(e->position().toPoint())); }

void ExitChoiceWindow::leaveEvent(QEvent*) { Hover(-1); }

void ExitChoiceWindow::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  // The button is judged where the mouse is released, so a press on OK released off it does
  // nothing.
  const int button = ButtonAt(e->position().toPoint());
  if (button == 0) m_.Ok();
  if (button == 1) m_.Cancel();
  // A release off both buttons leaves the model untouched and tells no one.
  if (button < 0) return;
  Sync();
  Changed();
}

void ExitChoiceWindow::PaintContent(QPainter& p) {
  PaintLabels(p);
  // The hover picture is the number just after the normal one: okPicture + 1 while hovered.
  DrawPicture(p, buttons_.okPicture + (hovered_ == 0 ? 1 : 0), buttons_.ok);
  DrawPicture(p, buttons_.cancelPicture + (hovered_ == 1 ? 1 : 0), buttons_.cancel);
}

ExitDialogWindow::ExitDialogWindow(QWidget* table, PictureCache& pictures, ExitDialog& model,
                                   int okPicture, int cancelPicture)
    : ExitChoiceWindow(table, pictures, model, QSize(320, 181), false,
                       {QRect(56, 112, 65, 30), QRect(192, 112, 65, 30), okPicture, cancelPicture}),
      d_(model) {}

void ExitDialogWindow::PaintLabels(QPainter& p) {
  QFont f = TableFont(kLabelPoints);
  f.setBold(true);
  // The warning line is drawn only when the model asks for it; the question below it always is.
  if (d_.warningShown)
    DrawText(p, QRect(32, 32, 265, 22), ExitDialog::kWarning, kLightYellow, f, Qt::AlignCenter);
  DrawText(p, QRect(48, 64, 233, 22), ExitDialog::kQuestion, kLightYellow, f, Qt::AlignCenter);
}

OtherExitWindow::OtherExitWindow(QWidget* table, PictureCache& pictures, OtherExitDialog& model,
                                 int okPicture, int cancelPicture)
    : ExitChoiceWindow(table, pictures, model, QSize(319, 180), true,
                       {QRect(48, 112, 70, 30), QRect(168, 112, 70, 30), okPicture, cancelPicture}),
      d_(model) {}

void OtherExitWindow::PaintLabels(QPainter& p) {
  QFont f = TableFont(kLabelPoints);
  f.setBold(true);
  p.setFont(f);
  const QRect place(32, 40, 257, 44);
  const QString text = QString::fromStdString(d_.text);
  // The message is drawn twice, in translucent black one pixel down and right and then in yellow
  // over it, which gives it a shadow. It word-wraps within the 257 by 44 box.
  p.setPen(QColor(0, 0, 0, 170));
  p.drawText(place.translated(1, 1), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, text);
  p.setPen(kLightYellow);
  p.drawText(place, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, text);
}

}  // namespace tarvo
