#pragma once
// What the side windows show, as plain data the game flow writes and thin
// widgets paint. Each window is created on first use and afterwards only
// hidden and shown.

#include "view/windows/exit_dialogs.h"
#include "view/windows/player_card.h"
#include "view/windows/ranking.h"
#include "view/windows/score_sheet.h"

namespace tarvo {

struct SideWindowModels {
  ScoreSheet score;      // Score
  Ranking ranking;       // Hero
  PlayerCard card;       // Information
  ExitDialog exit;       // frmExit
  OtherExitDialog otherExit;  // frmOtherExit
};

}  // namespace tarvo
