#pragma once
// Players sitting down (player information) and getting ready: their names,
// coins, level, avatar and ready mark at their view positions, the local seat
// learnt from the first announcement, and a voice for each player.
//
// Seat bytes that name no single seat are read as the seat their view
// position gives (0 is seat 0); a player announced on a seat that shows
// another replaces that one. Only an announcement before any local seat is
// known cannot be placed: it is noted in the diagnostic log and left out.

#include <functional>

#include "flow/flow_context.h"
#include "flow/table_flow.h"
#include "protocol/messages.h"

namespace tarvo {

inline constexpr const char* kSameSeatLine = "出现相同的seatid";

// Avatar picture index (0..19) of an avatar code: "m" or "w" and a number.
int AvatarIndexOf(const std::string& code);
// The name under a seat: "[tag] nickname", the nickname alone without a tag,
// the account when there is no nickname.
std::string NameCaption(const std::string& tag, const std::string& nickname,
                        const std::string& account);
// Ready-mark table entry by coins.
int ReadyMarkEntryOf(double coins);

class Seating {
 public:
  Seating(FlowContext& c, TableFlowActions& reset) : c_(c), reset_(reset) {}

  // A number in [0, 1); the client seeds it from the time of day.
  std::function<double()> random;

  // The view position the player was shown at, or -1 when none.
  int OnPlayerInfo(const PlayerInfoMsg& m);
  void OnPlayerReady(const PlayerReadyMsg& m);

 private:
  void ResetWhenOthersReady();
  void AssignVoices();

  FlowContext& c_;
  TableFlowActions& reset_;
};

}  // namespace tarvo
