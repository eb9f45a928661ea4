/*
 * Paints the backgrounds of the side windows with Qt; each public Draw function fills a picture of
 * the given size. Each starts from the lacquered Frame and adds parchment, a cloth and title
 * header, columns, wells or ruled rows. The helpers set the painter's pen and brush as they go,
 * and a few wrap changes in save and restore, so the order of calls decides what lies on top. Most
 * positions inside the pictures are fixed pixel values matched to each window's layout.
 */
#include "boards.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <random>

#include "paint_kit.h"
#include "scenery.h"

namespace tarvo::art {
namespace {

// The wood gradient fades from a lighter shade of the red at the top to this dark brown at the
// bottom.
const QColor kFrameDark(46, 14, 10);
const QColor kFrameRed(104, 32, 24);

// A lacquered frame: dark red wood, a gold rim outside and a fine one inside.
void Frame(QPainter& p, const QRectF& r, double border) {
  QLinearGradient wood(r.topLeft(), r.bottomLeft());
  wood.setColorAt(0, kFrameRed.lighter(115));
  wood.setColorAt(1, kFrameDark);
  p.setPen(Qt::NoPen);
  p.setBrush(wood);
  p.drawRect(r);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(palette::kGold, 1.5));
  // The outer gold rim sits one pixel in from the edge. The inner dark-gold line sits 1.5 pixels
  // inside the border width, so a border of 9 puts it 7.5 pixels in.
  p.drawRect(r.adjusted(1, 1, -1, -1));
  p.setPen(QPen(palette::kDarkGold, 1));
  p.drawRect(r.adjusted(border - 1.5, border - 1.5, -border + 1.5, -border + 1.5));
}

// Aged paper, dark enough for the windows' light yellow words.
void Parchment(QPainter& p, const QRectF& r, int seed) {
  QRadialGradient g(r.center(), std::max(r.width(), r.height()) * 0.7);
  g.setColorAt(0, QColor(128, 88, 50));
  g.setColorAt(0.75, QColor(96, 62, 32));
  g.setColorAt(1, QColor(64, 38, 18));
  p.fillRect(r, g);
  // Fibres: short faint strokes, always the same for one picture.
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> x(r.left(), r.right()), y(r.top(), r.bottom()), len(4, 18),
      shade(0, 1);
  // One stroke per 120 square pixels: a 200 by 100 area gets 166 strokes. Each is 4 to 18 long,
  // tilted up or down by at most one pixel, and light or dark at equal odds.
  for (int i = 0; i < static_cast<int>(r.width() * r.height() / 120); ++i) {
    const QPointF a(x(random), y(random));
    p.setPen(QPen(shade(random) < 0.5 ? QColor(255, 230, 180, 18) : QColor(30, 16, 6, 22), 1));
    p.drawLine(a, a + QPointF(len(random), shade(random) * 2 - 1));
  }
}

// The minimise and close marks in their click areas at the top right.
void Marks(QPainter& p, const QRectF& minimise, const QRectF& close) {
  const QRectF areas[2] = {minimise, close};
  for (int k = 0; k < 2; ++k) {
    // The mark is a square of at most 16, shrunk to the area's smaller side and centred in the
    // area. Only the second area passes true, as the close mark.
    const double s = std::min({16.0, areas[k].width(), areas[k].height()});
    p.save();
    p.translate(areas[k].center() - QPointF(s / 2, s / 2));
    DrawFrameButton(p, QSizeF(s, s), k == 1, 0);
    p.restore();
  }
}

void Header(QPainter& p, const QRectF& r, const QString& title) {
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  g.setColorAt(0, QColor(132, 44, 32));
  g.setColorAt(1, QColor(70, 18, 14));
  p.fillRect(r, g);
  p.setPen(QPen(palette::kGold, 1));
  // Drawn half a pixel up, so the one-pixel gold line falls inside the header rather than astride
  // its edge.
  p.drawLine(r.bottomLeft() + QPointF(0, -0.5), r.bottomRight() + QPointF(0, -0.5));
  QRectF words = r;
  // The title keeps to the left half of the header, 10 pixels in. It is drawn twice: a translucent
  // black copy one pixel down and right as a shadow, then gold on top.
  words.setWidth(r.width() * 0.5);
  words.moveLeft(r.left() + 10);
  p.save();
  p.setFont(KaiFont(r.height() * 0.72, true));
  p.setPen(QColor(0, 0, 0, 150));
  p.drawText(words.translated(1, 1), Qt::AlignLeft | Qt::AlignVCenter, title);
  p.setPen(palette::kGold);
  p.drawText(words, Qt::AlignLeft | Qt::AlignVCenter, title);
  p.restore();
}

// A framed column: a dark panel with a gold rim.
void Column(QPainter& p, const QRectF& r) {
  p.setPen(QPen(QColor(220, 170, 90, 170), 1));
  p.setBrush(QColor(20, 6, 4, 120));
  p.drawPath(RoundedRect(r, 5));
  // A fainter second line two pixels inside gives the rim a double edge.
  p.setPen(QPen(QColor(255, 220, 150, 40), 1));
  p.setBrush(Qt::NoBrush);
  p.drawPath(RoundedRect(r.adjusted(2, 2, -2, -2), 4));
}

// Where a list sits: a sunken well, so the list's own colour has an edge.
void Well(QPainter& p, const QRectF& r) {
  p.setPen(QPen(QColor(0, 0, 0, 170), 2));
  p.setBrush(QColor(0, 0, 0, 90));
  // Drawn two pixels larger on each side than the list's area, so the dark border shows around the
  // list.
  p.drawRect(r.adjusted(-2, -2, 2, 2));
}

void AvatarWell(QPainter& p, const QRectF& r) {
  p.setPen(QPen(palette::kDarkGold, 1.5));
  p.setBrush(QColor(0, 0, 0, 110));
  // Three pixels of margin around the avatar's area.
  p.drawPath(RoundedRect(r.adjusted(-3, -3, 3, 3), 5));
}

void Board(QPainter& p, QSizeF size, const QString& title, double headerHeight) {
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF all(0, 0, size.width(), size.height());
  // Border 4 matches the insets below: the cloth starts under the header, and the header runs from
  // y 3 down to headerHeight.
  Frame(p, all, 4);
  QRadialGradient cloth(all.center(), all.width() * 0.7);
  cloth.setColorAt(0, QColor(92, 30, 22));
  cloth.setColorAt(1, QColor(44, 12, 8));
  p.fillRect(all.adjusted(4, headerHeight, -4, -4), cloth);
  Header(p, QRectF(4, 3, size.width() - 8, headerHeight - 3), title);
}

}  // namespace

void DrawDialogParchment(QPainter& p, QSizeF size) {
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF all(0, 0, size.width(), size.height());
  // Border 9, with the paper filling the inside of that border; seed 320 keeps its fibres
  // identical on every repaint.
  Frame(p, all, 9);
  const QRectF paper = all.adjusted(9, 9, -9, -9);
  Parchment(p, paper, 320);
  // A scroll's rolled ends along the top and the bottom of the paper.
  for (double y : {paper.top(), paper.bottom() - 6}) {
    // Each roll is 6 high and shades dark to light to dark, which reads as a rounded edge.
    QLinearGradient roll(0, y, 0, y + 6);
    roll.setColorAt(0, QColor(70, 40, 18));
    roll.setColorAt(0.5, QColor(150, 104, 60));
    roll.setColorAt(1, QColor(70, 40, 18));
    p.fillRect(QRectF(paper.left(), y, paper.width(), 6), roll);
  }
  // Corner ornaments.
  p.setPen(QPen(palette::kGold, 1.2));
  for (QPointF c : {paper.topLeft(), paper.topRight(), paper.bottomLeft(), paper.bottomRight()}) {
    const double sx = c.x() < all.center().x() ? 1 : -1, sy = c.y() < all.center().y() ? 1 : -1;
    p.drawLine(c + QPointF(sx * 10, sy * 10), c + QPointF(sx * 26, sy * 10));
    p.drawLine(c + QPointF(sx * 10, sy * 10), c + QPointF(sx * 10, sy * 26));
  }
}

void DrawScoreBoard(QPainter& p, QSizeF size) {
  Board(p, size, QStringLiteral("战 绩 板"), 27);
  // Fixed minimise and close areas, 25 by 22, at the score window's top right.
  Marks(p, QRectF(592, 4, 25, 22), QRectF(616, 4, 25, 22));
  for (int i = 0; i < 4; ++i) {
    // Four columns 160 apart, at x 8, 168, 328 and 488. Each holds an avatar well, a name plate, a
    // tall list well and a short well under it.
    const double x = 8 + 160 * i;
    Column(p, QRectF(x - 4, 28, 153, 449));
    AvatarWell(p, QRectF(x, 32, 45, 41));
    p.setPen(QPen(QColor(220, 170, 90, 90), 1));
    p.setBrush(QColor(0, 0, 0, 80));
    p.drawPath(RoundedRect(QRectF(x + 46, 37, 98, 20), 3));  // the name plate
    Well(p, QRectF(x, 88, 145, 326));
    Well(p, QRectF(x, 424, 145, 50));
  }
}

void DrawRankingBoard(QPainter& p, QSizeF size) {
  Board(p, size, QStringLiteral("英 雄 榜"), 20);
  Marks(p, QRectF(600, 3, 25, 17), QRectF(624, 3, 25, 17));
  const double lefts[5] = {8, 136, 264, 392, 528};
  const double widths[5] = {121, 121, 121, 129, 121};  // Grade(2) is wider
  for (int k = 0; k < 5; ++k) {
    // Each column reaches 4 pixels beyond its list well on both sides.
    Column(p, QRectF(lefts[k] - 4, 21, widths[k] + 8, 366));
    // Only columns 1 to 4 get an avatar well.
    if (k > 0) AvatarWell(p, QRectF(lefts[k], 24, 41, 41));
    Well(p, QRectF(lefts[k], 72, widths[k], 310));
  }
  // The bottom row with the totals.
  Column(p, QRectF(4, 396, size.width() - 8, 44));
  // Four boxes 128 apart, starting at x 144, in the totals row.
  for (int k = 0; k < 4; ++k) {
    p.setPen(QPen(QColor(220, 170, 90, 90), 1));
    p.setBrush(QColor(0, 0, 0, 90));
    p.drawPath(RoundedRect(QRectF(144 + 128 * k, 406, 113, 27), 4));
  }
}

void DrawPlayerCardBack(QPainter& p, QSizeF size) {
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF all(0, 0, size.width(), size.height());
  Frame(p, all, 6);
  // Border 6 and seed 220, so the card's fibres differ from the dialog's yet stay the same between
  // repaints.
  Parchment(p, all.adjusted(6, 6, -6, -6), 220);
  // A seal-red band with the title, then one ruled line per fact.
  const QRectF band(6, 6, size.width() - 12, 26);
  QLinearGradient g(band.topLeft(), band.bottomLeft());
  g.setColorAt(0, QColor(150, 40, 30));
  g.setColorAt(1, QColor(90, 20, 14));
  p.fillRect(band, g);
  DrawShadowedText(p, band, QStringLiteral("玩 家 资 料"), KaiFont(17, true), palette::kGold);
  // Nine rows 32 apart from y 40. Each gets a 28-high band, darker on even rows, and a short
  // vertical rule at x 118.
  for (int k = 0; k < 9; ++k) {
    const double y = 40 + 32 * k;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, k % 2 ? 30 : 55));
    p.drawRect(QRectF(12, y - 4, size.width() - 24, 28));
    p.setPen(QPen(QColor(232, 190, 92, 90), 1));
    p.drawLine(QPointF(118, y - 2), QPointF(118, y + 22));
  }
}

void DrawNoticePanel(QPainter& p, QSizeF size) {
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF all(0, 0, size.width(), size.height());
  Frame(p, all, 4);
  // The gradient spans nearly the whole height but fills only below the 18-pixel title strip.
  QLinearGradient g(0, 4, 0, size.height() - 4);
  g.setColorAt(0, QColor(120, 30, 22));
  g.setColorAt(1, QColor(52, 10, 8));
  p.fillRect(all.adjusted(4, 18, -4, -4), g);
  QLinearGradient strip(0, 0, 0, 18);
  strip.setColorAt(0, QColor(150, 50, 36));
  strip.setColorAt(1, QColor(80, 20, 14));
  p.fillRect(QRectF(4, 3, size.width() - 8, 15), strip);
  p.setFont(KaiFont(11, true));
  p.setPen(palette::kGold);
  p.drawText(QRectF(10, 3, 100, 15), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("出牌非法"));
  // The strip, title and marks are placed for the panel's fixed size; the two 20-wide mark areas
  // end at x 177.
  Marks(p, QRectF(137, 2, 20, 15), QRectF(157, 2, 20, 15));
}

}  // namespace tarvo::art
