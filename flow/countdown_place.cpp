#include "flow/countdown_place.h"

namespace tarvo {

void PlaceCountdown(FlowContext& c, int view) {
  Element& box = c.s.At(Ui::Time_Img);
  const int w = box.width;
  switch (view) {
    case 0:
      box.left = c.l.X(750);
      box.top = c.l.Y(600);
      break;
    case 1:
      box.left = static_cast<int>(0.2 * w);
      box.top = c.l.Y(200);
      break;
    case 2:
      box.left = c.l.X(575);
      box.top = c.l.Y(90);
      break;
    default:
      box.left = static_cast<int>(c.l.X(1024) - 1.2 * w);
      box.top = c.l.Y(200);
      break;
  }
  c.s.BringToFront(box);
  Element& number = c.s.At(Ui::Number);
  number.left = box.left + c.l.X(48);
  number.top = box.top + c.l.Y(5);
  c.s.BringToFront(number);
}

}  // namespace tarvo
