#include "view/windows/score_sheet.h"

namespace tarvo {

void ScoreSheet::Show(bool shown) {
  if (visible == shown) return;
  visible = shown;
  Touch();
}

void ScoreSheet::ShowInFront() {
  visible = true;
  ++frontRequests;
  Touch();
}

void ScoreSheet::SetColumnColor(int column, uint32_t bgr) {
  if (column < 0 || column >= kColumns) return;
  columnColor[column] = bgr;
  Touch();
}

}  // namespace tarvo
