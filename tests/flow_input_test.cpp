// Mouse and keys on the table surface, through the real input layer.

#include "common/virtual_keys.h"
#include "flow/hidden_state.h"
#include "flow_fixture.h"
#include "view/seat_layout.h"

namespace tarvo {
namespace {

using testing::FlowTable;
using testing::Turn;

// Button codes as the first field of MouseInfo: 1 is the left button and 2 the right.
constexpr int kLeft = 1;
constexpr int kRight = 2;

// Every input test starts seated with the seven cards 3 5 6 7 9 J K dealt.
struct Table : FlowTable {
  Table() {
    SeatAll();
    Deal("3 5 6 7 9 J K");
  }
  void Down(const Element* e, int button) { input.OnMouseDown(e, MouseInfo{button, 0, 0, 0}); }
  void Move(const Element* e, int button) { input.OnMouseMove(e, MouseInfo{button, 0, 0, 0}); }
  // Release carries no element and no button, as if the mouse let go anywhere.
  void Up() { input.OnMouseUp(nullptr, MouseInfo{}); }
  void Click(const Element* e) {
    Down(e, kLeft);
    Up();
  }
  void Key(int key) { input.OnKeyDown(key, 0); }
};

TEST(FlowInput, LeftClickTogglesAHandCard) {
  Table f;
  f.Click(&f.HandPicture(2));
  EXPECT_EQ(f.RaisedSlots(), std::vector<int>{2});
  const SeatLayout seats(f.l);
  EXPECT_EQ(f.HandPicture(2).top, seats.HandCardTop(CardLift::Raised, f.HandPicture(2).height));
  f.Click(&f.HandPicture(2));
  EXPECT_TRUE(f.RaisedSlots().empty());
  EXPECT_EQ(f.HandPicture(2).top, seats.HandTop());
  // One raise and one lower give one event of each, the lowering last.
  EXPECT_EQ(f.events.Count("up"), 1);
  EXPECT_EQ(f.events.Count("down"), 1);
  EXPECT_EQ(f.events.events.back(), "down");
}

TEST(FlowInput, LeadHintCardLowersWithOneClick) {
  Table f;
  f.LocalTurn(3, kPhaseNewTrick);
  f.Press(Action::Hint);
  const auto raised = f.RaisedSlots();
  ASSERT_EQ(raised.size(), 1u);
  // A card raised by the hint lowers with a single click like any other.
  f.Click(&f.HandPicture(raised[0]));
  EXPECT_TRUE(f.RaisedSlots().empty());
}

TEST(FlowInput, TheBareTablePutsTheScoreSheetAndTheRankingAway) {
  for (const int button : {kLeft, kRight}) {
    Table f;
    f.windows.models.score.Show(true);
    f.windows.models.ranking.Show(true);
    // Pressing on a card leaves the side windows open; only a press on no element, with either
    // button, puts both away.
    f.Down(&f.HandPicture(0), button);
    EXPECT_TRUE(f.windows.models.score.visible) << "a card is not the bare table";
    f.Down(nullptr, button);
    EXPECT_FALSE(f.windows.models.score.visible) << button;
    EXPECT_FALSE(f.windows.models.ranking.visible) << button;
  }
}

TEST(FlowInput, ClicksOffTheHandDoNothing) {
  Table f;
  f.LocalTurn(3, kPhaseNewTrick);
  f.Raise("3");
  f.Press(Action::Play);
  ASSERT_EQ(f.Sent().size(), 1u);
  // The card just played is a cardImage0 picture but no longer in the hand.
  const Element& played = f.s.At(Ui::CardsAtView0, f.state.TrickShown[0][0]);
  const int top = played.top;
  // The revision counter shows that these three clicks changed nothing drawn.
  const uint64_t before = f.s.revision;
  f.Click(&played);
  f.Click(nullptr);
  f.Click(&f.s.At(Ui::Avatar, 1));
  EXPECT_EQ(played.top, top);
  EXPECT_EQ(f.s.revision, before);
  EXPECT_TRUE(f.RaisedSlots().empty());
}

TEST(FlowInput, DragGivesEveryCardPassedTheFirstCardsState) {
  Table f;
  f.Down(&f.HandPicture(1), kLeft);
  // Slot 3 passed twice keeps its state and does not toggle back, so the drag raises slots 2 to 4
  // together with slot 1.
  for (int k : {2, 3, 3, 4}) f.Move(&f.HandPicture(k), kLeft);
  f.Up();
  EXPECT_EQ(f.RaisedSlots(), (std::vector<int>{1, 2, 3, 4}));
  // A move without the button held changes nothing.
  f.Move(&f.HandPicture(5), 0);
  // After the release no drag is active, so even a move with the button held does nothing.
  f.Move(&f.HandPicture(6), kLeft);
  EXPECT_EQ(f.RaisedSlots(), (std::vector<int>{1, 2, 3, 4}));

  // Starting on a raised card lowers the cards passed.
  f.Down(&f.HandPicture(4), kLeft);
  f.Move(&f.HandPicture(3), kLeft);
  f.Move(&f.HandPicture(5), kLeft);
  f.Up();
  EXPECT_EQ(f.RaisedSlots(), (std::vector<int>{1, 2}));
}

TEST(FlowInput, RightButtonPlaysOnlyInTheTurn) {
  Table f;
  f.Raise("9");
  f.Down(&f.HandPicture(0), kRight);
  EXPECT_TRUE(f.Sent().empty()) << "outside the turn";

  // A single 7 is to be beaten, so the raised 9 plays, the time-out count resets and the hand goes
  // from 7 cards to 6.
  f.LocalTurn(3, kPhaseTurn, "7", kSingle);
  f.state.TimeoutCount = 3;
  f.Down(&f.HandPicture(0), kRight);
  ASSERT_EQ(f.Sent().size(), 1u);
  EXPECT_EQ(f.state.TimeoutCount, 0);
  EXPECT_EQ(f.HandCount(), 6);

  // With nothing raised the submission has nothing to play.
  f.LocalTurn(3, kPhaseTurn, "7", kSingle);
  // Nothing is raised, so the right button sends nothing and shows no invalid-play notice.
  f.Down(nullptr, kRight);
  EXPECT_TRUE(f.Sent().empty());
  EXPECT_EQ(f.windows.invalidShows, 0);
  // On the bare table it plays as well.
  f.Raise("K");
  f.Down(nullptr, kRight);
  EXPECT_EQ(f.Sent().size(), 1u);
}

TEST(FlowInput, RightButtonNeedsTheLogin) {
  Table f;
  f.LocalTurn(3, kPhaseTurn, "7", kSingle);
  // Without a login neither the right button nor the Play button sends anything.
  f.state.LoggedIn = false;
  f.Raise("9");
  f.Down(&f.HandPicture(0), kRight);
  EXPECT_TRUE(f.Sent().empty());
  f.Press(Action::Play);
  EXPECT_TRUE(f.Sent().empty());
}

TEST(FlowInput, ActionButtonClicksReachTheFlow) {
  Table f;
  f.LocalTurn(3, kPhaseTurn, "7", kSingle);
  f.input.OnClick(&f.s.At(Action::Pass));
  auto sent = f.Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].play.answer, PlayAnswer::Pass);
  // Out-of-range items are not buttons.
  f.input.OnClick(&f.s.At(Ui::ActionButtons, 9));
  f.input.OnClick(nullptr);
  EXPECT_TRUE(f.Sent().empty());
}

TEST(FlowInput, MenuButtonsRouteToTheirWindows) {
  struct Case {
    Menu button;
    const char* call;
  };
  // Each menu button makes one side call and sends nothing; Start alone sends a frame to the
  // server.
  for (Case c : {Case{Menu::Send, "SendChat"}, Case{Menu::Chat, "ToggleChatHistory"},
                 Case{Menu::Settings, "ToggleSettings"}, Case{Menu::Hide, "HideTable"},
                 Case{Menu::Records, "ToggleRecords"}, Case{Menu::History, "ToggleHistory"},
                 Case{Menu::Rules, "OpenRules"}, Case{Menu::Exit, "ToggleExitDialog"}}) {
    FlowTable f;
    f.input.OnClick(&f.s.At(c.button));
    EXPECT_EQ(f.side.calls, std::vector<std::string>{c.call});
    EXPECT_TRUE(f.Sent().empty());
  }
  FlowTable f;
  f.SeatAll();
  f.input.OnClick(&f.s.At(Menu::Start));
  EXPECT_TRUE(f.side.calls.empty());
  auto sent = f.Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].command, Cmd::ReadyOrDeparture);
}

TEST(FlowInput, HideKeyHandsTheTurnsToAutomaticPlay) {
  Table f;
  f.Key(kVkF1);
  EXPECT_TRUE(f.state.AutoOn);
  EXPECT_TRUE(f.state.WindowHidden);
  EXPECT_TRUE(f.state.ShortTurns);
  // Short turns set the seconds to 0 until a turn arrives, which then counts 1. At time-up the
  // automatic play sends without adding a time-out.
  EXPECT_EQ(f.state.TurnSeconds, 0);
  EXPECT_EQ(f.side.calls, (std::vector<std::string>{"CloseSideWindows", "MinimizeTableAndLobby"}));
  f.LocalTurn(3, kPhaseTurn, "7", kSingle);
  EXPECT_EQ(f.state.TurnSeconds, 1);
  f.flow.TurnTimeUp();
  EXPECT_EQ(f.Sent().size(), 1u);
  EXPECT_EQ(f.state.TimeoutCount, 0) << "automatic play counts no time-outs";
}

TEST(FlowInput, RestoringTheWindowEndsWhatTheHideKeyBegan) {
  Table f;
  f.LocalTurn(3, kPhaseTurn, "7", kSingle);
  const int ownSeconds = f.state.TurnSeconds;
  f.state.TimeoutCount = 2;
  f.Key(kVkF1);
  ASSERT_NE(f.state.TurnSeconds, ownSeconds);
  // Ending the hidden state restores the turn's own seconds and forgives the time-outs.
  EndHiddenState(f.state);
  EXPECT_FALSE(f.state.WindowHidden || f.state.ShortTurns || f.state.AutoOn);
  EXPECT_EQ(f.state.TurnSeconds, ownSeconds);
  EXPECT_EQ(f.state.TimeoutCount, 0);
  f.state.AutoOn = true;  // robot mode switched on by the player
  f.state.TimeoutCount = 2;
  EndHiddenState(f.state);  // not hidden: only the time-outs are forgiven
  EXPECT_TRUE(f.state.AutoOn);
  EXPECT_EQ(f.state.TimeoutCount, 0);
}

TEST(FlowInput, EscapeAndTheHistoryKeys) {
  struct Case {
    std::vector<int> keys;
    int histories;
  };
  // The history opens when kVkMenu and C meet in either order. Another key between them breaks the
  // pair, a repeated C counts once, and a second kVkMenu followed by C opens it again.
  for (const Case& c :
       {Case{{kVkMenu, 'C'}, 1}, Case{{'C', kVkMenu}, 1}, Case{{kVkMenu, 'X', 'C'}, 0},
        Case{{kVkMenu, 'C', 'C'}, 1}, Case{{kVkMenu, 'C', kVkMenu, 'C'}, 2}}) {
    Table f;
    for (int k : c.keys) f.Key(k);
    EXPECT_EQ(std::count(f.side.calls.begin(), f.side.calls.end(), "ShowChatHistory"), c.histories);
  }
  Table f;
  // Escape toggles the exit dialog.
  f.Key(kVkEscape);
  EXPECT_EQ(f.side.calls, std::vector<std::string>{"ToggleExitDialog"});
}

}  // namespace
}  // namespace tarvo
