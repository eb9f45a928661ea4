#pragma once
// Shared drawing helpers of the artwork generator: fonts, palette, shapes.

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QString>

namespace tarvo::art {

// "隶书" of the window maps to AR PL UKai; card indices use a serif.
QFont KaiFont(double pixelSize, bool bold = false);
QFont SongFont(double pixelSize);
QFont IndexFont(double pixelSize);
QFont LatinFont(double pixelSize, bool bold = true);

namespace palette {
inline const QColor kRedSuit{196, 18, 48};
inline const QColor kBlackSuit{24, 24, 32};
inline const QColor kGold{232, 190, 92};
inline const QColor kDarkGold{150, 105, 30};
inline const QColor kCream{252, 250, 242};
inline const QColor kInk{40, 30, 22};
}  // namespace palette

// Suit index 0 diamonds, 1 clubs, 2 hearts, 3 spades; a pip of `size` across
// centred on `centre`.
QPainterPath SuitPath(int suit, QPointF centre, double size);
QColor SuitColor(int suit);

QPainterPath RoundedRect(const QRectF& r, double radius);

// Text centred in a box, with a soft dark shadow for legibility.
void DrawShadowedText(QPainter& p, const QRectF& box, const QString& text, const QFont& font,
                      const QColor& color, const QColor& shadow = QColor(0, 0, 0, 140),
                      double offset = 1.0);

// A glossy plate: vertical gradient from `top` to `bottom`, a light rim and a
// highlight across the upper half.
void DrawPlate(QPainter& p, const QRectF& r, double radius, const QColor& top, const QColor& bottom,
               const QColor& rim);

}  // namespace tarvo::art
