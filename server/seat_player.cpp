#include "server/seat_player.h"

#include "server/cards.h"

namespace tarvo::server {
namespace {

class LevelPlayer : public SeatPlayer {
 public:
  explicit LevelPlayer(strategy::Level level) : level_(level) {}
  std::vector<int> Choose(const strategy::BotTurn& turn) const override {
    return strategy::ChoosePlay(turn, level_);
  }

 private:
  strategy::Level level_;
};

class StandInPlayer : public SeatPlayer {
 public:
  std::vector<int> Choose(const strategy::BotTurn& turn) const override {
    // Passes whenever there is something to beat or an answer is asked; only a lead plays a card.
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

std::unique_ptr<SeatPlayer> MakeServerPlayer(strategy::Level level) {
  return std::make_unique<LevelPlayer>(level);
}

const SeatPlayer& HeldSeatPlayer() {
  static const LevelPlayer normal(strategy::Level::Normal);
  return normal;
}

const SeatPlayer& StandIn() {
  static const StandInPlayer standIn;
  return standIn;
}

}  // namespace tarvo::server
