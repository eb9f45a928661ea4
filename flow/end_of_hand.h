#pragma once
// The table side of a settlement: the hand is over, the start button can
// report ready again and the ready countdown runs (not for spectators). The
// score sheet itself is filled by the score window.

#include "flow/flow_context.h"
#include "protocol/messages.h"

namespace tarvo {

inline constexpr const char* kPressContinueLine = "请点击【继续】按钮继续游戏！";
inline constexpr const char* kNextHandSoonLine = "游戏将在15秒内开始";
inline constexpr int kReadySeconds = 15;

class EndOfHand {
 public:
  explicit EndOfHand(FlowContext& c) : c_(c) {}
  void OnSettlement(const SettlementMsg& m);

 private:
  FlowContext& c_;
};

}  // namespace tarvo
