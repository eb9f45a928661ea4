#pragma once
// Avatars and speech bubbles.

#include <QPainter>
#include <QSizeF>
#include <QString>

namespace tarvo::art {

// 20 distinct players, index 0..19.
void DrawAvatar(QPainter& p, QSizeF size, int index);

enum class BubbleKind { Bomb, Pass, Fork, Hook, Tarvo };
// The tail points at the seat: view 1 left, 2 up, 3 right.
void DrawBubble(QPainter& p, QSizeF size, BubbleKind kind, int view);

}  // namespace tarvo::art
