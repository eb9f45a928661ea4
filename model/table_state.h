#pragma once
// The shared state of one table as the client sees it. Plain data: the
// handlers that change it live with their subsystems.

#include <array>
#include <cstdint>
#include <span>

#include "model/players.h"
#include "model/seats.h"

namespace tarvo {

inline constexpr int kLastPlayRoom = 27;
inline constexpr int kClassifiedRoom = 27;

// The out-of-turn answers: what the server offers the local player, and which
// one the accepted play used.
struct AnswerFlags {
  bool OutOfTurn = false;    // the offer came outside the regular turn
  bool ForkOffered = false;  // fork offered
  bool HookOffered = false;  // hook offered
  bool ForkUsed = false;
  bool HookUsed = false;
};

// Memory of the hint between presses.
struct HintMemory {
  int16_t HintCursor = 0;     // lead hint: next position from the low end
  int16_t HintPresses = 0;    // follow-hint presses since the last play or pass
  int16_t HintProposals = 0;  // proposals against a single in this cycle
  int16_t HintMarkA = 0;      // trick rank last proposed by stage 1, 2, 3
  int16_t HintMarkB = 0;
  int16_t HintMarkC = 0;
  void ClearCycle() {
    HintProposals = 0;
    HintMarkA = HintMarkB = HintMarkC = 0;
  }
};

// The last classified selection, in the order it was classified.
struct ClassifiedPlay {
  int16_t type = 0;
  int16_t count = 0;  // cards stored by the last valid classification
  std::array<CardItem, kClassifiedRoom> cards{};
};
inline constexpr int kTrickRows = 28;  // rows 0..26 picture indexes, row 27 the count
inline constexpr int kTrickCountRow = 27;

using TrickTable = std::array<std::array<int16_t, kSeatCount>, kTrickRows>;

struct TableState {
  std::array<SeatRecord, kSeatCount> Seats{};  // by view position
  Players PlayerInfo;                          // by view position

  // Hand phase and turn flags.
  bool HandInProgress = false;
  bool TableCleared = false;
  bool SortMode = true;
  bool MyTurn = false;
  bool MayPlay = false;
  bool MustPlay = false;
  bool TurnActed = false;
  bool FreeLead = false;
  bool WindowHidden = false;
  bool ShortTurns = false;  // turns time out at once while the window is hidden
  bool RobotMode = false;

  // Link and automatic play.
  bool LoggedIn = false;
  bool LoginPending = false;
  bool AutoOn = false;
  bool AutoPress = false;
  bool Reconnected = false;  // a reconnect login was accepted
  bool Spectating = false;
  int16_t ReconnectCount = 0;
  int16_t TimeoutCount = 0;
  int16_t TimeoutLimit = 0;  // 0: never switch automatic play on
  int16_t SilenceTicks = 0;
  int16_t BlinkCount = 0;

  // Countdowns, in whole seconds.
  int16_t TurnSeconds = 0;
  int16_t SavedTurnSeconds = 0;
  int16_t Countdown = 0;

  int16_t DealtCount = 0;
  int16_t GameCount = 0;                        // hands settled at this table
  uint32_t RoomStake = 0;                       // the stake of the last settlement
  std::array<double, kSeatCount> TableScore{};  // results summed over this table, by view position
  bool NotStarted = true;  // start not pressed yet: the start button hovers as start

  AnswerFlags Answer;
  HintMemory Hint;
  ClassifiedPlay Classified;
  // Per view position, from the marked arrangement.
  std::array<int16_t, kSeatCount> TarvoMarks{};
  std::array<int16_t, kSeatCount> BothJokers{};

  // The play to beat.
  std::array<int32_t, kLastPlayRoom> LastPlay{};
  int16_t LastPlayCount = 0;
  int16_t LastPlayKind = 0;  // 0: the next play is a free lead

  // What each seat shows in its play area.
  TrickTable TrickShown{};
  TrickTable PrevTrickShown{};
  std::array<int16_t, kSeatCount> PlayedCount{};
  int16_t BubbleSeat = 0;
  int16_t FinishedCount = 0;
  std::array<double, kSeatCount> SeatScore{};

  uint8_t LocalSeatMask() const { return Seats[0].seatMask; }
  // The valid words of LastPlay.
  std::span<const int32_t> PlayToBeat() const {
    const int n = LastPlayCount < 0               ? 0
                  : LastPlayCount > kLastPlayRoom ? kLastPlayRoom
                                                  : LastPlayCount;
    return std::span<const int32_t>(LastPlay).first(static_cast<size_t>(n));
  }
  int ViewPosOf(int seatMask) const { return tarvo::ViewPosOf(seatMask, Seats[0].seatMask); }
};

}  // namespace tarvo
