#pragma once

#include <QPainter>
#include <QSizeF>

namespace tarvo::art {

// face: 3..15 (3..A, 2), 17 small joker, 18 big joker; suit index 0..3.
void DrawCardFace(QPainter& p, QSizeF size, int suit, int face);
void DrawCardBack(QPainter& p, const QRectF& r);
// `count` backs offset into a pile filling `size`.
void DrawBackStack(QPainter& p, QSizeF size, int count);
// `count` backs fanned from a pivot below the centre, fitted into `size`.
void DrawBackFan(QPainter& p, QSizeF size, int count);

}  // namespace tarvo::art
