// The deal and the turns: who is asked, with what clock, and what a pass or a
// play does to the trick. Connected clients act by their frames; server
// players and seats out of time are played for.
#include <algorithm>

#include "rules/beat.h"
#include "rules/classify.h"
#include "server/cards.h"
#include "server/table.h"
#include "server/table_messages.h"
#include "strategy/card_lists.h"

namespace tarvo::server {
namespace {

// The answers that carry cards; the others are passes and declines.
bool CarriesCards(PlayAnswer a) {
  return a == PlayAnswer::Play || a == PlayAnswer::Fork || a == PlayAnswer::Hook;
}

}  // namespace

void Table::Deal(int64_t now) {
  std::vector<int> deck(kDeckSize);
  for (int i = 0; i < kDeckSize; ++i) deck[i] = i + 1;
  for (int i = kDeckSize - 1; i > 0; --i) std::swap(deck[i], deck[rng_() % (i + 1)]);
  // The leader and the seat after it get 14 cards, the other two 13. The
  // first hand's leader is whoever holds the 4 of diamonds (id 2), the
  // lowest card; later the last winner leads.
  std::array<std::vector<int>, 4> hands;
  const int first = next_leader_ < 0 ? 0 : next_leader_;
  int at = 0;
  for (int k = 0; k < 4; ++k) {
    const int n = k < 2 ? 14 : 13;
    hands[(first + k) % 4].assign(deck.begin() + at, deck.begin() + at + n);
    at += n;
  }
  int leader = first;
  if (next_leader_ < 0)
    for (int i = 0; i < 4; ++i)
      if (std::find(hands[i].begin(), hands[i].end(), 2) != hands[i].end()) leader = i;
  StartHand(std::move(hands), leader, now);
}

void Table::StartHand(std::array<std::vector<int>, 4> hands, int leader, int64_t now) {
  ++hand_number_;
  std::array<int, 4> counts{};
  for (int i = 0; i < 4; ++i) {
    seats_[i].hand = std::move(hands[i]);
    seats_[i].played = 0;
    seats_[i].ready = false;
    seats_[i].keepAliveRuns = false;  // the client stops its keep-alive at the deal
    counts[i] = static_cast<int>(seats_[i].hand.size());
  }
  for (int i = 0; i < 4; ++i) SendTo(i, DealOf(Mask(i), seats_[i].hand, counts).Encode());
  in_hand_ = true;
  trick_ = {};
  AskTurn(leader, 0, kPhaseNewTrick, leader, {}, 0, now);
  StartClock(now, kDealShowMs);
}

void Table::StartClock(int64_t now, int64_t shownMs) {
  deadline_ = now + shownMs + (cfg_.turnSeconds + cfg_.graceSeconds) * 1000LL;
}

void Table::AskAgain(int seat, int64_t now) {
  if (freshClocks_ < kFreshClocksPerTurn) {
    ++freshClocks_;
    StartClock(now);
  }
  SendTo(seat, lastTurn_.Encode());
}

void Table::AskTurn(int next, uint8_t option, uint8_t phase, int actor,
                    const std::vector<int>& cards, int kind, int64_t now) {
  expect_ = next;
  offer_ = option == 0 ? Offer::None : option == kOptionFork ? Offer::Fork : Offer::Hook;
  answerStep_ = phase == kPhaseAnswerStep;
  StartClock(now);
  freshClocks_ = 0;
  botAt_ = now + cfg_.botDelayMs;
  lastTurn_ = TurnOf(Mask(actor), Mask(next), option, phase, cards, static_cast<uint8_t>(kind),
                     static_cast<uint8_t>(cfg_.turnSeconds));
  Broadcast(lastTurn_.Encode());
}

void Table::ClientPlay(int seat, const PlayMsg& play, int64_t now) {
  if (!in_hand_ || seat != expect_) return peers_.Refused(seats_[seat].conn, "play out of turn");
  std::vector<int> ids;
  if (CarriesCards(play.answer)) {
    if (play.cardIds.empty() || play.cardIds.size() > kMaxPlayCards) return AskAgain(seat, now);
    ids.assign(play.cardIds.begin(), play.cardIds.end());
  }
  const std::string who = seats_[seat].account ? seats_[seat].account->account : "";
  if (!Act(seat, ids, now)) {
    peers_.Refused(seats_[seat].conn, "play refused");
    AskAgain(seat, now);
  } else if (cfg_.logPlays) {
    out_.Log("plays of " + who + ": " +
             (ids.empty() ? std::string("pass") : "play of " + std::to_string(ids.size())));
  }
}

bool Table::Act(int seat, std::vector<int> ids, int64_t now) {
  if (ids.empty()) return Pass(seat, now);  // a pass or a declined answer
  return Play(seat, ids, now);
}

bool Table::Pass(int seat, int64_t now) {
  if (answerStep_) {
    DeclineAnswer(seat, now);
    return true;
  }
  if (trick_.toBeat.empty()) return false;  // a free lead must play
  if (++trick_.passes >= 3) {
    EndTrick(trick_.seat, seat, now);
  } else {
    AskTurn(NextActive(seat), 0, kPhaseTurn, seat, {}, 0, now);
  }
  return true;
}

bool Table::Play(int seat, const std::vector<int>& ids, int64_t now) {
  const bool leading = trick_.toBeat.empty();
  // The cards must be distinct and held, and form a shape.
  std::vector<int> sorted = ids;
  std::sort(sorted.begin(), sorted.end());
  if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) return false;
  auto& hand = seats_[seat].hand;
  for (int id : ids)
    if (!ValidId(id) || std::find(hand.begin(), hand.end(), id) == hand.end()) return false;
  const std::vector<CardItem> mine = strategy::SortedCards(ids);
  const int type = ClassifyCards(mine);
  if (type == kInvalid) return false;
  int playType = type;
  if (!leading) {
    AnswerFlags flags =
        strategy::OfferedAnswers(offer_ == Offer::Fork, offer_ == Offer::Hook, answerStep_);
    if (!BeatsCurrent(mine, type, strategy::PlayWords(trick_.toBeat), trick_.kind, flags))
      return false;
    if (flags.ForkUsed) playType = kFork;
    if (flags.HookUsed) playType = kHook;
    if (answerStep_ && playType != kFork && playType != kHook) return false;
  } else if (answerStep_) {
    return false;
  }
  for (int id : ids) hand.erase(std::find(hand.begin(), hand.end(), id));
  ++seats_[seat].played;
  trick_.Beaten(ids, playType, seat);
  if (hand.empty()) {
    AskTurn(NextActive(seat), 0, kPhaseTurn, seat, ids, playType, now);
    Settle(seat, now);
    return true;
  }
  AfterPlay(seat, now);
  return true;
}

void Table::EndTrick(int winner, int actor, int64_t now) {
  trick_.Close();
  AskTurn(winner, 0, kPhaseNewTrick, actor, {}, 0, now);
}

void Table::TimeOut(int seat, int64_t now) {
  if (cfg_.logPlays && seats_[seat].account)
    out_.Log("time-out: the table plays for " + seats_[seat].account->account);
  // A held seat has nobody to play for it until its reconnect: it gets a
  // whole strategy. A person still here keeps the plain play, which passes.
  if (seats_[seat].droppedAt >= 0 && Act(seat, HeldSeatPlayer().Choose(TurnFor(seat)), now)) return;
  Act(seat, StandIn().Choose(TurnFor(seat)), now);
}

void Table::LetServerPlayerAct(int seat, int64_t now) {
  // No cards is a pass or a declined answer; on a free lead the table refuses
  // it like any other illegal play.
  if (Act(seat, seats_[seat].player->Choose(TurnFor(seat)), now)) return;
  out_.Log("bot play refused at seat " + std::to_string(seat));
  TimeOut(seat, now);
}

strategy::BotTurn Table::TurnFor(int seat) const {
  strategy::BotTurn turn;
  turn.hand = seats_[seat].hand;
  turn.toBeat = trick_.toBeat;
  turn.kindToBeat = trick_.kind;
  turn.toBeatSeat = trick_.toBeat.empty() ? -1 : trick_.seat;
  turn.passes = trick_.passes;
  turn.forkOffered = offer_ == Offer::Fork;
  turn.hookOffered = offer_ == Offer::Hook;
  turn.answerStep = answerStep_;
  turn.seat = seat;
  turn.playedThisHand = seats_[seat].played > 0;
  for (int i = 0; i < 4; ++i) {
    turn.cardsLeft[i] = static_cast<int>(seats_[i].hand.size());
    // The others' cards together: what is neither held nor played, as any
    // player can count it; never who holds which.
    if (i != seat)
      for (int id : seats_[i].hand) ++turn.unseen.n[strategy::RankOfId(id)];
  }
  return turn;
}

int Table::NextActive(int seat) const { return (seat + 1) % 4; }

}  // namespace tarvo::server
