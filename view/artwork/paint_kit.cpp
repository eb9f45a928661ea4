/*
 * Builds the fonts, suit shapes and plate pieces that the other artwork code paints with. Each
 * font maker sets a pixel size rounded to a whole pixel and never below 1, and two of them give a
 * second family as a fallback. SuitPath builds each pip from curves around a centre, with h as
 * half the requested size, and SuitColor picks its colour. DrawShadowedText and DrawPlate wrap
 * their painter changes in save and restore, so the caller's pen, brush and font come back
 * unchanged.
 */
#include "paint_kit.h"

#include <QLinearGradient>
#include <QtMath>

namespace tarvo::art {

QFont KaiFont(double pixelSize, bool bold) {
  QFont f(QStringLiteral("AR PL UKai CN"));
  f.setFamilies({QStringLiteral("AR PL UKai CN"), QStringLiteral("WenQuanYi Zen Hei")});
  // qRound then qMax keeps the size usable: a request of 0.4 rounds to 0 and is raised to 1, while
  // 13.6 becomes 14.
  f.setPixelSize(qMax(1, qRound(pixelSize)));
  f.setBold(bold);
  f.setStyleStrategy(QFont::PreferAntialias);
  return f;
}

QFont SongFont(double pixelSize) {
  QFont f(QStringLiteral("AR PL UMing CN"));
  f.setFamilies({QStringLiteral("AR PL UMing CN"), QStringLiteral("WenQuanYi Zen Hei")});
  f.setPixelSize(qMax(1, qRound(pixelSize)));
  return f;
}

QFont IndexFont(double pixelSize) {
  QFont f(QStringLiteral("DejaVu Serif"));
  f.setPixelSize(qMax(1, qRound(pixelSize)));
  f.setBold(true);
  f.setLetterSpacing(QFont::PercentageSpacing, 92);
  return f;
}

QFont LatinFont(double pixelSize, bool bold) {
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setPixelSize(qMax(1, qRound(pixelSize)));
  f.setBold(bold);
  return f;
}

QColor SuitColor(int suit) {
  // Indices 0 and 2 are red; 1, 3 and any other value fall to black, in line with SuitPath, which
  // draws a club for 1 and for any unlisted index.
  return suit == 0 || suit == 2 ? palette::kRedSuit : palette::kBlackSuit;
}

QPainterPath SuitPath(int suit, QPointF c, double s) {
  QPainterPath path;
  const double h = s / 2;
  switch (suit) {
    // The four quadratic arcs meet the vertical axis at plus and minus h and the horizontal axis
    // at plus and minus 0.78h, so a size of 20 gives a diamond 20 tall and about 15.6 wide.
    case 0: {  // diamond
      path.moveTo(c.x(), c.y() - h);
      path.quadTo(c.x() + h * 0.35, c.y() - h * 0.3, c.x() + h * 0.78, c.y());
      path.quadTo(c.x() + h * 0.35, c.y() + h * 0.3, c.x(), c.y() + h);
      path.quadTo(c.x() - h * 0.35, c.y() + h * 0.3, c.x() - h * 0.78, c.y());
      path.quadTo(c.x() - h * 0.35, c.y() - h * 0.3, c.x(), c.y() - h);
      break;
    }
    case 2: {  // heart
      // Starts at the bottom tip, sweeps up the left lobe, dips to the notch 0.45h above the
      // centre, then mirrors down the right lobe back to the tip.
      path.moveTo(c.x(), c.y() + h);
      path.cubicTo(c.x() - h * 1.05, c.y() + h * 0.05, c.x() - h * 1.0, c.y() - h * 0.95,
                   c.x() - h * 0.45, c.y() - h * 0.9);
      path.cubicTo(c.x() - h * 0.15, c.y() - h * 0.88, c.x(), c.y() - h * 0.6, c.x(),
                   c.y() - h * 0.45);
      path.cubicTo(c.x(), c.y() - h * 0.6, c.x() + h * 0.15, c.y() - h * 0.88, c.x() + h * 0.45,
                   c.y() - h * 0.9);
      path.cubicTo(c.x() + h * 1.0, c.y() - h * 0.95, c.x() + h * 1.05, c.y() + h * 0.05, c.x(),
                   c.y() + h);
      break;
    }
    case 3: {  // spade: an upside-down heart on a stem
      path.moveTo(c.x(), c.y() - h);
      path.cubicTo(c.x() - h * 1.05, c.y() - h * 0.1, c.x() - h * 1.0, c.y() + h * 0.7,
                   c.x() - h * 0.45, c.y() + h * 0.62);
      path.cubicTo(c.x() - h * 0.2, c.y() + h * 0.6, c.x() - h * 0.05, c.y() + h * 0.45, c.x(),
                   c.y() + h * 0.3);
      path.cubicTo(c.x() + h * 0.05, c.y() + h * 0.45, c.x() + h * 0.2, c.y() + h * 0.6,
                   c.x() + h * 0.45, c.y() + h * 0.62);
      path.cubicTo(c.x() + h * 1.0, c.y() + h * 0.7, c.x() + h * 1.05, c.y() - h * 0.1, c.x(),
                   c.y() - h);
      QPainterPath stem;
      stem.moveTo(c.x(), c.y() + h * 0.25);
      stem.quadTo(c.x() + h * 0.1, c.y() + h * 0.8, c.x() + h * 0.4, c.y() + h);
      stem.lineTo(c.x() - h * 0.4, c.y() + h);
      stem.quadTo(c.x() - h * 0.1, c.y() + h * 0.8, c.x(), c.y() + h * 0.25);
      // united merges the body and the stem, which overlap below the centre, into one outline.
      path = path.united(stem);
      break;
    }
    default: {  // club: three leaves on a stem
      const double r = h * 0.42;
      path.addEllipse(QPointF(c.x(), c.y() - h * 0.48), r, r);
      path.addEllipse(QPointF(c.x() - h * 0.5, c.y() + h * 0.1), r, r);
      path.addEllipse(QPointF(c.x() + h * 0.5, c.y() + h * 0.1), r, r);
      QPainterPath stem;
      stem.moveTo(c.x() - h * 0.1, c.y());
      stem.lineTo(c.x() + h * 0.1, c.y());
      stem.quadTo(c.x() + h * 0.12, c.y() + h * 0.8, c.x() + h * 0.42, c.y() + h);
      stem.lineTo(c.x() - h * 0.42, c.y() + h);
      stem.quadTo(c.x() - h * 0.12, c.y() + h * 0.8, c.x() - h * 0.1, c.y());
      path = path.united(stem);
      // Winding fill keeps regions covered by more than one sub-path filled, where odd-even
      // filling would cut them out.
      path.setFillRule(Qt::WindingFill);
      break;
    }
  }
  return path;
}

QPainterPath RoundedRect(const QRectF& r, double radius) {
  QPainterPath p;
  p.addRoundedRect(r, radius, radius);
  return p;
}

void DrawShadowedText(QPainter& p, const QRectF& box, const QString& text, const QFont& font,
                      const QColor& color, const QColor& shadow, double offset) {
  p.save();
  p.setFont(font);
  p.setPen(shadow);
  // The shadow is drawn first, shifted by offset on both axes, so the text drawn after it lands on
  // top.
  p.drawText(box.translated(offset, offset), Qt::AlignCenter, text);
  p.setPen(color);
  p.drawText(box, Qt::AlignCenter, text);
  p.restore();
}

void DrawPlate(QPainter& p, const QRectF& r, double radius, const QColor& top, const QColor& bottom,
               const QColor& rim) {
  p.save();
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  g.setColorAt(0, top);
  g.setColorAt(1, bottom);
  p.setPen(QPen(rim, 1.0));
  p.setBrush(g);
  // Insetting by half a pixel centres the 1-pixel rim on whole pixels, so it stays inside r.
  p.drawPath(RoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radius));
  // The highlight spans the upper half less small margins: for an r 40 high it runs from 1.5 to 20
  // below the top. Its radius is 1.5 less than the plate's but never below 1.
  QRectF gloss = r.adjusted(2, 1.5, -2, -r.height() / 2);
  QLinearGradient gl(gloss.topLeft(), gloss.bottomLeft());
  gl.setColorAt(0, QColor(255, 255, 255, 110));
  gl.setColorAt(1, QColor(255, 255, 255, 10));
  p.setPen(Qt::NoPen);
  p.setBrush(gl);
  p.drawPath(RoundedRect(gloss, qMax(1.0, radius - 1.5)));
  p.restore();
}

}  // namespace tarvo::art
