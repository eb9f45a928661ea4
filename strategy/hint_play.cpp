/*
 * Plays the hint's first proposal: the hand is arranged as the client shows it, the hint picks
 * positions in that arrangement, and those positions map back to card ids.
 */
#include "strategy/hint_play.h"

#include "model/deck.h"
#include "rules/hint.h"
#include "strategy/card_lists.h"

namespace tarvo::strategy {

std::vector<int> HintPlay(const BotTurn& turn) {
  std::vector<CardSlot> slots = Arranged(turn.hand);
  HintMemory memory;
  HintProposal p;
  // An out-of-turn answer asks what beats, even with nothing to beat.
  if (turn.toBeat.empty() && !turn.answerStep) {
    p = LeadHint(slots, memory);
  } else {
    const std::vector<int32_t> words = PlayWords(turn.toBeat);
    p = FollowHint(slots, turn.kindToBeat, words,
                   OfferedAnswers(turn.forkOffered, turn.hookOffered, turn.answerStep), memory);
  }
  std::vector<int> ids;
  if (!p.pass)
    for (uint8_t pos : p.Positions()) ids.push_back(CardIdOf(slots[pos].card));
  return ids;
}

}  // namespace tarvo::strategy
