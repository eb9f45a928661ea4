#pragma once
// The ranking window Hero as data: one row per hand played at this table and
// one column per view position, with each player's total. Selecting a row in
// one list selects it in all; a double click shows that hand's sheet again.
// The evening chart opens from it and is put away with it.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "view/windows/score_sheet.h"

namespace tarvo {

struct Ranking {
  static constexpr int kColumns = 4;
  static constexpr int kNumList = -1;  // the hand-number list; 0..3 are Grade(i)
  static constexpr const char* kCaption = "英雄榜";

  std::vector<std::string> Num;                          // hand numbers
  std::array<std::vector<std::string>, kColumns> Grade;  // results by view position
  std::array<std::string, kColumns> sunScore;            // totals
  std::array<std::string, kColumns> ID;                  // player names
  std::array<int, kColumns> avatars{};                   // avatar picture numbers; 0 none
  int selectedRow = -1;
  int topRow = 0;  // first row shown, the same in all five lists
  bool visible = false;
  bool chartVisible = false;  // the evening chart window

  // Fills the score window with hand n (1-based) from the record file.
  std::function<void(int hand)> showRecord;

  uint64_t revision = 0;
  void Touch() { ++revision; }

  // Hiding the ranking hides its chart too.
  void Show(bool shown);
  void ShowChart(bool shown);
  void ClickMark(int) { Show(false); }
  // A click on row `row` of list `list` (kNumList or 0..3) showing `top` first:
  // every list selects that row and scrolls alike.
  void ClickRow(int list, int row, int top);
  // Shows hand row + 1 in the score window, coloured by this row's results,
  // in front.
  void DoubleClickRow(int list, int row, int top, ScoreSheet& score);
  // Column colours of the score window from row `row`: red for a result above
  // 0, black otherwise (also for a missing row or a text that is no number).
  void ColourSheet(int row, ScoreSheet& score) const;
  // On load the lists open at their last row.
  void ScrollToLastRow();
  // The last row any Grade list holds; -1 when they are empty.
  int LastRow() const;
  // The result in row `row` of Grade(column): 0 for a missing row or a text
  // that is no finite number; at most the most coins a seat can hold either way.
  double ResultAt(int column, int row) const;
};

}  // namespace tarvo
