// Draws the lobby's icon, a fan of four cards, at the sizes asked for:
//   tarvo_lobby_icon OUT_FOLDER SIZE...   writes OUT_FOLDER/SIZE/tarvo-lobby.png

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Suits drawn in a unit box centred on the origin (y grows downwards).
QPainterPath Heart() {
  QPainterPath p;
  // Starts at the bottom tip, climbs the left lobe, dips into the notch at (0, -0.2), then runs
  // over the right lobe back to the tip.
  p.moveTo(0, 0.45);
  p.cubicTo(-0.55, 0.05, -0.55, -0.45, -0.25, -0.45);
  p.cubicTo(-0.1, -0.45, 0, -0.3, 0, -0.2);
  p.cubicTo(0, -0.3, 0.1, -0.45, 0.25, -0.45);
  p.cubicTo(0.55, -0.45, 0.55, 0.05, 0, 0.45);
  return p;
}

QPainterPath Diamond() {
  QPainterPath p;
  // 0.72 wide by 1.0 tall.
  p.moveTo(0, -0.5);
  p.lineTo(0.36, 0);
  p.lineTo(0, 0.5);
  p.lineTo(-0.36, 0);
  p.closeSubpath();
  return p;
}

QPainterPath Stem() {
  QPainterPath p;
  // A triangle from just below the centre to the bottom edge, shared by spade and club.
  p.moveTo(0, 0.05);
  p.lineTo(0.16, 0.5);
  p.lineTo(-0.16, 0.5);
  p.closeSubpath();
  return p;
}

QPainterPath Spade() {
  QTransform flip;
  flip.scale(1, -1);
  // The heart is flipped so its tip points up and is lifted by 0.08 before the stem is joined on.
  QPainterPath p = flip.map(Heart()).translated(0, -0.08);
  return p.united(Stem());
}

QPainterPath Club() {
  QPainterPath p;
  p.addEllipse(QPointF(0, -0.24), 0.2, 0.2);
  p.addEllipse(QPointF(-0.22, 0.1), 0.2, 0.2);
  p.addEllipse(QPointF(0.22, 0.1), 0.2, 0.2);
  // Winding fill keeps the overlaps of the three circles filled; simplified merges all into one
  // outline.
  p.setFillRule(Qt::WindingFill);
  return p.united(Stem()).simplified();
}

struct Card {
  QPainterPath suit;
  QColor ink;
};

void DrawFan(QPainter& p, int size) {
  const qreal s = size;
  // At 64 px a card is 24.32 by 34.56.
  const QSizeF card(s * 0.38, s * 0.54);
  const qreal radius = card.width() * 0.1;
  const Card cards[] = {{Club(), QColor(0x20, 0x20, 0x20)},
                        {Diamond(), QColor(0xc8, 0x1e, 0x28)},
                        {Spade(), QColor(0x20, 0x20, 0x20)},
                        {Heart(), QColor(0xc8, 0x1e, 0x28)}};
  const int count = std::size(cards);
  for (int i = 0; i < count; ++i) {
    p.save();
    // Each card turns about a point below the fan, as held in a hand.
    p.translate(s * 0.5, s * 0.95);
    // The four cards turn by -30, -10, 10 and 30 degrees. Later cards are drawn over earlier ones,
    // so the heart lies in front.
    p.rotate(-30.0 + 20.0 * i);
    // The card stands above the pivot with a gap of 0.16 of the icon size.
    const QRectF face(-card.width() / 2, -card.height() - s * 0.16, card.width(), card.height());
    // The outline is 1 px up to size 96 and grows with the size after that: 2 px at 192.
    p.setPen(QPen(QColor(0x55, 0x55, 0x55), std::max(1.0, s / 96)));
    p.setBrush(QColor(0xfb, 0xf8, 0xf0));
    p.drawRoundedRect(face, radius, radius);
    p.setPen(Qt::NoPen);
    p.setBrush(cards[i].ink);
    // A corner pip shows on every card; the front card shows a large one.
    const qreal corner = card.width() * 0.26;
    QTransform at;
    at.translate(face.left() + corner * 0.75, face.top() + corner * 0.8);
    at.scale(corner, corner);
    p.drawPath(at.map(cards[i].suit));
    if (i == count - 1) {
      const qreal big = card.width() * 0.62;
      QTransform centre;
      // The large pip sits 6% of the card height below the centre.
      centre.translate(face.center().x(), face.center().y() + card.height() * 0.06);
      centre.scale(big, big);
      p.drawPath(centre.map(cards[i].suit));
    }
    p.restore();
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s OUT_FOLDER SIZE...\n", argv[0]);
    return 2;
  }
  for (int a = 2; a < argc; ++a) {
    // atoi gives 0 for text that is not a number, which the range check rejects.
    const int size = std::atoi(argv[a]);
    if (size < 16 || size > 1024) {
      std::fprintf(stderr, "size %s must be from 16 to 1024\n", argv[a]);
      return 2;
    }
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    DrawFan(p, size);
    // Painting must be finished before the image is saved.
    p.end();
    const QString folder = QDir(QString::fromLocal8Bit(argv[1])).filePath(QString::number(size));
    // mkpath makes OUT_FOLDER/SIZE as needed. A write failure exits with 1, while bad arguments
    // exit with 2.
    if (!QDir().mkpath(folder) || !image.save(QDir(folder).filePath("tarvo-lobby.png"))) {
      std::fprintf(stderr, "cannot write the icon into %s\n", qPrintable(folder));
      return 1;
    }
  }
  return 0;
}
