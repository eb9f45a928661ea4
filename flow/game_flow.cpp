#include "flow/game_flow.h"

namespace tarvo {

GameFlow::GameFlow(FlowContext context, TableFlowActions& table)
    : c_(std::move(context)),
      table_(table),
      hand_(c_),
      seating_(c_, *this),
      deal_(c_, *this),
      turn_(c_),
      play_(c_),
      actions_(c_, play_),
      timeout_(c_, play_, actions_),
      readiness_(c_, *this),
      leaving_(c_, table, history_),
      departures_(c_, table, leaving_),
      settlement_(c_),
      chat_(c_.state, c_.tasks, c_.surface, history_) {
  chat_.voiceLine = [this](const std::string& file) { c_.ports.events.VoiceLine(file); };
  turn_.onLocalPlay = [this](const std::vector<PlayedCard>& cards, uint8_t kind) {
    play_.OnPlayReported(cards, kind);
  };
}

// A robot gets ready by itself as soon as its own seat is announced.
void GameFlow::OnPlayerInfo(const PlayerInfoMsg& m) {
  seating_.OnPlayerInfo(m);
  const bool ownSeat = m.seatMask == c_.state.LocalSeatMask() && c_.state.LocalSeatMask() != 0;
  if (c_.state.RobotMode && ownSeat) readiness_.PressStart();
}

}  // namespace tarvo
