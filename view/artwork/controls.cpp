/*
 * Paints the table's controls (buttons, a toggle switch, cloth choices, phrase buttons, ribbons
 * and the keyboard arrowhead), each into a rectangle running from the origin to the given size.
 * Plates, rounded paths, shadowed text and fonts come from paint_kit, and the functions here only
 * choose colours and geometry for them. None of them saves or restores the painter's state.
 */
#include "controls.h"

#include <QLinearGradient>

#include "paint_kit.h"

namespace tarvo::art {

// Picks a four-colour scheme by style, and then the state overrides it. Hover lightens both
// gradient ends and turns the rim gold, while Greyed swaps in the same neutral greys whatever the
// style. The corner radius is a third of the height, capped at 7: a 24-high button gets 7 and an
// 18-high one gets 6.
void DrawButton(QPainter& p, QSizeF size, const QString& word, ButtonStyle style,
                ButtonState state) {
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r(0, 0, size.width(), size.height());
  QColor top, bottom, rim, text;
  switch (style) {
    case ButtonStyle::Menu:  // warm wood
      top = QColor(214, 160, 92);
      bottom = QColor(140, 84, 36);
      rim = QColor(86, 48, 18);
      text = QColor(255, 246, 220);
      break;
    case ButtonStyle::Action:  // lacquer red
      top = QColor(236, 96, 64);
      bottom = QColor(160, 30, 24);
      rim = QColor(96, 14, 10);
      text = QColor(255, 236, 170);
      break;
    case ButtonStyle::Small:  // jade
      top = QColor(88, 170, 150);
      bottom = QColor(30, 100, 86);
      rim = QColor(14, 60, 50);
      text = QColor(240, 255, 248);
      break;
    case ButtonStyle::Dialog:
      top = QColor(96, 150, 220);
      bottom = QColor(36, 80, 160);
      rim = QColor(20, 44, 100);
      text = QColor(255, 255, 255);
      break;
  }
  if (state == ButtonState::Hover) {
    top = top.lighter(125);
    bottom = bottom.lighter(135);
    rim = QColor(255, 224, 120);
  } else if (state == ButtonState::Greyed) {
    top = QColor(170, 170, 170);
    bottom = QColor(112, 112, 112);
    rim = QColor(80, 80, 80);
    text = QColor(210, 210, 210);
  }
  DrawPlate(p, r, qMin(r.height() / 3.0, 7.0), top, bottom, rim);
  if (state == ButtonState::Hover) {
    p.setPen(QPen(QColor(255, 230, 140, 200), 1.2));
    p.setBrush(Qt::NoBrush);
    // The hover ring is inset 1.2 pixels with a radius cap one below the plate's, so it sits just
    // inside the rim.
    p.drawPath(RoundedRect(r.adjusted(1.2, 1.2, -1.2, -1.2), qMin(r.height() / 3.0, 6.0)));
  }
  // Text size is the smaller of 62% of the height and 90% of the width per character, and the qMax
  // keeps an empty word from dividing by zero. For a 100×30 button with a four-character word this
  // is min(18.6, 22.5) = 18.6.
  const double px = qMin(r.height() * 0.62, r.width() / qMax<qsizetype>(1, word.size()) * 0.9);
  // The text box gives up one pixel at the bottom. Greyed buttons get a fainter shadow.
  DrawShadowedText(p, r.adjusted(0, 0, 0, -1), word, KaiFont(px, true), text,
                   state == ButtonState::Greyed ? QColor(0, 0, 0, 60) : QColor(0, 0, 0, 150));
}

// The plate is a full pill, with its radius at half the height. The knob is a circle 6 pixels
// shorter than the height, inset 3 pixels from the right edge when on and from the left when off,
// and the label fills the other side. For 60×20 the knob is 14 wide: when on it sits at x=43 and
// the label spans 4..42; when off the knob spans 3..17 and the label spans 20..56.
void DrawSwitch(QPainter& p, QSizeF size, bool on) {
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r(0, 0, size.width(), size.height());
  DrawPlate(p, r, r.height() / 2, on ? QColor(110, 200, 110) : QColor(180, 180, 180),
            on ? QColor(40, 130, 50) : QColor(110, 110, 110), QColor(50, 50, 50));
  const double d = r.height() - 6;
  QRectF knob(on ? r.right() - d - 3 : r.left() + 3, 3, d, d);
  p.setPen(QPen(QColor(70, 70, 70), 0.8));
  p.setBrush(QColor(250, 250, 250));
  p.drawEllipse(knob);
  QRectF label = on ? QRectF(4, 0, r.width() - d - 8, r.height())
                    : QRectF(d + 6, 0, r.width() - d - 10, r.height());
  DrawShadowedText(p, label, on ? QStringLiteral("开启") : QStringLiteral("关闭"),
                   KaiFont(r.height() * 0.55, true), Qt::white);
}

// true gives the blue plate and false the green one, with a fixed corner radius of 5.
void DrawClothChoice(QPainter& p, QSizeF size, bool blue) {
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r(0, 0, size.width(), size.height());
  DrawPlate(p, r, 5, blue ? QColor(70, 120, 200) : QColor(60, 150, 80),
            blue ? QColor(20, 50, 120) : QColor(14, 80, 34), QColor(30, 30, 30));
  DrawShadowedText(p, r, blue ? QStringLiteral("蓝底") : QStringLiteral("绿底"),
                   KaiFont(r.height() * 0.6, true), Qt::white);
}

// which is zero-based, and the label shows which + 1. The half-pixel inset keeps the 0.8-wide
// outline inside the image.
void DrawPhraseButton(QPainter& p, QSizeF size, int which, bool hover) {
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r(0, 0, size.width(), size.height());
  p.setPen(QPen(hover ? QColor(255, 220, 120) : QColor(90, 70, 40), 0.8));
  p.setBrush(hover ? QColor(120, 80, 30) : QColor(60, 42, 22));
  p.drawPath(RoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 3));
  QFont f = KaiFont(r.height() * 0.9, true);
  p.setFont(f);
  p.setPen(hover ? QColor(255, 236, 160) : QColor(230, 210, 170));
  p.drawText(r, Qt::AlignCenter, QStringLiteral("短语%1").arg(which + 1));
}

// tier indexes three four-entry colour arrays, so it must be 0..3. The banner is inset 2 pixels
// top and bottom, and a V notch 35% of the height deep is cut into each end.
void DrawRibbon(QPainter& p, QSizeF size, const QString& word, int tier) {
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r(0, 0, size.width(), size.height());
  const QColor tops[4] = {QColor(255, 220, 100), QColor(236, 236, 244), QColor(224, 150, 90),
                          QColor(120, 220, 120)};
  const QColor bottoms[4] = {QColor(190, 130, 20), QColor(140, 146, 160), QColor(140, 74, 30),
                             QColor(30, 130, 50)};
  const QColor inks[4] = {QColor(110, 50, 0), QColor(50, 56, 70), QColor(80, 30, 0),
                          QColor(255, 255, 255)};
  QPainterPath ribbon;
  const double notch = r.height() * 0.35;
  ribbon.moveTo(r.left(), r.top() + 2);
  ribbon.lineTo(r.right(), r.top() + 2);
  ribbon.lineTo(r.right() - notch, r.center().y());
  ribbon.lineTo(r.right(), r.bottom() - 2);
  ribbon.lineTo(r.left(), r.bottom() - 2);
  ribbon.lineTo(r.left() + notch, r.center().y());
  ribbon.closeSubpath();
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  g.setColorAt(0, tops[tier]);
  g.setColorAt(1, bottoms[tier]);
  p.setPen(QPen(bottoms[tier].darker(150), 1));
  p.setBrush(g);
  p.drawPath(ribbon);
  QFont f = KaiFont(r.height() * 0.62, true);
  p.setFont(f);
  p.setPen(inks[tier]);
  p.drawText(r, Qt::AlignCenter, word);
}

// The triangle is inset 1 pixel at the top corners and the apex, so the 1.2-wide rounded outline
// stays inside the size.
void DrawKeyMark(QPainter& p, QSizeF size) {
  p.setRenderHint(QPainter::Antialiasing);
  const double w = size.width(), h = size.height();
  QPainterPath arrow;
  arrow.moveTo(1, 1);
  arrow.lineTo(w - 1, 1);
  arrow.lineTo(w / 2, h - 1);
  arrow.closeSubpath();
  QLinearGradient gold(0, 0, 0, h);
  gold.setColorAt(0, QColor(255, 236, 150));
  gold.setColorAt(1, QColor(214, 150, 30));
  p.setPen(QPen(QColor(60, 30, 8), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(gold);
  p.drawPath(arrow);
}

}  // namespace tarvo::art
