/*
 * Paints player avatars and speech bubbles into a rectangle running from the origin to the given
 * size. DrawAvatar takes every feature of a face from the index alone, each modulo its own period.
 * It layers them in a fixed order (backdrop, shoulders, hair behind, face, hair on top, hat, eyes,
 * brows, mouth, cheeks, glasses, earrings), so each layer covers the ones before it. DrawBubble
 * leaves room on the seat's side for a tail and has BubbleOutline join that tail to the body; for
 * bombs it draws a starburst instead. Colours and words per bubble kind come from a table indexed
 * by the enum's value.
 */
#include "figures.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <QtMath>

#include "paint_kit.h"

namespace tarvo::art {

void DrawAvatar(QPainter& p, QSizeF size, int index) {
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r(0, 0, size.width(), size.height());
  // Each trait cycles with a different period, so 20 indexes give 20 people.
  const bool female = index % 2 == 1;
  const QColor backdrops[5] = {QColor(98, 160, 210), QColor(236, 180, 90), QColor(130, 190, 120),
                               QColor(200, 120, 160), QColor(150, 130, 210)};
  const QColor skins[4] = {QColor(250, 222, 196), QColor(236, 196, 160), QColor(206, 156, 118),
                           QColor(150, 104, 74)};
  const QColor hairs[5] = {QColor(30, 24, 20), QColor(110, 66, 30), QColor(200, 150, 70),
                           QColor(150, 150, 156), QColor(160, 40, 30)};
  const QColor shirts[4] = {QColor(200, 50, 50), QColor(40, 90, 170), QColor(240, 240, 240),
                            QColor(60, 130, 80)};
  // Worked case, index 7: female, backdrop 2, skin 3, hair 1, shirt 1 and hair style 0; no glasses
  // (7%7=0), no hat, open eyes, level brows (7%3=1), a flat mouth and no earrings.
  const QColor backdrop = backdrops[index % 5];
  const QColor skin = skins[(index / 2) % 4];
  const QColor hair = hairs[(index * 3) % 5];
  const QColor shirt = shirts[(index / 5) % 4];
  const int hairStyle = (index / 2) % 3;
  const bool glasses = index % 7 == 3 || index % 7 == 6;
  const bool hat = index % 6 == 4;

  // The gradient centre is raised by a fifth of the height and its radius is the full width, so
  // the backdrop is lighter above the middle and darker towards the edges.
  QRadialGradient bg(r.center() - QPointF(0, r.height() * 0.2), r.width());
  bg.setColorAt(0, backdrop.lighter(140));
  bg.setColorAt(1, backdrop.darker(120));
  p.setPen(QPen(QColor(60, 40, 20), 1.5));
  p.setBrush(bg);
  p.drawPath(RoundedRect(r.adjusted(1, 1, -1, -1), 8));
  // The clip is a rounded rect one pixel inside the frame. It cuts the shoulders, which are
  // centred below the bottom edge, along with any hair or hat that overflows. restore at the end
  // pops it.
  p.save();
  p.setClipPath(RoundedRect(r.adjusted(2, 2, -2, -2), 7));

  const double w = r.width(), h = r.height();
  const QPointF head(w / 2, h * 0.45);
  const double hr = w * 0.22;
  // Shoulders.
  p.setPen(QPen(QColor(0, 0, 0, 90), 1));
  p.setBrush(shirt);
  p.drawEllipse(QPointF(w / 2, h * 1.02), w * 0.42, h * 0.28);
  p.setBrush(skin.darker(108));
  // The neck is drawn before the face and starts 0.8·hr below the head centre, so the face, which
  // reaches 1.12·hr down, covers its top.
  p.drawRect(QRectF(w / 2 - hr * 0.35, head.y() + hr * 0.8, hr * 0.7, hr * 0.5));
  // Long hair behind the head.
  p.setBrush(hair);
  // Long hair goes on before the face so that only its sides and lower part show. Style 2 shortens
  // it from 2.5·hr to 1.9·hr, which leaves room for the bun.
  if (female)
    p.drawPath(RoundedRect(QRectF(head.x() - hr * 1.2, head.y() - hr * 1.05, hr * 2.4,
                                  hr * (hairStyle == 2 ? 1.9 : 2.5)),
                           hr * 0.8));
  // Face.
  p.setBrush(skin);
  p.drawEllipse(head, hr, hr * 1.12);
  // Hair on top.
  p.setBrush(hair);
  QPainterPath top;
  // Style 0 is a cap of two curves over the crown, closed by a shallower curve back across the
  // forehead.
  if (hairStyle == 0) {
    top.moveTo(head.x() - hr * 1.02, head.y() - hr * 0.1);
    top.quadTo(head.x() - hr * 1.05, head.y() - hr * 1.35, head.x(), head.y() - hr * 1.2);
    top.quadTo(head.x() + hr * 1.05, head.y() - hr * 1.35, head.x() + hr * 1.02,
               head.y() - hr * 0.1);
    top.quadTo(head.x() + hr * 0.3, head.y() - hr * 0.75, head.x() - hr * 1.02,
               head.y() - hr * 0.1);
  } else if (hairStyle == 1) {  // spiky
    top.moveTo(head.x() - hr, head.y() - hr * 0.2);
    // Seven points across the head's width: even k reach 1.5·hr above the centre and odd k reach
    // 1.15·hr, giving four tall spikes.
    for (int k = 0; k <= 6; ++k) {
      double x = head.x() - hr + 2 * hr * k / 6.0;
      top.lineTo(x, head.y() - hr * (k % 2 ? 1.15 : 1.5));
    }
    top.lineTo(head.x() + hr, head.y() - hr * 0.2);
    top.quadTo(head.x(), head.y() - hr * 0.7, head.x() - hr, head.y() - hr * 0.2);
  } else {  // side parting with a bun or quiff
    top.moveTo(head.x() - hr * 1.02, head.y());
    top.quadTo(head.x() - hr * 0.9, head.y() - hr * 1.4, head.x() + hr * 0.4, head.y() - hr * 1.15);
    top.quadTo(head.x() + hr * 1.1, head.y() - hr * 0.9, head.x() + hr * 1.02, head.y());
    top.quadTo(head.x() + hr * 0.2, head.y() - hr * 0.9, head.x() - hr * 1.02, head.y());
    // The bun is a separate subpath, added only for female heads in style 2.
    if (female) top.addEllipse(QPointF(head.x(), head.y() - hr * 1.35), hr * 0.45, hr * 0.38);
  }
  p.drawPath(top);
  // The crown and brim use a darker shade of the shirt colour and are drawn over the hair.
  if (hat) {
    p.setBrush(shirt.darker(120));
    p.drawPath(RoundedRect(QRectF(head.x() - hr * 1.1, head.y() - hr * 1.45, hr * 2.2, hr * 0.75),
                           hr * 0.3));
    p.drawRect(QRectF(head.x() - hr * 1.45, head.y() - hr * 0.82, hr * 2.9, hr * 0.18));
  }
  // Eyes, brows, mouth, cheeks.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(30, 24, 20));
  const double eyeY = head.y() - hr * 0.05;
  const bool smileEyes = index % 4 == 2;
  if (smileEyes) {
    p.setPen(QPen(QColor(30, 24, 20), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Qt angles are in sixteenths of a degree, so 0 to 180·16 is the upper half of the ellipse.
    // This gives closed, smiling eyes for index % 4 == 2.
    p.drawArc(QRectF(head.x() - hr * 0.55, eyeY - hr * 0.12, hr * 0.3, hr * 0.25), 0, 180 * 16);
    p.drawArc(QRectF(head.x() + hr * 0.25, eyeY - hr * 0.12, hr * 0.3, hr * 0.25), 0, 180 * 16);
  } else {
    p.drawEllipse(QPointF(head.x() - hr * 0.4, eyeY), hr * 0.11, hr * 0.14);
    p.drawEllipse(QPointF(head.x() + hr * 0.4, eyeY), hr * 0.11, hr * 0.14);
    p.setBrush(Qt::white);
    // The highlights sit slightly up and to the right of each pupil and both shift the same way.
    p.drawEllipse(QPointF(head.x() - hr * 0.37, eyeY - hr * 0.05), hr * 0.04, hr * 0.04);
    p.drawEllipse(QPointF(head.x() + hr * 0.43, eyeY - hr * 0.05), hr * 0.04, hr * 0.04);
  }
  p.setPen(QPen(hair.darker(110), 1.4, Qt::SolidLine, Qt::RoundCap));
  // index % 3 gives −1, 0 or +1 steps of 0.06·hr. Only the outer end of each brow moves, by the
  // same amount on both sides, so the brows stay mirror images.
  const double tilt = (index % 3 - 1) * hr * 0.06;
  p.drawLine(QPointF(head.x() - hr * 0.58, eyeY - hr * 0.3 + tilt),
             QPointF(head.x() - hr * 0.22, eyeY - hr * 0.34));
  p.drawLine(QPointF(head.x() + hr * 0.22, eyeY - hr * 0.34),
             QPointF(head.x() + hr * 0.58, eyeY - hr * 0.3 + tilt));
  p.setPen(QPen(QColor(170, 60, 60), 1.5, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  // Mouth 0 is an arc starting at 200° and spanning 140°, which is the lower part of an ellipse.
  // Mouth 1 is a flat line and mouth 2 a small filled oval.
  const int mouth = index % 3;
  if (mouth == 0)
    p.drawArc(QRectF(head.x() - hr * 0.35, head.y() + hr * 0.25, hr * 0.7, hr * 0.4), 200 * 16,
              140 * 16);
  else if (mouth == 1)
    p.drawLine(QPointF(head.x() - hr * 0.22, head.y() + hr * 0.52),
               QPointF(head.x() + hr * 0.22, head.y() + hr * 0.52));
  else {
    p.setBrush(QColor(170, 60, 60));
    p.drawEllipse(QPointF(head.x(), head.y() + hr * 0.52), hr * 0.16, hr * 0.12);
  }
  p.setPen(Qt::NoPen);
  // Female faces get stronger blush: alpha 90 against 50.
  p.setBrush(QColor(240, 120, 120, female ? 90 : 50));
  p.drawEllipse(QPointF(head.x() - hr * 0.62, head.y() + hr * 0.3), hr * 0.18, hr * 0.1);
  p.drawEllipse(QPointF(head.x() + hr * 0.62, head.y() + hr * 0.3), hr * 0.18, hr * 0.1);
  // The lenses are centred on the eyes and filled with translucent white, and a short bridge joins
  // them.
  if (glasses) {
    p.setPen(QPen(QColor(30, 30, 30), 1.3));
    p.setBrush(QColor(255, 255, 255, 40));
    p.drawEllipse(QPointF(head.x() - hr * 0.4, eyeY), hr * 0.28, hr * 0.24);
    p.drawEllipse(QPointF(head.x() + hr * 0.4, eyeY), hr * 0.28, hr * 0.24);
    p.drawLine(QPointF(head.x() - hr * 0.12, eyeY), QPointF(head.x() + hr * 0.12, eyeY));
  }
  // Female needs an odd index, so within 0..19 this holds only for indexes 1 and 11.
  if (female && index % 5 == 1) {  // earrings
    p.setPen(Qt::NoPen);
    p.setBrush(palette::kGold);
    p.drawEllipse(QPointF(head.x() - hr * 0.98, head.y() + hr * 0.35), hr * 0.09, hr * 0.09);
    p.drawEllipse(QPointF(head.x() + hr * 0.98, head.y() + hr * 0.35), hr * 0.09, hr * 0.09);
  }
  p.restore();
}

namespace {

// The body's corner radius is 30% of its height. Each tail starts 6 pixels inside the body edge,
// so the union has no seam, and it reaches tail pixels beyond that edge. view 1 points left, 2 up,
// and any other value right.
QPainterPath BubbleOutline(const QRectF& body, int view, double tail) {
  QPainterPath path;
  path.addRoundedRect(body, body.height() * 0.3, body.height() * 0.3);
  QPainterPath t;
  const QPointF c = body.center();
  if (view == 1) {  // tail to the left, towards the left seat
    t.moveTo(body.left() + 6, c.y() - tail * 0.35);
    t.lineTo(body.left() - tail, c.y() + tail * 0.6);
    t.lineTo(body.left() + 6, c.y() + tail * 0.25);
  } else if (view == 2) {  // up, towards the top seat
    t.moveTo(c.x() - tail * 0.45, body.top() + 6);
    t.lineTo(c.x() - tail * 0.9, body.top() - tail);
    t.lineTo(c.x() + tail * 0.1, body.top() + 6);
  } else {  // right
    t.moveTo(body.right() - 6, c.y() - tail * 0.35);
    t.lineTo(body.right() + tail, c.y() + tail * 0.6);
    t.lineTo(body.right() - 6, c.y() + tail * 0.25);
  }
  t.closeSubpath();
  return path.united(t);
}

}  // namespace

void DrawBubble(QPainter& p, QSizeF size, BubbleKind kind, int view) {
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r(0, 0, size.width(), size.height());
  // The tail is 16% of the shorter side. For 80×40 with view 1 it is 6.4, and the body runs from x
  // 8.4 to 78 and from y 2 to 37.
  const double tail = qMin(r.width(), r.height()) * 0.16;
  // Every side is inset 2 pixels (the bottom 3), and the side the tail leaves from is inset by
  // tail + 2 instead.
  QRectF body = r.adjusted(view == 1 ? tail + 2 : 2, view == 2 ? tail + 2 : 2,
                           view == 3 ? -tail - 2 : -2, -3);
  struct Look {
    const char* word;
    QColor ink, fillTop, fillBottom;
  };
  // Entries are indexed by the cast BubbleKind, so their order must match the enum's five
  // enumerators. The words are stored as UTF-8, hence the fromUtf8 below.
  static const Look kLooks[] = {
      {"炸", QColor(200, 20, 10), QColor(255, 236, 120), QColor(255, 150, 40)},     // bomb
      {"过", QColor(40, 70, 150), QColor(255, 255, 255), QColor(214, 228, 245)},    // pass
      {"叉", QColor(20, 120, 60), QColor(255, 255, 255), QColor(210, 242, 214)},    // fork
      {"勾", QColor(120, 40, 150), QColor(255, 255, 255), QColor(232, 214, 246)},   // hook
      {"Tarvo", QColor(150, 80, 0), QColor(255, 250, 220), QColor(250, 220, 130)},  // Tarvo
  };
  const Look& look = kLooks[static_cast<int>(kind)];
  const QString word = QString::fromUtf8(look.word);
  const QColor ink = look.ink, fillTop = look.fillTop, fillBottom = look.fillBottom;
  QLinearGradient g(body.topLeft(), body.bottomLeft());
  g.setColorAt(0, fillTop);
  g.setColorAt(1, fillBottom);
  // The bomb ignores view and has no tail. It has 28 vertices that alternate between the full
  // radius and 78%, starting at the top (−π/2), inside the same body rectangle.
  if (kind == BubbleKind::Bomb) {
    // A burst instead of a round bubble.
    QPainterPath burst;
    const QPointF c = body.center();
    const int points = 14;
    for (int k = 0; k < 2 * points; ++k) {
      double a = M_PI * k / points - M_PI / 2;
      double rr = (k % 2 ? 0.78 : 1.0);
      QPointF pt(c.x() + std::cos(a) * body.width() / 2 * rr,
                 c.y() + std::sin(a) * body.height() / 2 * rr);
      k == 0 ? burst.moveTo(pt) : burst.lineTo(pt);
    }
    burst.closeSubpath();
    p.setPen(QPen(QColor(170, 40, 0), 1.5));
    p.setBrush(g);
    p.drawPath(burst);
  } else {
    p.setPen(QPen(QColor(60, 60, 60, 200), 1.6));
    p.setBrush(g);
    p.drawPath(BubbleOutline(body, view, tail));
  }
  // The Latin word is longer, so it gets a smaller italic Latin font at 34% of the height instead
  // of 60%.
  const double px = kind == BubbleKind::Tarvo ? body.height() * 0.34 : body.height() * 0.6;
  QFont f = kind == BubbleKind::Tarvo ? LatinFont(px) : KaiFont(px, true);
  if (kind == BubbleKind::Tarvo) f.setItalic(true);
  // Unlike buttons, bubbles get a light near-white shadow under the ink.
  DrawShadowedText(p, body, word, f, ink, QColor(255, 255, 255, 220), 1.5);
}

}  // namespace tarvo::art
