/*
 * Decodes each received frame by its command code and calls the one matching GameFlowHandlers
 * method, so a frame produces at most one handler call. Decoding happens here, so handlers see
 * only named fields.
 */
#include "protocol/dispatcher.h"

namespace tarvo {

void Dispatcher::Dispatch(const Frame& f) {
  switch (CommandOf(f)) {
    case Cmd::Deal:
      return flow_.OnDeal(DealMsg::Decode(f));
    case Cmd::Turn:
      return flow_.OnTurn(TurnMsg::Decode(f));
    case Cmd::Settlement:
      return flow_.OnEndOfHand(SettlementMsg::Decode(f));
    // One code covers both readiness and departure, and here it is decoded as a departure;
    // PlayerReady has its own code.
    case Cmd::ReadyOrDeparture:
      return flow_.OnDeparture(DepartureMsg::Decode(f));
    case Cmd::Login:
      return flow_.OnLoginReply(LoginReplyMsg::Decode(f));
    case Cmd::Chat:
      return flow_.OnChat(ChatMsg::Decode(f));
    case Cmd::PlayerInfo:
      return flow_.OnPlayerInfo(PlayerInfoMsg::Decode(f));
    case Cmd::UserLeft:
      return flow_.OnUserLeft(UserLeftMsg::Decode(f));
    case Cmd::TableClosed:
      return flow_.OnTableClosed(TableClosedMsg::Decode(f));
    case Cmd::PlayerReady:
      return flow_.OnReady(PlayerReadyMsg::Decode(f));
    case Cmd::ReconnectReply:
      return flow_.OnReconnectReply(ReconnectReplyMsg::Decode(f));
    default:
      return;  // command 2 and unknown codes
  }
}

}  // namespace tarvo
