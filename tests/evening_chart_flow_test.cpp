// The evening chart over hands settled through the real game flow: each
// hovered hand shows the lines that hand's score sheet ended with, and each
// line ends at the total the ranking shows under its list.

#include <gtest/gtest.h>

#include <sstream>

#include "flow_fixture.h"
#include "model/amount.h"
#include "view/windows/evening_chart.h"

namespace tarvo {
namespace {

using testing::FlowTable;

// One seat's part of a settlement: its won flag (0, 1 or 2) and the final amount the message
// carries.
struct Seat {
  uint8_t won;
  uint64_t amount;
};

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Four hands are settled through the flow, and after each one the last shown line of every seat's
// score sheet is kept. The chart built afterwards from the ranking must end each tooltip line with
// that text, and its final coin counts must match the ranking's totals.
TEST(EveningChartFlow, EachHandShowsItsSheetsLastLinesAndTheLinesEndAtTheTotals) {
  FlowTable f;
  f.SeatAll();
  // The last hand uses the largest uint64 amount, so the sheet and the chart must both carry an
  // extreme value the same way.
  const std::vector<std::array<Seat, 4>> hands = {
      {{{1, 291}, {0, 100}, {0, 100}, {0, 100}}},
      {{{0, 0}, {1, 388}, {0, 400}, {1, 97}}},
      {{{0, 1600}, {0, 0}, {1, 1552}, {2, 0}}},  // 2: neither won nor lost
      {{{1, 18446744073709551615ull}, {0, 5}, {0, 5}, {0, 5}}},
  };
  std::vector<std::array<std::string, 4>> sheetLines;
  for (const auto& hand : hands) {
    f.Deal("3 5 6 7 9 9 J K 2");
    SettlementMsg m;
    m.stake = 100;
    for (int v = 0; v < 4; ++v) {
      SeatResultBlock& b = m.blocks[SeatIndexOf(f.Mask(v))];
      b.seatMask = f.Mask(v);
      b.won = hand[v].won;
      b.finalAmount = hand[v].amount;
    }
    f.Feed(m);
    std::array<std::string, 4> last;
    for (int v = 0; v < 4; ++v) {
      // Each seat's list is read at v + 4, and its last entry is what the sheet showed after this
      // hand.
      const auto& totals = f.windows.models.score.State[v + 4];
      ASSERT_FALSE(totals.empty());
      last[v] = ShownLine(totals.back());
    }
    sheetLines.push_back(last);
  }

  const Ranking& ranking = f.windows.models.ranking;
  EveningChart chart;
  chart.Follow(ranking);
  ASSERT_EQ(chart.Hands(), static_cast<int>(hands.size()));
  for (int row = 0; row < chart.Hands(); ++row) {
    // A tooltip has a heading line and then one line per seat, which makes five lines in all.
    const std::vector<std::string> lines = LinesOf(chart.Tooltip(row));
    ASSERT_EQ(lines.size(), 5u);
    for (int v = 0; v < 4; ++v) {
      const std::string& line = lines[v + 1];
      const std::string& sheet = sheetLines[row][v];
      ASSERT_GE(line.size(), sheet.size());
      EXPECT_EQ(line.substr(line.size() - sheet.size()), sheet) << "hand " << row + 1;
      EXPECT_EQ(line.rfind(ranking.ID[v], 0), 0u) << line;
    }
  }
  // CoinsAfter at the last hand is where each line ends, and AmountText must render it as the
  // ranking's total text.
  for (int v = 0; v < 4; ++v)
    EXPECT_EQ(AmountText(chart.CoinsAfter(v, chart.Hands())), ranking.sunScore[v]) << v;
}

}  // namespace
}  // namespace tarvo
