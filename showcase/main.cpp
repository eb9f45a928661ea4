// Lays out a full table in the real window (four players, a hand of 14,
// played cards at every seat, bubbles, badges, the countdown, the buttons)
// and saves a screenshot of the screen it is shown on.
//
//   tarvo_showcase OUT.png       (TARVO_SCREEN picks the layout scale)
//   tarvo_showcase OUT.png DIR   also the side windows over it, one
//                                screenshot each under DIR
//   tarvo_showcase               keeps the table open, buttons lighting up
//                                under the mouse

#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <random>

#include "model/card.h"
#include "model/deck.h"
#include "model/seats.h"
#include "model/table_state.h"
#include "rules/arrange.h"
#include "side_windows.h"
#include "view/hover.h"
#include "view/layout.h"
#include "view/picture_ids.h"
#include "view/seat_layout.h"
#include "widgets/screen_size.h"
#include "widgets/table_window.h"

namespace tarvo {
namespace {

// Gives each of the four views its avatar, nickname, coins and level captions from fixed arrays
// indexed by view, then sets the table's location caption; avatars[v] is an index into
// t.AvatarIds.
void SeatPlayers(Surface& s, const PictureTables& t) {
  const char* names[4] = {"我自己", "东风破", "南山客", "西湖月"};
  const char* cash[4] = {"金币: 12800", "金币: 56300", "金币: 2100", "金币: 9900"};
  const char* level[4] = {"等级: 大侠", "等级: 宗师", "等级: 少侠", "等级: 掌门"};
  const int avatars[4] = {3, 8, 13, 18};
  for (int v = 0; v < 4; ++v) {
    SetElementPicture(s.At(Ui::Avatar, v), t.AvatarIds[avatars[v]]);
    s.At(Ui::Nickname, v).caption = names[v];
    s.At(Ui::Coins, v).caption = cash[v];
    s.At(Ui::LevelTitle, v).caption = level[v];
  }
  s.At(Ui::LocationText).caption = "Tarvo 一区 第8桌";
}

// Deals the local seat's 14 cards and places them as a fanned hand with two cards lifted.
void DealHand(Surface& s, const TableLayout& l, const PictureTables& t) {
  std::vector<CardItem> deck = FullDeck();
  // The fixed seed 8 deals the same 14 cards on every run.
  std::shuffle(deck.begin(), deck.end(), std::mt19937(8));
  std::array<CardSlot, kSlotCount> hand{};
  for (int i = 0; i < 14; ++i) hand[i] = {deck[i], static_cast<int16_t>(i)};
  // The span covers only the 14 dealt slots, so the value-initialised slots up to kSlotCount stay
  // out of the arrangement.
  ArrangeMarked(std::span(hand.data(), 14));
  // Slots 5 and 6 are counted after arranging, so the raised pair is always the sixth and seventh
  // card from the left.
  hand[5].lift = hand[6].lift = CardLift::Raised;

  const SeatLayout seats(l);
  for (int k = 0; k < 14; ++k) {
    Element& card = s.At(Ui::CardsAtView0, k);
    card.stretch = true;
    SetElementPicture(card, t.CardPictureIds[CardFaceId(hand[k].card)]);
    // The left edge comes from the card's place k among 14 and its width; the top depends on its
    // lift, so the two raised cards sit apart from the rest.
    card.left = seats.HandCardLeft(14, k, card.width);
    card.top = seats.HandCardTop(hand[k].lift, card.height);
    card.visible = true;
    // Bringing each card forward in deal order stacks every card over the one before it.
    s.BringToFront(card);
  }
}

// A seat's play area: n cards centred on its anchor, in the smaller size,
// each to the nearest pixel.
void ShowPlay(Surface& s, const TableLayout& l, const PictureTables& t, int view,
              std::initializer_list<std::pair<int, int>> cards, int firstPicture) {
  // CardsAtView(view) picks the seat's picture group, and firstPicture offsets into it, so several
  // plays can share one seat's group.
  const Ui pictures = CardsAtView(view);
  const int n = static_cast<int>(cards.size());
  const SeatLayout seats(l);
  // Played cards use the layout's smaller size, which replaces the element's own width and height
  // below.
  const PictureSize size = seats.PlayedCardSize();
  int j = 0;
  for (auto [suit, face] : cards) {
    Element& card = s.At(pictures, firstPicture + j);
    card.stretch = true;
    card.width = size.width;
    card.height = size.height;
    SetElementPicture(card, t.CardPictureIds[CardFaceId(suit, face)]);
    // j counts through the n cards, so a pair at view 1 gets places 0 and 1 of 2 around the
    // anchor.
    card.left = seats.FanCardLeft(FanArithmetic::Nearest, view, n, j, size.width);
    card.top = seats.PlayAnchor(view).top;
    card.visible = true;
    s.BringToFront(card);
    ++j;
  }
}

// Fills every part of the table in one pass; elements brought forward later draw over those
// brought forward earlier.
void FillTable(Surface& s, TableLayout& l, const PictureTables& t) {
  SeatPlayers(s, t);
  DealHand(s, l, t);
  ShowPlay(s, l, t, 0, {{kHearts, 9}, {kSpades, 9}}, 0);
  ShowPlay(s, l, t, 1, {{kClubs, 6}, {kDiamonds, 6}}, 0);
  ShowPlay(s, l, t, 2, {{kSpades, kFaceTwo}, {kHearts, kFaceTwo}, {kDiamonds, kFaceTwo}}, 0);
  ShowPlay(s, l, t, 3, {{kClubs, 11}, {kDiamonds, 11}}, 0);
  // counts[0] is never read: the local seat shows its dealt hand instead of a back fan.
  const int counts[4] = {0, 9, 11, 6};
  const SeatLayout seats(l);
  for (int v = 1; v <= 3; ++v) {
    Element& fan = s.At(Ui::BackFan, v - 1);
    // Only when the layout stretches the backs does the fan take a size from its count; otherwise
    // it keeps its element size.
    if (seats.BacksStretched()) {
      fan.stretch = true;
      const PictureSize size = seats.BacksSize(counts[v]);
      fan.width = size.width;
      fan.height = size.height;
    }
    // The picture index is the count minus one, so a count of 9 picks FanBackIds[0][8]; every
    // count here must be at least 1.
    SetElementPicture(fan, t.FanBackIds[v - 1][counts[v] - 1]);
    // The view 3 fan is pinned to the right edge: a surface 1000 wide and a fan 120 wide give left
    // 880.
    if (v == 3) fan.left = s.width - fan.width;
    fan.visible = true;
    // CardsLeft is indexed by view, not by v - 1 as BackFan is.
    Element& count = s.At(Ui::CardsLeft, v);
    count.caption = "剩余张数:" + std::to_string(counts[v]);
    count.visible = true;
  }
  Element& mine = s.At(Ui::CardsLeft, 0);
  mine.caption = "剩余张数:14";
  mine.visible = true;
  // Each opponent gets a different bubble; the loop below shows and raises all three.
  SetElementPicture(s.At(Ui::Bubble, 1), pic::kPassBubble[0]);
  SetElementPicture(s.At(Ui::Bubble, 2), pic::kBombBubble[1]);
  SetElementPicture(s.At(Ui::Bubble, 3), pic::kForkBubbleFirst + 2);
  for (int v = 1; v <= 3; ++v) {
    s.At(Ui::Bubble, v).visible = true;
    s.BringToFront(s.At(Ui::Bubble, v));
  }
  // View 2 gets the first place badge and view 1 the second.
  Element& first = s.At(Ui::PlaceBadge, 2);
  SetElementPicture(first, t.PlaceBadgeIds[0]);
  first.visible = true;
  s.BringToFront(first);
  Element& second = s.At(Ui::PlaceBadge, 1);
  SetElementPicture(second, t.PlaceBadgeIds[1]);
  second.visible = true;
  s.BringToFront(second);
  // The countdown beside the local seat.
  Element& timer = s.At(Ui::CountdownBox);
  timer.left = l.X(620);
  timer.top = l.Y(520);
  timer.visible = true;
  s.BringToFront(timer);
  Element& number = s.At(Ui::CountdownDigits);
  // The digits are placed from the box's position, so the box must be placed first.
  const Spot onTimer = seats.CountdownNumber({timer.left, timer.top});
  number.left = onTimer.left;
  number.top = onTimer.top;
  number.caption = "4";
  number.color = kRed;
  number.visible = true;
  s.BringToFront(number);
  // All six action buttons are shown and enabled so hover feedback has something to light.
  for (int i : {0, 1, 2, 3, 4, 5}) {
    Element& b = s.At(Ui::ActionButtons, i);
    b.visible = true;
    b.enabled = true;
    s.BringToFront(b);
  }
  s.At(MessageList::Upper).items = {"欢迎来到 Tarvo 牌桌，祝您游戏愉快！"};
  s.At(MessageList::Lower).items = {"南山客 打出了炸弹，西湖月 叉！"};
  // Touch comes last, after every element change above.
  s.Touch();
}

}  // namespace
}  // namespace tarvo

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // With no argument, out stays empty and the table stays open.
  const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
  using namespace tarvo;
  Surface surface;
  TableLayout layout;
  DefineTableSurface(surface);
  const QSize screen = TableScreenSize();
  // The layout takes the screen size before the picture tables are built, because they are built
  // from layout.ScaleX.
  ApplyScreenSize(screen.width(), screen.height(), surface, layout);
  const PictureTables tables = BuildPictureTables(layout.ScaleX);
  LayoutBeforeShow(surface, layout, tables);
  PictureCache pictures;
  TableWindow window(surface, layout, pictures);
  window.ApplyGeometry();
  window.show();
  // FillTable runs after both layout passes, so its placements are the final ones.
  LayoutAfterShow(surface, layout, tables);
  FillTable(surface, layout, tables);
  window.Table()->Sync();
  TableState state;
  // A fresh TableState is given to the hover feedback.
  HoverFeedback hover(surface, tables, layout.buttons, state);
  // Only mouse moves reach the hover feedback; every other event does nothing, so clicks and keys
  // leave the table unchanged.
  struct HoverOnly : SurfaceEvents {
    HoverFeedback& hover;
    explicit HoverOnly(HoverFeedback& h) : hover(h) {}
    void OnMouseMove(const Element* e, const MouseInfo&) override { hover.OnMouseMove(e); }
    void OnMouseDown(const Element*, const MouseInfo&) override {}
    void OnMouseUp(const Element*, const MouseInfo&) override {}
    void OnClick(const Element*) override {}
    void OnDoubleClick(const Element*) override {}
    void OnKeyDown(int, int) override {}
  } events(hover);
  window.Table()->SetEvents(&events);
  if (out.isEmpty()) return app.exec();
  // The 800 ms delay gives the window time to appear before the grab.
  QTimer::singleShot(800, [&] {
    QScreen* s = window.screen();
    // grabWindow(0, ...) copies the screen area where the window stands, so anything on top of it
    // is captured too.
    QPixmap shot = s->grabWindow(0, window.x(), window.y(), window.width(), window.height());
    const bool ok = shot.save(out);
    std::printf("%s %s (%dx%d pixels, device pixel ratio %.0f)\n", ok ? "saved" : "could not save",
                qPrintable(out), shot.width(), shot.height(), shot.devicePixelRatio());
    // Without a DIR argument, the exit code is 0 only if the table shot was saved.
    if (argc < 3) return app.exit(ok ? 0 : 1);
    // The exit code is 0 only if the table shot and every side window shot were saved.
    ShootSideWindows(window, *window.Table(), pictures, QString::fromLocal8Bit(argv[2]),
                     [&app, ok](bool sideOk) { app.exit(ok && sideOk ? 0 : 1); });
  });
  return app.exec();
}
