/*
 * Shows the player card as a side window that takes neither mouse input nor focus, placed and
 * filled from its PlayerCard model. Sync moves and repaints it only when the model's revision
 * differs from the last one seen, then shows or hides it as the model says. PaintContent draws
 * each row's caption and value.
 */
#include "widgets/player_card_window.h"

#include "view/layout.h"
#include "view/picture_ids.h"
#include "widgets/surface_widget.h"

namespace tarvo {
namespace {

constexpr int kFontPoints = 12;
constexpr int kRowHeight = 22;
const QColor kCaptionColour(232, 190, 92);

}  // namespace

PlayerCardWindow::PlayerCardWindow(QWidget* table, PictureCache& pictures, PlayerCard& model)
    : SideWindow(table, pictures, {"", pic::kPlayerCard, QSize(220, 331), true, false}), m_(model) {
  // Shown without activating, transparent for input and refusing focus, so the keyboard and mouse
  // stay with the table beneath.
  setAttribute(Qt::WA_ShowWithoutActivating);
  setWindowFlag(Qt::WindowTransparentForInput);
  setWindowFlag(Qt::WindowDoesNotAcceptFocus);
}

void PlayerCardWindow::Sync() {
  // synced_ starts at all ones, so the first Sync places the card unless the model's revision
  // already has that value.
  if (synced_ != m_.revision) {
    synced_ = m_.revision;
    // The model keeps its place in twips; dividing by kTwipsPerPixel gives the pixel position for
    // move.
    move(m_.leftTw / kTwipsPerPixel, m_.topTw / kTwipsPerPixel);
    update();
  }
  FollowVisible(m_.visible);
}

void PlayerCardWindow::PaintContent(QPainter& p) {
  const QFont caption = LishuFont(kFontPoints);
  const QFont value = TableFont(kFontPoints);
  for (int k = 0; k < PlayerCard::kRows; ++k) {
    // Rows sit kRowStep apart from kFirstRowTop; each value box runs from kValueLeft to 6 pixels
    // short of the window's right edge.
    const int top = PlayerCard::kFirstRowTop + PlayerCard::kRowStep * k;
    DrawText(p, QRect(PlayerCard::kCaptionLeft, top, 92, kRowHeight), PlayerCard::kCaptions[k],
             kCaptionColour, caption);
    DrawText(p,
             QRect(PlayerCard::kValueLeft, top, width() - PlayerCard::kValueLeft - 6, kRowHeight),
             m_.Inf[k], kLightYellow, value);
  }
}

}  // namespace tarvo
