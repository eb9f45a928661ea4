#pragma once
// The end of a hand (command 9): the server has done the arithmetic; the
// client files each seat's result under its view position, lays the
// remaining cards face up, writes the score sheet and the ranking rows,
// updates coins, levels and win/loss counts, records the hand in the record
// file and starts the ready countdown (not for spectators).
//
// Blocks with a seat mask that is not one seat land on whatever view the mask
// gives; remaining-card counts above 14 are cut at 14. The cards laid face up
// are at most those the seat was seen to hold (each has its picture); the
// sheet and the record say what the server sent.

#include <array>

#include "flow/flow_context.h"
#include "protocol/messages.h"

namespace tarvo {

inline constexpr const char* kPressContinueLine = "请点击【继续】按钮继续游戏！";
inline constexpr const char* kNextHandSoonLine = "游戏将在15秒内开始";
inline constexpr const char* kRecordNotSavedLine = "战绩记录无法保存，牌局照常进行";
inline constexpr int kReadySeconds = 15;
inline constexpr size_t kHandNumberWidth = 12;  // rows of the ranking's hand list

class Settlement {
 public:
  explicit Settlement(FlowContext& c) : c_(c) {}
  void OnSettlement(const SettlementMsg& m);

 private:
  void RevealCards(int view, const SeatResultBlock& b);
  void WriteSheet(int view, const SeatResultBlock& b, const SettlementMsg& m);
  void UpdatePlayer(int view, const SeatResultBlock& b, const SettlementMsg& m);
  void Record(const ScoreSheet& sheet);

  FlowContext& c_;
  bool record_failure_said_ = false;  // a full disk stays full: said once
};

}  // namespace tarvo
