#pragma once
// Players leaving and tables ending: seats that left (16, kind 1), players
// short of coins (16, other kinds), a user gone by account (21), the table
// closed by the server (22). Each clears the departed seats and says so.

#include <ctime>
#include <functional>

#include "flow/flow_context.h"
#include "flow/leaving.h"
#include "flow/table_flow.h"
#include "protocol/messages.h"

namespace tarvo {

inline constexpr const char* kSpectatingEndsLine = "有用户退出，旁观结束！";
inline constexpr int kDepartureWaitMs = 2000;

// "9:5:7": hour, minute and second without leading zeros.
std::string TimeStamp(const std::tm& t);

class Departures {
 public:
  Departures(FlowContext& c, TableFlowActions& table, Leaving& leaving)
      : c_(c), table_(table), leaving_(leaving) {}

  // The time of day for the departure lines; tests set their own.
  std::function<std::tm()> clock;

  void OnDeparture(const DepartureMsg& m);
  void OnUserLeft(const UserLeftMsg& m);
  void OnTableClosed(const TableClosedMsg& m);

 private:
  void SeatLeft(const DepartureMsg& m);
  void CoinShortage(const DepartureMsg& m);
  void ClearSeat(int view, bool keepNickname);
  void ShowGameOver(const std::string& text);
  void EndSpectating();
  std::string Now() const;

  FlowContext& c_;
  TableFlowActions& table_;
  Leaving& leaving_;
};

}  // namespace tarvo
