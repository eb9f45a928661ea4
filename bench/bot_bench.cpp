// The server players' levels against each other, at real tables in process:
// one player of a level against three of another, its seat rotating, on
// seeded deals; then whole hands a second at tables of four of one level.
//
//   bot_bench [--seed S] [--hands N] [--level L --against L] [--speed-hands N]
//
// Without --level it plays the usual matches: easy, normal and hard against
// three hint players, and hard against three normal players.

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bench/null_outbox.h"
#include "server/table.h"

namespace tarvo::server {
namespace {

using strategy::Level;

// Each seed deals four tables, one for each seat of the watched player.
constexpr int kHandsPerTable = 25;

struct Record {
  int64_t hands = 0;
  int64_t wins = 0;
  int64_t coins = 0;  // won less lost, after tax
};

struct Options {
  uint32_t seed = 1;
  int hands = 10000;
  std::optional<Level> level;
  Level against = Level::Hint;
  int speedHands = 4000;
};

TableConfig QuickTable() {
  TableConfig cfg;
  cfg.botDelayMs = 0;
  cfg.botReadySeconds = 0;
  return cfg;
}

void PlayHands(Table& table, int hands) {
  int64_t now = 0;
  while (table.HandsSettled() < hands) table.Tick(now += 10);
}

// One table: `watched` at `seat`, `others` in the other seats.
Record PlayTable(Level watched, Level others, int seat, uint32_t seed, int hands) {
  Accounts accounts;
  NullOutbox out;
  Table table(0, QuickTable(), accounts, seed, out);
  table.AddBots(seat, others);
  table.AddBots(1, watched);
  table.AddBots(3 - seat, others);
  Account& a = *accounts.Find("bot0_" + std::to_string(seat));
  const int64_t before = a.coins;
  PlayHands(table, hands);
  return {hands, a.won, a.coins - before};
}

// 95 % Wilson score interval of a share.
std::pair<double, double> Wilson(int64_t wins, int64_t n) {
  const double z = 1.96, p = static_cast<double>(wins) / n, z2n = z * z / n;
  const double mid = (p + z2n / 2) / (1 + z2n);
  const double half = z * std::sqrt(p * (1 - p) / n + z2n / (4.0 * n)) / (1 + z2n);
  return {mid - half, mid + half};
}

void Match(Level watched, Level others, const Options& o) {
  Record r;
  int table = 0;
  for (int left = o.hands; left > 0; ++table) {
    const int hands = std::min(left, kHandsPerTable);
    const Record t = PlayTable(watched, others, table % 4, o.seed + table / 4, hands);
    r.hands += t.hands;
    r.wins += t.wins;
    r.coins += t.coins;
    left -= hands;
  }
  const auto [low, high] = Wilson(r.wins, r.hands);
  std::printf(
      "%-6s against 3 %-6s seeds %u-%u, %lld hands: won %.1f %% (95 %%: %.1f-%.1f %%), "
      "%+.1f coins a hand\n",
      NameOfLevel(watched).data(), NameOfLevel(others).data(), o.seed, o.seed + (table - 1) / 4,
      static_cast<long long>(r.hands), 100.0 * r.wins / r.hands, 100 * low, 100 * high,
      static_cast<double>(r.coins) / r.hands);
}

double CpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + ts.tv_nsec * 1e-9;
}

void Speed(Level level, const Options& o) {
  Accounts accounts;
  NullOutbox out;
  Table table(0, QuickTable(), accounts, o.seed, out);
  table.AddBots(4, level);
  const double start = CpuSeconds();
  PlayHands(table, o.speedHands);
  const double spent = CpuSeconds() - start;
  std::printf("four %-6s players: %.0f whole hands a second of CPU time (%d hands)\n",
              NameOfLevel(level).data(), o.speedHands / spent, o.speedHands);
}

std::optional<long> WholeNumber(const char* text, long low, long high) {
  errno = 0;
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  if (errno != 0 || end == text || *end != '\0' || v < low || v > high) return std::nullopt;
  return v;
}

// Nothing when the command line is not understood; the reason is printed.
std::optional<Options> Parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string_view name = argv[i];
    if (i + 1 >= argc) {
      std::fprintf(stderr, "%s needs a value\n", argv[i]);
      return std::nullopt;
    }
    const char* value = argv[++i];
    auto number = [&](long low, long high) {
      const auto v = WholeNumber(value, low, high);
      if (!v)
        std::fprintf(stderr, "%s must be a whole number from %ld to %ld\n", argv[i - 1], low, high);
      return v;
    };
    auto level = [&]() {
      const auto l = strategy::LevelNamed(value);
      if (!l) std::fprintf(stderr, "%s must be hint, easy, normal or hard\n", argv[i - 1]);
      return l;
    };
    if (name == "--seed") {
      const auto v = number(0, 4000000000L);
      if (!v) return std::nullopt;
      o.seed = static_cast<uint32_t>(*v);
    } else if (name == "--hands" || name == "--speed-hands") {
      const auto v = number(1, 100000000L);
      if (!v) return std::nullopt;
      (name == "--hands" ? o.hands : o.speedHands) = static_cast<int>(*v);
    } else if (name == "--level" || name == "--against") {
      const auto l = level();
      if (!l) return std::nullopt;
      if (name == "--level")
        o.level = l;
      else
        o.against = *l;
    } else {
      std::fprintf(stderr, "unknown option %s\n", argv[i - 1]);
      return std::nullopt;
    }
  }
  return o;
}

}  // namespace
}  // namespace tarvo::server

int main(int argc, char** argv) {
  using tarvo::strategy::Level;
  const auto o = tarvo::server::Parse(argc, argv);
  if (!o) {
    std::fprintf(stderr,
                 "usage: bot_bench [--seed S] [--hands N] [--level L --against L] "
                 "[--speed-hands N]\n       levels: hint, easy, normal, hard\n");
    return 2;
  }
  if (o->level) {
    tarvo::server::Match(*o->level, o->against, *o);
    tarvo::server::Speed(*o->level, *o);
    return 0;
  }
  for (Level l : {Level::Easy, Level::Normal, Level::Hard})
    tarvo::server::Match(l, Level::Hint, *o);
  tarvo::server::Match(Level::Hard, Level::Normal, *o);
  for (Level l : {Level::Hint, Level::Easy, Level::Normal, Level::Hard})
    tarvo::server::Speed(l, *o);
  return 0;
}
