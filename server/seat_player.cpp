#include "server/seat_player.h"

#include "rules/hint.h"
#include "rules/play_type.h"
#include "server/card_lists.h"
#include "server/cards.h"

namespace tarvo::server {
namespace {

class PlannedPlayer : public SeatPlayer {
 public:
  std::vector<int> Choose(const strategy::BotTurn& turn) const override {
    return strategy::ChooseBotPlay(turn);
  }
};

// Plays the hint's first proposal, as a person pressing the hint button once.
class PlainPlayer : public SeatPlayer {
 public:
  std::vector<int> Choose(const strategy::BotTurn& turn) const override {
    std::vector<CardSlot> slots = Arranged(turn.hand);
    HintMemory memory;
    HintProposal p;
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
};

class StandInPlayer : public SeatPlayer {
 public:
  std::vector<int> Choose(const strategy::BotTurn& turn) const override {
    if (!turn.toBeat.empty() || turn.answerStep) return {};
    int lowest = turn.hand.front();
    for (int id : turn.hand) {
      auto rank = [](int c) { return TrickRank(FaceOfId(c)) * 16 + SuitMaskOfId(c); };
      if (rank(id) < rank(lowest)) lowest = id;
    }
    return {lowest};
  }
};

}  // namespace

std::unique_ptr<SeatPlayer> MakeServerPlayer(BotStyle style) {
  if (style == BotStyle::Plain) return std::make_unique<PlainPlayer>();
  return std::make_unique<PlannedPlayer>();
}

const SeatPlayer& StandIn() {
  static const StandInPlayer standIn;
  return standIn;
}

}  // namespace tarvo::server
