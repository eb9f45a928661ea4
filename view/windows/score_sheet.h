#pragma once
// The score sheet window Score as data: one column per view position, a tall
// list of the hand's detail lines and a short list of its totals. The
// settlement fills it, the record file reads and writes it, a thin widget
// paints it.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarvo {

// A line as it is shown: every number in it past the most coins a seat can
// hold (a settlement amount of 2^64 - 1 kept as a real, a table total of
// several, a number in a damaged record file) shows as that most.
std::string ShownLine(std::string_view line);
std::vector<std::string> ShownLines(const std::vector<std::string>& lines);

// A seat's last line of the sheet, its result for the hand in coins: a loss
// other than 0 with "- " before the amount.
std::string FinalScoreLine(bool won, double amount);

struct ScoreSheet {
  static constexpr int kColumns = 4;
  static constexpr int kLists = 8;  // State(0..3) details, State(4..7) totals, by view position
  static constexpr const char* kCaption = "战绩板";

  std::array<std::vector<std::string>, kLists> State;  // UTF-8 lines
  std::array<uint32_t, kColumns> columnColor{};        // 0x00BBGGRR, for State(i) and State(i + 4)
  std::array<std::string, kColumns> ID;                // player names
  std::array<int, kColumns> avatars{};                 // avatar picture numbers; 0 none
  bool visible = false;
  uint64_t frontRequests = 0;  // the window comes to the front when this grows

  uint64_t revision = 0;  // bumped on every change a painter must see
  void Touch() { ++revision; }

  void ClearLists() {
    for (auto& list : State) list.clear();
    Touch();
  }

  void Show(bool shown);
  void ShowInFront();
  // Image1(0) and Image1(1), the minimise and close marks: both only hide.
  void ClickMark(int) { Show(false); }
  void SetColumnColor(int column, uint32_t bgr);
};

}  // namespace tarvo
