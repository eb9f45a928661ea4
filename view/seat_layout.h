#pragma once
// Where the cards, the clock and the turn's buttons stand on the table. The
// game flow says what it lays ("fan the hand", "lay seat 2's play", "raise
// card 5") and asks here where, in the scale of the layout; the places are
// those of the 1024 x 768 table, scaled. The fans have always rounded in
// their own ways: FanArithmetic names each, so nothing moves by a pixel.

#include <array>
#include <cstdint>

#include "model/seats.h"
#include "view/layout.h"
#include "view/picture_sizes.h"

namespace tarvo {

// A top-left corner on the table surface, in pixels.
struct Spot {
  int left = 0;
  int top = 0;
};

// A fan of n cards centred on a seat's anchor, stepping by 0.22 of a card
// width, as each place lays it.
enum class FanArithmetic : uint8_t {
  Nearest,    // each card to the nearest pixel (the hand, the cards revealed at settlement)
  EdgeFirst,  // the fan's left edge to the nearest pixel first, then each card (the deal)
  Truncated,  // cut to the pixel, the step scaled once more (the plays of a turn)
};

class SeatLayout {
 public:
  explicit SeatLayout(const TableLayout& l) : l_(l) {}

  // The middle of a seat's play area, by view position.
  Spot PlayAnchor(int view) const;
  // Left of card k of a fan of n cards, each `cardWidth` wide, on the anchor of `view`.
  int FanCardLeft(FanArithmetic a, int view, int n, int k, int cardWidth) const;

  // The local hand: the size of its cards, the hand line (a lowered card's
  // top), a card's top as it stands, and card k's left in a hand of n.
  PictureSize HandCardSize() const;
  int HandTop() const;
  int HandCardTop(CardLift lift, int cardHeight) const;
  int HandCardLeft(int n, int k, int cardWidth) const;
  // Where the deal slides card k of n, and the left edge of that hand.
  int DealtCardLeft(int n, int k, int cardWidth) const;
  int DealtHandLeft(int n) const;

  // Card k of a play of n in the play area of `view`, at the played-card size.
  PictureSize PlayedCardSize() const;
  Spot PlayedCard(int view, int n, int k, int cardWidth) const;
  // Card k of the n a seat still held, laid face up at settlement.
  Spot RevealedCard(int view, int n, int k, int cardWidth) const;

  // The backs of another seat (view 1..3) holding `count` cards: the reduced
  // scale stretches the fan picture to the fan table's size, the full scale
  // shows it as drawn.
  bool BacksStretched() const;
  PictureSize BacksSize(int count) const;
  // Where a seat's backs stand when the table is laid out.
  Spot BacksHome(int view) const;
  // The top seat's backs stay centred as the fan thins.
  int TopBacksLeft(int count, int width) const;

  // The countdown clock beside the seat at `view`, and its number on it.
  Spot CountdownBox(int view, int boxWidth) const;
  Spot CountdownNumber(Spot box) const;

  // 出牌, 提示 and 过 of a turn, in that order, leftwards from where an offered
  // answer leaves room for 叉.
  std::array<int, 3> TurnButtonLefts(bool answerOffered, int buttonWidth) const;
  int ForkButtonLeft() const;

 private:
  double FanStart(int view, int n) const;

  const TableLayout& l_;
};

}  // namespace tarvo
