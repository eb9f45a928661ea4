#include "flow/game_flow.h"

namespace tarvo {

GameFlow::GameFlow(FlowContext& context, TableFlowActions& table, SessionPorts session,
                   std::string webHost)
    : c_(context),
      table_(table),
      session_(c_.state, session, std::move(webHost)),
      hand_(c_),
      seating_(c_, table),
      deal_(c_, table),
      turn_(c_),
      play_(c_),
      actions_(c_, play_),
      timeout_(c_, play_, actions_),
      readiness_(c_, table),
      leaving_(c_, table, history_),
      departures_(c_, table, leaving_),
      settlement_(c_),
      chat_(c_.state, c_.tasks, c_.surface, history_) {
  chat_.voiceLine = [this](const std::string& file) { c_.ports.events.VoiceLine(file); };
  turn_.onLocalPlay = [this](const std::vector<PlayedCard>& cards, uint8_t kind) {
    play_.OnPlayReported(cards, kind);
  };
  c_.countdown.onTurnTimeUp = [this] { TurnTimeUp(); };
  c_.countdown.onReadyTimeUp = [this] { ReadyTimeUp(); };
}

// The start button is back, and no countdown shows while the connection opens.
void GameFlow::FreshConnection() {
  c_.ports.view.ShowStartOnStart();
  c_.countdown.Hide();
}

// A robot gets ready by itself as soon as its own seat is announced: a server
// like ours deals only when all four seats are ready, and nobody presses the
// start button of a robot.
void GameFlow::OnPlayerInfo(const PlayerInfoMsg& m) {
  const int shownAt = seating_.OnPlayerInfo(m);
  if (c_.state.RobotMode && shownAt == 0) readiness_.PressStart();
}

}  // namespace tarvo
