#pragma once
// The invalid-play notice ChuPai as data: a small panel saying that the raised
// cards break the rules, closed by its marks.

#include <cstdint>

namespace tarvo {

struct InvalidPlayNotice {
  static constexpr const char* kCaption = "出牌非法";
  static constexpr const char* kText = "不符合规则！";  // Label2

  bool visible = false;
  uint64_t revision = 0;
  void Touch() { ++revision; }

  void Show(bool shown) {
    if (visible == shown) return;
    visible = shown;
    Touch();
  }
  // Label1, the click area over the minimise and close marks.
  void ClickMarks() { Show(false); }
};

}  // namespace tarvo
