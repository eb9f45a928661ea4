#pragma once
// Information, the player card: nine captions in 隶书 and the facts of the
// player whose avatar the mouse is over, at the place its model says. It
// takes no input, so moves over the table beneath still reach the table.

#include "view/windows/player_card.h"
#include "widgets/side_window.h"

namespace tarvo {

class PlayerCardWindow : public SideWindow {
 public:
  PlayerCardWindow(QWidget* table, PictureCache& pictures, PlayerCard& model);
  void Sync() override;

 protected:
  void PaintContent(QPainter& p) override;

 private:
  PlayerCard& m_;
  uint64_t synced_ = ~0ull;
};

}  // namespace tarvo
