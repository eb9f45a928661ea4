/*
 * Carries out the table view's requests by editing elements on the shared surface, the layout's
 * menu locks and picture numbers from the picture tables. Each method ends with Touch, so the
 * painting widget sees a new revision and repaints.
 */
#include "view/surface_table_view.h"

namespace tarvo {

void SurfaceTableView::SysmsgClear(MessageList list) {
  s_.At(list).items.clear();
  s_.Touch();
}

void SurfaceTableView::SysmsgAdd(MessageList list, const std::string& line) {
  s_.At(list).items.push_back(line);
  s_.Touch();
}

void SurfaceTableView::ShowChatButton(bool hover) {
  // The hover flag only picks which of two menu picture entries is shown.
  SetElementPicture(s_.At(Menu::Chat), t_.MenuButtonIds[hover ? 3 : 2]);
  s_.Touch();
}

void SurfaceTableView::ShowCountdown(int seconds, bool red) {
  Element& number = s_.At(Ui::CountdownDigits);
  number.caption = std::to_string(seconds);
  number.color = red ? kRed : kGreen;
  number.visible = true;
  s_.Touch();
}

void SurfaceTableView::HideCountdown() {
  s_.At(Ui::CountdownDigits).visible = false;
  // Hiding takes the box as well as the digits, while ShowCountdown brings back only the digits.
  s_.At(Ui::CountdownBox).visible = false;
  s_.Touch();
}

void SurfaceTableView::HideActionButtons() {
  // Disabling as well as hiding keeps HitTest from returning these buttons for clicks.
  for (int i : {0, 1, 2, 3, 7, 8}) {
    Element& b = s_.At(Ui::ActionButtons, i);
    b.enabled = false;
    b.visible = false;
  }
  s_.Touch();
}

void SurfaceTableView::ShowContinueOnStart() {
  SetElementPicture(s_.At(Menu::Start), t_.MenuButtonIds[6]);
  l_.buttons.menuLock[Menu::Start] = true;
  s_.Touch();
}

void SurfaceTableView::ShowStartOnStart() {
  SetElementPicture(s_.At(Menu::Start), t_.MenuButtonIds[4]);
  l_.buttons.menuLock[Menu::Start] = false;
  s_.Touch();
}

}  // namespace tarvo
