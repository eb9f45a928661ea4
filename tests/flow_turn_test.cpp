// Turns of all seats, fed as turn frames through the dispatcher.

#include <cmath>
#include <map>

#include "flow_fixture.h"
#include "view/seat_layout.h"

namespace tarvo {
namespace {

using testing::FlowTable;
using testing::Turn;

// Fourteen cards, so a local hand count of 14 means nothing has left the hand yet; the two sevens
// let the local seat answer a single 7 with a pair.
constexpr const char* kHand = "3 4 5 7 7 8 9 10 J Q K A 2 bj";

// Seated at seat 2 with a hand dealt; the others hold 13 each.
struct Dealt : FlowTable {
  // Seats the local player at mask kLocal with the three others around it, then deals; Deal
  // overwrites the view-0 entry of `counts` with the hand's size, so only views 1 to 3 matter.
  explicit Dealt(const char* hand = kHand, std::array<int, 4> counts = {0, 13, 13, 13},
                 int width = 1024, int height = 768)
      : FlowTable(width, height) {
    SeatAll();
    Deal(hand, counts);
  }
  // `view` plays and the turn passes to the next view.
  void Plays(int view, const std::string& cards, uint8_t kind, uint8_t phase = kPhaseTurn) {
    // The next seat is the following view modulo 4, so Plays(3, ...) hands the turn to the local
    // seat at view 0.
    Feed(Turn(Mask(view), Mask((view + 1) % 4), phase, cards, kind));
  }
  void Passes(int view, uint8_t phase = kPhaseTurn) {
    // An empty turn frame with kind 0 is how a pass reaches the table.
    Feed(Turn(Mask(view), Mask((view + 1) % 4), phase));
  }
  // Column 0 of TrickShown is the local seat: row kTrickCountRow holds how many cards are shown,
  // rows 0 to n-1 hold their picture slots in CardsAtView0.
  std::vector<int> LocalShown() const {
    std::vector<int> out;
    for (int j = 0; j < state.TrickShown[kTrickCountRow][0]; ++j)
      out.push_back(state.TrickShown[j][0]);
    return out;
  }
};

TEST(FlowTurn, NewTrickHidesEverySeatsCards) {
  Dealt f;
  // View 3 opens a new trick for the local seat, so the raised 3 goes out as a free lead.
  f.LocalTurn(3, kPhaseNewTrick);
  f.Raise("3");
  f.Press(Action::Play);
  f.Plays(1, "5", kSingle);
  f.Plays(2, "6", kSingle);
  // View 3 names view 1 as next rather than view 0, so the local seat gets no turn before the
  // trick ends.
  f.Feed(Turn(f.Mask(3), f.Mask(1), kPhaseTurn, "9", kSingle));
  const std::vector<int> mine = f.LocalShown();
  ASSERT_EQ(mine.size(), 1u);
  EXPECT_TRUE(f.s.At(Ui::CardsAtView0, mine[0]).visible);
  for (Ui u : {Ui::CardsAtView1, Ui::CardsAtView2, Ui::CardsAtView3})
    ASSERT_EQ(f.VisibleCards(u), 1);
  // The played 3 sits in one of the CardsAtView0 pictures, so subtracting it leaves the count of
  // hand pictures that must survive the trick's end.
  const int handVisible = f.VisibleCards(Ui::CardsAtView0) - 1;

  // View 1 wins the trick and leads again.
  f.Feed(Turn(f.Mask(1), f.Mask(2), kPhaseNewTrick, "K", kSingle));
  // The new trick clears the played cards of views 2, 3 and 0, while view 1 keeps exactly one
  // picture, holding the K it leads with.
  EXPECT_EQ(f.VisibleCards(Ui::CardsAtView2), 0);
  EXPECT_EQ(f.VisibleCards(Ui::CardsAtView3), 0);
  EXPECT_FALSE(f.s.At(Ui::CardsAtView0, mine[0]).visible);
  EXPECT_EQ(f.VisibleCards(Ui::CardsAtView0), handVisible) << "the hand stays";
  ASSERT_EQ(f.VisibleCards(Ui::CardsAtView1), 1);
  EXPECT_EQ(f.s.At(Ui::CardsAtView1, f.state.TrickShown[0][1]).picture,
            f.t.CardPictureIds[CardFaceId(testing::Cards("K")[0])]);
  EXPECT_EQ(f.state.LastPlayKind, 0) << "the next seat leads freely";
  f.ExpectHandConsistent();
}

TEST(FlowTurn, LocalLeadAfterItsOwnAnswerKeepsItsCardsAndShowsNoButtons) {
  Dealt f;
  // View 3 plays a single 7 and offers the local seat a fork, which the hand's pair of sevens can
  // make.
  f.Feed(Turn(f.Mask(3), f.Mask(0), kPhaseTurn, "7", kSingle, kOptionFork));
  // The fork goes out as one frame and shows two local cards: the pair of sevens.
  f.Press(Action::Fork);
  ASSERT_EQ(f.Sent().size(), 1u);
  const std::vector<int> mine = f.LocalShown();
  ASSERT_EQ(mine.size(), 2u);

  // The server reports the local fork back and gives the local seat the lead in the same frame;
  // the shown sevens stay and no buttons appear, though the turn and countdown are armed.
  f.Feed(Turn(f.Mask(0), f.Mask(0), kPhaseNewTrickNoButtons, "7 7", kFork));
  for (int p : mine) EXPECT_TRUE(f.s.At(Ui::CardsAtView0, p).visible);
  for (Action a : {Action::Play, Action::Hint, Action::Pass}) EXPECT_FALSE(f.s.At(a).visible);
  EXPECT_TRUE(f.state.MyTurn);
  EXPECT_TRUE(f.state.MayPlay);
  EXPECT_TRUE(f.state.MustPlay);
  EXPECT_TRUE(f.s.At(Ui::CountdownBox).visible);
  EXPECT_TRUE(f.tasks.On(Task::Turn));
  EXPECT_EQ(f.state.LastPlayKind, 0);
  // 14 dealt minus the two sevens of the fork leaves 12; the report must not remove them a second
  // time.
  EXPECT_EQ(f.HandCount(), 12) << "the report of the local play takes nothing more";
}

TEST(FlowTurn, PassShowsTheBubbleOfThePasserOnly) {
  Dealt f;
  // Three cards from view 2, then views 3, 0 and 1 pass, so view 2's own pass follows a round in
  // which nobody answered.
  f.Plays(2, "5 6 7", kStraight);
  ASSERT_EQ(f.VisibleCards(Ui::CardsAtView2), 3);
  f.Passes(3);
  f.Passes(0);
  EXPECT_FALSE(f.s.At(Ui::Bubble, 0).visible) << "no bubble for the local player";
  f.Passes(1);
  f.Passes(2);
  // Once play comes back round to view 2, its straight is cleared and its pass bubble shows, while
  // view 1's bubble from the turn before has gone.
  EXPECT_EQ(f.VisibleCards(Ui::CardsAtView2), 0);
  EXPECT_TRUE(f.s.At(Ui::Bubble, 2).visible);
  EXPECT_EQ(f.s.At(Ui::Bubble, 2).picture, 235);
  EXPECT_FALSE(f.s.At(Ui::Bubble, 1).visible) << "bubbles last one turn";
}

TEST(FlowTurn, BubblesByKindAndSeat) {
  struct Case {
    int view;
    uint8_t kind;
    const char* cards;
    int picture;  // 0: no bubble
  };
  // Each case plays one frame at a fresh table; kinds 4 and kSingle show no bubble, the others a
  // picture that depends on both kind and seat.
  for (Case c :
       {Case{1, 0, "", 232}, Case{2, 0, "", 235}, Case{3, 0, "", 238},
        Case{1, kTriple, "9 9 9", 219}, Case{2, 6, "sj bj", 223}, Case{3, 7, "8 8 8 8", 227},
        Case{3, kTarvo, "4 4 A", 528}, Case{1, kTarvo, "4 4 A", 526}, Case{1, kFork, "7 7", 520},
        Case{2, kHook, "7", 524}, Case{1, 4, "5 5 6 6 7 7", 0}, Case{2, kSingle, "K", 0}}) {
    Dealt f;
    f.Plays(c.view, c.cards, c.kind);
    const Element& speak = f.s.At(Ui::Bubble, c.view);
    EXPECT_EQ(speak.visible, c.picture != 0) << c.view << " kind " << int(c.kind);
    if (c.picture) {
      EXPECT_EQ(speak.picture, c.picture) << c.view << " kind " << int(c.kind);
    }
  }
}

TEST(FlowTurn, PlayIsLaidAroundTheSeatsAnchor) {
  for (int view = 1; view < 4; ++view) {
    Dealt f;
    // A four-card straight from each remote view in turn, checked picture by picture against the
    // SeatLayout spots.
    f.Plays(view, "5 6 7 8", kStraight);
    const SeatRecord& seat = f.state.Seats[view];
    const Ui pics = CardsAtView(view);
    const SeatLayout seats(f.l);
    const PictureSize size = seats.PlayedCardSize();
    for (int j = 0; j < 4; ++j) {
      const Element& e = f.s.At(pics, j);
      const Spot at = seats.PlayedCard(view, 4, j, size.width);
      EXPECT_TRUE(e.visible);
      EXPECT_EQ(e.left, at.left) << view << "/" << j;
      EXPECT_EQ(e.top, at.top) << view << "/" << j;
      EXPECT_EQ(e.width, size.width);
      EXPECT_EQ(e.height, size.height);
      EXPECT_EQ(e.picture, f.t.CardPictureIds[CardFaceId(testing::Cards("5 6 7 8")[j])]);
    }
    // 13 dealt minus 4 played; the back fan, indexed view - 1, stays up because the seat still
    // holds cards.
    EXPECT_EQ(seat.cardCount, 9);
    EXPECT_EQ(f.s.At(Ui::CardsLeft, view).caption, "剩余张数:9");
    EXPECT_EQ(f.state.LastPlayKind, kStraight);
    EXPECT_EQ(f.state.LastPlayCount, 4);
    EXPECT_EQ(FaceOfPlayWord(f.state.LastPlay[0]), 5);
    EXPECT_TRUE(f.s.At(Ui::BackFan, view - 1).visible);
  }
}

TEST(FlowTurn, RedisplayShowsWithoutTakingCards) {
  Dealt f;
  TurnMsg again = Turn(f.Mask(1), f.Mask(2), kPhaseTurn, "9 9", kPair);
  // A redisplayed turn shows the cards but changes no counts and raises no played event.
  again.redisplay = true;
  f.Feed(again);
  EXPECT_EQ(f.VisibleCards(Ui::CardsAtView1), 2);
  EXPECT_EQ(f.state.Seats[1].cardCount, 13);
  EXPECT_EQ(f.state.PlayedCount[1], 0);
  EXPECT_EQ(f.events.Count("played"), 0);
  // The same play sent for real then takes the two cards: 13 becomes 11.
  f.Plays(1, "9 9", kPair);
  EXPECT_EQ(f.state.Seats[1].cardCount, 11);
  EXPECT_EQ(f.events.Count("played"), 1);
}

TEST(FlowTurn, PlaceBadgesForTheFirstThreeOnly) {
  // Every seat holds one card, so each play below empties a hand.
  Dealt f("9", {0, 1, 1, 1});
  f.LocalTurn(3, kPhaseNewTrick);
  f.Raise("9");
  f.Press(Action::Play);
  // The first place badge shows as soon as the local seat plays its last card, before the server's
  // report of it arrives.
  EXPECT_TRUE(f.s.At(Ui::PlaceBadge, 0).visible);
  EXPECT_EQ(f.s.At(Ui::PlaceBadge, 0).picture, f.t.PlaceBadgeIds[0]);
  // The server's report of the local play; it must not add a second badge.
  f.Feed(Turn(f.Mask(0), f.Mask(1), kPhaseTurn, "9", kSingle));
  f.Plays(1, "10", kSingle);
  f.Plays(2, "J", kSingle);
  f.Plays(3, "Q", kSingle);
  // Views 1 and 2 empty their hands second and third and get badges 1 and 2; their back fans go
  // away.
  for (int view : {1, 2}) {
    EXPECT_TRUE(f.s.At(Ui::PlaceBadge, view).visible) << view;
    EXPECT_EQ(f.s.At(Ui::PlaceBadge, view).picture, f.t.PlaceBadgeIds[view]) << view;
    EXPECT_FALSE(f.s.At(Ui::BackFan, view - 1).visible) << view;
  }
  EXPECT_EQ(f.t.PlaceBadgeIds[2], 362);
  // View 3 empties its hand fourth and gets no badge, and FinishedCount stops at three.
  EXPECT_FALSE(f.s.At(Ui::PlaceBadge, 3).visible) << "the fourth gets no place";
  EXPECT_FALSE(f.s.At(Ui::BackFan, 2).visible);
  EXPECT_EQ(f.state.FinishedCount, 3);
}

TEST(FlowTurn, ThirdRemoteFinisherGetsTheThirdBadge) {
  // The local seat keeps a card, so the three remote seats finish first, second and third.
  Dealt f("9 10", {0, 1, 1, 1});
  f.Plays(1, "10", kSingle);
  f.Plays(2, "J", kSingle);
  f.Plays(3, "Q", kSingle);
  // View 3 finishes third, so it takes badge index 2 rather than its view number.
  EXPECT_EQ(f.s.At(Ui::PlaceBadge, 3).picture, f.t.PlaceBadgeIds[2]);
  EXPECT_TRUE(f.s.At(Ui::PlaceBadge, 3).visible);
  EXPECT_FALSE(f.s.At(Ui::PlaceBadge, 0).visible);
}

// The parameter is the screen width; 800 builds an 800 by 600 table, anything else 1024 by 768.
class CountdownAtScale : public ::testing::TestWithParam<int> {};

TEST_P(CountdownAtScale, SitsBesideTheSeatThatActsNext) {
  const bool reduced = GetParam() == 800;
  for (int x = 0; x < 4; ++x) {
    Dealt f(kHand, {0, 13, 13, 13}, reduced ? 800 : 1024, reduced ? 600 : 768);
    // x is the view that acts next; the actor is the view before it, (x + 3) % 4, so the turn
    // always moves on by one.
    f.Feed(Turn(f.Mask((x + 3) % 4), f.Mask(x), 2, "5", kSingle));
    const Element& box = f.s.At(Ui::CountdownBox);
    const Element& number = f.s.At(Ui::CountdownDigits);
    // The box is 81 units wide scaled by the layout's horizontal scale, so its spot is checked at
    // both screen sizes.
    EXPECT_EQ(box.width, std::lround(81 * f.l.ScaleX));
    const SeatLayout seats(f.l);
    const Spot at = seats.CountdownBox(x, box.width);
    EXPECT_EQ(box.left, at.left) << x;
    EXPECT_EQ(box.top, at.top) << x;
    const Spot on = seats.CountdownNumber(at);
    EXPECT_EQ(number.left, on.left) << x;
    EXPECT_EQ(number.top, on.top) << x;
    EXPECT_TRUE(box.visible);
    EXPECT_TRUE(number.visible);
    EXPECT_EQ(number.caption, "15");
    EXPECT_EQ(number.color, kGreen);
    EXPECT_TRUE(f.tasks.On(Task::Turn));
    EXPECT_EQ(f.state.MyTurn, x == 0);
    EXPECT_EQ(f.state.MayPlay, x == 0);
    EXPECT_EQ(f.state.MustPlay, x == 0);
  }
}

INSTANTIATE_TEST_SUITE_P(FlowTurn, CountdownAtScale, ::testing::Values(1024, 800));

TEST(FlowTurn, RobotAndHiddenWindowShortenTheTurn) {
  struct Case {
    bool robot, hidden;
    int seconds, saved;
  };
  // Robot mode alone cuts the turn to 1 second and saves 1; a hidden window alone cuts it to 1 but
  // saves the full 15; both together give 0 and save 1.
  for (Case c : {Case{false, false, 15, 15}, Case{true, false, 1, 1}, Case{false, true, 1, 15},
                 Case{true, true, 0, 1}}) {
    Dealt f;
    f.state.RobotMode = c.robot;
    f.state.WindowHidden = c.hidden;
    f.LocalTurn(3, kPhaseTurn, "5", kSingle);
    EXPECT_EQ(f.state.TurnSeconds, c.seconds) << c.robot << c.hidden;
    EXPECT_EQ(f.state.Countdown, c.seconds);
    EXPECT_EQ(f.state.SavedTurnSeconds, c.saved);
    EXPECT_EQ(f.s.At(Ui::CountdownDigits).caption, std::to_string(c.seconds));
  }
}

TEST(FlowTurn, AnswerStepOfAnotherSeatShowsNoCountdown) {
  Dealt f;
  f.Plays(1, "5", kSingle);
  ASSERT_TRUE(f.s.At(Ui::CountdownBox).visible);
  // An answer step for another seat, even with a fork offered, takes the countdown away and offers
  // the local seat nothing.
  f.Feed(Turn(f.Mask(2), f.Mask(3), kPhaseAnswerStep, "", 0, kOptionFork));
  EXPECT_FALSE(f.s.At(Ui::CountdownBox).visible);
  EXPECT_FALSE(f.s.At(Ui::CountdownDigits).visible);
  EXPECT_FALSE(f.state.MyTurn);
  EXPECT_FALSE(f.s.At(Action::Fork).visible);
  EXPECT_FALSE(f.state.Answer.ForkOffered);
}

TEST(FlowTurn, ForkOfferedAsAnAnswerStepTakesTheHooksPlace) {
  Dealt f;
  // The fork offer comes to the local seat out of turn, so its button takes the hook's spot and
  // Decline replaces the ordinary buttons.
  f.Feed(Turn(f.Mask(3), f.Mask(0), kPhaseAnswerStep, "7", kSingle, kOptionFork));
  const Element& fork = f.s.At(Action::Fork);
  const Element& hook = f.s.At(Action::Hook);
  EXPECT_TRUE(fork.visible);
  EXPECT_TRUE(fork.enabled);
  EXPECT_EQ(fork.left, hook.left);
  EXPECT_EQ(fork.top, hook.top);
  EXPECT_FALSE(hook.visible);
  EXPECT_TRUE(f.s.At(Action::Decline).visible);
  EXPECT_TRUE(f.s.At(Action::Decline).enabled);
  for (Action a : {Action::Play, Action::Hint, Action::Pass}) EXPECT_FALSE(f.s.At(a).visible);
  EXPECT_TRUE(f.state.Answer.ForkOffered);
  EXPECT_TRUE(f.state.Answer.OutOfTurn);
  EXPECT_TRUE(f.state.MyTurn);
}

TEST(FlowTurn, HookOfferedAsAnAnswerStep) {
  Dealt f;
  // Option byte 2 after a fork offers the local seat the hook instead.
  f.Feed(Turn(f.Mask(3), f.Mask(0), kPhaseAnswerStep, "7 7", kFork, 2));
  EXPECT_TRUE(f.s.At(Action::Hook).visible);
  EXPECT_TRUE(f.s.At(Action::Hook).enabled);
  EXPECT_TRUE(f.s.At(Action::Decline).visible);
  EXPECT_FALSE(f.s.At(Action::Fork).visible);
  EXPECT_TRUE(f.state.Answer.HookOffered);
  EXPECT_FALSE(f.state.Answer.ForkOffered);
}

TEST(FlowTurn, OrdinaryButtonsMakeRoomForTheFork) {
  std::map<uint8_t, int> playLeft;
  for (uint8_t option : {kOptionFork, kOptionNone}) {
    Dealt f;
    // The same ordinary turn with and without a fork offer; the offer shifts the Play, Hint and
    // Pass row to the lefts SeatLayout gives.
    f.Feed(Turn(f.Mask(3), f.Mask(0), kPhaseTurn, "7", kSingle, option));
    const SeatLayout seats(f.l);
    const std::array<int, 3> lefts =
        seats.TurnButtonLefts(option != kOptionNone, f.s.At(Action::Play).width);
    const Action row[3] = {Action::Play, Action::Hint, Action::Pass};
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(f.s.At(row[i]).left, lefts[i]) << i;
      EXPECT_TRUE(f.s.At(row[i]).visible);
      EXPECT_TRUE(f.s.At(row[i]).enabled);
    }
    playLeft[option] = f.s.At(Action::Play).left;
    EXPECT_EQ(f.s.At(Action::Fork).visible, option == kOptionFork);
    if (option == kOptionFork) {
      const Element& play = f.s.At(Action::Play);
      EXPECT_EQ(f.s.At(Action::Fork).left, seats.ForkButtonLeft());
      EXPECT_LE(play.left + play.width, f.s.At(Action::Fork).left) << "叉 beside 出牌";
    }
    EXPECT_FALSE(f.s.At(Action::Decline).visible);
    EXPECT_FALSE(f.state.Answer.OutOfTurn);
  }
  // With the fork shown, Play moves further left to leave room for it.
  EXPECT_LT(playLeft[kOptionFork], playLeft[kOptionNone]);
}

TEST(FlowTurn, FreeLeadCannotBePassed) {
  Dealt f;
  // A new trick is a free lead: even with a fork offered, Pass and Fork stay hidden and disabled.
  f.LocalTurn(3, kPhaseNewTrick, "", 0, kOptionFork);
  EXPECT_TRUE(f.state.FreeLead);
  // Play and Hint move onto the spots of Hook and Decline.
  EXPECT_EQ(f.s.At(Action::Play).left, f.s.At(Action::Hook).left);
  EXPECT_EQ(f.s.At(Action::Hint).left, f.s.At(Action::Decline).left);
  EXPECT_TRUE(f.s.At(Action::Play).visible);
  EXPECT_TRUE(f.s.At(Action::Hint).visible);
  for (Action a : {Action::Pass, Action::Fork}) {
    EXPECT_FALSE(f.s.At(a).visible);
    EXPECT_FALSE(f.s.At(a).enabled);
  }
}

TEST(FlowTurn, TimeOutAnswersByOffer) {
  struct Case {
    uint8_t option, phase;
    PlayAnswer answer;
  };
  // At phase 0 the timeout answer follows the offer: declining a fork, declining a hook, or an
  // answer-step pass; at phase 2 it is a plain pass, fork offer or not.
  for (Case c : {Case{kOptionFork, 0, PlayAnswer::DeclineFork}, Case{2, 0, PlayAnswer::DeclineHook},
                 Case{kOptionNone, 0, PlayAnswer::AnswerStepPass},
                 Case{kOptionNone, 2, PlayAnswer::Pass}, Case{kOptionFork, 2, PlayAnswer::Pass}}) {
    Dealt f;
    f.Feed(Turn(f.Mask(3), f.Mask(0), c.phase, "7", kSingle, c.option));
    // Calling TurnTimeUp directly queues exactly one empty Play frame and clears every button and
    // the countdown.
    f.flow.TurnTimeUp();
    auto sent = f.Sent();
    ASSERT_EQ(sent.size(), 1u) << int(c.option) << "/" << int(c.phase);
    EXPECT_EQ(sent[0].command, Cmd::Play);
    EXPECT_EQ(sent[0].play.answer, c.answer) << int(c.option) << "/" << int(c.phase);
    EXPECT_EQ(sent[0].play.seatMask, f.state.LocalSeatMask());
    EXPECT_TRUE(sent[0].play.cardIds.empty());
    EXPECT_FALSE(f.state.MayPlay);
    EXPECT_FALSE(f.state.Answer.OutOfTurn);
    EXPECT_FALSE(f.s.At(Ui::CountdownBox).visible);
    for (Action a :
         {Action::Play, Action::Hint, Action::Pass, Action::Fork, Action::Hook, Action::Decline})
      EXPECT_FALSE(f.s.At(a).visible);
    // A timed-out answer takes no card, so all 14 remain.
    EXPECT_EQ(f.HandCount(), 14);
  }
}

// Seat bytes naming no single seat, read as the seat of their view position
// (0 and 1 are seat 0, 3 seat 1, 6 seat 2, 12 and 15 seat 3). Around local
// seat 2 the seats 0..3 sit at views 2, 3, 0, 1.
TEST(FlowTurn, SeatBytesNamingNoSingleSeatAreReadAsASeat) {
  struct Case {
    uint8_t actor, next;
    int actorView, nextView;
    bool buttons;  // the next byte is the local seat mask itself
  };
  // The first three cases name the local mask 4 as next and show buttons; in the last the next
  // byte 6 reads as the local seat, which gets the turn but no buttons.
  for (Case c : {Case{0, 4, 2, 0, true}, Case{3, 4, 3, 0, true}, Case{12, 4, 1, 0, true},
                 Case{8, 0, 1, 2, false}, Case{15, 3, 1, 3, false}, Case{8, 6, 1, 0, false}}) {
    SCOPED_TRACE(std::to_string(c.actor) + " then " + std::to_string(c.next));
    Dealt f;
    f.Feed(Turn(c.actor, c.next, kPhaseTurn, "K", kSingle));
    const int a = c.actorView;
    EXPECT_EQ(f.VisibleCards(CardsAtView(a)), 1);
    EXPECT_EQ(f.state.Seats[a].cardCount, 12);
    EXPECT_EQ(f.s.At(Ui::CardsLeft, a).caption, "剩余张数:12");
    EXPECT_EQ(f.state.LastPlayKind, kSingle);
    const Element& box = f.s.At(Ui::CountdownBox);
    const Spot at = SeatLayout(f.l).CountdownBox(c.nextView, box.width);
    EXPECT_TRUE(box.visible);
    EXPECT_EQ(box.left, at.left);
    EXPECT_EQ(box.top, at.top);
    EXPECT_TRUE(f.tasks.On(Task::Turn));
    EXPECT_EQ(f.state.MyTurn, c.nextView == 0);
    EXPECT_EQ(f.state.MustPlay, c.nextView == 0);
    for (Action b : {Action::Play, Action::Hint, Action::Pass})
      EXPECT_EQ(f.s.At(b).visible, c.buttons);
  }
}

// A server that opens the hand with actor byte 0: the local leader gets its
// buttons and countdown, and the countdown's end plays its lowest card.
TEST(FlowTurn, AHandOpenedByActorZeroArmsTheLocalLeader) {
  // Both seat 0 (mask 1) and seat 2 (mask 4) are tried as the local seat.
  for (uint8_t local : {1, 4}) {
    SCOPED_TRACE(int(local));
    testing::FlowTable f;
    f.SeatAll(local);
    f.Deal(kHand);
    // Drains whatever seating and the deal queued, so the plays read back come only from the
    // countdown's end.
    f.Sent();
    f.Feed(Turn(0, local, kPhaseNewTrick));
    EXPECT_TRUE(f.state.FreeLead);
    EXPECT_TRUE(f.state.MyTurn);
    EXPECT_TRUE(f.s.At(Action::Play).visible);
    EXPECT_TRUE(f.s.At(Action::Hint).visible);
    EXPECT_FALSE(f.s.At(Action::Pass).visible);
    EXPECT_TRUE(f.s.At(Ui::CountdownBox).visible);
    // The hand's last slot holds the card the countdown's end is expected to lead with.
    const int lowest = CardIdOf(f.HandCard(f.HandCount() - 1));
    // Ticks until the turn task stops and the send ring is empty, then decodes the Play frames the
    // socket received.
    const std::vector<PlayMsg> plays = f.RunOutTurn();
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].answer, PlayAnswer::Play);
    EXPECT_EQ(plays[0].cardIds, std::vector<uint8_t>{static_cast<uint8_t>(lowest)});
    // One card led from 14 leaves 13.
    EXPECT_EQ(f.HandCount(), 13);
  }
}

// A seat's last card with next byte 0 (nobody acts next) is shown and counted.
TEST(FlowTurn, AHandEndingPlayWithNextZeroIsShown) {
  // View 1 holds a single card, so the K below ends its hand.
  Dealt f(kHand, {0, 1, 13, 13});
  f.Feed(Turn(f.Mask(1), 0, kPhaseTurn, "K", kSingle));
  EXPECT_EQ(f.VisibleCards(Ui::CardsAtView1), 1);
  EXPECT_EQ(f.state.Seats[1].cardCount, 0);
  EXPECT_EQ(f.s.At(Ui::CardsLeft, 1).caption, "剩余张数:0");
  EXPECT_TRUE(f.s.At(Ui::PlaceBadge, 1).visible);
  EXPECT_EQ(f.s.At(Ui::PlaceBadge, 1).picture, f.t.PlaceBadgeIds[0]);
  EXPECT_EQ(f.state.FinishedCount, 1);
  EXPECT_FALSE(f.s.At(Ui::BackFan, 0).visible);
  EXPECT_EQ(f.events.Count("played"), 1);
  EXPECT_FALSE(f.state.MyTurn) << "next byte 0 reads as seat 0, at the top here";
}

// The seat's shown pictures and counts stay within what the table has.
void ExpectSeatConsistent(Dealt& f, int view) {
  // Bounds every count and picture slot of a seat by the kCardPicturesPerSeat pictures it has.
  const SeatRecord& seat = f.state.Seats[view];
  EXPECT_GE(seat.cardCount, 0);
  EXPECT_LE(seat.cardCount, kCardPicturesPerSeat);
  EXPECT_LE(f.VisibleCards(CardsAtView(view)), kCardPicturesPerSeat);
  const int shown = f.state.TrickShown[kTrickCountRow][view];
  EXPECT_GE(shown, 0);
  EXPECT_LE(shown, kCardPicturesPerSeat);
  for (int j = 0; j < shown; ++j) {
    EXPECT_GE(f.state.TrickShown[j][view], 0);
    EXPECT_LT(f.state.TrickShown[j][view], kCardPicturesPerSeat);
  }
}

TEST(FlowTurn, OversizedPlaysStopAtTheSeatsLastPicture) {
  Dealt f;
  // Fourteen cards and a count byte of 20 from a seat holding 13.
  TurnMsg big = Turn(f.Mask(1), f.Mask(2), kPhaseTurn, "3 4 5 6 7 8 9 10 J Q K A 2 sj", kStraight);
  // A count byte of 20 that disagrees with the fourteen cards actually listed.
  big.count = 20;
  f.Feed(big);
  ExpectSeatConsistent(f, 1);
  // Only 13 pictures exist for the seat, so the display stops there.
  EXPECT_EQ(f.VisibleCards(Ui::CardsAtView1), 13);

  // Ten and then ten more: the second play runs out of pictures.
  Dealt g;
  g.Plays(2, "3 4 5 6 7 8 9 10 J Q", kStraight);
  EXPECT_EQ(g.state.Seats[2].cardCount, 3);
  // Ten more from a seat left with 3: the count stays 3 and PlayedCount stays 10, so nothing goes
  // below zero.
  g.Plays(2, "3 4 5 6 7 8 9 10 J Q", kStraight);
  ExpectSeatConsistent(g, 2);
  EXPECT_EQ(g.state.Seats[2].cardCount, 3);
  EXPECT_EQ(g.state.PlayedCount[2], 10);
  EXPECT_EQ(g.s.At(Ui::CardsLeft, 2).caption, "剩余张数:3");

  // The table goes on.
  g.Feed(Turn(g.Mask(3), g.Mask(0), 1));
  EXPECT_TRUE(g.state.MyTurn);
  g.Raise("3");
  g.Press(Action::Play);
  EXPECT_EQ(g.Sent().size(), 1u);
  g.ExpectHandConsistent();
}

// Jokers stay jokers whatever their suit byte, other faces take the suit
// their byte reads as; only faces no deck has are left out of a play.
TEST(FlowTurn, OnlyFacesNoDeckHasAreLeftOutOfAPlay) {
  struct Case {
    const char* name;
    std::vector<PlayedCard> cards;
    uint8_t kind;
    std::vector<int> faceIds;  // the pictures shown, by CardFaceId
  };
  // Face 17 and 18 map to face ids 16 and 17 whatever the suit; the last case keeps only one card
  // out of five.
  const std::vector<Case> cases = {
      {"jokers without a suit or with another", {{0, 17}, {4, 18}}, kJokerPair, {16, 17}},
      {"suit bytes naming no single suit",
       {{3, 9}, {0, 9}},
       kPair,
       {CardFaceId(kClubs, 9), CardFaceId(kDiamonds, 9)}},
      {"faces no deck has",
       {{1, 16}, {4, 7}, {0, 0}, {2, 19}, {8, 200}},
       kSingle,
       {CardFaceId(kHearts, 7)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Dealt f;
    TurnMsg m = Turn(f.Mask(1), f.Mask(2), kPhaseTurn, "", c.kind);
    m.cards = c.cards;
    m.count = static_cast<uint8_t>(m.cards.size());
    f.Feed(m);
    // Count, LastPlayCount and the seat's remaining cards all follow the number of cards kept, not
    // the number sent.
    const int n = static_cast<int>(c.faceIds.size());
    EXPECT_EQ(f.VisibleCards(Ui::CardsAtView1), n);
    EXPECT_EQ(f.state.LastPlayCount, n);
    EXPECT_EQ(f.state.Seats[1].cardCount, 13 - n);
    for (int j = 0; j < n; ++j)
      EXPECT_EQ(f.s.At(Ui::CardsAtView1, f.state.TrickShown[j][1]).picture,
                f.t.CardPictureIds[c.faceIds[j]])
          << j;
    // Dropped faces must not reach the fixture's impossible-card callback.
    EXPECT_EQ(f.impossibleCards, 0);
    ExpectSeatConsistent(f, 1);
  }
}

}  // namespace
}  // namespace tarvo
