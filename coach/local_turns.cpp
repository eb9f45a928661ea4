/*
 * Rebuilds, from the received frames alone, each turn on which the local seat was asked to play,
 * for the coach. LocalTurnsOf starts a HandFollower at each deal. The follower tracks the cards
 * held and played, the counts left and the play to beat; it takes a snapshot when the local seat
 * is asked next, and completes that snapshot with what the seat plays on its following turn frame.
 * A frame that does not fit stops the following of that hand. ReplayedFramesOf cuts a log's
 * received frames at the first foreign one.
 */
#include "coach/local_turns.h"

#include <algorithm>
#include <optional>

#include "model/deck.h"
#include "model/seats.h"
#include "protocol/messages.h"
#include "replay/replay_session.h"

namespace tarvo::coach {
namespace {

strategy::RankCounts WholeDeck() {
  std::vector<int> all(kDeckSize);
  // Ids 1 to kDeckSize, each once, so the counts hold the whole deck.
  for (int id = 1; id <= kDeckSize; ++id) all[id - 1] = id;
  return strategy::RankCounts::OfIds(all);
}

// Ids of the cards of a frame; nothing when one of them is no card of the deck.
std::optional<std::vector<int>> IdsOf(const std::vector<PlayedCard>& cards) {
  std::vector<int> ids;
  for (const PlayedCard& c : cards) {
    const int id = CardIdOf(c.suitMask, c.face);
    // One card that maps to no id rejects the whole frame.
    if (id == 0) return std::nullopt;
    ids.push_back(id);
  }
  return ids;
}

// One hand as the local seat follows it, frame by frame.
class HandFollower {
 public:
  HandFollower(const DealMsg& deal, int handNumber) : hand_(handNumber) {
    seat_ = SeatIndexOf(deal.seatMask);
    // The deal must name exactly one seat, and every card must map to an id not already held;
    // otherwise ok_ is false and no turns come from this hand.
    ok_ = IsOneSeat(deal.seatMask);
    for (CardItem c : deal.cards) {
      const int id = CardIdOf(SuitMaskOf(c), FaceValueOf(c));
      ok_ = ok_ && id != 0 && std::find(held_.begin(), held_.end(), id) == held_.end();
      held_.push_back(id);
    }
    for (int s = 0; s < 4; ++s) left_[s] = deal.seatCounts[s];
  }

  bool Following() const { return ok_; }

  // A turn frame: the actor's play or pass, then who is asked next.
  void OnTurn(const TurnMsg& t, size_t position, std::vector<LocalTurn>& out) {
    // A redisplayed turn, or one equal to the previous turn frame, is skipped, so its cards are
    // not removed twice.
    if (!ok_ || t.redisplay || (last_ && *last_ == t)) return;  // shown again, not played again
    last_ = t;
    const std::optional<std::vector<int>> ids = IdsOf(t.cards);
    if (!ids || !IsOneSeat(t.actor)) return Lose();
    const int actor = SeatIndexOf(t.actor);
    // A turn with no cards is a pass: nothing is checked and toBeat_ keeps the last play.
    if (!ids->empty() && !Played(actor, *ids, t.kind)) return Lose();
    // Only the local seat's own next turn completes the snapshot; a turn by another actor drops
    // it.
    if (pending_ && actor == seat_) {
      pending_->played = *ids;
      out.push_back(std::move(*pending_));
    }
    pending_.reset();
    if (StartsNewTrick(t.phase)) {
      toBeat_.clear();
      kind_ = 0;
    }
    // The snapshot is taken when the local seat is asked next, except in the phase that starts a
    // new trick without buttons.
    if (IsOneSeat(t.next) && SeatIndexOf(t.next) == seat_ && t.phase != kPhaseNewTrickNoButtons)
      pending_ = Snapshot(t, position);
  }

 private:
  bool Played(int actor, const std::vector<int>& ids, int kind) {
    // A card is played once, and the others never play one the seat holds.
    for (size_t i = 0; i < ids.size(); ++i) {
      // A card is played again when it was played earlier in the hand or appears earlier in this
      // same frame.
      const bool again = std::find(played_.begin(), played_.end(), ids[i]) != played_.end() ||
                         std::find(ids.begin(), ids.begin() + i, ids[i]) != ids.begin() + i;
      const bool mine = std::find(held_.begin(), held_.end(), ids[i]) != held_.end();
      // The local seat may play only cards it holds, and the other seats only cards it does not
      // hold.
      if (again || mine != (actor == seat_)) return false;
    }
    if (actor == seat_)
      std::erase_if(held_,
                    [&](int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); });
    // Clamped at zero, so a count that was short at the deal cannot go negative.
    left_[actor] = std::max(0, left_[actor] - static_cast<int>(ids.size()));
    playedAny_[actor] = true;
    played_.insert(played_.end(), ids.begin(), ids.end());
    toBeat_ = ids;
    kind_ = kind;
    return true;
  }

  LocalTurn Snapshot(const TurnMsg& t, size_t position) {
    LocalTurn turn;
    turn.hand = hand_;
    turn.turn = ++turns_;
    turn.position = position;
    turn.seat = seat_;
    turn.held = held_;
    turn.toBeat = toBeat_;
    turn.kindToBeat = kind_;
    turn.forkOffered = t.option == kOptionFork;
    turn.hookOffered = t.option != kOptionNone && t.option != kOptionFork;
    turn.answerStep = t.phase == kPhaseAnswerStep;
    turn.cardsLeft = left_;
    turn.playedThisHand = playedAny_[seat_];
    turn.unseen = WholeDeck();
    // unseen is the whole deck less the held and the played cards, counted by rank.
    for (int id : held_) --turn.unseen.n[strategy::RankOfId(id)];
    for (int id : played_) --turn.unseen.n[strategy::RankOfId(id)];
    return turn;
  }

  void Lose() {
    ok_ = false;
    pending_.reset();
  }

  int hand_;
  int seat_ = 0;
  bool ok_ = true;
  int turns_ = 0;
  std::vector<int> held_;
  std::vector<int> played_;  // by every seat, this hand
  std::array<int, 4> left_{};
  std::array<bool, 4> playedAny_{};
  std::vector<int> toBeat_;
  int kind_ = 0;
  std::optional<TurnMsg> last_;
  std::optional<LocalTurn> pending_;
};

}  // namespace

int CardIdOf(int suitMask, int face) {
  if (face == kSmallJoker) return 53;
  if (face == kBigJoker) return 54;
  // For example, suit index 1 and face 3 give 1 * 13 + 0 + 1 = 14; a face outside 3 to kFaceTwo
  // that is no joker gives 0, the no-card value.
  if (face < 3 || face > kFaceTwo) return 0;
  const int suit = SuitIndexOf(suitMask & 0x0F);
  return suit * 13 + (face - 3) + 1;
}

strategy::BotTurn LocalTurn::AsBotTurn() const {
  strategy::BotTurn t;
  t.hand = held;
  t.toBeat = toBeat;
  t.kindToBeat = kindToBeat;
  t.forkOffered = forkOffered;
  t.hookOffered = hookOffered;
  t.answerStep = answerStep;
  t.seat = seat;
  t.cardsLeft = cardsLeft;
  t.playedThisHand = playedThisHand;
  t.unseen = unseen;
  return t;
}

std::vector<LocalTurn> LocalTurnsOf(const std::vector<Frame>& received) {
  std::vector<LocalTurn> out;
  std::optional<HandFollower> hand;
  int hands = 0;
  for (size_t i = 0; i < received.size(); ++i) {
    const Frame& f = received[i];
    switch (CommandOf(f)) {
      case Cmd::Deal:
        hand.emplace(DealMsg::Decode(f), ++hands);
        break;
      case Cmd::Turn:
        // The position passed is i + 1, the frame's place counted from 1 among the received
        // frames.
        if (hand && hand->Following()) hand->OnTurn(TurnMsg::Decode(f), i + 1, out);
        break;
      // The hand is over, or frames were missed while the link was down.
      case Cmd::Settlement:
      case Cmd::ReconnectReply:
      case Cmd::TableClosed:
        // The hand is dropped, so turn frames are ignored until the next deal.
        hand.reset();
        break;
      default:
        break;
    }
  }
  return out;
}

std::vector<Frame> ReplayedFramesOf(const FrameLogRead& log) {
  std::vector<Frame> received;
  for (const LoggedFrame& f : log.frames)
    if (f.received) received.push_back(f.frame);
  // Frames from the index FindForeignFrame returns onward are dropped.
  received.resize(FindForeignFrame(received).index);
  return received;
}

}  // namespace tarvo::coach
