/*
 * Turns server card ids into the shapes the rules code takes: face-sorted card items, play words
 * and display-arranged slots, plus the answer flags for a play.
 */
#include "server/card_lists.h"

#include <algorithm>

#include "rules/arrange.h"
#include "server/cards.h"

namespace tarvo::server {

std::vector<CardItem> SortedCards(std::span<const int> ids) {
  std::vector<CardItem> cards;
  for (int id : ids) cards.push_back(CardOfId(id));
  // The sort is stable, so cards of equal face keep the order of their ids.
  std::stable_sort(cards.begin(), cards.end(),
                   [](CardItem a, CardItem b) { return FaceValueOf(a) < FaceValueOf(b); });
  return cards;
}

std::vector<int32_t> PlayWords(std::span<const int> ids) {
  std::vector<int32_t> out;
  for (CardItem c : SortedCards(ids)) out.push_back(PlayWord(FaceValueOf(c), SuitMaskOf(c)));
  return out;
}

std::vector<CardSlot> Arranged(std::span<const int> ids) {
  std::vector<CardSlot> slots;
  for (int id : ids) slots.push_back({CardOfId(id), static_cast<int16_t>(slots.size())});
  // The returned Arrangement, with its marks and from[] indices, is discarded; only the reordered
  // slots are kept.
  ArrangeMarked(slots);
  return slots;
}

AnswerFlags OfferedAnswers(bool forkOffered, bool hookOffered, bool answerStep) {
  AnswerFlags flags;
  flags.ForkOffered = forkOffered;
  flags.HookOffered = hookOffered;
  flags.OutOfTurn = answerStep && forkOffered;
  return flags;
}

}  // namespace tarvo::server
