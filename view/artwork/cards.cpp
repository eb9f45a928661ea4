/*
 * Paints playing cards with Qt. DrawCardFace draws a blank rounded card, then either a joker, or
 * two corner indexes with pips or a court picture. DrawCardBack draws the patterned red back, and
 * DrawBackStack and DrawBackFan lay several backs out as a stair or a fan. Faces 11 to 13 are
 * court cards, 14 the ace, 15 the two, and 17 and 18 the jokers; other faces are drawn by their
 * number. Every part scales from the card rectangle's width. Mirrored halves are drawn by turning
 * the painter 180 degrees about a centre.
 */
#include "cards.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <QtMath>

#include "paint_kit.h"

namespace tarvo::art {
namespace {

// Court, ace and two faces get a letter or "2"; any other face is printed as its number, so 10
// gives the two-character "10".
QString RankText(int face) {
  switch (face) {
    case 11:
      return QStringLiteral("J");
    case 12:
      return QStringLiteral("Q");
    case 13:
      return QStringLiteral("K");
    case 14:
      return QStringLiteral("A");
    case 15:
      return QStringLiteral("2");
    default:
      return QString::number(face);
  }
}

void DrawBlank(QPainter& p, const QRectF& r) {
  // A shadow copy shifted 1 right and 1.5 down shows along the right and bottom edges under the
  // body drawn over it; the corner radius is 8% of the width.
  const double radius = r.width() * 0.08;
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 60));
  p.drawPath(RoundedRect(r.adjusted(1, 1.5, 0, 0), radius));
  QLinearGradient g(r.topLeft(), r.bottomRight());
  g.setColorAt(0, QColor(255, 255, 253));
  g.setColorAt(1, QColor(240, 238, 230));
  p.setBrush(g);
  p.setPen(QPen(QColor(120, 120, 120), 0.8));
  p.drawPath(RoundedRect(r.adjusted(0.5, 0.5, -1, -1.5), radius));
}

// Index in the top-left corner; the caller rotates for the opposite corner.
void DrawIndex(QPainter& p, const QRectF& card, int suit, int face) {
  const double w = card.width();
  const QColor ink = SuitColor(suit);
  QRectF rankBox(card.left() + w * 0.03, card.top() + w * 0.04, w * 0.22, w * 0.2);
  // The rank box is 22% by 20% of the width near the top-left corner. "10" is set smaller, 15%
  // against 19%, with 78% letter spacing so both digits fit.
  QFont f = IndexFont(face == 10 ? w * 0.15 : w * 0.19);
  if (face == 10) f.setLetterSpacing(QFont::PercentageSpacing, 78);
  p.setFont(f);
  p.setPen(ink);
  p.drawText(rankBox, Qt::AlignCenter, RankText(face));
  p.setPen(Qt::NoPen);
  p.setBrush(ink);
  // The suit mark hangs 8% of the width below the rank box, centred under it.
  p.drawPath(SuitPath(suit, QPointF(rankBox.center().x(), rankBox.bottom() + w * 0.08), w * 0.13));
}

void DrawPips(QPainter& p, const QRectF& card, int suit, int face) {
  const double w = card.width(), h = card.height();
  const QColor ink = SuitColor(suit);
  p.setPen(Qt::NoPen);
  p.setBrush(ink);
  if (face == 14) {  // the ace: one large pip
    p.drawPath(SuitPath(suit, card.center(), w * 0.46));
    return;
  }
  // The two (face 15) takes the two-pip layout. Other faces draw as many pips as their number; the
  // default layout gives ten.
  const int n = face == 15 ? 2 : face;
  // Pip columns stand at 34%, 50% and 66% of the width. Each pip's y is a fraction between the top
  // and bottom pip rows.
  const double L = 0.34, M = 0.5, R = 0.66;
  struct Pip {
    double x, y;
  };
  std::vector<Pip> pips;
  auto col = [&](double x, std::initializer_list<double> ys) {
    for (double y : ys) pips.push_back({x, y});
  };
  switch (n) {
    case 2:
      col(M, {0, 1});
      break;
    case 3:
      col(M, {0, 0.5, 1});
      break;
    case 4:
      col(L, {0, 1});
      col(R, {0, 1});
      break;
    case 5:
      col(L, {0, 1});
      col(R, {0, 1});
      col(M, {0.5});
      break;
    case 6:
      col(L, {0, 0.5, 1});
      col(R, {0, 0.5, 1});
      break;
    case 7:
      col(L, {0, 0.5, 1});
      col(R, {0, 0.5, 1});
      col(M, {0.25});
      break;
    case 8:
      col(L, {0, 0.5, 1});
      col(R, {0, 0.5, 1});
      col(M, {0.25, 0.75});
      break;
    case 9:
      col(L, {0, 1.0 / 3, 2.0 / 3, 1});
      col(R, {0, 1.0 / 3, 2.0 / 3, 1});
      col(M, {0.5});
      break;
    default:
      col(L, {0, 1.0 / 3, 2.0 / 3, 1});
      col(R, {0, 1.0 / 3, 2.0 / 3, 1});
      col(M, {1.0 / 6, 5.0 / 6});
      break;
  }
  // Pip rows run from 18% to 82% of the height. On a card 100 high, the fraction 0.25 puts a pip
  // at 18 + 64 × 0.25 = 34.
  const double top = card.top() + h * 0.18, bottom = card.bottom() - h * 0.18;
  // Pips shrink from 20% to 17% of the width once nine or ten share the card.
  const double size = w * (n >= 9 ? 0.17 : 0.2);
  for (const Pip& pip : pips) {
    QPointF c(card.left() + w * pip.x, top + (bottom - top) * pip.y);
    p.save();
    if (pip.y > 0.5) {  // lower pips stand on their heads
      p.translate(c);
      p.rotate(180);
      p.translate(-c);
    }
    p.drawPath(SuitPath(suit, c, size));
    p.restore();
  }
}

// One half of a double-headed court figure, drawn in the box's upper half.
void DrawCourtHalf(QPainter& p, const QRectF& box, int suit, int face) {
  const double w = box.width(), h = box.height() / 2;
  const QColor robeColors[4] = {QColor(200, 60, 50), QColor(40, 90, 160), QColor(190, 40, 90),
                                QColor(40, 120, 80)};
  // Indexed by suit, so suit must be 0 to 3 here.
  const QColor robe = robeColors[suit];
  const QColor skin(246, 214, 178);
  // The head sits a little above the middle of the half, with a radius of 16% of the box width;
  // the other shapes scale from headC and headR.
  const QPointF headC(box.center().x(), box.top() + h * 0.52);
  const double headR = w * 0.16;

  // Shoulders and robe with a gold trim.
  QPainterPath body;
  // The robe is a closed shape rising from the half's bottom corners in two curves to the neck
  // just under the head.
  body.moveTo(box.left() + w * 0.08, box.top() + h);
  body.quadTo(box.left() + w * 0.1, headC.y() + headR * 1.1, box.center().x(),
              headC.y() + headR * 1.05);
  body.quadTo(box.right() - w * 0.1, headC.y() + headR * 1.1, box.right() - w * 0.08,
              box.top() + h);
  body.closeSubpath();
  p.setPen(QPen(palette::kInk, 0.7));
  p.setBrush(robe);
  p.drawPath(body);
  // A gold band runs down the robe's middle and a gold arc crosses the shoulders. Qt arc angles
  // are in sixteenths of a degree, so the arc starts at 200 degrees and sweeps 140.
  p.setPen(QPen(palette::kGold, w * 0.035));
  p.drawLine(QPointF(box.center().x(), headC.y() + headR * 1.1),
             QPointF(box.center().x(), box.top() + h));
  p.setPen(QPen(palette::kGold, w * 0.025));
  p.drawArc(QRectF(headC.x() - headR * 1.3, headC.y() + headR * 0.6, headR * 2.6, headR * 1.2),
            200 * 16, 140 * 16);

  // Hair, face.
  p.setPen(QPen(palette::kInk, 0.7));
  // Hair is lighter for the queen (12), grey for the king (13) and dark for the jack.
  const QColor hair = face == 12   ? QColor(150, 90, 40)
                      : face == 13 ? QColor(90, 80, 75)
                                   : QColor(60, 40, 25);
  p.setBrush(hair);
  // The hair ellipse is slightly larger and lower than the face drawn over it, so it shows as a
  // fringe around the face.
  p.drawEllipse(headC + QPointF(0, headR * 0.15), headR * 1.12, headR * 1.2);
  p.setBrush(skin);
  p.drawEllipse(headC, headR * 0.85, headR);
  p.setBrush(palette::kInk);
  p.setPen(Qt::NoPen);
  p.drawEllipse(headC + QPointF(-headR * 0.33, -headR * 0.1), headR * 0.1, headR * 0.12);
  p.drawEllipse(headC + QPointF(headR * 0.33, -headR * 0.1), headR * 0.1, headR * 0.12);
  p.setPen(QPen(QColor(170, 60, 60), w * 0.02));
  p.drawArc(QRectF(headC.x() - headR * 0.3, headC.y() + headR * 0.2, headR * 0.6, headR * 0.35),
            200 * 16, 140 * 16);
  if (face == 13) {  // the king's beard
    p.setPen(QPen(palette::kInk, 0.6));
    p.setBrush(QColor(235, 235, 235));
    QPainterPath beard;
    beard.moveTo(headC.x() - headR * 0.75, headC.y() + headR * 0.2);
    beard.quadTo(headC.x(), headC.y() + headR * 1.7, headC.x() + headR * 0.75,
                 headC.y() + headR * 0.2);
    beard.quadTo(headC.x(), headC.y() + headR * 0.75, headC.x() - headR * 0.75,
                 headC.y() + headR * 0.2);
    p.drawPath(beard);
  }

  // Headwear: crown for the king, tiara for the queen, plumed cap for the jack.
  const double crownBase = headC.y() - headR * 0.75;
  p.setPen(QPen(palette::kDarkGold, 0.7));
  p.setBrush(palette::kGold);
  QPainterPath hat;
  if (face == 13) {
    const double cw = headR * 1.0, ch = headR * 0.95;
    hat.moveTo(headC.x() - cw, crownBase);
    hat.lineTo(headC.x() - cw, crownBase - ch * 0.6);
    // Four points, alternately tall (1.05) and short (0.75), each rising from the 0.6 line between
    // quarter marks of the crown's width.
    for (int k = 0; k < 4; ++k) {
      double x0 = headC.x() - cw + (2 * cw) * (k + 0.5) / 4;
      hat.lineTo(x0, crownBase - ch * (k % 2 ? 0.75 : 1.05));
      hat.lineTo(headC.x() - cw + (2 * cw) * (k + 1) / 4, crownBase - ch * 0.6);
    }
    hat.lineTo(headC.x() + cw, crownBase);
    hat.closeSubpath();
    p.drawPath(hat);
    p.setBrush(QColor(200, 30, 40));
    p.drawEllipse(QPointF(headC.x(), crownBase - ch * 0.32), headR * 0.14, headR * 0.14);
  } else if (face == 12) {
    hat.moveTo(headC.x() - headR * 0.85, crownBase + headR * 0.1);
    hat.quadTo(headC.x(), crownBase - headR * 1.1, headC.x() + headR * 0.85,
               crownBase + headR * 0.1);
    hat.quadTo(headC.x(), crownBase - headR * 0.3, headC.x() - headR * 0.85,
               crownBase + headR * 0.1);
    p.drawPath(hat);
    p.setBrush(QColor(80, 160, 230));
    p.drawEllipse(QPointF(headC.x(), crownBase - headR * 0.5), headR * 0.16, headR * 0.16);
  } else {
    // The jack's cap takes a darker shade of the robe, with a gold plume curving off to the right.
    p.setBrush(robe.darker(130));
    hat.moveTo(headC.x() - headR * 1.05, crownBase + headR * 0.15);
    hat.quadTo(headC.x() - headR * 0.2, crownBase - headR * 1.0, headC.x() + headR * 1.1,
               crownBase - headR * 0.1);
    hat.lineTo(headC.x() + headR * 1.0, crownBase + headR * 0.2);
    hat.closeSubpath();
    p.drawPath(hat);
    p.setPen(QPen(palette::kGold, w * 0.03));
    p.setBrush(Qt::NoBrush);
    QPainterPath plume;
    plume.moveTo(headC.x() + headR * 0.4, crownBase - headR * 0.4);
    plume.quadTo(headC.x() + headR * 1.8, crownBase - headR * 1.6, headC.x() + headR * 1.5,
                 crownBase - headR * 0.2);
    p.drawPath(plume);
  }
  // The suit in the robe's corner.
  p.setPen(Qt::NoPen);
  p.setBrush(SuitColor(suit) == palette::kRedSuit ? palette::kCream : palette::kCream);
  // Sets the suit mark on a cream disc in the lower-left part of the half.
  p.drawEllipse(QPointF(box.left() + w * 0.2, box.top() + h * 0.82), w * 0.1, w * 0.1);
  p.setBrush(SuitColor(suit));
  p.drawPath(SuitPath(suit, QPointF(box.left() + w * 0.2, box.top() + h * 0.82), w * 0.14));
}

void DrawCourt(QPainter& p, const QRectF& card, int suit, int face) {
  const double w = card.width(), h = card.height();
  // The picture box takes the middle 56% of the width and 78% of the height.
  QRectF box(card.left() + w * 0.22, card.top() + h * 0.11, w * 0.56, h * 0.78);
  p.save();
  // The clip keeps both halves inside the box. Save and restore undo the clip and the rotation
  // before the border is drawn.
  p.setClipRect(box);
  QLinearGradient bg(box.topLeft(), box.bottomLeft());
  bg.setColorAt(0, QColor(255, 244, 214));
  bg.setColorAt(0.5, QColor(250, 232, 190));
  bg.setColorAt(1, QColor(255, 244, 214));
  p.fillRect(box, bg);
  DrawCourtHalf(p, box, suit, face);
  // Rotating 180 degrees about the box centre turns the upper-half drawing into the lower half,
  // upside down.
  p.translate(box.center());
  p.rotate(180);
  p.translate(-box.center());
  DrawCourtHalf(p, box, suit, face);
  p.restore();
  p.setPen(QPen(SuitColor(suit), w * 0.018));
  p.setBrush(Qt::NoBrush);
  p.drawRect(box);
  p.setPen(QPen(palette::kDarkGold, w * 0.01));
  // A thin dark-gold line marks where the two halves meet.
  p.drawLine(QPointF(box.left(), box.center().y()), QPointF(box.right(), box.center().y()));
}

void DrawJoker(QPainter& p, const QRectF& card, bool big) {
  const double w = card.width(), h = card.height();
  // The big joker (face 18) uses red ink and bright hat colours; the small one uses black and
  // greys.
  const QColor ink = big ? palette::kRedSuit : palette::kBlackSuit;
  // "JOKER" down the left edge.
  p.setFont(IndexFont(w * 0.12));
  p.setPen(ink);
  const QString word = QStringLiteral("JOKER");
  // One letter per line, each 13% of the width below the last, down the left edge.
  for (int i = 0; i < word.size(); ++i)
    p.drawText(
        QRectF(card.left() + w * 0.03, card.top() + h * 0.04 + i * w * 0.13, w * 0.16, w * 0.14),
        Qt::AlignCenter, word.mid(i, 1));
  // A jester: three-pointed hat with bells over a grinning face.
  const QPointF c(card.center().x() + w * 0.06, card.center().y() + h * 0.06);
  // The jester is centred a little right of and below the card centre, scaled from r, which is 20%
  // of the width.
  const double r = w * 0.2;
  const QColor hatA = big ? QColor(210, 40, 50) : QColor(70, 70, 80);
  const QColor hatB = big ? QColor(240, 180, 40) : QColor(170, 170, 180);
  const QColor hatC = big ? QColor(40, 110, 200) : QColor(110, 110, 120);
  p.setPen(QPen(palette::kInk, 0.8));
  p.setBrush(QColor(248, 222, 190));
  p.drawEllipse(c, r * 0.85, r);
  const QColor parts[3] = {hatA, hatB, hatC};
  // Tip offsets are in units of r: the outer flaps end low to the sides, the middle one high
  // above. A bell is drawn at each tip.
  const double tips[3][2] = {{-1.7, -1.3}, {0.0, -2.3}, {1.7, -1.3}};
  for (int k = 0; k < 3; ++k) {
    QPainterPath flap;
    // Each flap starts 0.6 r further right than the last, so the three bases sit side by side
    // across the brow.
    flap.moveTo(c.x() - r * 0.9 + k * r * 0.6, c.y() - r * 0.55);
    flap.quadTo(c.x() + tips[k][0] * r * 0.6, c.y() - r * 1.6, c.x() + tips[k][0] * r,
                c.y() + tips[k][1] * r);
    flap.quadTo(c.x() + tips[k][0] * r * 0.2, c.y() - r * 1.1, c.x() - r * 0.3 + k * r * 0.6,
                c.y() - r * 0.55);
    flap.closeSubpath();
    p.setBrush(parts[k]);
    p.drawPath(flap);
    p.setBrush(big ? palette::kGold : QColor(220, 220, 220));
    p.drawEllipse(QPointF(c.x() + tips[k][0] * r, c.y() + tips[k][1] * r), r * 0.16, r * 0.16);
  }
  p.setBrush(hatB);
  // A band across the brow in the middle flap's colour.
  p.drawRect(QRectF(c.x() - r * 0.95, c.y() - r * 0.7, r * 1.9, r * 0.25));
  p.setBrush(palette::kInk);
  p.setPen(Qt::NoPen);
  p.drawEllipse(c + QPointF(-r * 0.32, -r * 0.1), r * 0.1, r * 0.14);
  p.drawEllipse(c + QPointF(r * 0.32, -r * 0.1), r * 0.1, r * 0.14);
  p.setPen(QPen(big ? palette::kRedSuit : palette::kInk, w * 0.025));
  p.setBrush(Qt::NoBrush);
  // The grin, red for the big joker, starts at 190 degrees and sweeps 160.
  p.drawArc(QRectF(c.x() - r * 0.5, c.y() + r * 0.05, r, r * 0.6), 190 * 16, 160 * 16);
  // Collar.
  p.setPen(QPen(palette::kInk, 0.8));
  // Five triangular collar points 0.45 r apart, cycling through the three hat colours.
  for (int k = 0; k < 5; ++k) {
    p.setBrush(parts[k % 3]);
    QPointF base(c.x() - r * 0.9 + k * r * 0.45, c.y() + r * 1.05);
    QPainterPath point;
    point.moveTo(base);
    point.lineTo(base + QPointF(r * 0.45, 0));
    point.lineTo(base + QPointF(r * 0.22, r * 0.5));
    point.closeSubpath();
    p.drawPath(point);
  }
}

}  // namespace

void DrawCardFace(QPainter& p, QSizeF size, int suit, int face) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  const QRectF card(0, 0, size.width(), size.height());
  DrawBlank(p, card);
  // The same inset as the blank's outline, so later drawing is measured from the visible card
  // edge.
  const QRectF inner = card.adjusted(0.5, 0.5, -1, -1.5);
  // Jokers get their own picture and no corner indexes.
  if (face == 17 || face == 18) {
    DrawJoker(p, inner, face == 18);
    return;
  }
  DrawIndex(p, inner, suit, face);
  // The second index is the first drawn again with the painter turned 180 degrees about the card's
  // centre, which puts it upside down in the bottom-right corner.
  p.save();
  p.translate(inner.center());
  p.rotate(180);
  p.translate(-inner.center());
  DrawIndex(p, inner, suit, face);
  p.restore();
  // Jack, queen and king get a court picture; all other faces, ace and two included, get pips.
  if (face >= 11 && face <= 13)
    DrawCourt(p, inner, suit, face);
  else
    DrawPips(p, inner, suit, face);
}

void DrawCardBack(QPainter& p, const QRectF& r) {
  // Saved and restored because it changes the clip and render hints while drawing into whatever
  // rectangle the caller gives.
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const double radius = r.width() * 0.08;
  p.setPen(QPen(QColor(60, 60, 60), 0.8));
  p.setBrush(QColor(250, 248, 240));
  p.drawPath(RoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radius));
  // The red field is inset by 7% of the width on all four sides, so the white border is equally
  // wide everywhere.
  const QRectF field =
      r.adjusted(r.width() * 0.07, r.width() * 0.07, -r.width() * 0.07, -r.width() * 0.07);
  QLinearGradient g(field.topLeft(), field.bottomRight());
  g.setColorAt(0, QColor(150, 28, 40));
  g.setColorAt(1, QColor(96, 14, 26));
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawPath(RoundedRect(field, radius * 0.6));
  p.setClipPath(RoundedRect(field, radius * 0.6));
  p.setPen(QPen(QColor(240, 200, 120, 150), 0.8));
  const double step = r.width() / 7;
  // Crossing diagonals one seventh of the card width apart. Starting a field-height to the left
  // lets the slanted lines reach the field's left corners, and the clip trims what falls outside.
  for (double x = field.left() - field.height(); x < field.right(); x += step) {
    p.drawLine(QPointF(x, field.top()), QPointF(x + field.height(), field.bottom()));
    p.drawLine(QPointF(x + field.height(), field.top()), QPointF(x, field.bottom()));
  }
  // Clipping is turned off so the medal and its letter are not limited to the field.
  p.setClipping(false);
  const QPointF c = field.center();
  // A gold diamond 2m wide and 2.5m tall, m being 20% of the width, with a letter centred in it.
  const double m = r.width() * 0.2;
  QPainterPath medal;
  medal.moveTo(c.x(), c.y() - m * 1.25);
  medal.lineTo(c.x() + m, c.y());
  medal.lineTo(c.x(), c.y() + m * 1.25);
  medal.lineTo(c.x() - m, c.y());
  medal.closeSubpath();
  p.setPen(QPen(palette::kDarkGold, 1));
  p.setBrush(palette::kGold);
  p.drawPath(medal);
  p.setPen(QColor(120, 20, 30));
  p.setFont(LatinFont(m * 1.0));
  p.drawText(QRectF(c.x() - m, c.y() - m, 2 * m, 2 * m), Qt::AlignCenter, QStringLiteral("T"));
  p.restore();
}

void DrawBackStack(QPainter& p, QSizeF size, int count) {
  // Every back has the fixed 78 by 103 size, whatever the picture size.
  const QSizeF back(78, 103);
  // The offsets make the last back end at the picture's bottom-right corner: a 178-wide picture
  // with 5 backs steps (178 − 78) / 4 = 25 pixels right each time. With one back the offset is 0;
  // a count of 0 or less draws nothing.
  const double dx = count > 1 ? (size.width() - back.width()) / (count - 1) : 0;
  const double dy = count > 1 ? (size.height() - back.height()) / (count - 1) : 0;
  for (int k = 0; k < count; ++k) DrawCardBack(p, QRectF(QPointF(k * dx, k * dy), back));
}

void DrawBackFan(QPainter& p, QSizeF size, int count) {
  // A single back, drawn also for a count of 0 or less, fills the whole picture with no fan.
  if (count <= 1) {
    DrawCardBack(p, QRectF(QPointF(0, 0), size));
    return;
  }
  // Spread grows with the count; the fan is scaled to fill the picture.
  const QSizeF back(78, 103);
  // 8 degrees between neighbours, up to 100 degrees in all. For example, 6 backs spread 40
  // degrees, from −20 to +20; 14 or more share the 100.
  const double spread = qMin(100.0, 8.0 * (count - 1));
  // Each back is centred on the pivot with its top 1.6 heights above it, so its bottom edge sits
  // 0.6 heights above the pivot before it is turned.
  const QPointF pivot(0, back.height() * 1.6);
  QRectF bounds;
  // This pass only measures: it maps each back's rectangle through the same transform and unites
  // the results into the fan's bounding box.
  for (int k = 0; k < count; ++k) {
    QTransform t;
    t.translate(pivot.x(), pivot.y());
    t.rotate(-spread / 2 + spread * k / (count - 1));
    t.translate(-back.width() / 2, -pivot.y());
    bounds = bounds.united(t.mapRect(QRectF(QPointF(0, 0), back)));
  }
  p.save();
  // Width and height are scaled separately so the bounding box exactly fills the picture, with its
  // top-left moved to the origin. The second pass repeats the same transforms to draw.
  p.scale(size.width() / bounds.width(), size.height() / bounds.height());
  p.translate(-bounds.topLeft());
  for (int k = 0; k < count; ++k) {
    p.save();
    p.translate(pivot);
    p.rotate(-spread / 2 + spread * k / (count - 1));
    p.translate(-back.width() / 2, -pivot.y());
    DrawCardBack(p, QRectF(QPointF(0, 0), back));
    p.restore();
  }
  p.restore();
}

}  // namespace tarvo::art
