// The deal, fed as deal frames through the dispatcher.

#include <map>
#include <set>

#include "flow_fixture.h"
#include "rules/arrange.h"
#include "view/seat_layout.h"

namespace tarvo {
namespace {

using testing::Cards;
using testing::FlowTable;
using testing::NameOf;

// Trick rank: the 3 ranks above the 2.
int Rank(CardItem c) { return FaceValueOf(c) == 3 ? 16 : FaceValueOf(c); }

// Each case feeds one deal for a local seat mask. It expects view v to show the count of seat (own
// + v) mod 4. For mask 8 the local count is 4, which is bySeat[3], so own is 3 and {1, 2, 3, 4}
// appears as {4, 1, 2, 3}.
TEST(FlowDeal, CountsGoToTheViewPositionsOfTheirSeats) {
  struct Case {
    uint8_t local;
    std::array<uint8_t, 4> bySeat;
    std::array<int, 4> byView;
  };
  for (Case c :
       {Case{4, {14, 13, 14, 13}, {14, 13, 14, 13}}, Case{1, {14, 14, 13, 13}, {14, 14, 13, 13}},
        Case{8, {1, 2, 3, 4}, {4, 1, 2, 3}}}) {
    FlowTable f;
    f.SeatAll(c.local);
    DealMsg m;
    m.seatMask = c.local;
    m.seatCounts = c.bySeat;
    const int own = SeatIndexOf(c.local);
    m.cards = Cards("3 4 5 6 7 8 9 10 J Q K A 2 sj");
    // The local card list is cut to its own seat's count, so the cards sent agree with the count
    // byte.
    m.cards.resize(c.bySeat[own]);
    m.count = static_cast<uint8_t>(m.cards.size());
    f.Feed(m);
    for (int v = 0; v < 4; ++v) {
      EXPECT_EQ(f.state.Seats[v].cardCount, c.byView[v])
          << "local " << int(c.local) << " view " << v;
      // Only the three other views have a cards-left caption and back pictures; view 0 shows the
      // dealt cards themselves.
      if (v > 0) {
        EXPECT_EQ(f.s.At(Ui::CardsLeft, v).caption, "剩余张数:" + std::to_string(c.byView[v]));
        EXPECT_TRUE(f.s.At(Ui::CardsLeft, v).visible);
        // Each seat plays into its own pictures, in order.
        for (int j = 0; j < c.byView[v]; ++j) EXPECT_EQ(f.state.Seats[v].slots[j].image, j);
      }
    }
  }
}

struct Scale {
  int width, height;
};

// The same deal is checked at two table sizes, so the layout values must scale and not be fixed
// numbers.
class DealAtScale : public ::testing::TestWithParam<Scale> {};

// Where a dealt card lands is the seat layout's (seat_layout_test.cpp); the
// deal lays every card of the hand there, lowered, at the hand-card size.
TEST_P(DealAtScale, HandIsFannedAroundTheAnchor) {
  // One card and fourteen cards are the smallest and largest hands a deal can lay.
  for (const char* hand : {"9", "3 4 5 6 7 8 9 10 J Q K A 2 bj"}) {
    FlowTable f(GetParam().width, GetParam().height);
    f.SeatAll();
    f.Deal(hand);
    const int n = static_cast<int>(Cards(hand).size());
    const SeatLayout seats(f.l);
    EXPECT_EQ(f.state.DealtCount, n);
    EXPECT_EQ(f.l.HandLeft, seats.DealtHandLeft(n)) << "the layout keeps where the hand starts";
    ASSERT_EQ(f.HandCount(), n);
    const PictureSize size = seats.HandCardSize();
    for (int k = 0; k < n; ++k) {
      const Element& e = f.s.At(Ui::CardsAtView0, k);
      EXPECT_EQ(e.width, size.width);
      EXPECT_EQ(e.height, size.height);
      // A card's left edge depends on the hand size, its place and its own width. Its top is the
      // lowered hand top for every card.
      EXPECT_EQ(e.left, seats.DealtCardLeft(n, k, e.width)) << k;
      EXPECT_EQ(e.top, seats.HandTop()) << k;
    }
    EXPECT_TRUE(f.RaisedSlots().empty());
    f.ExpectHandConsistent();
  }
}

// Each instance is named by its width, as 1024 and 800.
INSTANTIATE_TEST_SUITE_P(FlowDeal, DealAtScale,
                         ::testing::Values(Scale{1024, 768}, Scale{800, 600}),
                         [](const auto& info) { return std::to_string(info.param.width); });

// Raised is the hand's state, not a picture's edge: a new hand forgets it.
TEST(FlowDeal, ANewHandStartsWithEveryCardLowered) {
  FlowTable f;
  f.SeatAll();
  f.Deal("3 4 5 6 7");
  // Two cards are raised by hand and a third as a lead hint, so both ways of raising are covered
  // before the new deal.
  f.Raise("3 5");
  f.flow.LocalHand().RaiseAsLeadHint(f.SlotOfFace(7));
  ASSERT_EQ(f.RaisedSlots().size(), 3u);
  f.Deal("8 9 10 J Q");
  EXPECT_TRUE(f.RaisedSlots().empty());
  for (int k = 0; k < f.HandCount(); ++k) {
    // Each slot must be lowered both in the hand's state and in its picture's top.
    EXPECT_EQ(f.state.Seats[0].slots[k].lift, CardLift::Lowered) << k;
    EXPECT_EQ(f.HandPicture(k).top, SeatLayout(f.l).HandTop()) << k;
  }
}

TEST(FlowDeal, HandIsArrangedHighestFirstWithTheFacesShown) {
  FlowTable f;
  f.SeatAll();
  f.Deal("9 3 K 5 2 bj 7 J 10 sj 6 8 Q");
  ASSERT_EQ(f.HandCount(), 13);
  // Rank puts 3 above 2 at 16, so this hand reads big joker first and 5 last, since no 4 is dealt
  // and 3 ranks high.
  for (int k = 0; k + 1 < f.HandCount(); ++k)
    EXPECT_GE(Rank(f.HandCard(k)), Rank(f.HandCard(k + 1))) << f.HandFaces();
  EXPECT_EQ(FaceValueOf(f.HandCard(0)), kBigJoker);
  EXPECT_EQ(FaceValueOf(f.HandCard(12)), 5);
  for (int k = 0; k < f.HandCount(); ++k)
    EXPECT_EQ(f.HandPicture(k).picture, f.t.CardPictureIds[CardFaceId(f.HandCard(k))]) << k;
  EXPECT_TRUE(f.state.SortMode);
  EXPECT_EQ(f.impossibleCards, 0);
}

TEST(FlowDeal, DealStartsTheHand) {
  FlowTable f;
  f.SeatAll();
  // The state of an ongoing table is set up first, so the test can show what the deal resets:
  // timers, tasks, the turn flag, sort mode and every ready mark.
  f.timers.keepAlive = true;
  f.tasks.SwitchOn(Task::Ready);
  f.tasks.SwitchOn(Task::Turn);
  f.state.MyTurn = true;
  f.state.SortMode = false;
  for (int v = 0; v < 4; ++v) f.s.At(Ui::ReadyMark, v).visible = true;
  f.windows.models.score.Show(true);
  f.Deal("3 4 5");
  EXPECT_FALSE(f.windows.models.score.visible) << "the last hand's sheet makes way";
  // A deal posts exactly this one value to the lobby and sends nothing to the server.
  EXPECT_EQ(f.lobby.posted, std::vector<uint32_t>{1127});
  EXPECT_FALSE(f.timers.keepAlive);
  EXPECT_FALSE(f.tasks.On(Task::Ready));
  EXPECT_EQ(f.tasks.Counter(Task::Ready), 0);
  EXPECT_FALSE(f.tasks.On(Task::Turn));
  EXPECT_EQ(f.windows.exitClosed, 1);
  EXPECT_TRUE(f.l.buttons.menuLock[Menu::Start]);
  EXPECT_TRUE(f.state.HandInProgress);
  EXPECT_TRUE(f.state.SortMode);
  EXPECT_FALSE(f.state.MyTurn);
  EXPECT_TRUE(f.s.At(Ui::ReadyMark, 0).visible) << "the local mark stays";
  for (int v = 1; v < 4; ++v) EXPECT_FALSE(f.s.At(Ui::ReadyMark, v).visible);
  for (Action a : {Action::Sort, Action::Restore}) {
    EXPECT_TRUE(f.s.At(a).visible);
    EXPECT_TRUE(f.s.At(a).enabled);
  }
  EXPECT_FALSE(f.s.At(Action::PreviousTrick).visible);
  EXPECT_FALSE(f.s.At(Action::PreviousTrick).enabled);
  // Three back fans, one for each other view.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(f.s.At(Ui::BackFan, i).visible);
  EXPECT_TRUE(f.Sent().empty()) << "a deal sends nothing";
}

TEST(FlowDeal, EachCardSlidesElevenStepsOfTwentyMilliseconds) {
  for (const char* hand : {"5", "3 4 5 6 7 8 9 10 J Q K A 2 bj"}) {
    FlowTable f;
    f.SeatAll();
    f.Deal(hand);
    const int n = static_cast<int>(Cards(hand).size());
    // Each card takes 11 steps of 20 ms, so one card pumps 220 ms and fourteen pump 3080 ms.
    EXPECT_EQ(f.timers.pumped, n * 11 * 20);
    EXPECT_EQ(f.events.Count("dealt"), n);
  }
}

TEST(FlowDeal, ResetBeforeTheDealClearsTheLastHand) {
  FlowTable f;
  f.SeatAll();
  f.Deal("3 4 5 6 7 8 9 10 J Q K A 2 bj");
  // A played card leaves the hand at 13 and fills the played count and the trick row. The second
  // deal must clear both.
  f.LocalTurn(3, kPhaseNewTrick);
  f.Raise("4");
  f.Press(Action::Play);
  ASSERT_EQ(f.HandCount(), 13);
  f.Deal("6 7");
  EXPECT_EQ(f.HandCount(), 2);
  EXPECT_EQ(f.VisibleCards(Ui::CardsAtView0), 2);
  EXPECT_EQ(f.state.PlayedCount[0], 0);
  EXPECT_EQ(f.state.TrickShown[kTrickCountRow][0], 0);
  f.ExpectHandConsistent();
}

// A card word from its four bytes.
CardItem Word(int suit, int face, int id) { return MakeCardItem(suit, face, 0, id); }

TEST(FlowDeal, BadDealsLayOnlyRealCardsAndAtMostFourteen) {
  struct Case {
    const char* name;
    uint8_t count;
    std::vector<CardItem> cards;
    int laid;
  };
  std::vector<CardItem> twenty;
  // Suit bytes cycle through 1, 2, 4 and 8, faces run 3 to 15 and repeat, and ids run 1 to 20.
  for (int i = 0; i < 20; ++i) twenty.push_back(Word(1 << (i % 4), 3 + i % 13, i + 1));
  const std::vector<Case> cases = {
      {"more than fourteen", 20, twenty, 14},
      {"count above the cards sent", 10, {Word(1, 5, 1), Word(2, 6, 2), Word(4, 7, 3)}, 3},
      {"impossible faces among odd suit bytes",
       6,
       {Word(1, 16, 1), Word(3, 5, 2), Word(0, 6, 3), Word(2, 19, 4), Word(8, 2, 5), Word(4, 9, 6)},
       3},
      {"count zero", 0, {Word(1, 5, 1)}, 0},
      {"all zero bytes", 14, {}, 0},
      {"count at the frame's end", 255, twenty, 14},
  };
  for (const Case& c : cases) {
    FlowTable f;
    f.SeatAll();
    DealMsg m;
    m.seatMask = 4;
    m.count = c.count;
    m.cards = c.cards;
    // The seat counts are out of range on purpose (200, 15) or zero; the views must still hold
    // between 0 and the per-seat picture count.
    m.seatCounts = {200, 15, 14, 0};
    f.Feed(m);
    SCOPED_TRACE(c.name);
    EXPECT_EQ(f.HandCount(), c.laid);
    EXPECT_EQ(f.VisibleCards(Ui::CardsAtView0), c.laid);
    f.ExpectHandConsistent();
    EXPECT_EQ(f.impossibleCards, 0);
    for (int v = 1; v < 4; ++v) {
      EXPECT_GE(f.state.Seats[v].cardCount, 0);
      EXPECT_LE(f.state.Seats[v].cardCount, kCardPicturesPerSeat);
    }
    // The table goes on: a turn for the local seat and a play from it.
    f.LocalTurn(3, kPhaseNewTrick);
    // The last slot holds the lowest card, raised by its face name and played as a single, so
    // exactly one id goes out and the hand shrinks by one.
    if (c.laid > 0) {
      f.Raise(NameOf(FaceValueOf(f.HandCard(f.HandCount() - 1))));
      f.Press(Action::Play);
      auto sent = f.Sent();
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(sent[0].play.cardIds.size(), 1u);
      EXPECT_EQ(f.HandCount(), c.laid - 1);
    }
    f.ExpectHandConsistent();
  }
}

// A joker stays a joker whatever its suit byte; another face takes the suit
// its byte reads as. The hand shows them and plays them.
TEST(FlowDeal, JokersAreDealtWhateverTheirSuitByte) {
  FlowTable f;
  f.SeatAll();
  DealMsg m;
  m.seatMask = 4;
  m.cards = {Word(0, kSmallJoker, 1), Word(8, kBigJoker, 2), Word(3, 5, 3), Word(0, 6, 4)};
  m.count = static_cast<uint8_t>(m.cards.size());
  // With seat mask 4 the local count is the third entry, 4, matching the four cards sent.
  m.seatCounts = {13, 13, 4, 13};
  f.Feed(m);
  ASSERT_EQ(f.HandCount(), 4);
  EXPECT_EQ(f.HandFaces(), "bj sj 6 5");
  f.ExpectHandConsistent();
  // Jokers and the suit-0 six take the diamonds picture, while suit byte 3 makes the five a club.
  const std::map<int, int> faceIdByFace = {{kBigJoker, CardFaceId(kDiamonds, kBigJoker)},
                                           {kSmallJoker, CardFaceId(kDiamonds, kSmallJoker)},
                                           {6, CardFaceId(kDiamonds, 6)},
                                           {5, CardFaceId(kClubs, 5)}};
  for (int k = 0; k < f.HandCount(); ++k)
    EXPECT_EQ(f.HandPicture(k).picture,
              f.t.CardPictureIds[faceIdByFace.at(FaceValueOf(f.HandCard(k)))])
        << k;
  f.LocalTurn(3, kPhaseNewTrick);
  f.Raise("sj bj");
  f.Press(Action::Play);
  auto sent = f.Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].play.kind, kJokerPair);
  // The ids are compared as a set, so the order in which the pair is sent does not matter.
  EXPECT_EQ(std::set<uint8_t>(sent[0].play.cardIds.begin(), sent[0].play.cardIds.end()),
            (std::set<uint8_t>{1, 2}));
  EXPECT_EQ(f.impossibleCards, 0);
}

}  // namespace
}  // namespace tarvo
