// Draws every numbered picture of the table, and the window's fixed pictures,
// at their stated sizes and at twice that for high-density screens; writes
// them as PNG or JPEG files, with one resource list for rcc per density.
//
//   tarvo_artwork OUTDIR

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextStream>
#include <cstdio>

#include "boards.h"
#include "cards.h"
#include "controls.h"
#include "figures.h"
#include "scenery.h"
#include "view/picture_ids.h"
#include "view/picture_sizes.h"

namespace tarvo::art {
namespace {

// Two ranges of 18 numbers each map onto these nine words, one normal and one hover picture per
// word.
const QString kMenuWords[9] = {"聊天", "开始", "继续", "设置", "隐藏",
                               "战绩", "历史", "规则", "退出"};

// True for 16, 17 and the numbers in 3..63 whose remainder mod 16 is 3..15, namely 3..15, 19..31,
// 35..47 and 51..63. Because 16 and 17 leave remainders 0 and 1, they have to be listed
// explicitly.
bool IsFullFace(int n) {
  return n == 16 || n == 17 || (n >= 3 && n <= 63 && n % 16 >= 3 && n % 16 <= 15);
}

ButtonState HoverIf(bool hover) { return hover ? ButtonState::Hover : ButtonState::Normal; }

void Draw(QPainter& p, int n, QSizeF s) {
  if (IsFullFace(n)) {
    // 16 and 17 become suit 0 with faces 17 and 18.
    if (n == 16 || n == 17) return DrawCardFace(p, s, 0, n + 1);
    // Suit is n/16 and face is n%16, so n=45 gives suit 2 and face 13.
    return DrawCardFace(p, s, n / 16, n % 16);
  }
  if (n == pic::kCardBack) return DrawCardBack(p, QRectF(QPointF(0, 0), s));
  // 130 draws one back and 135 draws six.
  if (n >= 130 && n <= 135) return DrawBackStack(p, s, n - 129);
  if (n == 150 || n == 151) return DrawButton(p, s, "发送", ButtonStyle::Menu, HoverIf(n == 151));
  // Word (n−152)/2, with hover on odd offsets: n=157 gives word 2 hovered.
  if (n >= 152 && n <= 169)
    return DrawButton(p, s, kMenuWords[(n - 152) / 2], ButtonStyle::Menu, HoverIf((n - 152) % 2));
  // The first word is for n below 172, and odd n (171, 173) are the hover versions.
  if (n >= 170 && n <= 173)
    return DrawButton(p, s, n < 172 ? "确定" : "取消", ButtonStyle::Dialog, HoverIf(n % 2));
  if (n == 174 || n == 175) return DrawSwitch(p, s, n == 175);
  if (n == 176 || n == 177) return DrawClothChoice(p, s, n == 176);
  // Three words times three states. n=183 gives offset 5: word 1, state Greyed.
  if (n >= 178 && n <= 186) {
    const QString words[3] = {"出牌", "提示", "过"};
    const ButtonState states[3] = {ButtonState::Normal, ButtonState::Hover, ButtonState::Greyed};
    return DrawButton(p, s, words[(n - 178) / 3], ButtonStyle::Action, states[(n - 178) % 3]);
  }
  if (n >= 187 && n <= 192) {
    const QString words[3] = {"排序", "上一轮", "恢复"};
    // n=190 gives offset 3: word 1, hovered.
    return DrawButton(p, s, words[(n - 187) / 2], ButtonStyle::Small, HoverIf((n - 187) % 2));
  }
  // The bubble numbers are looked up per seat, and the seat view is v + 1.
  for (int v = 0; v < 3; ++v) {
    if (n == pic::kBombBubble[v]) return DrawBubble(p, s, BubbleKind::Bomb, v + 1);
    if (n == pic::kPassBubble[v]) return DrawBubble(p, s, BubbleKind::Pass, v + 1);
  }
  if (n >= 240 && n <= 259) return DrawAvatar(p, s, n - 240);
  // A fan of 1 back for 260 up to 14 backs for 273.
  if (n >= 260 && n <= 273) return DrawBackFan(p, s, n - 259);
  // Tiers 3, 1 and 0 for 280, 281 and 282.
  if (n >= 280 && n <= 282) return DrawRibbon(p, s, "准备", n == 280 ? 3 : n == 281 ? 1 : 0);
  if (n >= 283 && n <= 300)
    return DrawButton(p, s, kMenuWords[(n - 283) / 2], ButtonStyle::Menu, HoverIf((n - 283) % 2));
  // 13 numbers per suit. The first two ranks map to faces 14 and 15 and the rest keep k, so n=314
  // gives suit 1 and face 14.
  if (n >= 301 && n <= 352) {
    const int k = (n - 301) % 13 + 1;
    return DrawCardFace(p, s, (n - 301) / 13, k == 1 ? 14 : k == 2 ? 15 : k);
  }
  if (n == 353 || n == 354) return DrawCardFace(p, s, 0, n == 353 ? 17 : 18);
  if (n >= 360 && n <= 362) {
    const QString words[3] = {"第一名", "第二名", "第三名"};
    const int tiers[3] = {0, 1, 2};
    return DrawRibbon(p, s, words[n - 360], tiers[n - 360]);
  }
  if (n == 434 || n == 435) return DrawButton(p, s, "叉", ButtonStyle::Action, HoverIf(n == 435));
  if (n == 436 || n == 437) return DrawButton(p, s, "勾", ButtonStyle::Action, HoverIf(n == 437));
  // which alternates with n, and 518 and 519 are the hover versions.
  if (n >= 516 && n <= 519) return DrawPhraseButton(p, s, (n - 516) % 2, n >= 518);
  if (n >= 520 && n <= 522) return DrawBubble(p, s, BubbleKind::Fork, n - 519);
  if (n >= 523 && n <= 525) return DrawBubble(p, s, BubbleKind::Hook, n - 522);
  if (n >= 526 && n <= 528) return DrawBubble(p, s, BubbleKind::Tarvo, n - 525);
  // Named single pictures. The small table uses the green cloth, the same as kTableGreen.
  switch (n) {
    case pic::kTableGreen:
      return DrawTable(p, s, false);
    case pic::kTableBlue:
      return DrawTable(p, s, true);
    case pic::kTableSmall:
      return DrawTable(p, s, false);
    case pic::kTopStrip:
      return DrawTopStrip(p, s);
    case pic::kBottomStrip:
      return DrawBottomStrip(p, s);
    case pic::kLocationStrip:
      return DrawLocationStrip(p, s);
    case pic::kSkin:
      return DrawSkin(p, s);
    case pic::kTimerBox:
      return DrawTimerBox(p, s);
    case pic::kLogoFrame:
      return DrawLogoFrame(p, s);
    case pic::kReadyMark:
      return DrawRibbon(p, s, "准备", 3);
    case pic::kFirstMark:
      return DrawRibbon(p, s, "第一名", 0);
    case pic::kIcon:
      return DrawIcon(p, s);
    case pic::kDialogParchment:
      return DrawDialogParchment(p, s);
    case pic::kScoreBoard:
      return DrawScoreBoard(p, s);
    case pic::kRankingBoard:
      return DrawRankingBoard(p, s);
    case pic::kPlayerCard:
      return DrawPlayerCardBack(p, s);
    case pic::kNoticePanel:
      return DrawNoticePanel(p, s);
    case pic::kKeyMark:
      return DrawKeyMark(p, s);
  }
  // Three consecutive numbers from each base, and the offset 0..2 is passed on as the state.
  if (n >= pic::kCloseNormal && n < pic::kCloseNormal + 3)
    return DrawFrameButton(p, s, true, n - pic::kCloseNormal);
  if (n >= pic::kMinNormal && n < pic::kMinNormal + 3)
    return DrawFrameButton(p, s, false, n - pic::kMinNormal);
  // An unmatched number only prints a message. The image stays transparent and Render still saves
  // it.
  std::fprintf(stderr, "artwork: nothing draws picture %d\n", n);
}

// SizeOfPicture gives logical units. The image is allocated ratio times larger, and its device
// pixel ratio is set so Draw works in the same logical coordinates at both densities. Returns
// false only when saving fails.
bool Render(int n, int ratio, const QString& path) {
  const PictureSize size = SizeOfPicture(n);
  QImage img(size.width * ratio, size.height * ratio, QImage::Format_ARGB32_Premultiplied);
  img.setDevicePixelRatio(ratio);
  // A new QImage's pixels are not initialised, so it must be cleared before drawing.
  img.fill(Qt::transparent);
  {
    // The painter lives in its own block, so it has finished with the image before the image is
    // converted or saved.
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    Draw(p, n, QSizeF(size.width, size.height));
  }
  // The format is chosen by extension. JPEG holds no alpha, so the image is first converted to an
  // opaque format; quality is 92.
  if (path.endsWith(QLatin1String(".jpg")))
    return img.convertToFormat(QImage::Format_RGB32).save(path, "JPEG", 92);
  return img.save(path, "PNG");
}

}  // namespace
}  // namespace tarvo::art

int main(int argc, char** argv) {
  // Set before QGuiApplication is created so the offscreen platform is used and no display is
  // needed.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  // Exit code 2 is for a wrong argument count and 1 for every other failure.
  if (argc != 2) {
    std::fprintf(stderr, "usage: tarvo_artwork OUTDIR\n");
    return 2;
  }
  QDir out(QString::fromLocal8Bit(argv[1]));
  // The whole pictures directory is wiped and then recreated by mkpath, so files for numbers that
  // no longer exist do not linger.
  QDir(out.filePath(QStringLiteral("pictures"))).removeRecursively();  // no stale pictures
  if (!out.mkpath(QStringLiteral("pictures"))) {
    std::fprintf(stderr, "artwork: cannot create %s\n", argv[1]);
    return 1;
  }
  // One package for each density, the single-density cards apart: an empty
  // table on a normal screen then pages in only the table's own pictures. Each
  // picture is still drawn at both densities in turn: Qt's glyph caches make a
  // text's pixels depend on what was drawn before it.
  const QString names[3] = {QStringLiteral("pictures-1x.qrc"), QStringLiteral("cards-1x.qrc"),
                            QStringLiteral("pictures-2x.qrc")};
  // lists is declared after files, so on any return the streams are destroyed first and flush into
  // files that are still open.
  QFile files[3];
  QTextStream lists[3];
  for (int i = 0; i < 3; ++i) {
    files[i].setFileName(out.filePath(names[i]));
    if (!files[i].open(QIODevice::WriteOnly | QIODevice::Truncate)) return 1;
    lists[i].setDevice(&files[i]);
    lists[i] << "<RCC>\n  <qresource prefix=\"/\">\n";
  }
  for (int n : tarvo::AllPictureNumbers()) {
    for (int ratio : {1, 2}) {
      const QString name =
          QStringLiteral("pictures/") + QString::fromStdString(tarvo::PictureFileName(n, ratio));
      if (!tarvo::art::Render(n, ratio, out.filePath(name))) {
        std::fprintf(stderr, "artwork: cannot write %s\n", qPrintable(name));
        return 1;
      }
      // Every 2x picture goes to list 2, 1x card pictures to list 1, and all other 1x pictures to
      // list 0.
      const int list = ratio == 2 ? 2 : tarvo::IsCardPicture(n) ? 1 : 0;
      lists[list] << "    <file>" << name << "</file>\n";
    }
  }
  // Each list is closed here, and its buffered text reaches the file when the stream is destroyed.
  for (QTextStream& list : lists) list << "  </qresource>\n</RCC>\n";
  return 0;
}
