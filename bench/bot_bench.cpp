// Server players that plan their hand, against players that take the hint's
// first proposal: 10,000 seeded hands with one planning player and three hint
// players, its seat rotating, and the same deals with four hint players for
// comparison; then whole hands per second at tables of planning players.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/null_outbox.h"
#include "server/table.h"

namespace tarvo::server {
namespace {

constexpr int kSeeds = 10;
constexpr int kHandsPerSeed = 250;  // 4 seats x 10 seeds x 250 = 10,000 hands

struct Record {
  int64_t hands = 0;
  int64_t wins = 0;
  int64_t coins = 0;  // won less lost, after tax
  void Add(const Record& r) {
    hands += r.hands;
    wins += r.wins;
    coins += r.coins;
  }
};

// One table: `watched` sits at `seat`, hint players fill the other seats.
Record PlayTable(BotStyle watched, int seat, uint32_t seed) {
  Accounts accounts;
  NullOutbox out;
  TableConfig cfg;
  cfg.botDelayMs = 0;
  cfg.botReadySeconds = 0;
  Table table(0, cfg, accounts, seed, out);
  table.AddBots(seat, BotStyle::Plain);
  table.AddBots(1, watched);
  table.AddBots(3 - seat, BotStyle::Plain);
  Account& a = *accounts.Find("bot0_" + std::to_string(seat));
  const int64_t before = a.coins;
  int64_t now = 0;
  while (table.HandsSettled() < kHandsPerSeed) table.Tick(now += 10);
  return {kHandsPerSeed, a.won, a.coins - before};
}

Record PlayMatch(BotStyle watched) {
  Record total;
  for (int seat = 0; seat < 4; ++seat)
    for (uint32_t seed = 1; seed <= kSeeds; ++seed) total.Add(PlayTable(watched, seat, seed));
  return total;
}

void BM_PlannedBotAgainstThreeHintBots(benchmark::State& st) {
  Record planned, hint;
  for (auto _ : st) {
    planned = PlayMatch(BotStyle::Planned);
    hint = PlayMatch(BotStyle::Plain);
  }
  auto rate = [](const Record& r) { return static_cast<double>(r.wins) / r.hands; };
  auto score = [](const Record& r) { return static_cast<double>(r.coins) / r.hands; };
  st.counters["hands"] = static_cast<double>(planned.hands);
  st.counters["planned_win_rate"] = rate(planned);
  st.counters["planned_avg_score"] = score(planned);
  st.counters["hint_win_rate"] = rate(hint);
  st.counters["hint_avg_score"] = score(hint);
}
BENCHMARK(BM_PlannedBotAgainstThreeHintBots)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_BotHands(benchmark::State& st) {
  Accounts accounts;
  NullOutbox out;
  TableConfig cfg;
  cfg.botDelayMs = 0;
  cfg.botReadySeconds = 0;
  Table table(0, cfg, accounts, 42, out);
  table.AddBots(4, static_cast<BotStyle>(st.range(0)));
  int64_t now = 0;
  for (auto _ : st) {
    const int target = table.HandsSettled() + 1;
    while (table.HandsSettled() < target) table.Tick(now += 10);
  }
  st.counters["hands_per_second"] =
      benchmark::Counter(static_cast<double>(st.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BotHands)
    ->ArgName("plain")
    ->Arg(static_cast<int>(BotStyle::Planned))
    ->Arg(static_cast<int>(BotStyle::Plain));

}  // namespace
}  // namespace tarvo::server
