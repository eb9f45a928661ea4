#pragma once
// Backgrounds of the side windows: the exit dialogs' parchment, the score
// sheet's four columns, the ranking's five, the player card, the small
// invalid-play panel.

#include <QPainter>
#include <QSizeF>

namespace tarvo::art {

void DrawDialogParchment(QPainter& p, QSizeF size);
void DrawScoreBoard(QPainter& p, QSizeF size);
void DrawRankingBoard(QPainter& p, QSizeF size);
void DrawPlayerCardBack(QPainter& p, QSizeF size);
void DrawNoticePanel(QPainter& p, QSizeF size);

}  // namespace tarvo::art
