#pragma once
// What the side windows show, as plain data the game flow writes and thin
// widgets paint. Each window is created on first use and afterwards only
// hidden and shown.

#include "view/windows/exit_dialogs.h"
#include "view/windows/invalid_play.h"
#include "view/windows/player_card.h"
#include "view/windows/ranking.h"
#include "view/windows/score_sheet.h"

namespace tarvo {

struct SideWindowModels {
  ScoreSheet score;           // Score
  Ranking ranking;            // Hero
  PlayerCard card;            // Information
  ExitDialog exit;            // frmExit
  OtherExitDialog otherExit;  // frmOtherExit
  InvalidPlayNotice notice;   // ChuPai
};

// A window's place on the screen, in pixels.
struct ScreenRect {
  int left = 0, top = 0, width = 0, height = 0;
};
struct ScreenPoint {
  int x = 0, y = 0;
  bool operator==(const ScreenPoint&) const = default;
};

// Where a window of this size sits centred over the table window.
ScreenPoint CentredOver(const ScreenRect& table, int width, int height);

}  // namespace tarvo
