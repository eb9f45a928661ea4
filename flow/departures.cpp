/*
 * Handles seats leaving and tables ending. The handlers clear departed seats through ClearSeat,
 * write lines stamped with Now to the upper message list and stop the ready countdown. SeatLeft,
 * CoinShortage and OnTableClosed end with a wait that pumps events and then a game-over window.
 * SeatLeft with the local seat among the leavers, and OnUserLeft naming the local account,
 * terminate the table process instead. SeatLeft, CoinShortage and OnUserLeft end spectating when
 * the local player is a spectator.
 */
#include "flow/departures.h"

#include <algorithm>
#include <vector>

namespace tarvo {
namespace {

constexpr uint8_t kAllSeats = 0x0F;

// Kinds 0, 1 and 2 never count as a shortage, so OnDeparture drops any of them that is not
// SeatLeft.
bool IsCoinShortage(uint8_t kind) { return kind != 0 && kind != 1 && kind != 2; }

}  // namespace

std::string TimeStamp(const std::tm& t) {
  return std::to_string(t.tm_hour) + ":" + std::to_string(t.tm_min) + ":" +
         std::to_string(t.tm_sec);
}

std::string Departures::Now() const {
  // A clock that is set wins; otherwise the local time comes from localtime_r.
  if (clock) return TimeStamp(clock());
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return TimeStamp(local);
}

void Departures::ClearSeat(int v, bool keepNickname) {
  TableState& st = c_.state;
  st.TableCleared = false;
  if (st.PlayerInfo.SeatedCount > 0) --st.PlayerInfo.SeatedCount;
  c_.surface.At(Ui::ReadyMark, v).visible = false;
  c_.surface.At(Ui::Avatar, v).picture = 0;
  for (Ui caption : {Ui::Nickname, Ui::Coins, Ui::LevelTitle})
    c_.surface.At(caption, v).caption.clear();
  st.Seats[v].playerName.clear();
  PlayerRecord& p = st.PlayerInfo.info[v];
  // Copied before the record is reset so keepNickname can restore it; SeatLeft keeps it for its
  // game-over text and clears it afterwards.
  const std::string nickname = p.nickname;
  p = PlayerRecord{};
  if (keepNickname) p.nickname = nickname;
  c_.surface.Touch();
}

void Departures::ShowGameOver(const std::string& text) {
  c_.ports.windows.Models().otherExit.Show(text);
}

void Departures::EndSpectating() {
  c_.ports.notifier.Notice(kSpectatingEndsLine);
  table_.Ports().process.Terminate();
}

void Departures::OnDeparture(const DepartureMsg& m) {
  if (m.kind == static_cast<uint8_t>(DepartureKind::SeatLeft)) return SeatLeft(m);
  if (IsCoinShortage(m.kind)) CoinShortage(m);
}

// Several seats may leave in one frame: each is cleared as a single one is,
// with one line each and one notice naming them all.
void Departures::SeatLeft(const DepartureMsg& m) {
  TableState& st = c_.state;
  // Only the low four bits count, one per seat, and a set bit means present; with present 0x0B,
  // gone is 0x04, so only the seat with mask 4 left.
  const uint8_t present = m.present & kAllSeats;
  if (present == kAllSeats) return;
  const uint8_t gone = kAllSeats - present;
  std::vector<int> views;
  for (uint8_t mask : {1, 2, 4, 8})
    if (gone & mask) views.push_back(st.ViewPosOf(mask));
  c_.countdown.StopReady();
  st.HandInProgress = false;
  // The local seat (view 0) among the leavers closes the socket and ends the process before any
  // seat is cleared or any line is written.
  if (std::find(views.begin(), views.end(), 0) != views.end()) {
    table_.Ports().socket.Close();
    table_.Ports().process.Terminate();
    return;
  }
  c_.ports.view.SysmsgClear(MessageList::Upper);
  std::string names;
  for (int v : views) {
    const std::string& nickname = st.PlayerInfo.info[v].nickname;
    c_.ports.view.SysmsgAdd(MessageList::Upper, nickname + "退出了游戏！ " + Now());
    names += (names.empty() ? "" : "，") + nickname;
    ClearSeat(v, true);
  }
  if (!st.WindowHidden) {
    c_.ports.windows.Models().ranking.Show(true);
  }
  // Events keep running during the wait before the game-over window.
  c_.ports.timers.PumpEvents(kDepartureWaitMs);
  ShowGameOver("玩家" + names + "退出了游戏！游戏结束！");
  for (int v : views) st.PlayerInfo.info[v].nickname.clear();
  if (st.Spectating) EndSpectating();
}

void Departures::CoinShortage(const DepartureMsg& m) {
  TableState& st = c_.state;
  st.HandInProgress = false;
  const uint8_t mustLeave = kAllSeats - (m.present & kAllSeats);
  const uint8_t local = st.LocalSeatMask();
  std::string list;
  for (uint8_t mask : {1, 2, 4, 8}) {
    // The local seat is kept out of the list and named separately through own.
    if (!(mustLeave & mask) || mask == local) continue;
    if (!list.empty()) list += "，";
    list += st.PlayerInfo.info[st.ViewPosOf(mask)].nickname;
  }
  // A local mask of 0 means the local player is never counted short.
  const bool localShort = local != 0 && (mustLeave & local);
  const std::string own = localShort ? "，" + st.Seats[0].playerName : "";
  c_.ports.view.SysmsgClear(MessageList::Upper);
  c_.ports.view.SysmsgAdd(MessageList::Upper, "玩家" + list + own + "金币不够，退出游戏！");
  c_.countdown.StopReady();
  for (int v = 1; v < kSeatCount; ++v)
    if (st.Seats[v].seatMask & mustLeave) ClearSeat(v, false);
  if (!c_.ports.view.TableMinimized()) {
    c_.ports.windows.Models().score.Show(true);
  }
  table_.Ports().socket.Close();
  c_.ports.timers.PumpEvents(kDepartureWaitMs);
  std::string text;
  // Three texts: others and the local player short, only the local player short, or only others
  // short.
  if (localShort && !list.empty())
    text = list + "以及您的金币不够，退出游戏！游戏结束！";
  else if (localShort)
    text = "您的金币不够，退出游戏！游戏结束！";
  else
    text = list + "的金币不够，退出游戏！游戏结束！";
  ShowGameOver(text);
  leaving_.LeaveToLobby();
  if (st.Spectating) EndSpectating();
}

void Departures::OnUserLeft(const UserLeftMsg& m) {
  TableState& st = c_.state;
  if (m.account == st.Seats[0].playerName) {
    table_.Ports().process.Terminate();
    return;
  }
  c_.countdown.StopReady();
  for (int v = 1; v < kSeatCount; ++v) {
    // An empty account matches no seat, even one whose player name is empty.
    if (m.account.empty() || st.Seats[v].playerName != m.account) continue;
    c_.ports.view.SysmsgClear(MessageList::Upper);
    c_.ports.view.SysmsgAdd(MessageList::Upper,
                            st.PlayerInfo.info[v].nickname + "退出了游戏 " + Now());
    ClearSeat(v, false);
  }
  if (st.Spectating) EndSpectating();
}

void Departures::OnTableClosed(const TableClosedMsg& m) {
  TableState& st = c_.state;
  st.HandInProgress = false;
  if (!st.WindowHidden) {
    c_.ports.windows.Models().ranking.Show(true);
  }
  c_.ports.timers.PumpEvents(kDepartureWaitMs);
  // The server's own text is shown as the game-over message.
  ShowGameOver(m.text);
  leaving_.LeaveToLobby();
}

}  // namespace tarvo
