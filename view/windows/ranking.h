#pragma once
// The ranking window Hero as data: one row per hand played at this table and
// one column per view position, with each player's total. Selecting a row in
// one list selects it in all; a double click shows that hand's sheet again.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tarvo {

struct Ranking {
  static constexpr int kColumns = 4;

  std::vector<std::string> Num;                           // hand numbers
  std::array<std::vector<std::string>, kColumns> Grade;   // results by view position
  std::array<std::string, kColumns> sunScore;             // totals
  std::array<std::string, kColumns> ID;                   // player names
  std::array<int, kColumns> Tou{};                        // avatar picture numbers; 0 none
  int selectedRow = -1;
  bool visible = false;

  uint64_t revision = 0;
  void Touch() { ++revision; }
};

}  // namespace tarvo
