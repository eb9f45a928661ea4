#pragma once
// Qt's key codes mapped onto the table's virtual-key codes.

#include "common/virtual_keys.h"

namespace tarvo {

// 0 for keys the table does not know. Letters and digits map to their
// upper-case character code.
int VirtualKeyOf(int qtKey);

}  // namespace tarvo
