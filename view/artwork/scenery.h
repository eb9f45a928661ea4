#pragma once
// The window's fixed pictures: tables, strips, frame skin, timer box, logo
// frame, frame buttons, icon.

#include <QPainter>
#include <QSizeF>

namespace tarvo::art {

void DrawTable(QPainter& p, QSizeF size, bool blue);
void DrawTopStrip(QPainter& p, QSizeF size);
void DrawBottomStrip(QPainter& p, QSizeF size);
void DrawLocationStrip(QPainter& p, QSizeF size);
void DrawSkin(QPainter& p, QSizeF size);
void DrawTimerBox(QPainter& p, QSizeF size);
void DrawLogoFrame(QPainter& p, QSizeF size);
// state 0 normal, 1 hover, 2 pressed.
void DrawFrameButton(QPainter& p, QSizeF size, bool close, int state);
void DrawIcon(QPainter& p, QSizeF size);

}  // namespace tarvo::art
