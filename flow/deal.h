#pragma once
// A new hand: the table is cleared, the dealt cards slide one by one from the
// deck into a fan centred on the local anchor, the other seats' backs grow,
// and the hand is arranged.
//
// Bad deals: only cards a deck can have are laid, at most 14; the other
// seats' counts are capped at what their pictures can show.

#include "flow/flow_context.h"
#include "flow/hand.h"
#include "flow/table_flow.h"
#include "protocol/messages.h"

namespace tarvo {

class DealFlow {
 public:
  DealFlow(FlowContext& c, TableFlowActions& reset) : c_(c), reset_(reset), hand_(c) {}

  void OnDeal(const DealMsg& m);

 private:
  // Eleven steps of 20 ms; events keep running while it waits.
  void SlideCard(Element& e, int fromX, int fromY, int toX, int toY);
  void GrowBacks(int dealtSoFar);
  void EnableHandButtons();

  FlowContext& c_;
  TableFlowActions& reset_;
  Hand hand_;
};

}  // namespace tarvo
