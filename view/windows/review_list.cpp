/*
 * Holds the review lines sorted by cost, and passes a chosen line's replay position, or a changed
 * after-hand setting, to callbacks.
 */
#include "view/windows/review_list.h"

#include <algorithm>

namespace tarvo {

void ReviewList::Fill(std::vector<ReviewItem> items) {
  // This is a stable sort from highest cost down: costs 2, 5, 5 given as A, B, C keep B before C,
  // giving B, C, A.
  std::stable_sort(items.begin(), items.end(),
                   [](const ReviewItem& a, const ReviewItem& b) { return a.cost > b.cost; });
  items_ = std::move(items);
  ++revision;
}

void ReviewList::Show(bool shown) {
  if (visible_ == shown) return;
  visible_ = shown;
  ++revision;
}

void ReviewList::Choose(size_t row) {
  if (row >= items_.size() || !onChoose) return;
  onChoose(items_[row].position);
}

void ReviewList::SetAfterHand(bool on) {
  if (after_hand_ == on) return;
  after_hand_ = on;
  ++revision;
  if (onAfterHandChanged) onAfterHandChanged(on);
}

bool AfterHandSettingOn(const std::string& value) { return value != "0"; }

}  // namespace tarvo
