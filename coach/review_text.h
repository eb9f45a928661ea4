#pragma once
// Review lines as text, the same for the terminal and the review window:
//   第2局 第3轮：出 K K K，建议 过 — 留着炸弹（代价 0.9，回放位置 57）
//   第1局 第2轮：过，建议 J J — 该叉（代价 0.7，回放位置 10）
// Cards are named by face only (suits never change the advice).

#include <string>
#include <vector>

#include "coach/review.h"
#include "view/windows/review_list.h"

namespace tarvo::coach {

// "K K K", "小王", "过" for no cards.
std::string CardsText(const std::vector<int>& ids);
std::string LineText(const ReviewLine& line);

// The lines as the review window lists them.
std::vector<ReviewItem> ReviewItemsOf(const std::vector<ReviewLine>& lines);

}  // namespace tarvo::coach
