// Play by keys through the real input layer: the focus mark over the hand,
// raising and lowering, the keys of the action buttons, and the keys the
// table already had.

#include "common/virtual_keys.h"
#include "flow_fixture.h"

namespace tarvo {
namespace {

using testing::FlowTable;

// These are shift values passed as OnKeyDown's second argument; the modifier test pairs them with
// kKeyPassedOnByChatLine.
constexpr int kCtrl = 2, kAlt = 4;

// Seven cards are dealt, so slots 0 to 6 exist. No turn is set, so play keys send nothing until a
// test calls LocalTurn.
struct Keyed : FlowTable {
  Keyed() {
    SeatAll();
    Deal("3 5 6 7 9 J K");
  }
  void Key(int key, int shift = 0) { input.OnKeyDown(key, shift); }
  void Keys(std::initializer_list<int> keys) {
    for (int k : keys) Key(k);
  }
  // A value of -1 means no card has focus, which is the state before any key is used.
  int Focus() { return input.Keyboard().FocusedSlot(); }
  const Element& Mark() { return s.At(Ui::KeyMark); }
  // The mark sits just above the card, within the part of it left uncovered.
  void ExpectMarkOver(int slot) {
    const Element& mark = Mark();
    const Element& card = HandPicture(slot);
    ASSERT_TRUE(mark.visible);
    // For example, cards whose left edges are 100 and 118 leave 18 pixels uncovered. The last card
    // is covered by nothing, so its full width counts.
    const int uncovered =
        slot + 1 < HandCount() ? HandPicture(slot + 1).left - card.left : card.width;
    EXPECT_GE(mark.left, card.left) << slot;
    EXPECT_LE(mark.left + mark.width, card.left + uncovered) << slot;
    EXPECT_LT(mark.top + mark.height, card.top) << slot;
    // The mark's bottom lies above the card's top, and within five pixels of it.
    EXPECT_GT(mark.top + mark.height, card.top - 6) << slot;
    EXPECT_FALSE(mark.enabled) << "a click goes to the card under it";
    for (int k = 0; k < HandCount(); ++k) EXPECT_GT(mark.z, HandPicture(k).z) << k;
  }
};

TEST(KeyboardPlay, TheMarkAppearsOnlyOnceAKeyIsUsed) {
  Keyed f;
  f.LocalTurn(3, kPhaseNewTrick);
  // The click raises card 1. Follow then runs as the window runs it at each sync, and the mark
  // must still stay hidden.
  f.input.OnMouseDown(&f.HandPicture(1), MouseInfo{1, 0, 0, 0});
  f.input.OnMouseUp(nullptr, MouseInfo{});
  f.input.Keyboard().Follow();
  EXPECT_FALSE(f.Mark().visible) << "mouse players see nothing new";
  EXPECT_EQ(f.Focus(), -1);
  f.Key(kVkRight);
  EXPECT_EQ(f.Focus(), 0) << "the first key shows the mark where it is";
  f.ExpectMarkOver(0);
  EXPECT_EQ(f.RaisedSlots(), std::vector<int>{1}) << "and moves nothing";
}

TEST(KeyboardPlay, ArrowsHomeAndEndMoveTheMarkWithinTheHand) {
  struct Case {
    std::vector<int> keys;
    int focus;
  };
  // Traced from no focus: a first Right lands on 0 and a first Left on 6. End then Right stays at
  // 6, and Home then Left stays at 0, so moves stop at the ends. Right, End, Left, Left gives 0,
  // 6, 5, 4.
  for (const Case& c :
       {Case{{kVkRight, kVkRight, kVkRight}, 2}, Case{{kVkLeft}, 6},
        Case{{kVkEnd, kVkRight, kVkRight}, 6}, Case{{kVkHome, kVkLeft}, 0},
        Case{{kVkRight, kVkEnd, kVkLeft, kVkLeft}, 4}, Case{{kVkLeft, kVkHome, kVkRight}, 1}}) {
    Keyed f;
    for (int k : c.keys) f.Key(k);
    EXPECT_EQ(f.Focus(), c.focus) << c.keys.size() << " keys from " << c.keys[0];
    f.ExpectMarkOver(c.focus);
  }
}

TEST(KeyboardPlay, SpaceOrUpRaisesAndDownLowersTheFocusedCard) {
  Keyed f;
  // Right, Right puts focus on slot 1, which Up then raises.
  f.Keys({kVkRight, kVkRight, kVkUp});
  EXPECT_EQ(f.RaisedSlots(), std::vector<int>{1});
  f.ExpectMarkOver(1);  // it rises with its card
  f.Keys({kVkRight, kVkSpace, kVkSpace});
  EXPECT_EQ(f.RaisedSlots(), (std::vector<int>{1, 2})) << "Space raises, never lowers";
  // Left returns to slot 1 and Down lowers it; the second Down finds nothing raised. The sounds
  // count two raises and one lowering, so the second Space and the second Down make no sound.
  f.Keys({kVkLeft, kVkDown, kVkDown});
  EXPECT_EQ(f.RaisedSlots(), std::vector<int>{2});
  EXPECT_EQ(f.events.Count("up"), 2) << "the card sounds of a click";
  EXPECT_EQ(f.events.Count("down"), 1);
}

TEST(KeyboardPlay, EnterPlaysTheRaisedCardsOnlyInTheTurn) {
  Keyed f;
  f.Keys({kVkRight, kVkRight, kVkUp, kVkReturn});
  EXPECT_TRUE(f.Sent().empty()) << "no play button, no play";
  f.LocalTurn(3, kPhaseTurn, "10", kSingle);
  f.Key(kVkUp);
  ASSERT_EQ(f.RaisedSlots(), std::vector<int>{1});
  const int raisedId = CardIdOf(f.HandCard(1));
  f.Key(kVkReturn);
  auto sent = f.Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].play.answer, PlayAnswer::Play);
  EXPECT_EQ(sent[0].play.cardIds, std::vector<uint8_t>{static_cast<uint8_t>(raisedId)});
  // The played card leaves six in the hand. Focus stays at slot 1, now over the card that closed
  // up into it.
  EXPECT_EQ(f.HandCount(), 6);
  EXPECT_EQ(f.Focus(), 1);
  f.ExpectMarkOver(1);
}

TEST(KeyboardPlay, TheMarkFollowsTheHandAsCardsLeaveIt) {
  FlowTable f;
  f.SeatAll();
  f.Deal("3 5 6 9 9 K K");
  // End puts the mark on slot 6 before the turn. After the pair of kings leaves, five cards
  // remain, and Follow brings the focus back to 4, the new last slot.
  f.input.OnKeyDown(kVkEnd, 0);
  f.LocalTurn(3, kPhaseTurn, "10 10", kPair);
  f.Raise("K K");
  f.Press(Action::Play);  // by the mouse: the mark follows at the window's next sync
  ASSERT_EQ(f.Sent().size(), 1u);
  ASSERT_EQ(f.HandCount(), 5);
  f.input.Keyboard().Follow();
  EXPECT_EQ(f.input.Keyboard().FocusedSlot(), 4);
  const Element& mark = f.s.At(Ui::KeyMark);
  const Element& last = f.HandPicture(4);
  EXPECT_TRUE(mark.visible);
  EXPECT_GE(mark.left, last.left);
  EXPECT_LE(mark.left + mark.width, last.left + last.width);
  EXPECT_LT(mark.top + mark.height, last.top);

  // A one-card hand played out leaves the hand empty, so the mark hides and focus returns to -1.
  FlowTable one;
  one.SeatAll();
  one.Deal("K");
  one.input.OnKeyDown(kVkRight, 0);
  ASSERT_TRUE(one.s.At(Ui::KeyMark).visible);
  one.LocalTurn(3, kPhaseTurn, "10", kSingle);
  one.input.OnKeyDown(kVkUp, 0);
  one.input.OnKeyDown(kVkReturn, 0);
  ASSERT_EQ(one.HandCount(), 0);
  EXPECT_FALSE(one.s.At(Ui::KeyMark).visible) << "no mark over an empty hand";
  EXPECT_EQ(one.input.Keyboard().FocusedSlot(), -1);
}

TEST(KeyboardPlay, KeysPressTheButtonsTheyNameAndCarryTheirTips) {
  Keyed f;
  f.LocalTurn(3, kPhaseTurn, "5", kSingle);
  // H asks for a hint, which raises cards; S flips the sort mode; the first P passes, which ends
  // the turn.
  f.Key('H');
  EXPECT_EQ(f.events.Count("hint"), 1);
  EXPECT_FALSE(f.RaisedSlots().empty());
  const bool sortMode = f.state.SortMode;
  f.Key('S');
  EXPECT_NE(f.state.SortMode, sortMode);
  f.Key('P');
  auto sent = f.Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].play.answer, PlayAnswer::Pass);
  f.Key('P');
  EXPECT_TRUE(f.Sent().empty()) << "the pass button is gone";
  for (Action a : {Action::Play, Action::Pass, Action::Hint, Action::Sort})
    EXPECT_FALSE(f.s.At(a).tip.empty()) << static_cast<int>(a);
  EXPECT_NE(f.s.At(Action::Pass).tip.find('P'), std::string::npos);
}

// An offer of a fork or a hook answered by a key and by the button the key
// names, on two tables dealt alike: the same frame goes out.
TEST(KeyboardPlay, AnswerKeysSendWhatTheirButtonsSend) {
  struct Case {
    const char* what;
    uint8_t phase;
    const char* onTable;
    uint8_t kind;
    uint8_t option;
    const char* raise;  // raised before the key
    int key;
    Action button;
  };
  const uint8_t hook = kOptionHook;
  for (const Case& c : {
           Case{"fork in a turn", 2, "7", kSingle, kOptionFork, "", 'F', Action::Fork},
           Case{"fork as an answer", 0, "7", kSingle, kOptionFork, "", 'F', Action::Fork},
           Case{"hook", 0, "J J", kFork, hook, "", 'G', Action::Hook},
           Case{"declined fork", 0, "7", kSingle, kOptionFork, "", 'P', Action::Decline},
           Case{"declined hook", 0, "J J", kFork, hook, "", 'P', Action::Decline},
           Case{"Enter on a raised pair", 0, "9", kSingle, kOptionFork, "9 9", kVkReturn,
                Action::Fork},
           Case{"Enter on a raised single", 0, "J J", kFork, hook, "J", kVkReturn, Action::Hook},
       }) {
    // Each case is played twice on freshly dealt tables, first by key and then by button. The two
    // raw frames must be identical.
    std::vector<Frame> sent;
    for (bool byKey : {true, false}) {
      FlowTable f;
      f.SeatAll();
      f.Deal("3 7 7 9 9 J K");
      f.Feed(testing::Turn(f.Mask(3), f.Mask(0), c.phase, c.onTable, c.kind, c.option));
      f.Raise(c.raise);
      if (byKey)
        f.input.OnKeyDown(c.key, 0);
      else
        f.Press(c.button);
      auto frames = f.Sent();
      ASSERT_EQ(frames.size(), 1u) << c.what << (byKey ? " by key" : " by button");
      sent.push_back(frames[0].raw);
      EXPECT_FALSE(f.state.MyTurn) << c.what;
    }
    EXPECT_EQ(sent[0], sent[1]) << c.what;
  }
}

TEST(KeyboardPlay, AnswerKeysOnlyWhileTheirButtonsShow) {
  Keyed f;
  f.LocalTurn(3, kPhaseTurn, "5", kSingle);  // no offer
  // With no offer in the turn, F and G send nothing.
  f.Keys({'F', 'G'});
  EXPECT_TRUE(f.Sent().empty());

  // An answer step with nothing raised: Enter leaves the offer open.
  f.Feed(testing::Turn(f.Mask(3), f.Mask(0), kPhaseAnswerStep, "7", kSingle, kOptionFork));
  f.Key(kVkReturn);
  EXPECT_TRUE(f.Sent().empty());
  EXPECT_TRUE(f.state.MayPlay);
  EXPECT_TRUE(f.s.At(Action::Decline).visible);
  f.Key('G');
  EXPECT_TRUE(f.Sent().empty()) << "a hook is not offered";
  for (Action a : {Action::Fork, Action::Hook, Action::Decline})
    EXPECT_FALSE(f.s.At(a).tip.empty()) << static_cast<int>(a);
  EXPECT_EQ(f.s.At(Action::Decline).tip, f.s.At(Action::Pass).tip) << "both are 过, both P";
}

TEST(KeyboardPlay, ModifiedKeysAndKeysTheChatLinePassedOnDoNothing) {
  // For each of the three shift values, every key below must act as if unpressed: the raised 9
  // stays raised, and the mark never appears.
  for (int shift : {kCtrl, kAlt, kKeyPassedOnByChatLine}) {
    Keyed f;
    f.LocalTurn(3, kPhaseTurn, "5", kSingle);
    f.Raise("9");
    for (int k : {kVkRight, kVkUp, kVkReturn, int('P'), int('H'), int('S')}) f.Key(k, shift);
    EXPECT_TRUE(f.Sent().empty()) << shift;
    EXPECT_EQ(f.RaisedSlots(), std::vector<int>{f.SlotOfFace(9)}) << shift;
    EXPECT_FALSE(f.Mark().visible) << shift;
  }
}

TEST(KeyboardPlay, SwitchedOffItDoesNothingAndShowsNoMark) {
  Keyed f;
  f.Key(kVkRight);
  // Switching off hides a mark that was already showing and clears the play button's tip.
  f.input.Keyboard().SetOn(false);
  EXPECT_FALSE(f.Mark().visible);
  EXPECT_TRUE(f.s.At(Action::Play).tip.empty());
  f.LocalTurn(3, kPhaseTurn, "5", kSingle);
  f.Keys({kVkRight, kVkUp, 'H', 'P'});
  EXPECT_TRUE(f.Sent().empty());
  EXPECT_TRUE(f.RaisedSlots().empty());
  EXPECT_EQ(f.events.Count("hint"), 0);
  f.input.Keyboard().SetOn(true);
  EXPECT_FALSE(f.Mark().visible) << "back on, the mark waits for a key again";
}

TEST(KeyboardPlay, EscapeF1AndAltCKeepTheirMeaningAndMoveNoCard) {
  Keyed f;
  // Two Rights put focus on slot 1. The keys that follow must leave it there.
  f.Keys({kVkRight, kVkRight});
  f.Keys({kVkEscape, kVkMenu, 'C', kVkF1});
  // The calls arrive in the order the keys were pressed, with F1 giving the last two.
  EXPECT_EQ(f.side.calls, (std::vector<std::string>{"ToggleExitDialog", "ShowChatHistory",
                                                    "CloseSideWindows", "MinimizeTableAndLobby"}));
  EXPECT_EQ(f.Focus(), 1);
  EXPECT_TRUE(f.RaisedSlots().empty());
  EXPECT_TRUE(f.Sent().empty());
}

}  // namespace
}  // namespace tarvo
