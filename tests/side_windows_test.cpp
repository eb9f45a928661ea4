// The side windows' models: what each shows and what a click does.

#include "view/windows/side_windows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "protocol/messages.h"
#include "view/hover.h"
#include "view/layout.h"
#include "view/surface.h"

namespace tarvo {
namespace {

// Red marks a positive result in a hand; zero, negative or non-numeric results show as black,
// which is 0.
constexpr uint32_t kRedColour = 255;
constexpr uint32_t kBlackColour = 0;

// Three hands: row r of Grade(i) is player i's result in hand r + 1.
Ranking ThreeHands() {
  Ranking r;
  r.Num = {"1", "2", "3"};
  // Four players with three hands each. Row 0 reads 120, -60, -30 and -30 across the players, so
  // only player 0 is red for hand 1.
  r.Grade = {{{"120", "0", "-40"}, {"-60", "35", "0"}, {"-30", "-35", "80"}, {"-30", "0", "-40"}}};
  return r;
}

TEST(RankingModel, ClickOnAnyListSelectsThatRowEverywhereAndKeepsTheTopRow) {
  // kNumList is the hand-number column and 0, 2 and 3 are player columns. A click on any of them
  // must select row 2 and set the top row to 1 for every list alike.
  for (int list : {Ranking::kNumList, 0, 2, 3}) {
    Ranking r = ThreeHands();
    const uint64_t before = r.revision;
    r.ClickRow(list, 2, 1);
    EXPECT_EQ(r.selectedRow, 2) << list;
    EXPECT_EQ(r.topRow, 1) << list;
    EXPECT_GT(r.revision, before) << "the widget must see the change";
  }
  // Lists 4 and -2 are out of range, so both clicks are ignored and the selection stays at -1,
  // meaning none.
  Ranking r = ThreeHands();
  r.ClickRow(4, 1, 0);  // no such list
  r.ClickRow(-2, 1, 0);
  EXPECT_EQ(r.selectedRow, -1);
}

TEST(RankingModel, DoubleClickShowsThatHandColouredByItsRow) {
  struct Case {
    int row;
    std::array<uint32_t, 4> colours;
  };
  // Row 1 holds an exact 0 for players 0 and 3: black, like a loss.
  const Case cases[] = {{0, {kRedColour, kBlackColour, kBlackColour, kBlackColour}},
                        {1, {kBlackColour, kRedColour, kBlackColour, kBlackColour}},
                        {2, {kBlackColour, kBlackColour, kRedColour, kBlackColour}}};
  for (const Case& c : cases) {
    Ranking r = ThreeHands();
    ScoreSheet score;
    // The sheet starts all red so that each black the double-click writes shows in the result.
    score.columnColor = {kRedColour, kRedColour, kRedColour, kRedColour};
    std::vector<int> shown;
    // showRecord receives the 1-based hand number, so row 0 asks for hand 1.
    r.showRecord = [&](int hand) { shown.push_back(hand); };
    r.DoubleClickRow(Ranking::kNumList, c.row, 0, score);
    EXPECT_EQ(shown, std::vector<int>{c.row + 1});
    EXPECT_EQ(score.columnColor, c.colours) << "row " << c.row;
    EXPECT_TRUE(score.visible);
    // frontRequests counts requests to bring the sheet to the front, and one double-click makes
    // exactly one.
    EXPECT_EQ(score.frontRequests, 1u);
    EXPECT_EQ(r.selectedRow, c.row);
  }
}

TEST(RankingModel, ARowThatIsMissingOrNoNumberColoursBlack) {
  Ranking r = ThreeHands();
  // Player 1 keeps a single row that is not a number, so row 0 is black for that player and row 1
  // is missing entirely.
  r.Grade[1] = {"abc"};
  ScoreSheet score;
  score.columnColor = {kRedColour, kRedColour, kRedColour, kRedColour};
  r.ColourSheet(0, score);
  EXPECT_EQ(score.columnColor[0], kRedColour);
  EXPECT_EQ(score.columnColor[1], kBlackColour);
  // No player has a row 5, so all four columns turn black, which is the all-zero array.
  r.ColourSheet(5, score);
  EXPECT_EQ(score.columnColor, (std::array<uint32_t, 4>{}));
  // LastRow is the index of the last hand: 2 with three hands, -1 with none.
  EXPECT_EQ(r.LastRow(), 2);
  EXPECT_EQ(Ranking{}.LastRow(), -1);
}

TEST(ScoreSheetModel, EitherMarkHides) {
  // Marks 0 and 1 are the sheet's two close marks, and either one hides it.
  for (int mark : {0, 1}) {
    ScoreSheet s;
    s.Show(true);
    s.ClickMark(mark);
    EXPECT_FALSE(s.visible) << mark;
  }
}

// Numbers past the most coins a seat holds show as that most; other numbers,
// and the text around them, as they are.
TEST(ScoreSheetModel, AmountsPastWhatASeatHoldsShowClamped) {
  // The largest value the coins field's type can hold, written as decimal text.
  const std::string most =
      std::to_string(std::numeric_limits<decltype(PlayerInfoMsg::coins)>::max());
  std::string oneMore = most;
  // This gives the number one past the most with no carry, since the last digit is not 9.
  ++oneMore.back();  // the most ends in 5
  struct Case {
    const char* what;
    std::string line, shown;
  } cases[] = {
      {"the most", "最终分：" + most + "金币", "最终分：" + most + "金币"},
      {"one more", "最终分：" + oneMore + "金币", "最终分：" + most + "金币"},
      {"a digit more", "总分：- " + most + "0金币", "总分：- " + most + "金币"},
      {"a table total below zero", "-" + std::string(25, '9'), "-" + most},
      {"leading zeros are no amount", std::string(30, '0') + "7", std::string(30, '0') + "7"},
      {"small numbers", "房间条数：4294967295金币 本局得分:65535",
       "房间条数：4294967295金币 本局得分:65535"},
      {"two numbers", oneMore + " and " + oneMore, most + " and " + most},
      {"no number", "===================", "==================="},
      {"empty", "", ""},
  };
  // Each run of digits is clamped on its own. A "- " with a space is plain text, while a minus
  // touching the digits stays in front of the clamped magnitude, as the 25 nines show. 4294967295
  // passes unchanged, so the limit lies above it. A run that starts with zeros is never clamped.
  for (const Case& c : cases) EXPECT_EQ(ShownLine(c.line), c.shown) << c.what;
  // ShownLines applies ShownLine to each line, keeping their count and order.
  EXPECT_EQ(ShownLines({oneMore, "1"}), (std::vector<std::string>{most, "1"}));
}

// Builds a record with fixed statistics, so only the name and sex differ between callers.
PlayerRecord Player(const char* name, int sex) {
  PlayerRecord p;
  p.nickname = name;
  p.sex = sex;
  p.shortText = "杭州";
  p.stat1 = 1234567;
  p.stat2 = 98;
  p.logins = 40;
  p.disconnects = 2;
  p.handsWon = 21;
  p.handsLost = 17;
  return p;
}

TEST(PlayerCardModel, RowsFollowTheTable) {
  // RowsOf gives nine rows in the table's order: name, sex, the short text, the two statistics,
  // logins, disconnects, hands won, hands lost.
  const auto rows = PlayerCard::RowsOf(Player("东风破", 1));
  const std::array<std::string, 9> want = {"东风破", "男", "杭州", "1234567", "98",
                                           "40",     "2",  "21",   "17"};
  EXPECT_EQ(rows, want);
  // The card agrees with the voice a player is given: 1 is a man, any other value a woman.
  for (const int sex : {0, 2, 7}) EXPECT_EQ(PlayerCard::RowsOf(Player("a", sex))[1], "女") << sex;
  PlayerRecord fraction = Player("a", 1);
  // A fractional stat2 keeps its fraction, while the whole 98 above shows with no decimal point.
  fraction.stat2 = 97.5;
  EXPECT_EQ(PlayerCard::RowsOf(fraction)[4], "97.5");
  // kCaptions lines up with the rows: index 0 captions the nickname and index 8 the hands lost.
  EXPECT_EQ(PlayerCard::kCaptions[0], std::string("玩家昵称"));
  EXPECT_EQ(PlayerCard::kCaptions[8], std::string("败场次数"));
}

// The table window at (100, 40) pixels with a frame, the surface inset.
CardPlacement Where(bool reduced) {
  // k turns pixels into twips, the unit of every placement value and every result.
  const int k = kTwipsPerPixel;
  return {100 * k, 40 * k, 1024 * k, 768 * k, 6 * k, 20 * k, reduced};
}

TEST(PlayerCardModel, PlacedUnderTheOpponentsPanelOrAboveTheOwnSeat) {
  for (bool reduced : {false, true}) {
    const CardPlacement w = Where(reduced);
    int left[4], top[4];
    // Place writes the card's top-left corner for view seat v through the two out-parameters.
    for (int v = 0; v < 4; ++v) PlayerCard::Place(v, w, left[v], top[v]);
    const int base = w.tableTop + w.surfaceTop;
    // Opponents: one third of the window width apart, 11 % of its height down.
    for (int v = 1; v < 4; ++v) {
      // Seat 1 sits at the surface's left edge, seat 2 a third of the width across and seat 3 two
      // thirds across, using integer division of the twip width.
      EXPECT_EQ(left[v], w.tableLeft + w.surfaceLeft + (v - 1) * w.tableWidth / 3) << v;
      EXPECT_EQ(top[v], base + std::lround(w.tableHeight * 0.11)) << v;
    }
    // The local player: at the surface's left, lower down; less so in the reduced scale.
    EXPECT_EQ(left[0], w.tableLeft + w.surfaceLeft);
    // The own card is 0.42 or 0.3 of the table height down, rounded to the nearest twip like the
    // opponents' 0.11.
    EXPECT_EQ(top[0], base + std::lround(w.tableHeight * (reduced ? 0.3 : 0.42)));
  }
  int fullTop, reducedTop, l;
  PlayerCard::Place(0, Where(false), l, fullTop);
  PlayerCard::Place(0, Where(true), l, reducedTop);
  // A greater top is lower on screen, so the full scale's 0.42 must place the card below the
  // reduced scale's 0.3.
  EXPECT_GT(fullTop, reducedTop);
}

// Lays out a 1024 by 768 table with seats 1 and 2 taken and seat 3 empty. The hover callbacks open
// and close the card at the full-scale placement.
class CardHoverTest : public ::testing::Test {
 protected:
  CardHoverTest() {
    LayOutTable(1024, 768, s, l, t);
    players.info[1] = Player("东风破", 1);
    players.info[2] = Player("南山客", 0);
    hover.openInfo = [this](int v) { card.Open(v, players, Where(false)); };
    hover.closeInfo = [this] { card.Close(); };
  }
  Surface s;
  TableLayout l;
  PictureTables t;
  TableState state;
  // hover takes references to s, t, l.buttons and state, which are declared above it and so are
  // built first. players and card come later but are only reached through the callbacks, which run
  // after construction.
  HoverFeedback hover{s, t, l.buttons, state};
  Players players;
  PlayerCard card;
};

TEST_F(CardHoverTest, StraightOntoAnotherAvatarKeepsTheFirstCard) {
  // Hovering seat 1's avatar opens its card through openInfo.
  hover.OnMouseMove(&s.At(Ui::Avatar, 1));
  ASSERT_TRUE(card.visible);
  const int left = card.leftTw, top = card.topTw;
  // Moving from one avatar straight to another does not close the card, so it keeps seat 1's
  // contents and position.
  hover.OnMouseMove(&s.At(Ui::Avatar, 2));
  EXPECT_EQ(card.view, 1);
  EXPECT_EQ(card.Inf[0], "东风破");
  EXPECT_EQ(card.leftTw, left);
  EXPECT_EQ(card.topTw, top);
  hover.OnMouseMove(nullptr);  // the table surface closes it
  EXPECT_FALSE(card.visible);
  hover.OnMouseMove(&s.At(Ui::Avatar, 2));
  EXPECT_EQ(card.view, 2);
  EXPECT_EQ(card.Inf[1], "女");
  // Reopened for seat 2, the card moves to that seat's position.
  EXPECT_NE(card.leftTw, left);
  hover.OnMouseMove(&s.At(Ui::TopStrip));  // and so does the top strip
  EXPECT_FALSE(card.visible);
}

TEST_F(CardHoverTest, AnEmptySeatShowsNothing) {
  const uint64_t before = card.revision;
  // Seat 3 has no player, so no card opens and revision, which the widget watches, stays where it
  // was.
  hover.OnMouseMove(&s.At(Ui::Avatar, 3));
  EXPECT_FALSE(card.visible);
  EXPECT_EQ(card.revision, before);
  // Open refuses seat 7 and reports it by returning false.
  EXPECT_FALSE(card.Open(7, players, Where(false)));  // no such seat
}

TEST(ExitDialogModel, ToggleShowsTheWarningOnlyForAPlayerInAHand) {
  struct Case {
    bool hand, spectating, warning;
  };
  // The warning needs both a hand in progress and a player who is not spectating; the other three
  // cases show the dialog without it.
  for (const Case c : {Case{true, false, true}, Case{true, true, false}, Case{false, false, false},
                       Case{false, true, false}}) {
    ExitDialog d;
    d.Toggle(c.hand, c.spectating);
    EXPECT_TRUE(d.visible);
    EXPECT_EQ(d.warningShown, c.warning) << c.hand << c.spectating;
    // A second toggle with the same arguments hides the dialog again.
    d.Toggle(c.hand, c.spectating);
    EXPECT_FALSE(d.visible);
  }
}

TEST(ExitDialogModel, CancelOnlyClosesAndOkRunsTheWayOut) {
  ExitDialog d;
  int oks = 0, cancels = 0;
  d.onOk = [&] { ++oks; };
  d.onCancel = [&] { ++cancels; };
  d.Toggle(true, false);
  // Cancel hides the dialog and runs only onCancel.
  d.Cancel();
  EXPECT_FALSE(d.visible);
  EXPECT_EQ(oks, 0);
  EXPECT_EQ(cancels, 1);
  d.Toggle(true, false);
  d.Ok();
  EXPECT_EQ(oks, 1);
  EXPECT_FALSE(d.visible);

  OtherExitDialog other;  // without hooks the buttons still close it
  other.Show("玩家东风破退出了游戏！游戏结束！");
  EXPECT_TRUE(other.visible);
  other.Ok();
  EXPECT_FALSE(other.visible);
}

TEST(SideWindowPlace, CentredOverTheTable) {
  const ScreenRect table{100, 40, 1024, 768};
  // The window's corner sits at half the size difference: (1024 - 639) / 2 is 192.5, truncated to
  // 192, and (768 - 480) / 2 is 144.
  EXPECT_EQ(CentredOver(table, 639, 480), (ScreenPoint{100 + 192, 40 + 144}));
  // A window as big as the table lands on the table's own corner.
  EXPECT_EQ(CentredOver(table, 1024, 768), (ScreenPoint{100, 40}));
}

}  // namespace
}  // namespace tarvo
