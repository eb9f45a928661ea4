// Whole bot hands per second at one table, in process on one core.

#include <benchmark/benchmark.h>

#include "server/table.h"

namespace tarvo::server {
namespace {

struct NullOutbox : TableOutbox {
  void Send(ConnId, const Frame&) override {}
  void Close(ConnId) override {}
  void Log(const std::string&) override {}
};

void BM_BotHands(benchmark::State& st) {
  Accounts accounts;
  NullOutbox out;
  TableConfig cfg;
  cfg.botDelayMs = 0;
  Table table(0, cfg, accounts, 42, out);
  table.AddBots(4);
  int64_t now = 0;
  for (auto _ : st) {
    const int target = table.HandsSettled() + 1;
    while (table.HandsSettled() < target) table.Tick(now += 10);
  }
  st.counters["hands_per_second"] =
      benchmark::Counter(static_cast<double>(st.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BotHands);

}  // namespace
}  // namespace tarvo::server
