/*
 * Places a window centred over the table, using integer division.
 */
#include "view/windows/side_windows.h"

namespace tarvo {

ScreenPoint CentredOver(const ScreenRect& table, int width, int height) {
  return {table.left + (table.width - width) / 2, table.top + (table.height - height) / 2};
}

}  // namespace tarvo
