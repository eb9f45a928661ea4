/*
 * Formats score sheet lines so no number shows above the most coins a seat can hold, builds a
 * seat's final line, and keeps the window's visibility and column colours, bumping revision on
 * each change.
 */
#include "view/windows/score_sheet.h"

#include <limits>

#include "model/amount.h"
#include "protocol/messages.h"

namespace tarvo {
namespace {

const std::string kMostCoins =
    std::to_string(std::numeric_limits<decltype(PlayerInfoMsg::coins)>::max());

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A run of digits as shown: itself, or the most coins when it says more.
std::string_view ShownNumber(std::string_view digits) {
  const size_t first = digits.find_first_not_of('0');
  const std::string_view value = first == std::string_view::npos ? "" : digits.substr(first);
  // Leading zeros are stripped first. For digit runs of equal length, string order is numeric
  // order, so a longer run, or an equal-length larger one, is more. A run of only zeros leaves
  // value empty and stays as written.
  const bool more = value.size() > kMostCoins.size() ||
                    (value.size() == kMostCoins.size() && value > std::string_view(kMostCoins));
  return more ? std::string_view(kMostCoins) : digits;
}

}  // namespace

std::string ShownLine(std::string_view line) {
  std::string shown;
  for (size_t at = 0; at < line.size();) {
    size_t end = at;
    while (end < line.size() && IsDigit(line[end])) ++end;
    if (end == at) {
      // Other bytes are copied one at a time. No byte of a UTF-8 multibyte character falls in
      // '0'..'9', so such characters pass through whole.
      shown += line[at++];
      continue;
    }
    shown += ShownNumber(line.substr(at, end - at));
    at = end;
  }
  return shown;
}

std::vector<std::string> ShownLines(const std::vector<std::string>& lines) {
  std::vector<std::string> shown;
  shown.reserve(lines.size());
  for (const std::string& line : lines) shown.push_back(ShownLine(line));
  return shown;
}

std::string FinalScoreLine(bool won, double amount) {
  const char* head = won ? "最终分：" : amount != 0 ? "最终分：- " : "最终分： ";
  return head + AmountText(amount) + "金币";
}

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
