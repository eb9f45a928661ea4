/*
 * Puts the countdown box where the seat layout places it for the view, then sets the digits
 * relative to that spot, raising both to the front.
 */
#include "flow/countdown_place.h"

#include "view/seat_layout.h"

namespace tarvo {

void PlaceCountdown(FlowContext& c, int view) {
  const SeatLayout seats(c.layout);
  Element& box = c.surface.At(Ui::CountdownBox);
  const Spot at = seats.CountdownBox(view, box.width);
  box.left = at.left;
  box.top = at.top;
  c.surface.BringToFront(box);
  Element& number = c.surface.At(Ui::CountdownDigits);
  const Spot on = seats.CountdownNumber(at);
  number.left = on.left;
  number.top = on.top;
  c.surface.BringToFront(number);
}

}  // namespace tarvo
