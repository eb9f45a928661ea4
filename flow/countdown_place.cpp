#include "flow/countdown_place.h"

namespace tarvo {

void PlaceCountdown(FlowContext& c, int view) {
  Element& box = c.surface.At(Ui::Time_Img);
  const int w = box.width;
  switch (view) {
    case 0:
      box.left = c.layout.X(750);
      box.top = c.layout.Y(600);
      break;
    case 1:
      box.left = static_cast<int>(0.2 * w);
      box.top = c.layout.Y(200);
      break;
    case 2:
      box.left = c.layout.X(575);
      box.top = c.layout.Y(90);
      break;
    default:
      box.left = static_cast<int>(c.layout.X(1024) - 1.2 * w);
      box.top = c.layout.Y(200);
      break;
  }
  c.surface.BringToFront(box);
  Element& number = c.surface.At(Ui::Number);
  number.left = box.left + c.layout.X(48);
  number.top = box.top + c.layout.Y(5);
  c.surface.BringToFront(number);
}

}  // namespace tarvo
