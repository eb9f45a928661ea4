/*
 * Paints the window's fixed pictures, each sized by `size`: the table, the top, bottom and
 * location strips, the frame skin, the timer box, the logo frame, the frame buttons and the icon.
 * The table scales with size, while the strips, skin, timer box and buttons place their parts at
 * fixed pixel positions. Three local helpers supply the repeated pieces: dark inset fields for
 * labels, a brocade background with gold edge lines, and the avatar frame. Most functions set pen,
 * brush and render hints directly and leave them changed on the painter; only the rotated card
 * backs are wrapped in save and restore.
 */
#include "scenery.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <QtMath>

#include "cards.h"
#include "paint_kit.h"

namespace tarvo::art {
namespace {

// Panel fields where labels go: dark inset boxes.
void Inset(QPainter& p, const QRectF& r, int alpha = 150) {
  // The faint white rim follows the same rounded path as the fill. Alpha sets how dark the field
  // is: 110 for player fields, and 90 to 170 in the chat panel.
  p.setPen(QPen(QColor(255, 255, 255, 40), 1));
  p.setBrush(QColor(0, 0, 0, alpha));
  p.drawPath(RoundedRect(r, 4));
}

void Brocade(QPainter& p, const QRectF& r, const QColor& a, const QColor& b) {
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  g.setColorAt(0, a);
  g.setColorAt(1, b);
  p.fillRect(r, g);
  // A faint key-fret line along both edges.
  p.setPen(QPen(QColor(230, 190, 110, 120), 1));
  // The lines sit 2.5 pixels in from the top and bottom edges, so the 1-pixel pen stays inside r.
  p.drawLine(QPointF(r.left(), r.top() + 2.5), QPointF(r.right(), r.top() + 2.5));
  p.drawLine(QPointF(r.left(), r.bottom() - 2.5), QPointF(r.right(), r.bottom() - 2.5));
}

void AvatarFrame(QPainter& p, const QRectF& r) {
  p.setPen(QPen(QColor(120, 84, 30), 2));
  p.setBrush(QColor(0, 0, 0, 120));
  // A 2-pixel dark outline comes first, then a gold line inset by 2 with a radius one smaller, so
  // the two curves run parallel.
  p.drawPath(RoundedRect(r, 8));
  p.setPen(QPen(palette::kGold, 1));
  p.setBrush(Qt::NoBrush);
  p.drawPath(RoundedRect(r.adjusted(2, 2, -2, -2), 7));
}

}  // namespace

void DrawTable(QPainter& p, QSizeF size, bool blue) {
  p.setRenderHint(QPainter::Antialiasing);
  const double w = size.width(), h = size.height();
  // The room: dark carpet with a soft vignette.
  QRadialGradient room(QPointF(w / 2, h * 0.45), w * 0.75);
  room.setColorAt(0, QColor(70, 42, 30));
  room.setColorAt(1, QColor(24, 14, 10));
  p.fillRect(QRectF(0, 0, w, h), room);
  // The oval table: a wooden rail around the cloth.
  const QRectF rail(w * 0.03, h * 0.1, w * 0.94, h * 0.76);
  // The rail keeps 3% of the width at each side, 10% of the height above and 14% below. A corner
  // radius of 0.45 times its height turns the ends almost into half circles.
  QRadialGradient wood(rail.center() - QPointF(0, rail.height() * 0.2), rail.width() * 0.6);
  wood.setColorAt(0, QColor(150, 86, 40));
  wood.setColorAt(0.85, QColor(104, 54, 22));
  wood.setColorAt(1, QColor(60, 28, 10));
  p.setPen(QPen(QColor(30, 14, 4), 2));
  p.setBrush(wood);
  p.drawRoundedRect(rail, rail.height() * 0.45, rail.height() * 0.45);
  p.setPen(QPen(QColor(220, 170, 100, 110), 2));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(rail.adjusted(5, 5, -5, -5), rail.height() * 0.43, rail.height() * 0.43);
  // The cloth is inset by the same w*0.028 on all four sides, so the wooden rim has even
  // thickness: for a w of 1000 that is 28 pixels.
  const QRectF cloth = rail.adjusted(w * 0.028, w * 0.028, -w * 0.028, -w * 0.028);
  const QColor centre = blue ? QColor(52, 102, 170) : QColor(40, 132, 72);
  const QColor edge = blue ? QColor(18, 42, 96) : QColor(10, 64, 32);
  QRadialGradient felt(cloth.center() - QPointF(0, cloth.height() * 0.1), cloth.width() * 0.55);
  felt.setColorAt(0, centre.lighter(115));
  felt.setColorAt(0.7, centre);
  felt.setColorAt(1, edge);
  p.setPen(QPen(QColor(0, 0, 0, 120), 2));
  p.setBrush(felt);
  p.drawRoundedRect(cloth, cloth.height() * 0.42, cloth.height() * 0.42);
  // A stitched inner line and a faint name in the middle.
  p.setPen(QPen(QColor(255, 255, 255, 36), 1.5, Qt::DashLine));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(cloth.adjusted(w * 0.03, w * 0.03, -w * 0.03, -w * 0.03), cloth.height() * 0.36,
                    cloth.height() * 0.36);
  QFont f = LatinFont(h * 0.09);
  f.setItalic(true);
  f.setLetterSpacing(QFont::PercentageSpacing, 120);
  p.setFont(f);
  p.setPen(QColor(255, 255, 255, 22));
  // The name is drawn at an alpha of 22, so it shows only faintly through the felt.
  p.drawText(cloth, Qt::AlignCenter, QStringLiteral("Tarvo"));
}

void DrawTopStrip(QPainter& p, QSizeF size) {
  p.setRenderHint(QPainter::Antialiasing);
  const double w = size.width(), h = size.height();
  Brocade(p, QRectF(0, 0, w, h), QColor(92, 30, 24), QColor(46, 12, 10));
  // Three opponent panels: avatar frame and three info fields each.
  const double panelLeft[3] = {0, 343, 686};
  // The three panels are 338 wide and start 343 apart, leaving 5-pixel gaps; the last one ends at
  // 1024.
  for (double x0 : panelLeft) {
    const double pw = 338;
    p.setPen(QPen(QColor(220, 170, 90, 120), 1));
    p.setBrush(QColor(0, 0, 0, 50));
    p.drawPath(RoundedRect(QRectF(x0 + 2, 5, pw - 4, h - 10), 6));
    AvatarFrame(p, QRectF(x0 + 4, 12, 76, 68));
    // The first field is 26 high at y 12, and the next two are 19 high at 36.5 and 61, one step of
    // 24.5 apart.
    for (int k = 0; k < 3; ++k)
      Inset(p, QRectF(x0 + 160, 12 + k * 24.5, 170, k == 0 ? 26 : 19), 110);
  }
}

void DrawBottomStrip(QPainter& p, QSizeF size) {
  p.setRenderHint(QPainter::Antialiasing);
  const double w = size.width(), h = size.height();
  Brocade(p, QRectF(0, 0, w, h), QColor(92, 30, 24), QColor(40, 10, 8));
  AvatarFrame(p, QRectF(6, 14, 93, 98));
  // The three fields step 23.5 down from y 47, at 47, 70.5 and 94.
  for (int k = 0; k < 3; ++k) Inset(p, QRectF(176, 47 + k * 23.5, 124, k == 0 ? 26 : 19), 110);
  // Chat panel: two message lines and the input line.
  Inset(p, QRectF(308, 42, 318, 32), 170);
  Inset(p, QRectF(308, 78, 258, 37), 90);
  // Button panel behind the menu buttons.
  p.setPen(QPen(QColor(220, 170, 90, 100), 1));
  p.setBrush(QColor(0, 0, 0, 60));
  p.drawPath(RoundedRect(QRectF(640, 44, 292, 70), 6));
}

void DrawLocationStrip(QPainter& p, QSizeF size) {
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r(0, 0, size.width(), size.height());
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  g.setColorAt(0, QColor(60, 26, 18));
  g.setColorAt(1, QColor(30, 10, 8));
  p.setPen(QPen(QColor(200, 150, 80, 160), 1));
  p.setBrush(g);
  p.drawPath(RoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 6));
  Inset(p, QRectF(124, 8, r.width() - 132, 24), 120);
}

void DrawSkin(QPainter& p, QSizeF size) {
  const double w = size.width(), h = size.height();
  // Columns 0-7 left, 8-15 stretchable middle, 38-45 right; rows 0-19 title,
  // 20-211 sides, 212-219 bottom.
  QLinearGradient title(0, 0, 0, 20);
  title.setColorAt(0, QColor(120, 40, 30));
  title.setColorAt(1, QColor(70, 18, 14));
  p.fillRect(QRectF(0, 0, w, 20), title);
  p.fillRect(QRectF(0, 20, w, 192), QColor(60, 16, 12));
  QLinearGradient bottom(0, 212, 0, 220);
  bottom.setColorAt(0, QColor(70, 18, 14));
  bottom.setColorAt(1, QColor(40, 8, 6));
  // The three fills always cover rows 0 to 220 whatever h is, while the gold border lines at
  // half-pixel positions follow w and h.
  p.fillRect(QRectF(0, 212, w, 8), bottom);
  p.setPen(QColor(230, 180, 100));
  p.drawLine(QPointF(0, 0.5), QPointF(w, 0.5));
  p.drawLine(QPointF(0.5, 0), QPointF(0.5, h));
  p.drawLine(QPointF(w - 0.5, 0), QPointF(w - 0.5, h));
  p.drawLine(QPointF(0, h - 0.5), QPointF(w, h - 0.5));
}

void DrawTimerBox(QPainter& p, QSizeF size) {
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r(0, 0, size.width(), size.height());
  DrawPlate(p, r, 8, QColor(250, 214, 110), QColor(196, 130, 30), QColor(110, 60, 10));
  // An alarm clock at the left, the digits' window at the right.
  const QPointF c(22, r.center().y() + 1);
  // The clock face is a circle of radius 12 at x 22, with two bells 9 to each side and 11 above
  // its centre; its hands point up and to the right.
  const double cr = 12;
  p.setPen(QPen(QColor(90, 40, 10), 1.2));
  p.setBrush(QColor(200, 40, 30));
  p.drawEllipse(c + QPointF(-9, -11), 5, 4);
  p.drawEllipse(c + QPointF(9, -11), 5, 4);
  p.setBrush(QColor(255, 252, 240));
  p.drawEllipse(c, cr, cr);
  p.setPen(QPen(QColor(40, 30, 20), 1.8, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(c, c + QPointF(0, -cr * 0.65));
  p.drawLine(c, c + QPointF(cr * 0.5, cr * 0.2));
  p.setPen(QPen(QColor(255, 255, 255, 60), 1));
  p.setBrush(QColor(20, 20, 20, 220));
  // The digits window runs from x 44 to 77 and from y 4 to 34.
  p.drawPath(RoundedRect(QRectF(44, 4, 33, 30), 5));
}

void DrawLogoFrame(QPainter& p, QSizeF size) {
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r(0, 0, size.width(), size.height());
  DrawPlate(p, r, 10, QColor(140, 60, 40), QColor(70, 20, 12), QColor(230, 180, 100));
  p.setPen(QPen(palette::kGold, 1));
  p.setBrush(Qt::NoBrush);
  p.drawPath(RoundedRect(r.adjusted(4, 4, -4, -4), 7));
  DrawCardBack(p, QRectF(r.center().x() - 16, 12, 24, 32));
  p.save();
  // The second back is rotated 12 degrees about a point right of the centre; save and restore keep
  // that transform from reaching the title text.
  p.translate(r.center().x() + 6, 14);
  p.rotate(12);
  DrawCardBack(p, QRectF(-4, 0, 24, 32));
  p.restore();
  QFont f = LatinFont(15);
  f.setItalic(true);
  DrawShadowedText(p, QRectF(0, 48, r.width(), 24), QStringLiteral("Tarvo"), f, palette::kGold);
}

void DrawFrameButton(QPainter& p, QSizeF size, bool close, int state) {
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r(0, 0, size.width(), size.height());
  // State 0 is normal, 1 is hover with a red fill only for the close button, and any other value
  // gets the darker pressed fill.
  QColor fill = state == 0   ? QColor(90, 30, 24)
                : state == 1 ? (close ? QColor(210, 50, 40) : QColor(150, 70, 50))
                             : QColor(60, 14, 10);
  p.setPen(QPen(QColor(230, 180, 100), 1));
  p.setBrush(fill);
  p.drawPath(RoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 3));
  p.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap));
  // A pressed button shifts its glyph 0.7 pixels down and right, so it looks pushed in.
  const double o = state == 2 ? 0.7 : 0;
  if (close) {
    p.drawLine(QPointF(4.5 + o, 4.5 + o), QPointF(11.5 + o, 11.5 + o));
    p.drawLine(QPointF(11.5 + o, 4.5 + o), QPointF(4.5 + o, 11.5 + o));
  } else {
    p.drawLine(QPointF(4.5 + o, 11 + o), QPointF(11.5 + o, 11 + o));
  }
}

void DrawIcon(QPainter& p, QSizeF size) {
  p.setRenderHint(QPainter::Antialiasing);
  const double w = size.width();
  p.save();
  p.translate(w * 0.35, w * 0.1);
  p.rotate(14);
  DrawCardBack(p, QRectF(0, 0, w * 0.5, w * 0.68));
  p.restore();
  p.setPen(QPen(QColor(60, 60, 60), 0.8));
  p.setBrush(palette::kCream);
  // The front card spans 0.1w to 0.6w across and 0.2w to 0.88w down, so the heart at (0.35w,
  // 0.54w), 0.3w across, sits at its centre.
  p.drawPath(RoundedRect(QRectF(w * 0.1, w * 0.2, w * 0.5, w * 0.68), w * 0.05));
  p.setPen(Qt::NoPen);
  p.setBrush(palette::kRedSuit);
  p.drawPath(SuitPath(2, QPointF(w * 0.35, w * 0.54), w * 0.3));
}

}  // namespace tarvo::art
