#pragma once
// What must hold of the reference server's table after any input: every coin
// accounted for, the tax included, and no card held twice or more cards in a
// hand than a deal gives.

#include <cstdint>
#include <set>

#include "fuzz/fuzz_input.h"
#include "server/accounts.h"
#include "server/cards.h"
#include "server/table.h"

namespace tarvo::fuzz {

inline int64_t TotalCoins(server::Accounts& accounts) {
  int64_t sum = 0;
  for (const server::Account& a : accounts.All()) sum += a.coins;
  return sum;
}

inline void CheckTableHolds(const server::Table& table, server::Accounts& accounts,
                            int64_t coinsAtStart) {
  FUZZ_CHECK(TotalCoins(accounts) + table.TaxCollected() == coinsAtStart);
  std::set<int> held;
  size_t total = 0;
  for (int s = 0; s < 4; ++s) {
    const std::vector<int>& hand = table.HandOf(s);
    FUZZ_CHECK(hand.size() <= 14);
    total += hand.size();
    for (int id : hand) {
      FUZZ_CHECK(server::ValidId(id));
      held.insert(id);
    }
  }
  FUZZ_CHECK(held.size() == total);
}

}  // namespace tarvo::fuzz
