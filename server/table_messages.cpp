/*
 * Turns the table's card ids, accounts and hands into protocol message structs, one builder per
 * message. PlayedCardsOf is the shared step: TurnOf and BlockWithRemaining both use it to turn ids
 * into suit-and-face pairs. Each builder only fills fields and sends nothing.
 */
#include "server/table_messages.h"

#include <algorithm>

#include "server/cards.h"
#include "strategy/card_lists.h"

namespace tarvo::server {

// Output keeps the input order, one entry per id, with duplicates kept as they come.
std::vector<PlayedCard> PlayedCardsOf(const std::vector<int>& ids) {
  std::vector<PlayedCard> cards;
  for (int id : ids)
    cards.push_back({static_cast<uint8_t>(SuitMaskOfId(id)), static_cast<uint8_t>(FaceOfId(id))});
  return cards;
}

PlayerInfoMsg PlayerInfoOf(const Account& a, uint8_t seatMask, bool ready, uint8_t recipientMask) {
  PlayerInfoMsg m;
  m.localSeatMask = recipientMask;
  m.nickname = a.nickname;
  m.avatarCode = a.avatarCode;
  m.sex = static_cast<uint8_t>(a.sex);
  // The wire field is unsigned, so a negative balance goes out as 0.
  m.coins = static_cast<uint64_t>(std::max<int64_t>(0, a.coins));
  m.levelTitle = a.levelTitle;
  m.counts[2] = a.won;  // the third and fourth counts: hands won and lost
  m.counts[3] = a.lost;
  m.account = a.account;
  m.tag = a.tag;
  m.ready = ready;
  m.seatMask = seatMask;
  return m;
}

DealMsg DealOf(uint8_t recipientMask, const std::vector<int>& hand,
               const std::array<int, 4>& counts) {
  DealMsg m;
  m.seatMask = recipientMask;
  // count is the recipient's own hand size, while seatCounts carries every seat's count, each cast
  // to a byte.
  m.count = static_cast<uint8_t>(hand.size());
  for (size_t i = 0; i < counts.size(); ++i) m.seatCounts[i] = static_cast<uint8_t>(counts[i]);
  for (int id : hand) m.cards.push_back(CardOfId(id));
  return m;
}

TurnMsg TurnOf(uint8_t actorMask, uint8_t nextMask, uint8_t option, uint8_t phase,
               const std::vector<int>& ids, uint8_t kind, uint8_t seconds) {
  TurnMsg m;
  m.actor = actorMask;
  m.next = nextMask;
  m.option = option;
  m.phase = phase;
  m.count = static_cast<uint8_t>(ids.size());
  m.kind = ids.empty() ? 0 : kind;
  m.seconds = seconds;
  m.cards = PlayedCardsOf(strategy::AscendingByFace(ids));
  return m;
}

SeatResultBlock BlockWithRemaining(uint8_t seatMask, const std::vector<int>& ids) {
  SeatResultBlock b;
  b.seatMask = seatMask;
  b.remaining = PlayedCardsOf(ids);
  // A hand longer than kMaxPlayCards is cut to its first kMaxPlayCards ids in the given order, and
  // remainingCount follows the cut list.
  b.remaining.resize(std::min(b.remaining.size(), kMaxPlayCards));
  b.remainingCount = static_cast<uint8_t>(b.remaining.size());
  return b;
}

}  // namespace tarvo::server
