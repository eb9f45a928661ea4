#include "flow/leaving.h"

#include <cstdio>

#include "protocol/connection.h"

namespace tarvo {

Leaving::Leaving(FlowContext& c, TableFlowActions& table, ChatHistory& history)
    : c_(c), table_(table), history_(history) {
  table_.onTeardown = [this] { ClearPlayersAndWindows(); };
}

void Leaving::ClearPlayersAndWindows() {
  TableState& st = c_.state;
  for (PlayerRecord& p : st.PlayerInfo.info) p = PlayerRecord{};
  st.PlayerInfo.SeatedCount = 0;
  SideWindowModels& w = c_.ports.windows.Models();
  Ranking& hero = w.ranking;
  hero.Num.clear();
  for (auto& grade : hero.Grade) grade.clear();
  hero.sunScore = {};
  hero.ID = {};
  hero.avatars = {};
  hero.selectedRow = -1;
  hero.Show(false);
  ScoreSheet& score = w.score;
  score.ClearLists();
  score.ID = {};
  score.avatars = {};
  score.Show(false);
  w.card.Close();
  // A game-over notice shown just before stays up: it says why the table ended.
  w.exit.Hide();
  history_.Clear();
  st.TableScore = {};
  if (!c_.recordFile.empty()) std::remove(c_.recordFile.c_str());
}

// The teardown first (it minimises the table window and touches nothing of
// the lobby's), so that a program that ends for want of a lobby leaves no
// record file, no seat and no open connection behind.
void Leaving::LeaveToLobby() {
  c_.state.TableCleared = false;
  table_.LeaveTable();
  table_.TableReset(RingReset::Keep);
  RestoreLobbyOrEnd(c_.ports.lobby, table_.Ports().process);
}

void Leaving::ConnectGaveUp() {
  // A failed reconnect attempt during a hand: the next attempt follows.
  if (c_.state.HandInProgress) return;
  LeaveToLobby();
  // After the teardown, which empties the lists.
  c_.ports.view.SysmsgAdd(MessageList::Upper, kConnectTimeoutLine);
}

void Leaving::ConfirmExit() {
  c_.state.HandInProgress = false;
  if (table_.Ports().socket.Connected()) {
    c_.tasks.SwitchOff(Task::LinkWatch);
    if (sendLeaveNow) sendLeaveNow();
  }
  LeaveToLobby();
}

void Leaving::ConfirmOtherExit() { LeaveToLobby(); }

}  // namespace tarvo
