// The local player's plays, passes, answers, hints, time-outs and readiness,
// with the frames they send read back from the send ring.

#include <map>
#include <set>

#include "flow/turn_timeout.h"
#include "flow_fixture.h"
#include "rules/arrange.h"
#include "rules/classify.h"
#include "view/seat_layout.h"

namespace tarvo {
namespace {

using testing::Cards;
using testing::Faces;
using testing::FlowTable;
using testing::Turn;

struct Table : FlowTable {
  explicit Table(const char* hand) {
    // Every seat is filled before the hand string is dealt to the local seat, so each test starts
    // with the hand already shown in its dealt arrangement.
    SeatAll();
    Deal(hand);
  }
  // Ids of the hand cards at these slots.
  std::set<uint8_t> IdsAt(const std::vector<int>& slots) const {
    // A set drops repeats, so naming one slot twice yields a single id.
    std::set<uint8_t> ids;
    for (int k : slots) ids.insert(static_cast<uint8_t>(CardIdOf(HandCard(k))));
    return ids;
  }
  // Sent() drains the send ring: each call returns only frames sent since the previous read.
  // Plays() therefore consumes them, flags any frame that is not a play, and still keeps that
  // frame's play payload.
  std::vector<PlayMsg> Plays() {
    std::vector<PlayMsg> out;
    for (const auto& f : Sent()) {
      EXPECT_EQ(f.command, Cmd::Play);
      out.push_back(f.play);
    }
    return out;
  }
  // Faces of the hand cards named by these ids.
  std::map<uint8_t, int> faceById;
  // Must run while the cards are still in the hand. Ids read from a later frame are looked up here
  // after those cards have left, as with the two sevens sent for a fork.
  void NoteFaces() {
    for (int k = 0; k < HandCount(); ++k)
      faceById[static_cast<uint8_t>(CardIdOf(HandCard(k)))] = FaceValueOf(HandCard(k));
  }
};

// Each case raises cards that make no play against what is on the table: two unrelated cards to
// lead, a five under a king, nines under tens, three cards under a single.
TEST(FlowLocalPlay, SelectionThatIsNoPlayShowsTheNoticeAndSendsNothing) {
  struct Case {
    const char* raise;
    const char* onTable;
    uint8_t kind;
  };
  for (Case c : {Case{"5 9", "", 0}, Case{"5", "K", kSingle}, Case{"9 9", "10 10", kPair},
                 Case{"5 6 7", "9", kSingle}}) {
    Table f("3 5 6 7 9 9 J K 2");
    // An empty table string means the local seat leads a new trick with no kind; otherwise it
    // follows the named cards.
    if (*c.onTable)
      f.LocalTurn(3, kPhaseTurn, c.onTable, c.kind);
    else
      f.LocalTurn(3, kPhaseNewTrick);
    f.Raise(c.raise);
    f.Press(Action::Play);
    // invalidShows counts how often the notice opened, so exactly one opening per rejected press
    // is required.
    EXPECT_EQ(f.windows.invalidShows, 1) << c.raise << " on " << c.onTable;
    EXPECT_TRUE(f.Sent().empty());
    EXPECT_TRUE(f.tasks.On(Task::Turn)) << "the countdown keeps running";
    EXPECT_TRUE(f.s.At(Ui::CountdownBox).visible);
    EXPECT_TRUE(f.state.MyTurn);
    EXPECT_TRUE(f.state.MayPlay);
    EXPECT_EQ(f.HandCount(), 9);
    // The raised count must equal the number of faces in the raise string, for example three for
    // "5 6 7".
    EXPECT_EQ(f.RaisedSlots().size(), Cards(c.raise).size()) << "the selection stays";
    // The next button press closes the notice.
    f.Press(Action::Restore);
    EXPECT_FALSE(f.windows.invalidShown);
  }
}

// With nothing raised, the Play press is ignored outright: no notice, no frame, and the turn stays
// open.
TEST(FlowLocalPlay, NothingRaisedDoesNothing) {
  Table f("3 5 6 7 9");
  f.LocalTurn(3, kPhaseNewTrick);
  f.Press(Action::Play);
  EXPECT_EQ(f.windows.invalidShows, 0);
  EXPECT_TRUE(f.Sent().empty());
  EXPECT_TRUE(f.state.MayPlay);
}

TEST(FlowLocalPlay, PlaySendsTheCardsAndRecentresTheRest) {
  // Both window sizes are checked against a SeatLayout built from the same layout, so the expected
  // positions follow the size instead of being fixed numbers.
  for (int width : {1024, 800}) {
    FlowTable f(width, width == 800 ? 600 : 768);
    f.SeatAll();
    f.Deal("4 5 6 7 8 9 10 J Q K");
    f.LocalTurn(3, kPhaseNewTrick);
    // The cards are raised out of order so that the frame's order can be shown to follow the
    // classification, not the clicks.
    f.Raise("7 5 6");
    const std::vector<int> raised = f.RaisedSlots();
    std::set<uint8_t> ids;
    // The ids are read before the press because the played cards leave the hand.
    for (int k : raised) ids.insert(static_cast<uint8_t>(CardIdOf(f.HandCard(k))));
    f.Press(Action::Play);

    auto sent = f.Sent();
    ASSERT_EQ(sent.size(), 1u);
    const PlayMsg& p = sent[0].play;
    EXPECT_EQ(sent[0].command, Cmd::Play);
    EXPECT_EQ(p.seatMask, f.state.LocalSeatMask());
    EXPECT_EQ(p.answer, PlayAnswer::Play);
    EXPECT_EQ(p.kind, kStraight);
    ASSERT_EQ(p.cardIds.size(), 3u);
    // The sent ids match the raised cards as a set, and the loop below pins their order to
    // Classified.cards.
    EXPECT_EQ(std::set<uint8_t>(p.cardIds.begin(), p.cardIds.end()), ids);
    for (size_t i = 0; i < 3; ++i)
      EXPECT_EQ(p.cardIds[i], CardIdOf(f.state.Classified.cards[i])) << "classified order";
    EXPECT_EQ(f.state.LastPlayKind, kStraight);
    EXPECT_EQ(f.state.LastPlayCount, 3);

    // The seven left, fanned as a hand of seven, none raised.
    ASSERT_EQ(f.HandCount(), 7);
    // The hand shows high to low: removing 5, 6 and 7 from 4 to K leaves K Q J 10 9 8 4.
    EXPECT_EQ(f.HandFaces(), "K Q J 10 9 8 4");
    const SeatLayout seats(f.l);
    for (int k = 0; k < 7; ++k) {
      const Element& e = f.HandPicture(k);
      // Positions are those of a seven-card hand, so the rest is re-fanned rather than left with
      // gaps where the three cards were.
      EXPECT_EQ(e.left, seats.HandCardLeft(7, k, e.width)) << k;
      EXPECT_EQ(e.top, seats.HandTop());
    }
    EXPECT_TRUE(f.RaisedSlots().empty());
    EXPECT_EQ(f.s.At(Ui::CardsLeft, 0).caption, "剩余张数:7");

    // The played cards lie in the local play area, a play of three, at the
    // played-card size.
    ASSERT_EQ(f.state.TrickShown[kTrickCountRow][0], 3);
    // The first CardsAtView1 picture serves as the reference size that played cards take.
    const Element& model = f.s.At(Ui::CardsAtView1, 0);
    for (int i = 0; i < 3; ++i) {
      const Element& e = f.s.At(Ui::CardsAtView0, f.state.TrickShown[i][0]);
      // Arguments: view 0, a play of three, card i, at the reference width.
      const Spot at = seats.PlayedCard(0, 3, i, model.width);
      EXPECT_TRUE(e.visible);
      EXPECT_EQ(e.left, at.left) << i;
      EXPECT_EQ(e.top, at.top) << i;
      EXPECT_EQ(e.width, model.width);
      EXPECT_EQ(e.height, model.height);
    }
    EXPECT_EQ(f.state.PlayedCount[0], 3);
    EXPECT_FALSE(f.state.MyTurn);
    EXPECT_FALSE(f.state.MayPlay);
    EXPECT_FALSE(f.tasks.On(Task::Turn));
    EXPECT_FALSE(f.s.At(Ui::CountdownBox).visible);
    for (Action a :
         {Action::Play, Action::Hint, Action::Pass, Action::Fork, Action::Hook, Action::Decline})
      EXPECT_FALSE(f.s.At(a).visible);
    f.ExpectHandConsistent();

    // One frame per turn.
    f.Raise("4");
    // Submit is called directly, past the hidden buttons, so the hidden Play button alone cannot
    // be what refuses a second frame.
    f.flow.Play().Submit(PlayEntry::RightMouse);
    EXPECT_TRUE(f.Sent().empty());
  }
}

// Each way a play can be submitted sends the same frame. Only the button entries mark the turn as
// acted, only the Play button clears AutoPress, and only the plain right-click resets the time-out
// count.
TEST(FlowLocalPlay, EveryEntrySendsThePlayAndMarksOnlyWhatItNames) {
  struct Case {
    PlayEntry from;
    bool acted;
    bool robotPress;
    int timeouts;
  };
  for (const Case& c :
       {Case{PlayEntry::PlayButton, true, false, 2}, Case{PlayEntry::AnswerButton, true, true, 2},
        Case{PlayEntry::RightMouse, false, true, 0},
        Case{PlayEntry::RightMouseOnCloth, false, true, 2},
        Case{PlayEntry::TimeOut, false, true, 2}}) {
    FlowTable f;
    f.SeatAll();
    f.Deal("3 4 5 6");
    f.LocalTurn(0, kPhaseNewTrick);
    // Empties the ring so the single frame counted below can only be the play.
    f.Sent();
    // Both flags start set, so each case shows which of them its entry clears. For example,
    // RightMouse ends with AutoPress still true and TimeoutCount at 0.
    f.state.AutoPress = true;
    f.state.TimeoutCount = 2;
    f.Raise("3");
    f.flow.Play().Submit(c.from);
    const auto sent = f.Sent();
    ASSERT_EQ(sent.size(), 1u) << static_cast<int>(c.from);
    EXPECT_EQ(sent[0].command, Cmd::Play);
    EXPECT_EQ(f.HandCount(), 3);
    EXPECT_EQ(f.state.TurnActed, c.acted) << static_cast<int>(c.from);
    EXPECT_EQ(f.state.AutoPress, c.robotPress) << static_cast<int>(c.from);
    EXPECT_EQ(f.state.TimeoutCount, c.timeouts) << static_cast<int>(c.from);
  }
}

// Against a single seven with the fork option, the Fork button sends two of the hand's three
// sevens. Against a fork of sevens, the Hook button sends the one seven held.
TEST(FlowLocalPlay, ForkAndHookButtonsSendTheirAnswers) {
  {
    Table f("3 7 7 7 9 K");
    // The trailing kOptionFork offers the fork on this turn, which makes the Fork button usable.
    f.LocalTurn(3, kPhaseTurn, "7", kSingle, kOptionFork);
    f.NoteFaces();
    f.Press(Action::Fork);
    auto plays = f.Plays();
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].answer, PlayAnswer::Fork);
    ASSERT_EQ(plays[0].cardIds.size(), 2u) << "two of the three sevens";
    for (uint8_t id : plays[0].cardIds) EXPECT_EQ(f.faceById[id], 7);
    EXPECT_FALSE(f.state.Answer.ForkOffered);
    EXPECT_FALSE(f.state.Answer.ForkUsed);
    // Six cards minus the two sevens sent leaves four.
    EXPECT_EQ(f.HandCount(), 4);
  }
  {
    Table f("3 7 9 K");
    // An answer step is fed directly. A fork of two sevens lies on the table, and option byte 2
    // makes the Hook button usable.
    f.Feed(Turn(f.Mask(3), f.Mask(0), kPhaseAnswerStep, "7 7", kFork, 2));
    f.NoteFaces();
    f.Press(Action::Hook);
    auto plays = f.Plays();
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].answer, PlayAnswer::Hook);
    ASSERT_EQ(plays[0].cardIds.size(), 1u);
    EXPECT_EQ(f.faceById[plays[0].cardIds[0]], 7);
    EXPECT_FALSE(f.state.Answer.HookOffered);
    EXPECT_FALSE(f.s.At(Action::Hook).visible);
    EXPECT_FALSE(f.s.At(Action::Decline).visible);
  }
}

// Against a single nine with hand 4 9 10 10 K 2, the first hint raises the king and the second the
// two. A pass must then clear the selection and the hint counters.
TEST(FlowLocalPlay, PassSendsOneFrameAndRestartsTheHintCycle) {
  Table f("4 9 10 10 K 2");
  f.LocalTurn(3, kPhaseTurn, "9", kSingle);
  f.Press(Action::Hint);
  ASSERT_EQ(f.RaisedSlots().size(), 1u);
  // FaceValueOf gives 13 for a king.
  EXPECT_EQ(FaceValueOf(f.HandCard(f.RaisedSlots()[0])), 13);
  f.Press(Action::Hint);
  EXPECT_EQ(FaceValueOf(f.HandCard(f.RaisedSlots()[0])), kFaceTwo);
  f.Press(Action::Pass);
  auto plays = f.Plays();
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0].answer, PlayAnswer::Pass);
  EXPECT_TRUE(plays[0].cardIds.empty());
  EXPECT_TRUE(f.RaisedSlots().empty());
  // Both hint counters return to zero, so the cycle cannot carry into the next turn.
  EXPECT_EQ(f.state.Hint.HintPresses, 0);
  EXPECT_EQ(f.state.Hint.HintMarkA, 0);
  EXPECT_FALSE(f.state.MyTurn);
  EXPECT_FALSE(f.tasks.On(Task::Turn));
  // The pass is announced once, through the "passed" event.
  EXPECT_EQ(f.events.Count("passed"), 1);
  for (Action a : {Action::Play, Action::Hint, Action::Pass, Action::Fork})
    EXPECT_FALSE(f.s.At(a).visible);

  // The next turn's hint starts from the first proposal again.
  f.LocalTurn(3, kPhaseTurn, "9", kSingle);
  // A fresh turn against the same nine must propose the king again, not continue to the two.
  f.Press(Action::Hint);
  ASSERT_EQ(f.RaisedSlots().size(), 1u);
  EXPECT_EQ(FaceValueOf(f.HandCard(f.RaisedSlots()[0])), 13);
}

// The option on the table decides what Decline sends: a fork offer becomes DeclineFork, option 2
// with a fork on the table becomes DeclineHook, and no option becomes AnswerStepPass.
TEST(FlowLocalPlay, DeclineAnswersTheOffer) {
  struct Case {
    uint8_t option;
    const char* onTable;
    uint8_t kind;
    PlayAnswer answer;
  };
  for (Case c : {Case{kOptionFork, "7", kSingle, PlayAnswer::DeclineFork},
                 Case{2, "7 7", kFork, PlayAnswer::DeclineHook},
                 Case{kOptionNone, "7", kSingle, PlayAnswer::AnswerStepPass}}) {
    Table f("3 7 7 9");
    f.Feed(Turn(f.Mask(3), f.Mask(0), kPhaseAnswerStep, c.onTable, c.kind, c.option));
    // The raised nine is ignored: no cards go, and the selection is lowered with the turn.
    f.Raise("9");
    f.Press(Action::Decline);
    auto plays = f.Plays();
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].answer, c.answer);
    EXPECT_TRUE(plays[0].cardIds.empty());
    EXPECT_FALSE(f.state.Answer.ForkOffered);
    EXPECT_FALSE(f.state.Answer.HookOffered);
    EXPECT_FALSE(f.state.MyTurn);
    EXPECT_TRUE(f.RaisedSlots().empty());
    EXPECT_FALSE(f.s.At(Action::Decline).visible);
    EXPECT_FALSE(f.s.At(Ui::CountdownBox).visible);
    EXPECT_EQ(f.HandCount(), 4);
  }
}

// The hand as the marked arrangement would order these cards.
std::string Arranged(std::vector<CardItem> cards) {
  // The cards are run through ArrangeMarked on a copy, giving the order that sort mode should show
  // for them.
  std::vector<CardSlot> slots = testing::Slots(cards);
  ArrangeMarked(slots);
  std::vector<CardItem> out;
  for (const CardSlot& s : slots) out.push_back(s.card);
  return Faces(out);
}

// The deal starts in sort mode with two Tarvo marks. After "4 4 A" is played as a Tarvo, sort mode
// re-arranges the rest and recounts one mark, while plain order leaves the count at two.
TEST(FlowLocalPlay, TarvoPlayRearrangesTheRestInSortMode) {
  for (bool sortMode : {true, false}) {
    Table f("4 4 A 4 4 A 9 J 3");
    ASSERT_EQ(f.state.TarvoMarks[0], 2);
    // One press of Sort switches the fresh deal out of sort mode, as the Sort button test shows.
    if (!sortMode) f.Press(Action::Sort);
    f.LocalTurn(3, kPhaseNewTrick);
    f.Raise("4 4 A");
    f.Press(Action::Play);
    auto plays = f.Plays();
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].kind, kTarvo);
    ASSERT_EQ(f.HandCount(), 6);
    std::vector<CardItem> rest;
    for (int k = 0; k < 6; ++k) rest.push_back(f.HandCard(k));
    if (sortMode) {
      // The expected order is computed from the cards actually left, so the check does not depend
      // on which fours were played.
      EXPECT_EQ(f.HandFaces(), Arranged(rest));
      EXPECT_EQ(f.state.TarvoMarks[0], 1) << "recomputed on the rest";
    } else {
      EXPECT_EQ(f.state.TarvoMarks[0], 2) << "no marking arrangement in plain order";
    }
    // Whichever mode applies, each hand picture must show the card now in its slot, so the
    // pictures follow the cards when they move.
    for (int k = 0; k < 6; ++k)
      EXPECT_EQ(f.HandPicture(k).picture, f.t.CardPictureIds[CardFaceId(f.HandCard(k))]) << k;
    f.ExpectHandConsistent();
  }
}

// Each press proposes the next group in the order 4 4 4, then 5, then 9 9, and then wraps to the
// fours again.
TEST(FlowLocalPlay, LeadHintCyclesThroughTheLowGroups) {
  Table f("4 4 4 5 9 9");
  f.LocalTurn(3, kPhaseNewTrick);
  const std::vector<std::string> want = {"4 4 4", "5", "9 9", "4 4 4"};
  for (const std::string& faces : want) {
    f.Press(Action::Hint);
    std::vector<CardItem> raised;
    const SeatLayout seats(f.l);
    for (int k : f.RaisedSlots()) {
      raised.push_back(f.HandCard(k));
      // Lead-hint proposals use their own lift and their own card height, distinct from a clicked
      // card's.
      EXPECT_EQ(f.state.Seats[0].slots[k].lift, CardLift::LeadHint);
      EXPECT_EQ(f.HandPicture(k).top,
                seats.HandCardTop(CardLift::LeadHint, f.HandPicture(k).height));
    }
    // RaisedSlots come in display order. Reversing them keeps the faces in the order the expected
    // strings use.
    std::reverse(raised.begin(), raised.end());
    EXPECT_EQ(Faces(raised), faces);
  }
  // Each press raises one "hint" event, four in all, and a hint never sends a frame.
  EXPECT_EQ(f.events.Count("hint"), 4);
  EXPECT_TRUE(f.Sent().empty());
}

// Unlike the lead hint's proposal, the follow hint's stands as a click raises it.
TEST(FlowLocalPlay, FollowHintRaisesAsAClickDoes) {
  Table f("3 5 6 6 9 K");
  // Against a pair of fives, the hand's only higher pair is the sixes.
  f.LocalTurn(3, kPhaseTurn, "5 5", kPair);
  f.Press(Action::Hint);
  const auto raised = f.RaisedSlots();
  ASSERT_EQ(raised.size(), 2u);
  const SeatLayout seats(f.l);
  for (int k : raised) {
    EXPECT_EQ(FaceValueOf(f.HandCard(k)), 6);
    // The follow proposal uses the ordinary Raised lift, so Play treats it like clicked cards.
    EXPECT_EQ(f.state.Seats[0].slots[k].lift, CardLift::Raised);
    const Element& e = f.HandPicture(k);
    EXPECT_EQ(e.top, seats.HandCardTop(CardLift::Raised, e.height));
  }
}

// A raised card stays raised, at its own height, wherever the sort moves it.
TEST(FlowLocalPlay, RaisedCardsKeepTheirLiftThroughTheSort) {
  Table f("4 4 A 9 J 3");
  // The lifts are set straight on the hand, one Raised and one LeadHint, so that each lift can be
  // followed separately through the move.
  Hand& hand = f.flow.LocalHand();
  const int nine = f.SlotOfFace(9), jack = f.SlotOfFace(11);
  hand.Raise(nine);
  hand.RaiseAsLeadHint(jack);
  f.Press(Action::Sort);
  // These checks make sure the sort actually moves both cards. Without that, an unchanged lift
  // would prove nothing.
  ASSERT_NE(f.SlotOfFace(9), nine) << "the plain order moves the nine";
  ASSERT_NE(f.SlotOfFace(11), jack) << "and the jack";
  const SeatLayout seats(f.l);
  for (int k = 0; k < f.HandCount(); ++k) {
    const int face = FaceValueOf(f.HandCard(k));
    // Only the nine and the jack were lifted. Every other card must end lowered.
    const CardLift want = face == 9    ? CardLift::Raised
                          : face == 11 ? CardLift::LeadHint
                                       : CardLift::Lowered;
    EXPECT_EQ(f.state.Seats[0].slots[k].lift, want) << k;
    EXPECT_EQ(f.HandPicture(k).top, seats.HandCardTop(want, f.HandPicture(k).height)) << k;
  }
  EXPECT_EQ(f.RaisedSlots().size(), 2u);
}

// Within a hand, Sort toggles between the marked and the plain order and back. After TableReset,
// the press leaves SortMode set.
TEST(FlowLocalPlay, SortButtonOnlyWithinAHand) {
  Table f("4 4 A 9 J 3");
  const std::string marked = f.HandFaces();
  f.Press(Action::Sort);
  EXPECT_FALSE(f.state.SortMode);
  EXPECT_NE(f.HandFaces(), marked) << "plain order puts the marked cards among the rest";
  f.Press(Action::Sort);
  // A second press restores the exact marked order.
  EXPECT_EQ(f.HandFaces(), marked);

  f.table.TableReset(RingReset::Keep);
  f.Press(Action::Sort);
  EXPECT_TRUE(f.state.SortMode);
}

// ---- Plays the server reports for the local seat ----

// Hand cards of these faces as a turn frame carries them, in this order.
std::vector<PlayedCard> Held(FlowTable& f, const std::string& faces) {
  // For each wanted face, the first slot not yet taken is used, so "9 9" names two different
  // nines.
  std::vector<PlayedCard> out;
  std::vector<bool> taken(f.HandCount(), false);
  for (CardItem want : Cards(faces)) {
    const int face = FaceValueOf(want);
    int k = f.SlotOfFace(face);
    while (k >= 0 && taken[k]) k = f.SlotOfFace(face, k + 1);
    EXPECT_GE(k, 0) << "no " << face << " in the hand";
    // A face missing from the hand has already failed the test. It is skipped so the rest can
    // still be built.
    if (k < 0) continue;
    taken[k] = true;
    // Each card is carried as its suit mask and face, the form a turn frame uses, not as a hand
    // card id.
    out.push_back({static_cast<uint8_t>(SuitMaskOf(f.HandCard(k))), static_cast<uint8_t>(face)});
  }
  return out;
}

// The server's report of a play by the local seat; `redisplay` after a reconnect.
TurnMsg LocalPlayReport(FlowTable& f, const std::vector<PlayedCard>& cards, uint8_t kind,
                        bool redisplay = false) {
  // The local seat is the player and the seat at view 1 the next one. The table string is empty
  // because the played cards travel in m.cards.
  TurnMsg m = Turn(f.Mask(0), f.Mask(1), kPhaseTurn, "", kind);
  m.cards = cards;
  // The count mirrors the number of cards, so a report of two cards has count 2.
  m.count = static_cast<uint8_t>(cards.size());
  m.redisplay = redisplay;
  return m;
}

// What the table shows of the local seat: its hand, its play area, its turn.
struct LocalPicture {
  std::string hand;
  std::vector<std::array<int, 4>> cards;  // left, top, visible, picture of cardImage0
  std::vector<int16_t> shown;
  int16_t played;
  int finished;
  bool mayPlay;
  std::string count;
  bool operator==(const LocalPicture&) const = default;
};
// Every picture slot of the local seat is captured, hidden ones included, together with every
// TrickShown row of column 0. Any stray change therefore shows in the comparison.
LocalPicture PictureOf(FlowTable& f) {
  LocalPicture p{f.HandFaces(),
                 {},
                 {},
                 f.state.PlayedCount[0],
                 f.state.FinishedCount,
                 f.state.MayPlay,
                 f.s.At(Ui::CardsLeft, 0).caption};
  for (int i = 0; i < kCardPicturesPerSeat; ++i) {
    const Element& e = f.s.At(Ui::CardsAtView0, i);
    p.cards.push_back({e.left, e.top, e.visible, e.picture});
  }
  for (int j = 0; j <= kTrickCountRow; ++j) p.shown.push_back(f.state.TrickShown[j][0]);
  return p;
}

// Each case follows a server report of cards the table never sent. The hand loses exactly those
// cards, is re-fanned, lays them face up in the local play area, and ends the local turn.
TEST(FlowReportedPlay, APlayTheTableDidNotSendLeavesTheHandAndEndsTheTurn) {
  struct Case {
    const char* hand;
    uint8_t phase;  // of the turn that named the local seat
    const char* onTable;
    uint8_t onTableKind;
    const char* reported;  // in the server's order
    uint8_t kind;
    const char* rest;  // the hand afterwards, as shown
  };
  // The last case plays the only card. The hand empties and the place badge appears.
  for (Case c : {Case{"3 5 9 K 2", 1, "", 0, "5", kSingle, "3 2 K 9"},
                 Case{"4 6 6 8 8 J", 2, "5 5", kPair, "8 8", kPair, "J 6 6 4"},
                 Case{"6 7 8 9 Q", 2, "3 4 5", kStraight, "8 6 7", kStraight, "Q 9"},
                 Case{"K", 2, "10", kSingle, "K", kSingle, ""}}) {
    Table f(c.hand);
    f.LocalTurn(3, c.phase, c.onTable, c.onTableKind);
    ASSERT_TRUE(f.state.MayPlay);
    const int before = f.HandCount();
    // The report is built before it is fed, while the cards are still in the hand to read suits
    // from.
    const std::vector<PlayedCard> reported = Held(f, c.reported);
    const int n = static_cast<int>(reported.size());
    f.Feed(LocalPlayReport(f, reported, c.kind));

    EXPECT_EQ(f.HandFaces(), c.rest) << c.reported;
    ASSERT_EQ(f.HandCount(), before - n);
    f.ExpectHandConsistent();
    const SeatLayout seats(f.l);
    for (int k = 0; k < f.HandCount(); ++k) {
      const Element& e = f.HandPicture(k);
      EXPECT_EQ(e.left, seats.HandCardLeft(f.HandCount(), k, e.width));
      EXPECT_EQ(e.top, seats.HandTop());
    }
    EXPECT_EQ(f.s.At(Ui::CardsLeft, 0).caption, "剩余张数:" + std::to_string(f.HandCount()));
    EXPECT_EQ(f.state.PlayedCount[0], n);

    // The reported cards lie in the local play area, face up.
    ASSERT_EQ(f.state.TrickShown[kTrickCountRow][0], n);
    // Pictures are compared as multisets, since the server's card order need not match the layout
    // order.
    std::multiset<int> laid, want;
    for (int i = 0; i < n; ++i) {
      const Element& e = f.s.At(Ui::CardsAtView0, f.state.TrickShown[i][0]);
      const Spot at = seats.PlayedCard(0, n, i, f.s.At(Ui::CardsAtView1, 0).width);
      EXPECT_TRUE(e.visible);
      EXPECT_EQ(e.left, at.left) << i;
      EXPECT_EQ(e.top, at.top) << i;
      EXPECT_EQ(e.height, f.s.At(Ui::CardsAtView1, 0).height);
      laid.insert(e.picture);
    }
    for (PlayedCard card : reported)
      want.insert(f.t.CardPictureIds[CardFaceId(card.suitMask, card.face)]);
    EXPECT_EQ(laid, want) << c.reported;

    // The local turn is over.
    EXPECT_FALSE(f.state.MyTurn);
    EXPECT_FALSE(f.state.MayPlay);
    EXPECT_FALSE(f.state.MustPlay);
    for (Action a :
         {Action::Play, Action::Hint, Action::Pass, Action::Fork, Action::Hook, Action::Decline})
      EXPECT_FALSE(f.s.At(a).visible) << static_cast<int>(a);
    EXPECT_TRUE(f.Sent().empty());
    // The badge shows exactly when the hand is empty, and then with the first place picture.
    EXPECT_EQ(f.s.At(Ui::PlaceBadge, 0).visible, f.HandCount() == 0) << "the place badge";
    if (f.HandCount() == 0) {
      EXPECT_EQ(f.s.At(Ui::PlaceBadge, 0).picture, f.t.PlaceBadgeIds[0]);
    }
  }
}

// The first lead left to the server's clock while the table's own countdown
// still runs: the card goes, and nothing can send it again.
TEST(FlowReportedPlay, AFirstLeadPlayedByTheServerCannotBePlayedAgain) {
  Table f("3 5 9 K 2");
  // The same seat is both the sender and the one named next, and no countdown is started by the
  // test.
  f.Feed(Turn(f.Mask(0), f.Mask(0), kPhaseNewTrick));  // the deal's first lead
  f.Raise("5");
  // The server reports the raised five as played. It leaves the hand, and the selection drops with
  // the turn.
  f.Feed(LocalPlayReport(f, Held(f, "5"), kSingle));
  ASSERT_EQ(f.SlotOfFace(5), -1);
  EXPECT_TRUE(f.RaisedSlots().empty()) << "what was chosen goes down with the turn";

  // Every input path is tried after the report: button, Enter, mouse, and the table's own time-up.
  // None may send.
  f.Raise("9");
  f.Press(Action::Play);
  f.input.OnKeyDown(13, 0);  // Enter
  f.input.OnMouseDown(nullptr, MouseInfo{2, 0, 0, 0});
  f.flow.TurnTimeUp();  // the table's own countdown ends later
  EXPECT_TRUE(f.Sent().empty());
  EXPECT_EQ(f.HandCount(), 4);
  // A report from the server must not count as one of the local time-outs.
  EXPECT_EQ(f.state.TimeoutCount, 0) << "the server's time-out is not the table's";

  // The next turn plays on from the hand the server knows.
  f.Feed(Turn(f.Mask(1), f.Mask(2), kPhaseTurn, "10", kSingle));
  f.Feed(Turn(f.Mask(2), f.Mask(3), kPhaseTurn));
  f.Feed(Turn(f.Mask(3), f.Mask(0), kPhaseTurn));
  f.NoteFaces();
  f.Press(Action::Hint);
  f.Press(Action::Play);
  auto plays = f.Plays();
  ASSERT_EQ(plays.size(), 1u);
  ASSERT_EQ(plays[0].cardIds.size(), 1u);
  EXPECT_EQ(f.faceById[plays[0].cardIds[0]], 13);
  EXPECT_EQ(f.HandFaces(), "3 2 9");
  // The count of two covers the five the server played and the king sent here.
  EXPECT_EQ(f.state.PlayedCount[0], 2);
  f.ExpectHandConsistent();
}

// The server's time-out passes for a following seat: the turn is over at the
// table too, and none of its buttons may send anything more.
TEST(FlowReportedPlay, APassTheServerMadeForUsEndsTheTurn) {
  Table f("3 5 9 K 2");
  f.LocalTurn(3, kPhaseTurn, "4", kSingle);
  ASSERT_TRUE(f.s.At(Action::Pass).visible);
  // The report names the local seat as the one that acted, with no cards, and the next seat to
  // play. This ends the local turn.
  f.Feed(Turn(f.Mask(0), f.Mask(1), kPhaseTurn));
  for (Action a : {Action::Play, Action::Hint, Action::Pass, Action::Fork}) {
    EXPECT_FALSE(f.s.At(a).visible) << static_cast<int>(a);
    // The buttons are disabled as well as hidden, so a press that still reaches one is refused.
    EXPECT_FALSE(f.s.At(a).enabled) << static_cast<int>(a);
  }
  f.Raise("9");
  f.Press(Action::Play);
  f.Press(Action::Pass);
  f.input.OnKeyDown(13, 0);  // Enter
  f.input.OnMouseDown(nullptr, MouseInfo{2, 0, 0, 0});
  EXPECT_TRUE(f.Sent().empty());
  EXPECT_EQ(f.HandCount(), 5);
}

// After the table sends its own play, the server echoes it back, sometimes in another order, such
// as "6 7 5" for "7 5 6". The echo must leave the whole local picture unchanged and send nothing.
TEST(FlowReportedPlay, TheEchoOfTheTablesOwnPlayChangesNothing) {
  struct Case {
    const char* raise;
    const char* echo;  // the server's order
    uint8_t kind;
  };
  for (Case c :
       {Case{"5", "5", kSingle}, Case{"7 5 6", "6 7 5", kStraight}, Case{"9 9", "9 9", kPair}}) {
    Table f("3 5 6 7 9 9 K");
    f.LocalTurn(3, kPhaseNewTrick);
    // The echo is built before the play, while the cards are still in the hand.
    const std::vector<PlayedCard> echo = Held(f, c.echo);
    f.Raise(c.raise);
    f.Press(Action::Play);
    ASSERT_EQ(f.Plays().size(), 1u);
    const LocalPicture sent = PictureOf(f);
    f.Feed(LocalPlayReport(f, echo, c.kind));
    EXPECT_TRUE(PictureOf(f) == sent) << c.raise;
    EXPECT_TRUE(f.Sent().empty());
  }
}

// A reconnect shows the last turn again: a play already out of the hand is
// not taken twice; one the table never heard of leaves it.
TEST(FlowReportedPlay, AReportShownAgainAfterAReconnectIsNotTakenTwice) {
  // In all four combinations, the two nines leave the hand exactly once, however many reports
  // arrive.
  struct Case {
    bool sentHere;    // the play was the table's own
    bool seenBefore;  // its report arrived before the connection dropped
  };
  for (Case c : {Case{true, true}, Case{false, true}, Case{true, false}, Case{false, false}}) {
    Table f("3 5 6 9 9 K");
    f.LocalTurn(3, kPhaseTurn, "8 8", kPair);
    const std::vector<PlayedCard> nines = Held(f, "9 9");
    if (c.sentHere) {
      f.Raise("9 9");
      f.Press(Action::Play);
      ASSERT_EQ(f.Plays().size(), 1u);
    }
    if (c.seenBefore) f.Feed(LocalPlayReport(f, nines, kPair));
    // The redisplayed report is fed twice, so even a repeated redisplay cannot take the cards a
    // second time.
    f.Feed(LocalPlayReport(f, nines, kPair, true));
    f.Feed(LocalPlayReport(f, nines, kPair, true));
    // Six cards minus the two nines leaves 3 K 6 5 in the displayed order.
    EXPECT_EQ(f.HandFaces(), "3 K 6 5") << c.sentHere << c.seenBefore;
    EXPECT_EQ(f.state.PlayedCount[0], 2) << c.sentHere << c.seenBefore;
    EXPECT_FALSE(f.state.MayPlay);
    f.ExpectHandConsistent();
  }
}

// ---- Time-outs ----

TEST(FlowTimeout, FreeLeadPlaysTheLowestCard) {
  // The raised king is ignored. When the lead time runs out, the five goes, the count rises to
  // one, and the turn closes.
  Table f("3 5 9 K 2");
  f.LocalTurn(3, kPhaseNewTrick);
  f.Raise("K");
  f.NoteFaces();
  f.flow.TurnTimeUp();
  auto plays = f.Plays();
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0].answer, PlayAnswer::Play);
  ASSERT_EQ(plays[0].cardIds.size(), 1u);
  EXPECT_EQ(f.faceById[plays[0].cardIds[0]], 5);
  EXPECT_EQ(f.HandFaces(), "3 2 K 9");
  EXPECT_EQ(f.state.TimeoutCount, 1);
  EXPECT_FALSE(f.state.MayPlay);
}

// In robot mode, a time-up plays the hint's first proposal: the king against a nine. It still
// counts as a time-out.
TEST(FlowTimeout, RobotPlaysTheFirstFollowProposal) {
  Table f("4 9 10 10 K 2");
  f.state.RobotMode = true;
  f.LocalTurn(3, kPhaseTurn, "9", kSingle);
  f.NoteFaces();
  f.flow.TurnTimeUp();
  auto plays = f.Plays();
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0].answer, PlayAnswer::Play);
  ASSERT_EQ(plays[0].cardIds.size(), 1u);
  EXPECT_EQ(f.faceById[plays[0].cardIds[0]], 13);
  EXPECT_EQ(f.state.TimeoutCount, 1) << "automatic presses keep the count";
  EXPECT_FALSE(f.state.AutoPress);

  // Nothing beats a joker pair here: the robot passes.
  f.LocalTurn(3, kPhaseTurn, "sj bj", 6);
  f.flow.TurnTimeUp();
  plays = f.Plays();
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0].answer, PlayAnswer::Pass);
  EXPECT_EQ(f.state.TimeoutCount, 2);
}

// A new trick without buttons (phase 10) for a robot: the follow hint finds
// nothing against no play and passes, as the countdown's end in the real
// tick loop shows. No hint sound, and the hint's pass keeps the count.
TEST(FlowTimeout, RobotOnANewTrickWithoutButtonsPasses) {
  // In robot mode on a new trick fed with the no-buttons phase, RunOutTurn lets the countdown
  // expire. The outcome is a single pass with no cards, no hint event, and one time-out counted.
  Table f("3 4 5 7 7 9 K");
  f.state.RobotMode = true;
  f.Feed(Turn(f.Mask(0), f.Mask(0), kPhaseNewTrickNoButtons));
  ASSERT_TRUE(f.state.MyTurn);
  ASSERT_EQ(f.state.LastPlayKind, 0);
  const std::vector<PlayMsg> plays = f.RunOutTurn();
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0].answer, PlayAnswer::Pass);
  EXPECT_TRUE(plays[0].cardIds.empty());
  EXPECT_EQ(f.HandCount(), 7);
  EXPECT_EQ(f.events.Count("hint"), 0);
  EXPECT_EQ(f.state.TimeoutCount, 1);
}

// The robot's follow proposal goes out without the hint button's sound.
TEST(FlowTimeout, RobotAsksTheHintWithoutItsSound) {
  Table f("4 9 10 10 K 2");
  f.state.RobotMode = true;
  f.LocalTurn(3, kPhaseTurn, "9", kSingle);
  f.NoteFaces();
  // RunOutTurn returns the plays sent while the countdown ran out. Here the king goes, with no
  // "hint" event raised.
  const std::vector<PlayMsg> plays = f.RunOutTurn();
  ASSERT_EQ(plays.size(), 1u);
  ASSERT_EQ(plays[0].cardIds.size(), 1u);
  EXPECT_EQ(f.faceById[plays[0].cardIds[0]], 13);
  EXPECT_EQ(f.events.Count("hint"), 0);
}

// An answer step: the robot answers the offer the hint finds (the fork, the
// hook); with nothing it may play it declines, or passes the step, as a
// time-out does.
TEST(FlowTimeout, RobotInAnAnswerStepAnswersOrDeclines) {
  struct Case {
    const char* name;
    const char* hand;
    const char* onTable;
    uint8_t kind, option;
    PlayAnswer answer;
    int cards;
  };
  // Each case gives the answer the robot sends and how many cards go with it, so the hand shrinks
  // by exactly that number.
  const Case cases[] = {
      {"no option, higher singles in hand", "4 9 10 K 2", "7", kSingle, kOptionNone,
       PlayAnswer::AnswerStepPass, 0},
      {"fork offered and held", "4 7 7 K", "7", kSingle, kOptionFork, PlayAnswer::Fork, 2},
      {"hook offered and held", "4 7 K", "7 7", kFork, kOptionHook, PlayAnswer::Hook, 1},
      {"fork offered, not held", "4 9 K", "7", kSingle, kOptionFork, PlayAnswer::DeclineFork, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Table f(c.hand);
    f.state.RobotMode = true;
    f.Feed(Turn(f.Mask(3), f.Mask(0), kPhaseAnswerStep, c.onTable, c.kind, c.option));
    const std::vector<PlayMsg> plays = f.RunOutTurn();
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].answer, c.answer);
    EXPECT_EQ(static_cast<int>(plays[0].cardIds.size()), c.cards);
    EXPECT_EQ(f.HandCount(), static_cast<int>(Cards(c.hand).size()) - c.cards);
    // The selection is lowered in every case, whether cards were sent or not.
    EXPECT_TRUE(f.RaisedSlots().empty());
  }
}

TEST(FlowTimeout, OtherwiseItPassesAndLowersTheSelection) {
  // Without robot mode, a follow time-out passes: the raised king is lowered and stays in the
  // hand.
  Table f("4 9 10 10 K 2");
  f.LocalTurn(3, kPhaseTurn, "9", kSingle);
  f.Raise("K");
  f.flow.TurnTimeUp();
  auto plays = f.Plays();
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0].answer, PlayAnswer::Pass);
  EXPECT_TRUE(f.RaisedSlots().empty());
  EXPECT_EQ(f.HandCount(), 6);
}

TEST(FlowTimeout, TooManyTimeOutsPressTheHideKey) {
  struct Case {
    int limit;
    int turns;
    int hiddenAfter;  // 0: never
  };
  // With a limit of 2 or 3, the window is hidden on that turn. A limit of 0 never hides it, even
  // after ten time-outs.
  for (Case c : {Case{2, 4, 2}, Case{3, 4, 3}, Case{0, 10, 0}}) {
    Table f("3 4 5 6 7 8 9 10 J Q K A 2");
    f.state.TimeoutLimit = static_cast<int16_t>(c.limit);
    const auto& said = f.s.At(MessageList::Upper).items;
    // The auto-play line must appear exactly once, and only from the turn that hides the window.
    auto saysAutoPlay = [&] {
      return std::count(said.begin(), said.end(), kAutoPlayTookOverLine) == 1;
    };
    int hiddenAt = 0;
    // The loop stops at the first turn that hides the window, so the checks that follow see the
    // state right after it.
    for (int turn = 1; turn <= c.turns && !hiddenAt; ++turn) {
      f.LocalTurn(3, kPhaseTurn, "5", kSingle);
      f.flow.TurnTimeUp();
      if (f.state.WindowHidden) hiddenAt = turn;
      EXPECT_EQ(saysAutoPlay(), f.state.WindowHidden) << "limit " << c.limit << " turn " << turn;
    }
    EXPECT_EQ(hiddenAt, c.hiddenAfter) << "limit " << c.limit;
    if (hiddenAt) {
      EXPECT_TRUE(f.state.AutoOn);
      // Hiding calls the side windows to close and the table and lobby to minimise, in that order
      // and once.
      EXPECT_EQ(f.side.calls,
                (std::vector<std::string>{"CloseSideWindows", "MinimizeTableAndLobby"}));
      // From now on every turn goes at once, and is not counted or said again.
      f.LocalTurn(3, kPhaseTurn, "5", kSingle);
      // Once auto play is on, the countdown starts at one or less, so the turn goes at once.
      EXPECT_LE(f.state.Countdown, 1);
      f.flow.TurnTimeUp();
      // The count stays at the limit, so later automatic turns do not add to it.
      EXPECT_EQ(f.state.TimeoutCount, c.limit);
      EXPECT_TRUE(saysAutoPlay());
      EXPECT_EQ(f.side.calls.size(), 2u);
    }
  }
}

TEST(FlowTimeout, ThePersonsOwnPressStartsTheCountAgain) {
  Table f("3 4 5 6 7 8 9 10 J Q K A 2");
  f.state.TimeoutLimit = 3;
  // Two time-outs, a press, two more: never three in a row.
  for (bool press : {false, false, true, false, false}) {
    f.LocalTurn(3, kPhaseTurn, "5", kSingle);
    if (press)
      f.Press(Action::Pass);
    else
      f.flow.TurnTimeUp();
  }
  EXPECT_EQ(f.state.TimeoutCount, 2);
  EXPECT_FALSE(f.state.WindowHidden);
  EXPECT_FALSE(f.state.AutoOn);
  const auto& said = f.s.At(MessageList::Upper).items;
  EXPECT_EQ(std::count(said.begin(), said.end(), kAutoPlayTookOverLine), 0);
}

// One time-out makes the count 1. A pass pressed on the next turn brings it back to 0.
TEST(FlowTimeout, UserPressResetsTheCount) {
  Table f("3 4 5 6 7 8 9");
  f.LocalTurn(3, kPhaseTurn, "5", kSingle);
  f.flow.TurnTimeUp();
  EXPECT_EQ(f.state.TimeoutCount, 1);
  f.LocalTurn(3, kPhaseTurn, "5", kSingle);
  f.Press(Action::Pass);
  EXPECT_EQ(f.state.TimeoutCount, 0);
}

// After the turn has been played or passed, the time-up sends nothing and takes no more cards.
TEST(FlowTimeout, NothingSentWhenTheTurnWasPlayed) {
  Table f("3 4 5 6 7 8 9");
  f.LocalTurn(3, kPhaseTurn, "5", kSingle);
  f.Raise("9");
  f.Press(Action::Play);
  ASSERT_EQ(f.Sent().size(), 1u);
  f.flow.TurnTimeUp();
  EXPECT_TRUE(f.Sent().empty());
  EXPECT_FALSE(f.state.MayPlay);
  EXPECT_EQ(f.HandCount(), 6);

  // Passed and then timed out: still one frame.
  f.LocalTurn(3, kPhaseTurn, "K", kSingle);
  f.Press(Action::Pass);
  f.flow.TurnTimeUp();
  // The single frame here is the pass. The time-up that follows adds none.
  EXPECT_EQ(f.Sent().size(), 1u);
}

TEST(FlowTimeout, NoLocalTurnNoAction) {
  Table f("3 4 5 6 7 8 9");
  // The turn is fed between two other seats, so the local countdown never appears and a time-up
  // changes nothing.
  f.Feed(Turn(f.Mask(1), f.Mask(2), kPhaseTurn, "5", kSingle));
  f.flow.TurnTimeUp();
  EXPECT_TRUE(f.Sent().empty());
  EXPECT_EQ(f.state.TimeoutCount, 0);
  EXPECT_FALSE(f.s.At(Ui::CountdownBox).visible);
}

// ---- Readiness ----

TEST(FlowReady, StartSendsReadyOnceAndLocksTheButton) {
  FlowTable f;
  f.SeatAll();
  // A table that is not cleared makes PressStart reset it first. That reset empties the ring, so
  // the frame queued here is gone.
  f.state.TableCleared = false;
  f.link.SendFrame(testing::FrameWith(24));  // left over from before
  f.flow.Ready().PressStart();
  // The second press finds the button locked and sends nothing more.
  f.flow.Ready().PressStart();
  auto sent = f.Sent();
  ASSERT_EQ(sent.size(), 1u) << "the reset drops what was queued";
  EXPECT_EQ(sent[0].command, Cmd::ReadyOrDeparture);
  EXPECT_TRUE(sent[0].ready.ready);
  EXPECT_EQ(sent[0].ready.seatMask, f.state.LocalSeatMask());
  EXPECT_TRUE(f.l.buttons.menuLock[Menu::Start]);
  EXPECT_EQ(f.s.At(Menu::Start).picture, f.t.MenuButtonIds[6]);
  EXPECT_TRUE(f.s.At(Ui::ReadyMark, 0).visible);
  EXPECT_TRUE(f.state.TableCleared);
  EXPECT_FALSE(f.state.NotStarted);
}

// A robot is ready as soon as its own seat is shown: the server sees one
// ready frame then, and none for the other players' announcements.
TEST(FlowReady, ARobotIsReadyWhenItsOwnSeatIsShown) {
  struct Case {
    uint8_t described;  // byte 226 of the robot's own announcement (local seat 4)
    bool ready;
  };
  for (Case c : {Case{4, true}, Case{6, true}, Case{8, false}}) {
    SCOPED_TRACE(int(c.described));
    FlowTable f;
    f.state.RobotMode = true;
    f.Feed(testing::Player(c.described, "me", FlowTable::kLocal));
    auto sent = f.Sent();
    ASSERT_EQ(sent.size(), c.ready ? 1u : 0u);
    if (c.ready) {
      EXPECT_EQ(sent[0].command, Cmd::ReadyOrDeparture);
      EXPECT_TRUE(sent[0].ready.ready);
      EXPECT_EQ(sent[0].ready.seatMask, FlowTable::kLocal);
    }
    // The other three seats' announcements arrive afterwards and must not bring any further ready
    // frame.
    for (int v = 1; v < 4; ++v)
      f.Feed(testing::Player(testing::MaskAtView(FlowTable::kLocal, v), FlowTable::kAccounts[v]));
    EXPECT_TRUE(f.Sent().empty());
  }
}

TEST(FlowReady, StartDuringAHandSendsNothing) {
  Table f("3 4 5");
  // Even with the lock lifted, a start pressed during a hand sends nothing.
  f.l.buttons.menuLock[Menu::Start] = false;
  f.flow.Ready().PressStart();
  EXPECT_TRUE(f.Sent().empty());
}

TEST(FlowReady, ReadyTimeUpClearsTheTableOnceAndSendsReady) {
  Table f("3 4 5");
  // The settlement leaves the table uncleared, the state ReadyTimeUp looks for.
  f.Feed(SettlementMsg{});
  ASSERT_FALSE(f.state.TableCleared);
  f.flow.ReadyTimeUp();
  auto sent = f.Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].command, Cmd::ReadyOrDeparture);
  EXPECT_TRUE(sent[0].ready.ready);
  EXPECT_TRUE(f.state.TableCleared);
  EXPECT_EQ(f.HandCount(), 0);
  // The reset empties the hand and hides the local play area.
  EXPECT_EQ(f.VisibleCards(Ui::CardsAtView0), 0);
  EXPECT_TRUE(f.l.buttons.menuLock[Menu::Start]);
  EXPECT_FALSE(f.s.At(Ui::CountdownBox).visible);

  // Already cleared: no second reset.
  f.s.At(Ui::CardsAtView1, 0).visible = true;
  f.flow.ReadyTimeUp();
  EXPECT_TRUE(f.s.At(Ui::CardsAtView1, 0).visible);
  // The second time-up sends one more ready frame but no reset; the frame from the first call was
  // already drained.
  EXPECT_EQ(f.Sent().size(), 1u);
}

// ---- One whole hand ----

TEST(FlowWholeHand, HintAndPlayEmptyTheHand) {
  FlowTable f;
  f.SeatAll(1);
  f.Deal("3 3 4 4 A 5 6 6 7 9 10 J J 2", {0, 13, 14, 13});
  // Each held card is kept by id so that any id in a later frame can be checked and turned back
  // into suit and face.
  std::map<uint8_t, CardItem> held;
  for (int k = 0; k < f.HandCount(); ++k)
    held[static_cast<uint8_t>(CardIdOf(f.HandCard(k)))] = f.HandCard(k);
  ASSERT_EQ(held.size(), 14u);
  std::set<uint8_t> played;

  // Every frame the table sends must decode to a play of cards it held.
  auto take = [&]() -> std::vector<PlayMsg> {
    std::vector<PlayMsg> out;
    for (const auto& s : f.Sent()) {
      EXPECT_EQ(s.command, Cmd::Play);
      EXPECT_EQ(s.play.Encode(), s.raw) << "decodes whole";
      EXPECT_EQ(s.play.seatMask, 1);
      for (uint8_t id : s.play.cardIds) {
        EXPECT_TRUE(held.count(id)) << int(id);
        EXPECT_TRUE(played.insert(id).second) << "played twice: " << int(id);
      }
      out.push_back(s.play);
    }
    return out;
  };
  // The server reports a local play back to the table.
  auto report = [&](const PlayMsg& p, uint8_t next) {
    TurnMsg t = Turn(f.Mask(0), next, 2, "", p.kind);
    for (uint8_t id : p.cardIds)
      t.cards.push_back({static_cast<uint8_t>(SuitMaskOf(held[id])),
                         static_cast<uint8_t>(FaceValueOf(held[id]))});
    t.count = static_cast<uint8_t>(t.cards.size());
    f.Feed(t);
  };

  int rounds = 0;
  // At most 40 rounds, so a hand that never empties ends the loop and fails the final checks
  // instead of hanging.
  while (f.HandCount() > 0 && rounds < 40) {
    ++rounds;
    // Odd rounds lead from a new trick. Even rounds follow a single four led by the seat at view
    // 1.
    if (rounds % 2 == 1) {
      // The local seat leads: the lead hint, then the play button.
      f.Feed(Turn(f.Mask(3), f.Mask(0), kPhaseNewTrick));
      f.Press(Action::Hint);
      f.Press(Action::Play);
      auto plays = take();
      ASSERT_EQ(plays.size(), 1u) << "round " << rounds;
      ASSERT_EQ(plays[0].answer, PlayAnswer::Play);
      report(plays[0], f.Mask(1));
      f.Feed(Turn(f.Mask(1), f.Mask(2), kPhaseTurn));
      f.Feed(Turn(f.Mask(2), f.Mask(3), kPhaseTurn));
    } else {
      // The left seat leads a low single; the local seat follows or passes.
      f.Feed(Turn(f.Mask(3), f.Mask(1), kPhaseNewTrick));
      f.Feed(Turn(f.Mask(1), f.Mask(2), kPhaseTurn, "4", kSingle));
      f.Feed(Turn(f.Mask(2), f.Mask(3), kPhaseTurn));
      f.Feed(Turn(f.Mask(3), f.Mask(0), kPhaseTurn));
      f.Press(Action::Hint);
      // When the hint finds nothing, it sends the pass itself. Either way, exactly one frame comes
      // out of the round.
      if (!f.RaisedSlots().empty()) f.Press(Action::Play);
      auto plays = take();
      ASSERT_EQ(plays.size(), 1u) << "round " << rounds;
      // Only a play is reported back. A pass leaves the hand as it was.
      if (plays[0].answer == PlayAnswer::Play) report(plays[0], f.Mask(1));
    }
    f.ExpectHandConsistent();
    // Cards held plus cards sent always equals the fourteen dealt.
    ASSERT_EQ(f.HandCount() + static_cast<int>(played.size()), 14);
  }
  EXPECT_EQ(f.HandCount(), 0);
  EXPECT_EQ(played.size(), 14u);
  // Once the hand is empty, the first place badge is shown.
  EXPECT_TRUE(f.s.At(Ui::PlaceBadge, 0).visible);
  EXPECT_EQ(f.s.At(Ui::PlaceBadge, 0).picture, f.t.PlaceBadgeIds[0]);
}

}  // namespace
}  // namespace tarvo
