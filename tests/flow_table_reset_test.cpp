// The table reset between hands and on the way out, reached as the table
// reaches it: a deal, the other three being ready, the start button, leaving.

#include <functional>
#include <string>

#include "flow_fixture.h"

namespace tarvo {
namespace {

using testing::FlowTable;

// Each way into a table reset puts the chat history away, as it puts the
// bubbles away.
TEST(FlowTableReset, EveryResetPutsTheChatHistoryAway) {
  struct Case {
    const char* way;
    std::function<void(FlowTable&)> reset;
  };
  const Case cases[] = {
      {"a deal", [](FlowTable& f) { f.Deal("3 5 6 7"); }},
      {"the other three ready",
       [](FlowTable& f) {
         for (int v = 1; v < 4; ++v) f.Feed(PlayerReadyMsg{FlowTable::kAccounts[v], true});
       }},
      {"the start button", [](FlowTable& f) { f.input.OnClick(&f.s.At(Menu::Start)); }},
      {"leaving the table", [](FlowTable& f) { f.flow.Leave().ConfirmExit(); }},
  };
  for (const Case& c : cases) {
    FlowTable f;
    f.SeatAll();
    f.l.buttons.menuLock[Menu::Start] = false;  // as after a hand
    f.state.TableCleared = false;
    f.flow.History().Add("left说道： hello");
    f.flow.History().Show(true);
    c.reset(f);
    EXPECT_FALSE(f.flow.History().visible) << c.way;
    for (int v = 0; v < 4; ++v) EXPECT_FALSE(f.s.At(Ui::Bubble, v).visible) << c.way;
  }
}

}  // namespace
}  // namespace tarvo
