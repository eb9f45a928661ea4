// Settlement: the losers pay the winner by the cards they still hold, the
// house keeps its tax, and seats short of coins or a table at its last hand
// close.
#include <algorithm>
#include <cmath>
#include <sstream>

#include "rules/arrange.h"
#include "server/table.h"
#include "server/table_messages.h"
#include "strategy/card_lists.h"

namespace tarvo::server {

// The level grows with the square root of coins/100 and is capped at 40. For example, 10,000 coins
// gives sqrt(100)+1 = 11, while 1,000,000 gives 101, capped to 40. Zero or less gives 1.
int LevelOfCoins(int64_t coins) {
  if (coins <= 0) return 1;
  return static_cast<int>(
      std::min<int64_t>(40, 1 + static_cast<int64_t>(std::sqrt(coins / 100.0))));
}

void Table::Settle(int winner, int64_t now) {
  SettlementMsg sheet;
  sheet.stake = cfg_.stake;
  auto& results = sheet.blocks;
  int64_t pool = 0;
  for (int i = 0; i < 4; ++i) {
    SeatResultBlock& r = results[i];
    Seat& s = seats_[i];
    r = BlockWithRemaining(Mask(i), s.hand);
    if (i == winner) continue;
    std::vector<CardSlot> rest = strategy::Arranged(s.hand);
    Arrangement a = ArrangeMarked(rest);
    // Each factor doubles the multiplier. A seat that played nothing, holds both jokers and has
    // one tarvo mark pays 2*2*2 = 8 stakes.
    int mult = (s.played == 0 ? 2 : 1) * (a.bothJokers ? 2 : 1) * (1 << a.tarvoMarks);
    r.multiplier = static_cast<uint8_t>(mult);
    const int64_t score = static_cast<int64_t>(cfg_.stake) * mult;
    r.handScore = static_cast<uint16_t>(std::min<int64_t>(score, 65535));
    // Payment is capped at the loser's coins, so this can't push a balance below zero. handScore
    // still shows the full score, up to 65535.
    const int64_t pay = std::min<int64_t>(score, std::max<int64_t>(0, s.account->coins));
    s.account->coins -= pay;
    ++s.account->lost;
    pool += pay;
    r.finalAmount = static_cast<uint64_t>(pay);
    r.won = 0;
  }
  // Integer division rounds the 3% down: a pool of 250 gives a tax of 7, and the winner gets 243.
  const int64_t tax = pool * 3 / 100;
  tax_ += tax;
  Account& w = *seats_[winner].account;
  w.coins += pool - tax;
  ++w.won;
  results[winner].first = true;
  results[winner].won = 1;
  results[winner].multiplier = 1;
  results[winner].finalAmount = static_cast<uint64_t>(pool - tax);
  // The winner's handScore shows the pool before tax.
  results[winner].handScore = static_cast<uint16_t>(std::min<int64_t>(pool, 65535));
  for (int i = 0; i < 4; ++i) {
    results[i].runningTotal = static_cast<uint64_t>(std::max<int64_t>(0, seats_[i].account->coins));
    results[i].level = static_cast<uint8_t>(LevelOfCoins(seats_[i].account->coins));
  }
  Broadcast(sheet.Encode());
  // in_hand_ is cleared before any Leave below, so seats sent away draw no SeatLeft departure.
  in_hand_ = false;
  expect_ = -1;
  ++hands_settled_;
  // Deal lets this seat lead the next hand.
  next_leader_ = winner;
  botAt_ = now + cfg_.botReadySeconds * 1000LL;
  std::ostringstream line;
  line << "table " << number_ << " hand " << hand_number_ << ": " << w.account << " won "
       << (pool - tax) << " (tax " << tax << ")";
  out_.Log(line.str());
  // A closing table skips the coin check, since CloseTable empties every seat.
  if (cfg_.closeAfterHands > 0 && hands_settled_ >= cfg_.closeAfterHands)
    return CloseTable("本桌已结束，欢迎再来！");
  SendAwayShortOfCoins();
}

void Table::SendAwayShortOfCoins() {
  uint8_t stay = 0;
  for (int i = 0; i < 4; ++i)
    if (seats_[i].account->coins >= cfg_.minimumCoins) stay |= Mask(i);
  // 0x0F is all four seat bits, so nobody is short.
  if (stay == 0x0F) return;
  Broadcast(DepartureMsg{.kind = static_cast<uint8_t>(DepartureKind::CoinShortage), .present = stay}
                .Encode());
  for (int i = 0; i < 4; ++i)
    if (!(stay & Mask(i))) Leave(i, "short of coins");
}

void Table::CloseTable(const std::string& text) {
  Broadcast(TableClosedMsg{.text = text}.Encode());
  for (int i = 0; i < 4; ++i) {
    const ConnId conn = seats_[i].conn;
    // The seat is cleared before its connection closes; seats with conn -1 are only cleared.
    seats_[i] = {};
    if (conn >= 0) Disconnect(conn, "table closed");
  }
  out_.Log("table " + std::to_string(number_) + " closed");
}

}  // namespace tarvo::server
