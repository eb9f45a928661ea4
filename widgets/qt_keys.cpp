/*
 * Translates a Qt key code into the table's virtual-key code: named keys through the switch,
 * function keys and letters or digits by range, and anything else to 0.
 */
#include "widgets/qt_keys.h"

#include <Qt>

namespace tarvo {

int VirtualKeyOf(int qtKey) {
  switch (qtKey) {
    case Qt::Key_Backspace:
      return kVkBack;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return kVkReturn;
    case Qt::Key_Alt:
      return kVkMenu;
    case Qt::Key_Escape:
      return kVkEscape;
    case Qt::Key_Space:
      return kVkSpace;
    case Qt::Key_End:
      return kVkEnd;
    case Qt::Key_Home:
      return kVkHome;
    case Qt::Key_Left:
      return kVkLeft;
    case Qt::Key_Up:
      return kVkUp;
    case Qt::Key_Right:
      return kVkRight;
    case Qt::Key_Down:
      return kVkDown;
  }
  // The offset from Key_F1 is added to kVkF1, so F5 gives kVkF1 + 4.
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return kVkF1 + (qtKey - Qt::Key_F1);
  if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
    return qtKey;  // Qt uses the same codes as the virtual keys here
  return 0;
}

}  // namespace tarvo
