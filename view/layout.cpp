/*
 * Builds the card table's surface and lays it out for one screen size. DefineTableSurface defines
 * each element at its reference spot on the 1024 x 768 table. ApplyScreenSize then fixes the
 * window, the surface size and the scale in TableLayout. LayoutBeforeShow and LayoutAfterShow
 * create each seat's copies of the element arrays and place and size everything through
 * TableLayout::X and Y, asking SeatLayout for the card, fan and clock spots. The calls must run in
 * that order, as LayOutTable shows, because each step reads the scale and the spots that the
 * earlier steps set.
 */
#include "view/layout.h"

#include <cmath>

#include "view/picture_ids.h"
#include "view/picture_sizes.h"
#include "view/seat_layout.h"

namespace tarvo {
namespace {

// Fixed window sizes in twips, used by ApplyScreenSize when the screen is larger than the table.
constexpr int kSmallWindowWidthTw = 15616;
constexpr int kTallWindowHeightTw = 11940;
constexpr int kTitleStripTw = 300;
constexpr int kFrameEdgeTw = 120;

// Moves an element to a reference spot at the layout's scale; at the reduced scale Place(e, l,
// 640, 659) puts it at 500, 515.
void Place(Element& e, const TableLayout& l, double left, double top) {
  e.left = l.X(left);
  e.top = l.Y(top);
}

void Size(Element& e, const TableLayout& l, double width, double height) {
  e.width = l.X(width);
  e.height = l.Y(height);
}

// Defines element 0 of a label array with its text colour and returns it, so the caller can then
// set the caption, font or visibility.
Element& DefineLabel(Surface& s, Ui array, int left, int top, int w, int h, uint32_t color) {
  Element& e = s.Define(array, ElementKind::Label, left, top, w, h);
  e.color = color;
  return e;
}

}  // namespace

// Rounds to the nearest pixel, with halves away from zero. At the reduced scale X(1024) gives 800,
// X(70) = 54.6875 gives 55, and X(400) = 312.5 gives 313.
int TableLayout::X(double n) const { return static_cast<int>(std::lround(n * ScaleX)); }
int TableLayout::Y(double n) const { return static_cast<int>(std::lround(n * ScaleY)); }

// A stretched element keeps its size. A number with no known size (SizeOfPicture returns {0, 0})
// also leaves the size as it was.
void SetElementPicture(Element& e, int number) {
  e.picture = number;
  PictureSize size = SizeOfPicture(number);
  if (!e.stretch && size.Valid()) {
    e.width = size.width;
    e.height = size.height;
  }
}

void SetElementPicture(Element& e, int number, int left) {
  SetElementPicture(e, number);
  e.left = left;
}

// Every element gets its reference spot and size at scale 1, and the later layout steps rescale
// them. The surface starts on the green cloth.
void DefineTableSurface(Surface& s) {
  s.picture = pic::kTableGreen;
  // Defines element 0 of a picture array. The number is assigned directly, so the element is not
  // resized to its picture.
  auto picture = [&](Ui array, int l, int t, int w, int h, int number, bool stretch,
                     bool visible) -> Element& {
    Element& e = s.Define(array, ElementKind::Picture, l, t, w, h);
    e.stretch = stretch;
    e.picture = number;
    e.visible = visible;
    return e;
  };
  picture(Ui::TopStrip, 0, 0, 1024, 90, pic::kTopStrip, false, true);
  picture(Ui::BottomStrip, 0, 651, 1024, 117, pic::kBottomStrip, false, true);
  picture(Ui::LocationStrip, 632, 654, 394, 39, pic::kLocationStrip, true, true);
  Element& location = DefineLabel(s, Ui::LocationText, 760, 668, 250, 20, kGreen);
  location.caption = "";
  picture(Ui::QuickReply1, 640, 659, 57, 13, pic::kPhraseFirst, false, true).handCursor = true;
  picture(Ui::QuickReply2, 640, 675, 57, 13, pic::kPhraseFirst + 1, false, true).handCursor = true;
  picture(Ui::Avatar, 10, 668, 85, 90, 0, true, true);  // avatars come with the players
  DefineLabel(s, Ui::Nickname, 181, 700, 161, 25, kLightCyan).fontSize = 10;
  DefineLabel(s, Ui::Coins, 181, 724, 161, 17, kLightCyan);
  DefineLabel(s, Ui::LevelTitle, 181, 744, 161, 17, kLightCyan);
  Element& count = DefineLabel(s, Ui::CardsLeft, 40, 616, 105, 25, kYellow);
  count.caption = "剩余张数:";
  count.visible = false;
  picture(Ui::ReadyMark, 460, 630, 70, 29, pic::kReadyMark, false, false);
  picture(Ui::PlaceBadge, 460, 630, 70, 29, pic::kFirstMark, false, false);
  picture(Ui::BackFan, 0, 240, 200, 200, 0, false, false);
  // Element 0 of each view's card array; LayoutAfterShow creates the other thirteen.
  for (Ui cards : {Ui::CardsAtView0, Ui::CardsAtView1, Ui::CardsAtView2, Ui::CardsAtView3})
    picture(cards, 0, 0, 90, 120, 0, true, false);
  picture(Ui::Bubble, 94, 513, 81, 81, 0, true, false);
  picture(Ui::CountdownBox, 920, 778, 81, 38, pic::kTimerBox, true, false);
  Element& number = DefineLabel(s, Ui::CountdownDigits, 968, 783, 24, 24, kGreen);
  number.align = Align::Centre;
  number.fontSize = 14;
  number.visible = false;
  Element& menu = s.Define(Ui::MenuButtons, ElementKind::Button, 573, 730, 50, 30);
  menu.stretch = true;
  menu.handCursor = true;
  Element& action = s.Define(Ui::ActionButtons, ElementKind::Button, 400, 470, 60, 40);
  action.stretch = true;
  action.handCursor = true;
  action.visible = false;
  action.enabled = false;
  Element& sys0 = s.Define(Ui::MessageLines, ElementKind::List, 312, 696, 281, 13);
  sys0.color = kWhite;
  // The message list has two lines: element 0 from Define and element 1 created here.
  Element& sys1 = s.Create(Ui::MessageLines, 1);
  sys1.visible = true;
  Element& chatArea = s.Define(Ui::ChatArea, ElementKind::Label, 594, 695, 25, 33);
  chatArea.handCursor = true;
  s.Define(Ui::ChatLine, ElementKind::TextBox, 312, 732, 250, 33);
  picture(Ui::LogoFrame, 936, 680, 82, 80, pic::kLogoFrame, true, true);
  Element& web = s.Define(Ui::AdvertView, ElementKind::WebView, 938, 682, 82, 80);
  web.visible = false;
  // The three cloths stay hidden as PictureBox elements. ApplyScreenSize reads the reduced cloth's
  // picture number for the surface.
  picture(Ui::GreenCloth, 0, 0, 1024, 768, pic::kTableGreen, false, false).kind =
      ElementKind::PictureBox;
  picture(Ui::BlueCloth, 0, 0, 1024, 768, pic::kTableBlue, false, false).kind =
      ElementKind::PictureBox;
  picture(Ui::ReducedCloth, 0, 0, 800, 600, pic::kTableSmall, false, false).kind =
      ElementKind::PictureBox;
  // Never hit: a click meant for the card under it goes to the card.
  picture(Ui::KeyMark, 0, 0, 18, 12, pic::kKeyMark, false, false).enabled = false;
}

// The picture tables depend on the scale that ApplyScreenSize chooses, and both layout steps read
// the scale and the tables.
void LayOutTable(int screenWidth, int screenHeight, Surface& s, TableLayout& l, PictureTables& t) {
  DefineTableSurface(s);
  ApplyScreenSize(screenWidth, screenHeight, s, l);
  t = BuildPictureTables(l.ScaleX);
  LayoutBeforeShow(s, l, t);
  LayoutAfterShow(s, l, t);
}

// Works in twips, so H / kTwipsPerPixel gives the screen height back in pixels.
void ApplyScreenSize(int screenWidth, int screenHeight, Surface& s, TableLayout& l) {
  const int H = screenHeight * kTwipsPerPixel;
  const int W = screenWidth * kTwipsPerPixel;
  WindowGeometry& g = l.geometry;
  // Resets the geometry so that a frame or an offset set for an earlier, larger screen does not
  // stay.
  g = {};
  // A screen up to 768 high gets a window of its own height. A taller one gets the fixed window
  // with framePainted, and the surface starts below the title strip, 11940 - 420 = 11520 twips
  // (768 pixels) high.
  if (H / kTwipsPerPixel < 769) {
    g.window.height = H;
    g.pic1.height = H;
  } else {
    g.window.height = kTallWindowHeightTw;
    g.framePainted = true;
    g.pic1.height = g.window.height - 420;
    g.pic1.top = kTitleStripTw;
  }
  // Width works the same way. Above 1024 the window is fixed and the surface sits kFrameEdgeTw in
  // from each side: 15616 - 240 = 15376 twips, which the integer division below turns into 1025
  // pixels.
  if (W / kTwipsPerPixel < 1025) {
    g.window.width = W;
    g.pic1.width = W;
  } else {
    g.window.width = kSmallWindowWidthTw;
    g.framePainted = true;
    g.pic1.width = g.window.width - 2 * kFrameEdgeTw;
    g.pic1.left = kFrameEdgeTw;
  }
  // The scale is reduced only when a side falls short of 1024 x 768. An 800 x 600 screen gets
  // 0.78125, which maps the reference 1024 x 768 to 800 x 600.
  const bool reduced = H / kTwipsPerPixel < 768 || W / kTwipsPerPixel < 1024;
  l.ScaleX = l.ScaleY = reduced ? kReducedScale : 1.0f;
  s.width = g.pic1.width / kTwipsPerPixel;
  s.height = g.pic1.height / kTwipsPerPixel;

  Element& bottom = s.At(Ui::BottomStrip);
  Element& top = s.At(Ui::TopStrip);
  if (reduced) {
    s.picture = s.At(Ui::ReducedCloth).picture;
    s.At(MessageList::Upper).fontSize = 8;
    s.At(MessageList::Lower).fontSize = 8;
    // l.Y is read after the scale is set, so the bottom strip becomes lround(117 x 0.78125) = 91
    // high and the top strip 75.
    bottom.stretch = top.stretch = true;
    bottom.width = top.width = 800;
    bottom.height = l.Y(117);
    top.height = l.Y(96);
  }
  // The bottom strip is anchored to the surface's bottom at any scale, so it follows the surface
  // height.
  bottom.left = 0;
  bottom.top = s.height - bottom.height;
  top.left = 0;
  top.top = 0;
  s.Touch();
}

// Avatar 0 is the local seat at the bottom; avatars 1 to 3 are created here at a smaller size
// along the top.
void LayoutBeforeShow(Surface& s, TableLayout& l, const PictureTables& t) {
  Element& me = s.At(Ui::Avatar, 0);
  Place(me, l, 10, 668);
  Size(me, l, 85, 90);
  s.BringToFront(me);
  for (int i = 1; i <= 3; ++i) {
    Element& tou = s.Create(Ui::Avatar, i);
    Size(tou, l, 70, 62);
    tou.visible = true;
    s.BringToFront(tou);
  }
  Place(s.At(Ui::Avatar, 1), l, 7, 15);
  Place(s.At(Ui::Avatar, 2), l, 350, 15);
  Place(s.At(Ui::Avatar, 3), l, 693, 15);

  for (int i = 1; i <= 8; ++i) {
    Element& b = s.Create(Ui::MenuButtons, i);
    b.visible = true;
    s.BringToFront(b);
  }
  // Clears the hover and lock flags of any earlier layout before Start is locked.
  l.buttons.menuLock = {};
  l.buttons.menuHover = {};
  // Button 0 is 50 wide and the others 60. Each takes its normal picture from the tables, which
  // use other numbers at the reduced scale.
  for (int i = 0; i <= 8; ++i) {
    Element& b = s.At(Ui::MenuButtons, i);
    Size(b, l, i == 0 ? 50 : 60, 30);
    SetElementPicture(b, t.MenuNormal(i));
  }
  l.buttons.menuLock[Menu::Start] = true;
  Place(s.At(Menu::Send), l, 573, 730);
  Place(s.At(Menu::Chat), l, 648, 699);
  // Puts button i on the same row as button prev, 70 reference pixels to its right (55 at the
  // reduced scale), so prev must already be placed.
  auto rightOf = [&](int i, int prev) {
    Element& b = s.At(Ui::MenuButtons, i);
    const Element& p = s.At(Ui::MenuButtons, prev);
    b.top = p.top;
    b.left = p.left + l.X(70);
  };
  for (int i = 2; i <= 4; ++i) rightOf(i, i - 1);
  // Records goes one row (32 reference pixels) below Chat. Buttons 6 to 8 chain from it, so it is
  // placed before that loop.
  s.At(Menu::Records).top = s.At(Menu::Chat).top + l.Y(32);
  s.At(Menu::Records).left = s.At(Menu::Chat).left;
  for (int i = 6; i <= 8; ++i) rightOf(i, i - 1);

  // Each other seat gets its nickname, coins and title labels; at the reduced scale the smaller
  // lines drop to font 8.
  for (int i = 1; i <= 3; ++i) {
    for (Ui panel : {Ui::Nickname, Ui::Coins, Ui::LevelTitle}) s.Create(panel, i).visible = true;
    if (l.Reduced()) s.At(Ui::Coins, i).fontSize = s.At(Ui::LevelTitle, i).fontSize = 8;
  }
  if (l.Reduced()) s.At(Ui::LevelTitle, 0).fontSize = 8;
  Place(s.At(Ui::Nickname, 0), l, 181, 700);
  Place(s.At(Ui::Coins, 0), l, 181, 724);
  Place(s.At(Ui::LevelTitle, 0), l, 181, 744);
  const int panelLeft[4] = {0, 165, 509, 852};
  for (int i = 1; i <= 3; ++i) {
    Place(s.At(Ui::Nickname, i), l, panelLeft[i], 15);
    Place(s.At(Ui::Coins, i), l, panelLeft[i], 40);
    Place(s.At(Ui::LevelTitle, i), l, panelLeft[i], 64);
  }

  Element& location = s.At(Ui::LocationText);
  Place(location, l, 760, 668);
  s.BringToFront(location);
  Element& w1 = s.At(Ui::QuickReply1);
  Place(w1, l, 640, 659);
  Size(w1, l, 57, 13);
  Element& w2 = s.At(Ui::QuickReply2);
  Place(w2, l, 640, 675);
  Size(w2, l, 57, 13);
  Element& strip = s.At(Ui::LocationStrip);
  strip.stretch = true;
  Place(strip, l, 632, 654);
  Size(strip, l, 394, 39);

  for (int i = 1; i <= 3; ++i) s.Create(Ui::ReadyMark, i);
  for (int i = 1; i <= 3; ++i) s.Create(Ui::PlaceBadge, i);
  // One spot per view (bottom, left, top, right), which the ready mark and the place badge share.
  const double markPlace[4][2] = {{460, 630}, {60, 280}, {460, 88}, {900, 280}};
  for (int i = 0; i < 4; ++i) {
    Place(s.At(Ui::ReadyMark, i), l, markPlace[i][0], markPlace[i][1]);
    Place(s.At(Ui::PlaceBadge, i), l, markPlace[i][0], markPlace[i][1]);
  }
  s.Touch();
}

// Reads what LayoutBeforeShow placed: the location strip's top and avatar 2's spot.
void LayoutAfterShow(Surface& s, TableLayout& l, const PictureTables& t) {
  Element& timer = s.At(Ui::CountdownBox);
  Size(timer, l, 81, 38);
  // 668 + 90 + 20 = 778. SeatLayout then puts the number X(48), Y(5) into the box, at 968, 783 at
  // full scale.
  Place(timer, l, 920, 668 + 90 + 20);
  Element& number = s.At(Ui::CountdownDigits);
  Size(number, l, 24, 24);
  const SeatLayout seats(l);
  const Spot onTimer = seats.CountdownNumber({timer.left, timer.top});
  number.left = onTimer.left;
  number.top = onTimer.top;
  if (l.Reduced()) number.fontSize = 12;

  Element& play = s.At(Action::Play);
  play.top = l.Y(470);
  play.left = l.X(400);
  SetElementPicture(play, t.ActionButtonIds[0]);
  for (int i = 1; i <= 8; ++i) s.Create(Ui::ActionButtons, i);
  const Element& strip = s.At(Ui::LocationStrip);
  l.buttons.actionHover = {};
  for (int i = 0; i <= 8; ++i) {
    Element& b = s.At(Ui::ActionButtons, i);
    // Buttons 4 to 6 are the small ones. Their pictures sit at 2i + 4 in the table and the large
    // ones' at 3i, matching the indexes ActionNormal uses.
    const bool small = i >= 4 && i <= 6;
    Size(b, l, small ? 62 : 60, small ? 25 : 40);
    if (i >= 1 && !small) {
      SetElementPicture(b, t.ActionButtonIds[3 * i]);
      b.top = play.top;
      // Buttons 7 and 8 have fixed spots. The others chain 1.3 play widths right of the previous
      // one, e.g. 400 + 78 = 478 for button 1 at full scale, and 313 + 1.3 x 47 = 374.1, giving
      // 374, when reduced.
      if (i == 7)
        b.left = l.X(520);
      else if (i == 8)
        b.left = l.X(440);
      else
        b.left =
            static_cast<int>(std::lround(s.At(Ui::ActionButtons, i - 1).left + 1.3 * play.width));
    } else if (small) {
      SetElementPicture(b, t.ActionButtonIds[2 * i + 4]);
      // Small buttons are right-aligned 10 pixels in from the surface edge and stack above the
      // location strip. Button 4 sits two heights up (654 - 50 = 604 at full scale); buttons 5 and
      // 6 are set three heights up.
      b.left = s.width - b.width - 10;
      b.top = strip.top - (i - 2) * b.height;
      if (i == 6) b.top = strip.top - 3 * b.height;
    }
    // Every action button starts hidden and disabled.
    b.enabled = false;
    b.visible = false;
  }

  // Thirteen more per view make elements 0 to 13. View 0 takes the hand-card size (90 x 120,
  // reduced 70 x 94) and the other views the played-card size.
  for (int i = 1; i <= 13; ++i)
    for (Ui cards : {Ui::CardsAtView0, Ui::CardsAtView1, Ui::CardsAtView2, Ui::CardsAtView3})
      s.Create(cards, i);
  const PictureSize handCard = seats.HandCardSize();
  const PictureSize playedCard = seats.PlayedCardSize();
  for (int i = 0; i <= 13; ++i) {
    Element& mine = s.At(Ui::CardsAtView0, i);
    mine.width = handCard.width;
    mine.height = handCard.height;
    mine.visible = false;
    for (Ui cards : {Ui::CardsAtView1, Ui::CardsAtView2, Ui::CardsAtView3}) {
      Element& other = s.At(cards, i);
      other.width = playedCard.width;
      other.height = playedCard.height;
      other.visible = false;
    }
  }

  // Fan i serves view i + 1. SeatLayout::BacksHome gives its scaled reference spot, e.g. 410, 92
  // for view 2 at full scale.
  for (int i = 1; i <= 2; ++i) s.Create(Ui::BackFan, i);
  for (int i = 0; i < 3; ++i) {
    Element& fan = s.At(Ui::BackFan, i);
    Size(fan, l, 200, 200);
    const Spot home = seats.BacksHome(i + 1);
    fan.left = home.left;
    fan.top = home.top;
    fan.visible = false;
  }

  for (int i = 1; i <= 3; ++i) s.Create(Ui::Bubble, i);
  Place(s.At(Ui::Bubble, 0), l, 94, 513);
  Place(s.At(Ui::Bubble, 1), l, 8, 280);
  // Bubble 2 hangs off the top avatar, 0.8 of its size in from its corner: 350 + 56 = 406 and 15 +
  // 49.6 = 64.6, giving 65, at full scale. Avatar 2 must already be placed.
  const Element& top = s.At(Ui::Avatar, 2);
  Element& bubble2 = s.At(Ui::Bubble, 2);
  bubble2.left = static_cast<int>(std::lround(top.left + 0.8 * top.width));
  bubble2.top = static_cast<int>(std::lround(top.top + 0.8 * top.height));
  Place(s.At(Ui::Bubble, 3), l, 936, 280);
  for (int i = 0; i < 4; ++i) s.At(Ui::Bubble, i).visible = false;

  for (int i = 1; i <= 3; ++i) s.Create(Ui::CardsLeft, i);
  const double countPlace[4][2] = {{40, 616}, {24, 96}, {310, 96}, {704, 96}};
  for (int i = 0; i < 4; ++i) {
    Element& c = s.At(Ui::CardsLeft, i);
    Place(c, l, countPlace[i][0], countPlace[i][1]);
    // The right seat's count is 97 pixels wide at any scale.
    if (i == 3) c.width = 97;
    if (l.Reduced()) c.fontSize = 10;
  }

  // SeatLayout::BacksSize reads these to size the fans by card count.
  for (int k = 0; k < 20; ++k) l.fanSizes[k] = kFanSizes[k];

  Element& sys0 = s.At(MessageList::Upper);
  Element& sys1 = s.At(MessageList::Lower);
  Element& chatArea = s.At(Ui::ChatArea);
  // Full scale keeps fixed 13-pixel lines. Reduced makes them lround((20 x 0.78125 + 4) / 2) = 10
  // high, the first at lround(696 x 0.78125 - 2) = 542 and the second at 552.
  if (!l.Reduced()) {
    sys0.height = 13;
    sys0.top = 696;
    sys1.height = sys0.height;
    sys1.top = sys0.top + sys0.height;
    chatArea.width = 25;
    chatArea.height = 33;
    chatArea.left = 594;
    chatArea.top = 695;
  } else {
    sys0.height = sys1.height = static_cast<int>(std::lround((20 * l.ScaleY + 4) / 2));
    sys0.top = static_cast<int>(std::lround(696 * l.ScaleY - 2));
    sys1.top = sys0.top + sys0.height;
    Size(chatArea, l, 25, 33);
    Place(chatArea, l, 594, 695);
  }
  for (Element* m : {&sys0, &sys1}) {
    m->width = l.X(281);
    m->left = l.X(312);
    m->visible = true;
  }
  l.windowFontSize = 10;

  Element& chat = s.At(Ui::ChatLine);
  chat.visible = true;
  // The reduced chat line is a fixed 25 high, not Y(33) = 26.
  chat.height = l.Reduced() ? 25 : l.Y(33);
  chat.width = l.X(250);
  chat.left = l.X(312);
  chat.top = l.Y(732);

  Element& bird = s.At(Ui::LogoFrame);
  Size(bird, l, 82, 80);
  Place(bird, l, 936, 680);
  bird.visible = true;
  s.BringToFront(bird);
  Element& web = s.At(Ui::AdvertView);
  // The advert view sits 2 pixels inside the logo frame, so the frame is placed first.
  web.top = bird.top + 2;
  web.left = bird.left + 2;
  Size(web, l, 82, 80);

  l.HandLeft = l.X(300);
  l.DeckX = l.X(800);
  s.Touch();
}

}  // namespace tarvo
