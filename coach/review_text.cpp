/*
 * Turns review lines into the text the terminal and the review window show. Cards are named by
 * face only: ids become ranks, are sorted, and each rank's face is named by FaceName.
 */
#include "coach/review_text.h"

#include <algorithm>
#include <cstdio>

#include "model/deck.h"

namespace tarvo::coach {
namespace {

std::string FaceName(int face) {
  switch (face) {
    case 11:
      return "J";
    case 12:
      return "Q";
    case 13:
      return "K";
    case kFaceAce:
      return "A";
    case kFaceTwo:
      return "2";
    case kSmallJoker:
      return "小王";
    case kBigJoker:
      return "大王";
    default:
      // Faces below J print as their number.
      return std::to_string(face);
  }
}

}  // namespace

std::string CardsText(const std::vector<int>& ids) {
  if (ids.empty()) return "过";
  std::vector<int> ranks;
  for (int id : ids)
    if (IsCardId(id)) ranks.push_back(strategy::RankOfId(id));
  std::sort(ranks.begin(), ranks.end());
  std::string text;
  for (int r : ranks) {
    if (!text.empty()) text += ' ';
    text += FaceName(strategy::FaceOfRank(r));
  }
  return text;
}

std::string LineText(const ReviewLine& line) {
  char cost[32];
  // The cost prints with one decimal, so 0.94 shows as 0.9.
  std::snprintf(cost, sizeof cost, "%.1f", line.cost);
  // A pass shows only the pass word; a play gets the play word in front of its cards.
  const std::string played = line.played.empty() ? CardsText({}) : "出 " + CardsText(line.played);
  return "第" + std::to_string(line.hand) + "局 第" + std::to_string(line.turn) + "轮：" + played +
         "，建议 " + CardsText(line.advised) + " — " + line.reason + "（代价 " + cost +
         "，回放位置 " + std::to_string(line.position) + "）";
}

std::vector<ReviewItem> ReviewItemsOf(const std::vector<ReviewLine>& lines) {
  std::vector<ReviewItem> items;
  for (const ReviewLine& line : lines) items.push_back({LineText(line), line.cost, line.position});
  return items;
}

}  // namespace tarvo::coach
