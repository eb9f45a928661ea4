#pragma once
// Getting ready for the next hand, by the start button or when the ready
// countdown after a settlement runs out: the table is cleared once, then the
// ready frame goes out.

#include "flow/flow_context.h"
#include "flow/table_flow.h"

namespace tarvo {

class Readiness {
 public:
  Readiness(FlowContext& c, TableFlowActions& reset) : c_(c), reset_(reset) {}

  void PressStart();
  void ReadyTimeUp();

 private:
  void ClearTableOnce();
  void SendReady();

  FlowContext& c_;
  TableFlowActions& reset_;
};

}  // namespace tarvo
