#pragma once
// The players a server knows: account, login ticket and what the table shows.

#include <cstdint>
#include <deque>
#include <string>

namespace tarvo::server {

struct Account {
  std::string account;
  std::string ticket;
  std::string nickname;
  int sex = 1;
  std::string avatarCode = "m1";
  std::string tag;
  int64_t coins = 0;
  std::string levelTitle;
  uint32_t won = 0;
  uint32_t lost = 0;
  bool bot = false;
};

class Accounts {
 public:
  void Add(Account a) { list_.push_back(std::move(a)); }
  Account* Find(const std::string& account) {
    for (auto& a : list_)
      if (a.account == account) return &a;
    return nullptr;
  }
  std::deque<Account>& All() { return list_; }

 private:
  std::deque<Account> list_;  // seats hold pointers: never move an account
};

// Coins give the level: 1 at 0 coins, rising with the square root, at most 40.
int LevelOfCoins(int64_t coins);

}  // namespace tarvo::server
