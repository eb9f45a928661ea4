#include "view/windows/player_card.h"

#include <cmath>
#include <cstdio>

namespace tarvo {
namespace {

constexpr double kOpponentDrop = 0.11;  // of the table height, under the top panels
constexpr double kOwnDrop = 0.42;
constexpr double kOwnDropReduced = 0.3;

// Plain decimal digits, no grouping; a fraction only when there is one.
std::string Decimal(double v) {
  char buf[64];
  if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15)
    std::snprintf(buf, sizeof buf, "%.0f", v);
  else
    std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

}  // namespace

const std::array<const char*, PlayerCard::kRows> PlayerCard::kCaptions = {
    "玩家昵称", "性    别", "所 在 地", "积    分", "信 用 度",
    "登录次数", "掉线次数", "胜场次数", "败场次数"};

std::array<std::string, PlayerCard::kRows> PlayerCard::RowsOf(const PlayerRecord& p) {
  return {p.nickname,
          // As the voice slots read it: only 1 is a man; 0 (not given) reads as before.
          p.Male() ? "男" : "女", p.shortText, Decimal(p.stat1), Decimal(p.stat2),
          std::to_string(p.logins), std::to_string(p.disconnects), std::to_string(p.handsWon),
          std::to_string(p.handsLost)};
}

void PlayerCard::Place(int v, const CardPlacement& w, int& leftTw, int& topTw) {
  if (v != 0) {
    topTw =
        static_cast<int>(std::lround(w.tableHeight * kOpponentDrop)) + w.surfaceTop + w.tableTop;
    leftTw = w.surfaceLeft + ((v - 1) * w.tableWidth) / 3 + w.tableLeft;
    return;
  }
  leftTw = w.surfaceLeft + w.tableLeft;
  const double drop = w.reduced ? kOwnDropReduced : kOwnDrop;
  topTw = static_cast<int>(std::lround(w.tableHeight * drop)) + w.surfaceTop + w.tableTop;
}

bool PlayerCard::Open(int v, const Players& players, const CardPlacement& where) {
  if (visible || v < 0 || v >= static_cast<int>(players.info.size())) return false;
  const PlayerRecord& p = players.info[v];
  if (p.nickname.empty()) return false;
  view = v;
  Place(v, where, leftTw, topTw);
  Inf = RowsOf(p);
  visible = true;
  Touch();
  return true;
}

void PlayerCard::Close() {
  if (!visible) return;
  visible = false;
  Touch();
}

}  // namespace tarvo
