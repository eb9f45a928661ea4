// Whole bot hands per second at one table, in process on one core.

#include <benchmark/benchmark.h>

#include "bench/null_outbox.h"
#include "server/table.h"

namespace tarvo::server {
namespace {

void BM_BotHands(benchmark::State& st) {
  Accounts accounts;
  NullOutbox out;
  TableConfig cfg;
  cfg.botDelayMs = 0;
  cfg.botReadySeconds = 0;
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

// A junk connection's whole life at a table: it comes, sends frames the table
// refuses, and goes; the refusals are counted, not logged one by one.
void BM_JunkConnection(benchmark::State& st) {
  Accounts accounts;
  NullOutbox out;
  Table table(0, TableConfig{}, accounts, 42, out);
  table.AddBots(3);
  const Frame junk = FrameOf(Cmd::Chat, 0);
  ConnId conn = 1;
  int64_t now = 0;
  for (auto _ : st) {
    table.OnConnect(conn, now);
    for (int i = 0; i < 10; ++i) table.OnFrame(conn, junk, now);
    table.OnDisconnect(conn++, now);
    table.Tick(now += 1);
  }
  st.counters["connections_per_second"] =
      benchmark::Counter(static_cast<double>(st.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_JunkConnection);

}  // namespace
}  // namespace tarvo::server
