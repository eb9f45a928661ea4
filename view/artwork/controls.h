#pragma once
// Buttons, marks and badges.

#include <QPainter>
#include <QSizeF>
#include <QString>

namespace tarvo::art {

enum class ButtonState { Normal, Hover, Greyed };
enum class ButtonStyle { Menu, Action, Small, Dialog };

void DrawButton(QPainter& p, QSizeF size, const QString& word, ButtonStyle style,
                ButtonState state);
void DrawSwitch(QPainter& p, QSizeF size, bool on);
void DrawClothChoice(QPainter& p, QSizeF size, bool blue);
void DrawPhraseButton(QPainter& p, QSizeF size, int which, bool hover);
// A ribbon with a word: ready marks and place badges. tier 0 gold, 1 silver, 2 bronze, 3 green.
void DrawRibbon(QPainter& p, QSizeF size, const QString& word, int tier);
// The keyboard's focus: a gold arrowhead pointing down at a hand card.
void DrawKeyMark(QPainter& p, QSizeF size);

}  // namespace tarvo::art
