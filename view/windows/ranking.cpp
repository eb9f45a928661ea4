/*
 * Keeps the ranking window's state, and every change bumps revision through Touch so the painting
 * widget redraws. A double click runs ClickRow, showRecord, ColourSheet and
 * ScoreSheet::ShowInFront in that order.
 */
#include "view/windows/ranking.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "protocol/messages.h"

namespace tarvo {
namespace {

// In the 0x00BBGGRR layout the score sheet uses, red sits in the low byte.
constexpr uint32_t kWonColour = 0x0000FF;  // red
constexpr uint32_t kLostColour = 0;        // black

// The sheet shows no amount past this either (ShownLine).
constexpr double kMostCoins =
    static_cast<double>(std::numeric_limits<decltype(PlayerInfoMsg::coins)>::max());

// The result written in a Grade row; anything that is not a number counts 0.
double ResultOf(const std::string& text) {
  const char* begin = text.c_str();
  char* end = nullptr;
  const double v = std::strtod(begin, &end);
  // strtod reads the leading number and stops there: "12 won" gives 12, "won" leaves end at begin
  // and gives 0, and "inf" is not finite and gives 0.
  if (end == begin || !std::isfinite(v)) return 0.0;
  return std::clamp(v, -kMostCoins, kMostCoins);
}

}  // namespace

void Ranking::Show(bool shown) {
  // Hiding hides the chart first, even when the ranking is already hidden.
  if (!shown) ShowChart(false);
  if (visible == shown) return;
  visible = shown;
  Touch();
}

void Ranking::ShowChart(bool shown) {
  if (chartVisible == shown) return;
  chartVisible = shown;
  Touch();
}

void Ranking::ClickRow(int list, int row, int top) {
  if (list < kNumList || list >= kColumns || row < 0) return;
  selectedRow = row;
  topRow = top < 0 ? 0 : top;
  Touch();
}

void Ranking::DoubleClickRow(int list, int row, int top, ScoreSheet& score) {
  if (list < kNumList || list >= kColumns || row < 0) return;
  ClickRow(list, row, top);
  // Rows are 0-based and hands 1-based, so row 0 asks for hand 1.
  if (showRecord) showRecord(row + 1);
  ColourSheet(row, score);
  score.ShowInFront();
}

void Ranking::ColourSheet(int row, ScoreSheet& score) const {
  for (int i = 0; i < kColumns; ++i)
    score.SetColumnColor(i, ResultAt(i, row) > 0 ? kWonColour : kLostColour);
}

double Ranking::ResultAt(int column, int row) const {
  if (column < 0 || column >= kColumns || row < 0) return 0.0;
  const auto& list = Grade[column];
  return row < static_cast<int>(list.size()) ? ResultOf(list[row]) : 0.0;
}

int Ranking::LastRow() const {
  int last = -1;
  // Lists of 3, 5, 0 and 2 rows give 4.
  for (const auto& list : Grade) last = std::max(last, static_cast<int>(list.size()) - 1);
  return last;
}

void Ranking::ScrollToLastRow() {
  // Empty lists give -1, which scrolls to row 0.
  topRow = std::max(0, LastRow());
  Touch();
}

}  // namespace tarvo
