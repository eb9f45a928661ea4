/*
 * Converts the table's card ids into the forms the rules take: ids sorted by face, card items,
 * play words and a hand arranged for display. SortedCards and PlayWords both go through
 * AscendingByFace, so a play reads the same whatever order its ids arrive in.
 */
#include "strategy/card_lists.h"

#include <algorithm>

#include "model/deck.h"
#include "rules/arrange.h"

namespace tarvo::strategy {

std::vector<int> AscendingByFace(std::span<const int> ids) {
  std::vector<int> sorted(ids.begin(), ids.end());
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](int a, int b) { return FaceOfCardId(a) < FaceOfCardId(b); });
  return sorted;
}

std::vector<CardItem> SortedCards(std::span<const int> ids) {
  std::vector<CardItem> cards;
  for (int id : AscendingByFace(ids)) cards.push_back(CardOfId(id));
  return cards;
}

std::vector<int32_t> PlayWords(std::span<const int> ids) {
  std::vector<int32_t> out;
  for (CardItem c : SortedCards(ids)) out.push_back(PlayWord(FaceValueOf(c), SuitMaskOf(c)));
  return out;
}

std::vector<CardSlot> Arranged(std::span<const int> ids) {
  std::vector<CardSlot> slots;
  // Each slot is tagged with its index in the given ids, taken before the push, before
  // ArrangeMarked reorders the slots.
  for (int id : ids) slots.push_back({CardOfId(id), static_cast<int16_t>(slots.size())});
  ArrangeMarked(slots);
  return slots;
}

AnswerFlags OfferedAnswers(bool forkOffered, bool hookOffered, bool answerStep) {
  AnswerFlags flags;
  flags.ForkOffered = forkOffered;
  flags.HookOffered = hookOffered;
  // Out of turn counts only when a fork is on offer, so an answer step with just a hook offered
  // leaves OutOfTurn false.
  flags.OutOfTurn = answerStep && forkOffered;
  return flags;
}

}  // namespace tarvo::strategy
