#pragma once
// The quick-reply window huifu as data: two lists of prepared lines, one of
// them shown at a time, opened and switched by the two phrase buttons.

#include <cstdint>
#include <string>
#include <vector>

namespace tarvo {

struct QuickReplies {
  std::vector<std::string> first;   // List1, from section "chat"
  std::vector<std::string> second;  // List2, from section "chat1"
  bool visible = false;
  int shownList = 1;  // 1 or 2
  uint64_t revision = 0;
  void Touch() { ++revision; }

  const std::vector<std::string>& Shown() const { return shownList == 2 ? second : first; }

  // imgword1 (list 1) or imgword2 (list 2): opens the window on that list,
  // closes it when that list is already up, else switches to it.
  void PressPhrase(int list) {
    if (visible && shownList == list) {
      visible = false;
    } else {
      visible = true;
      shownList = list;
    }
    Touch();
  }
  void Hide() {
    if (!visible) return;
    visible = false;
    Touch();
  }
};

}  // namespace tarvo
