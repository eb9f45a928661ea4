#include "view/seat_layout.h"

#include <algorithm>
#include <cmath>

namespace tarvo {
namespace {

// Play-area anchors of the 1024 x 768 table, by view position.
constexpr Spot kPlayAnchors[kSeatCount] = {{500, 430}, {250, 310}, {500, 205}, {770, 310}};
constexpr int kHandLine = 565;
constexpr PictureSize kHandCard{90, 120};
constexpr PictureSize kPlayedCard{80, 108};
constexpr double kFanStep = 0.22;  // of a card width
// The lead hint's proposal stands this many pixels above the hand line at any scale.
constexpr int kLeadHintLift = 20;
// The right seat's revealed cards move clear of its backs.
constexpr int kRevealedRightShift = 100;
// The backs of views 1, 2 and 3.
constexpr Spot kBacksHome[3] = {{0, 240}, {410, 92}, {820, 240}};
constexpr Spot kCountdownNumberOffset{48, 5};

int Nearest(double v) { return static_cast<int>(std::lround(v)); }

}  // namespace

Spot SeatLayout::PlayAnchor(int view) const {
  const Spot& a = kPlayAnchors[view & 3];
  return {l_.X(a.left), l_.Y(a.top)};
}

// Half a fan of n hand cards to the left of the anchor (the fan is 0.78 + 0.22 n
// cards wide), whatever the width of the cards laid.
double SeatLayout::FanStart(int view, int n) const {
  return PlayAnchor(view).left - (n * 0.11 + 0.39) * kHandCard.width * l_.ScaleX;
}

int SeatLayout::FanCardLeft(FanArithmetic a, int view, int n, int k, int cardWidth) const {
  switch (a) {
    case FanArithmetic::EdgeFirst:
      return Nearest(Nearest(FanStart(view, n)) + k * kFanStep * cardWidth);
    case FanArithmetic::Truncated:
      return static_cast<int>(FanStart(view, n) + k * kFanStep * cardWidth * l_.ScaleX);
    case FanArithmetic::Nearest:
      break;
  }
  return Nearest(FanStart(view, n) + k * kFanStep * cardWidth);
}

PictureSize SeatLayout::HandCardSize() const {
  return {l_.X(kHandCard.width), l_.Y(kHandCard.height)};
}

int SeatLayout::HandTop() const { return l_.Y(kHandLine); }

int SeatLayout::HandCardTop(CardLift lift, int cardHeight) const {
  switch (lift) {
    case CardLift::Raised:
      return static_cast<int>(HandTop() - cardHeight / 5.0);
    case CardLift::LeadHint:
      return HandTop() - kLeadHintLift;
    case CardLift::Lowered:
      break;
  }
  return HandTop();
}

int SeatLayout::HandCardLeft(int n, int k, int cardWidth) const {
  return FanCardLeft(FanArithmetic::Nearest, 0, n, k, cardWidth);
}

int SeatLayout::DealtCardLeft(int n, int k, int cardWidth) const {
  return FanCardLeft(FanArithmetic::EdgeFirst, 0, n, k, cardWidth);
}

int SeatLayout::DealtHandLeft(int n) const { return DealtCardLeft(n, 0, 0); }

PictureSize SeatLayout::PlayedCardSize() const {
  return {l_.X(kPlayedCard.width), l_.Y(kPlayedCard.height)};
}

Spot SeatLayout::PlayedCard(int view, int n, int k, int cardWidth) const {
  return {FanCardLeft(FanArithmetic::Truncated, view, n, k, cardWidth), PlayAnchor(view).top};
}

Spot SeatLayout::RevealedCard(int view, int n, int k, int cardWidth) const {
  const double start = FanStart(view, n) + (view == 3 ? l_.ScaleX * kRevealedRightShift : 0);
  return {Nearest(start + k * kFanStep * cardWidth), PlayAnchor(view).top};
}

bool SeatLayout::BacksStretched() const { return l_.ScaleY != 1.0f; }

PictureSize SeatLayout::BacksSize(int count) const {
  const int c = std::clamp(count, 1, static_cast<int>(l_.fanSizes.size()));
  const PictureSize& drawn = l_.fanSizes[c - 1];
  return {l_.X(drawn.width), l_.Y(drawn.height)};
}

Spot SeatLayout::BacksHome(int view) const {
  const Spot& home = kBacksHome[std::clamp(view, 1, 3) - 1];
  return {l_.X(home.left), l_.Y(home.top)};
}

int SeatLayout::TopBacksLeft(int count, int width) const {
  if (BacksStretched()) return l_.X(510) - width / 2;
  // Drawn fans of up to four cards are narrower than the home place allows for.
  return count > 4 ? BacksHome(2).left : l_.X(455 - (count - 1) * 15);
}

Spot SeatLayout::CountdownBox(int view, int boxWidth) const {
  switch (view) {
    case 0:
      return {l_.X(750), l_.Y(600)};
    case 1:
      return {static_cast<int>(0.2 * boxWidth), l_.Y(200)};
    case 2:
      return {l_.X(575), l_.Y(90)};
    default:
      return {static_cast<int>(l_.X(1024) - 1.2 * boxWidth), l_.Y(200)};
  }
}

Spot SeatLayout::CountdownNumber(Spot box) const {
  return {box.left + l_.X(kCountdownNumberOffset.left), box.top + l_.Y(kCountdownNumberOffset.top)};
}

std::array<int, 3> SeatLayout::TurnButtonLefts(bool answerOffered, int buttonWidth) const {
  std::array<int, 3> lefts{};
  int left = l_.X(answerOffered ? 520 : 560);
  for (int& l : lefts) {
    l = left;
    left = static_cast<int>(left - 1.3 * buttonWidth);
  }
  return lefts;
}

int SeatLayout::ForkButtonLeft() const { return l_.X(600); }

}  // namespace tarvo
