// Players sitting down and getting ready, fed as player-information and
// readiness frames through the dispatcher.

#include <random>
#include <set>

#include "common/gbk.h"
#include "flow_fixture.h"
#include "protocol/frame_log.h"
#include "temp_folder.h"

namespace tarvo {
namespace {

using testing::FlowTable;
using testing::MaskAtView;
using testing::Player;

// The first announcement fixes the local seat at mask 4 (seat 2). The others are placed around it:
// mask 8 (seat 3) at view 1, mask 1 at view 2 and mask 2 at view 3.
TEST(FlowSeating, FirstAnnouncementNamesTheLocalSeatAndOthersFollowIt) {
  FlowTable f;
  const Menu start = Menu::Start;
  // The Start menu is locked beforehand so that the test can see the local announcement clear the
  // lock.
  f.l.buttons.menuLock[start] = true;
  f.Feed(Player(4, "me", 4));
  EXPECT_EQ(f.state.LocalSeatMask(), 4);
  EXPECT_FALSE(f.l.buttons.menuLock[start]) << "the local player may report ready";
  // The lock is set again, so the next check shows that announcing another player leaves it
  // locked.
  f.l.buttons.menuLock[start] = true;
  // A later byte 6 does not move the local seat.
  f.Feed(Player(8, "right-hand", 1));
  EXPECT_EQ(f.state.LocalSeatMask(), 4);
  EXPECT_EQ(f.state.Seats[1].playerName, "right-hand");
  EXPECT_EQ(f.state.Seats[1].seatMask, 8);
  EXPECT_TRUE(f.l.buttons.menuLock[start]) << "only the local announcement unlocks";
  // Player's default tag and nickname give the caption "[tag] nick-" followed by the account. It
  // shows at the view the seat maps to, not at a fixed place.
  EXPECT_EQ(f.s.At(Ui::Nickname, 1).caption, "[tag] nick-right-hand");
  // Seats 0 and 1 follow at the top and on the right.
  f.Feed(Player(1, "a"));
  f.Feed(Player(2, "b"));
  EXPECT_EQ(f.state.Seats[2].playerName, "a");
  EXPECT_EQ(f.state.Seats[3].playerName, "b");
  // The count covers the local player and the three others.
  EXPECT_EQ(f.state.PlayerInfo.SeatedCount, 4);
}

// The nickname caption joins the bracketed tag and the nickname, and the coins caption adds 金币 to
// the number. The score and ranking side windows copy the nickname and the avatar picture into the
// same view slot.
TEST(FlowSeating, CaptionsAndMirrorsShowThePlayer) {
  FlowTable f;
  f.Feed(Player(4, "me", 4));
  auto p = Player(2, "bob");
  p.nickname = "鲍勃";
  p.tag = "VIP";
  p.coins = 123456;
  p.levelTitle = "大师";
  p.avatarCode = "w3";
  f.Feed(p);
  // Mask 2 is seat 1, which sits at view 3 around local seat 2. The test asks the state rather
  // than hard-coding the view.
  const int v = f.state.ViewPosOf(2);
  EXPECT_EQ(f.s.At(Ui::Nickname, v).caption, "[VIP] 鲍勃");
  EXPECT_EQ(f.s.At(Ui::Coins, v).caption, "123456金币");
  EXPECT_EQ(f.s.At(Ui::LevelTitle, v).caption, "大师");
  EXPECT_EQ(f.state.PlayerInfo.info[v].coins, 123456.0);
  const SideWindowModels& side = f.windows.models;
  EXPECT_EQ(side.score.ID[v], "鲍勃");
  EXPECT_EQ(side.ranking.ID[v], "鲍勃");
  EXPECT_EQ(side.score.avatars[v], f.s.At(Ui::Avatar, v).picture);
  EXPECT_EQ(side.ranking.avatars[v], f.s.At(Ui::Avatar, v).picture);
}

// All four combinations of empty and non-empty tag and nickname are run. An empty nickname falls
// back to the account, here "bob".
TEST(FlowSeating, TheNameShowsItsTagInBracketsOnlyWhenThereIsOne) {
  struct Case {
    const char* tag;
    const char* nickname;
  };
  for (Case c : {Case{"", "鲍勃"}, Case{"VIP", "鲍勃"}, Case{"", ""}, Case{"VIP", ""}}) {
    FlowTable f;
    f.Feed(Player(4, "me", 4));
    auto p = Player(2, "bob");
    p.tag = c.tag;
    p.nickname = c.nickname;
    f.Feed(p);
    const std::string& caption = f.s.At(Ui::Nickname, f.state.ViewPosOf(2)).caption;
    const std::string name = *c.nickname ? c.nickname : "bob";  // no nickname: the account
    if (*c.tag) {
      // Only the bracketed prefix and the name suffix are checked, so the spacing between them is
      // left free.
      EXPECT_EQ(caption.find("[" + std::string(c.tag) + "]"), 0u) << caption;
      EXPECT_EQ(caption.substr(caption.size() - name.size()), name) << caption;
    } else {
      EXPECT_EQ(caption, name) << "no empty brackets";
    }
    // The name marks the seat as taken: its readiness shows.
    f.Feed(PlayerReadyMsg{.account = "bob", .ready = true});
    // The readiness frame is matched to the seat by account. A seat counts as taken even when its
    // caption is only the account.
    EXPECT_TRUE(f.s.At(Ui::ReadyMark, f.state.ViewPosOf(2)).visible) << caption;
  }
}

// Cases bracket each boundary. Below 20000 coins picks entry 0, 20000 through 59999 picks entry 1,
// and 60000 and up picks entry 2. Zero and a very large amount fall at the ends.
TEST(FlowSeating, ReadyMarkPictureFollowsTheCoins) {
  struct Case {
    uint64_t coins;
    int entry;
  };
  for (Case c : {Case{0, 0}, Case{19999, 0}, Case{20000, 1}, Case{59999, 1}, Case{60000, 2},
                 Case{10000000, 2}}) {
    FlowTable f;
    auto p = Player(4, "me", 4);
    p.coins = c.coins;
    f.Feed(p);
    // The picture is chosen at announcement time even though the mark stays hidden until the
    // player is ready.
    EXPECT_EQ(f.s.At(Ui::ReadyMark, 0).picture, f.t.ReadyMarkIds[c.entry]) << c.coins;
    EXPECT_FALSE(f.s.At(Ui::ReadyMark, 0).visible) << "not announced as ready";
  }
}

// A code is a sex letter and a number. In the cases, "m" with 1..10 gives avatars 0..9 and "w"
// gives 10..19, so "w3" gives 10 + 3 - 1 = 12 and "w10" gives 19. A number outside 1..10 ("m0",
// "m11", "m12") gives the sex's first avatar, and the empty code gives 0.
TEST(FlowSeating, AvatarFollowsTheCode) {
  struct Case {
    const char* code;
    int avatar;
  };
  // Other lengths take the first avatar of the sex the letter names.
  for (Case c :
       {Case{"w3", 12}, Case{"m12", 0}, Case{"", 0}, Case{"m1", 0}, Case{"m10", 9}, Case{"w10", 19},
        Case{"m11", 0}, Case{"w", 10}, Case{"m1234", 0}, Case{"wxyz", 10}, Case{"m0", 0}}) {
    FlowTable f;
    auto p = Player(4, "me", 4);
    p.avatarCode = c.code;
    f.Feed(p);
    EXPECT_EQ(f.s.At(Ui::Avatar, 0).picture, f.t.AvatarIds[c.avatar]) << '"' << c.code << '"';
  }
}

// The ready byte in an announcement shows the mark at once. A later announcement without it leaves
// the mark hidden.
TEST(FlowSeating, ReadyByteAndReadinessFrameShowTheMark) {
  FlowTable f;
  f.Feed(Player(4, "me", 4));
  auto ready = Player(8, "left");
  ready.ready = true;
  f.Feed(ready);
  EXPECT_TRUE(f.s.At(Ui::ReadyMark, 1).visible);
  f.Feed(Player(1, "top"));
  EXPECT_FALSE(f.s.At(Ui::ReadyMark, 2).visible);

  // A readiness frame for an account nobody holds changes nothing, and "ready = false" keeps the
  // mark hidden.
  f.Feed(PlayerReadyMsg{"nobody", true});
  f.Feed(PlayerReadyMsg{"top", false});
  EXPECT_FALSE(f.s.At(Ui::ReadyMark, 2).visible);
  f.Feed(PlayerReadyMsg{"top", true});
  EXPECT_TRUE(f.s.At(Ui::ReadyMark, 2).visible);
  // The right seat has never been announced or reported ready, so the table is not cleared.
  EXPECT_FALSE(f.state.TableCleared) << "one of the others is not ready yet";
}

// The table is marked not cleared and a hand is dealt. The hand ends only when the third of the
// others reports ready, not after the first two.
TEST(FlowSeating, AllThreeOthersReadyResetTheTable) {
  FlowTable f;
  f.SeatAll();
  f.state.TableCleared = false;
  f.Deal("3 4 5 6 7");
  ASSERT_TRUE(f.state.HandInProgress);
  f.Feed(PlayerReadyMsg{"left", true});
  f.Feed(PlayerReadyMsg{"top", true});
  EXPECT_TRUE(f.state.HandInProgress);
  f.Feed(PlayerReadyMsg{"right", true});
  EXPECT_FALSE(f.state.HandInProgress);
  EXPECT_TRUE(f.state.TableCleared);
  // Clearing the table also empties the local seat's cards and hides their pictures.
  EXPECT_EQ(f.state.Seats[0].cardCount, 0);
  EXPECT_EQ(f.VisibleCards(Ui::CardsAtView0), 0);
}

// Only the fourth seated player brings the table window forward once, minimizes the lobby, clears
// the table and posts the start notice.
TEST(FlowSeating, FourSeatedAnnounceTheStart) {
  FlowTable f;
  f.Feed(Player(4, "me", 4));
  f.Feed(Player(8, "left"));
  f.Feed(Player(1, "top"));
  EXPECT_EQ(f.windows.broughtForward, 0);
  f.Feed(Player(2, "right"));
  EXPECT_EQ(f.windows.broughtForward, 1);
  EXPECT_EQ(f.windows.lobbyMinimized, 1);
  EXPECT_TRUE(f.state.TableCleared);
  EXPECT_EQ(f.s.At(MessageList::Upper).items, std::vector<std::string>{"游戏将在15秒内开始"});
}

// With the table already cleared, seating four posts no start notice.
TEST(FlowSeating, FourSeatedOnAClearedTableSayNothing) {
  FlowTable f;
  f.state.TableCleared = true;
  f.SeatAll();
  EXPECT_TRUE(f.s.At(MessageList::Upper).items.empty());
}

// "left" is announced again on mask 1. The notice appears once, and the seats, the player info and
// the seated count are compared with the snapshot taken before.
TEST(FlowSeating, DuplicateAccountShowsTheNoticeAndChangesNothingElse) {
  FlowTable f;
  f.Feed(Player(4, "me", 4));
  f.Feed(Player(8, "left"));
  const auto seats = f.state.Seats;
  const auto info = f.state.PlayerInfo.info;
  const int seated = f.state.PlayerInfo.SeatedCount;
  auto again = Player(1, "left");
  again.nickname = "impostor";
  again.ready = true;
  f.Feed(again);
  EXPECT_EQ(f.notifier.notices, std::vector<std::string>{"出现相同的seatid"});
  EXPECT_EQ(f.state.PlayerInfo.SeatedCount, seated);
  for (int v = 0; v < 4; ++v) {
    EXPECT_EQ(f.state.Seats[v].playerName, seats[v].playerName);
    EXPECT_EQ(f.state.Seats[v].seatMask, seats[v].seatMask);
    EXPECT_EQ(f.state.PlayerInfo.info[v].nickname, info[v].nickname);
  }
  // Mask 1 would have been view 2, which stays without a caption or ready mark even though the
  // duplicate carried the ready byte.
  EXPECT_TRUE(f.s.At(Ui::Nickname, 2).caption.empty());
  EXPECT_FALSE(f.s.At(Ui::ReadyMark, 2).visible);
}

// Seat bytes naming no single seat read as a seat (0 as seat 0), and the seat
// kept for the player is that one seat's mask. Around local seat 2 the seats
// 0..3 sit at views 2, 3, 0, 1.
TEST(FlowSeating, SeatBytesNamingNoSingleSeatAreReadAsASeat) {
  // Each case gives the local announcement's bytes, the seat byte of a second player, and the view
  // and mask that player is expected to land on.
  struct Case {
    uint8_t byte6;  // of the first announcement, the local player's
    uint8_t local;
    uint8_t described;  // byte 226 of the second
    int view;
    uint8_t mask;
  };
  // In the cases, a byte with several bits set resolves to its highest bit: 12, 15 and 9 all give
  // mask 8, and 3 gives 2. Zero gives mask 1. The local byte 6 likewise acts as mask 4.
  for (Case c : {Case{4, 4, 0, 2, 1}, Case{4, 4, 3, 3, 2}, Case{4, 4, 12, 1, 8},
                 Case{4, 4, 15, 1, 8}, Case{6, 4, 9, 1, 8}, Case{3, 2, 0, 3, 1}}) {
    SCOPED_TRACE(std::to_string(c.byte6) + "/" + std::to_string(c.described));
    FlowTable f;
    f.Feed(Player(c.local, "me", c.byte6));
    EXPECT_EQ(f.state.LocalSeatMask(), c.local);
    EXPECT_EQ(f.s.At(Ui::Nickname, 0).caption, "[tag] nick-me");
    f.Feed(Player(c.described, "ghost"));
    EXPECT_EQ(f.state.Seats[c.view].playerName, "ghost");
    EXPECT_EQ(f.state.Seats[c.view].seatMask, c.mask);
    EXPECT_EQ(f.s.At(Ui::Nickname, c.view).caption, "[tag] nick-ghost");
    // Only the local player and "ghost" are counted, however many bits the byte had.
    EXPECT_EQ(f.state.PlayerInfo.SeatedCount, 2);
    EXPECT_EQ(f.state.Seats[0].playerName, "me");
  }
}

// With no local seat there is no view position: such an announcement is
// noted in the diagnostic log and placed nowhere.
TEST(FlowSeating, AnnouncementBeforeTheLocalSeatIsKnownIsNotedNotPlaced) {
  // The frame log writes into a temporary file so that its notes can be counted after it is
  // closed.
  testing::TempFolder folder;
  FrameLog log;
  ASSERT_TRUE(log.Open(folder.File("log.txt")));
  FlowTable f;
  f.link.SetLog(&log);
  // Seat byte 0 in the first announcement leaves the local seat unknown. Neither this announcement
  // nor the next is placed.
  f.Feed(Player(1, "top", 0));
  f.Feed(Player(4, "stranger", 0));
  EXPECT_EQ(f.state.LocalSeatMask(), 0);
  EXPECT_EQ(f.state.PlayerInfo.SeatedCount, 0);
  EXPECT_EQ(f.state.PlayerInfo.InfoCount, 0);
  EXPECT_EQ(f.state.Seats[0].playerName, "me") << "no stranger on the local seat";
  for (int v = 0; v < 4; ++v) EXPECT_TRUE(f.s.At(Ui::Nickname, v).caption.empty()) << v;
  log.Close();
  const std::string text = testing::ReadBytes(folder.File("log.txt"));
  // The log file holds GBK text, so the note is converted before the search.
  const std::string note = GbkOfUtf8("before the local seat is known");
  size_t notes = 0;
  // Each search resumes one byte past the previous hit, so every occurrence is counted once.
  for (size_t at = text.find(note); at != std::string::npos; at = text.find(note, at + 1)) ++notes;
  EXPECT_EQ(notes, 2u) << "one line for each announcement left out";

  // The local seat, then the same player again: now placed.
  f.Feed(Player(4, "me", 4));
  // Once the local seat is set at mask 4, the same mask 1 announcement lands at view 2.
  f.Feed(Player(1, "top"));
  EXPECT_EQ(f.state.Seats[2].playerName, "top");
  EXPECT_EQ(f.state.PlayerInfo.SeatedCount, 2);
}

// A server may seat a new player without a departure for the old one: the
// newcomer takes the seat, and the count of players shown stays right.
TEST(FlowSeating, APlayerAnnouncedOnAnOccupiedSeatReplacesTheOldOne) {
  FlowTable f;
  f.SeatAll();
  ASSERT_EQ(f.windows.broughtForward, 1);
  // MaskAtView gives the server mask that appears at view 1 around the fixture's local seat.
  const uint8_t leftSeat = MaskAtView(FlowTable::kLocal, 1);
  auto newcomer = Player(leftSeat, "newcomer");
  newcomer.nickname = "新人";
  newcomer.tag.clear();
  newcomer.coins = 70000;
  newcomer.avatarCode = "w3";
  f.Feed(newcomer);
  EXPECT_EQ(f.state.Seats[1].playerName, "newcomer");
  EXPECT_EQ(f.state.Seats[1].seatMask, leftSeat);
  EXPECT_EQ(f.state.PlayerInfo.info[1].nickname, "新人");
  EXPECT_EQ(f.s.At(Ui::Nickname, 1).caption, "新人");
  EXPECT_EQ(f.s.At(Ui::Coins, 1).caption, "70000金币");
  EXPECT_EQ(f.s.At(Ui::Avatar, 1).picture, f.t.AvatarIds[AvatarIndexOf("w3")]);
  EXPECT_EQ(f.s.At(Ui::ReadyMark, 1).picture, f.t.ReadyMarkIds[ReadyMarkEntryOf(70000)]);
  EXPECT_EQ(f.windows.models.score.ID[1], "新人");
  EXPECT_EQ(f.windows.models.ranking.ID[1], "新人");
  EXPECT_EQ(f.state.PlayerInfo.SeatedCount, 4);
  EXPECT_TRUE(f.notifier.notices.empty());

  // The old account is gone from the table; the newcomer leaves like anyone.
  f.Feed(UserLeftMsg{"left"});
  EXPECT_EQ(f.state.Seats[1].playerName, "newcomer");
  f.Feed(UserLeftMsg{"newcomer"});
  EXPECT_TRUE(f.s.At(Ui::Nickname, 1).caption.empty());
  EXPECT_EQ(f.state.PlayerInfo.SeatedCount, 3);
  f.Feed(Player(leftSeat, "third"));
  EXPECT_EQ(f.state.PlayerInfo.SeatedCount, 4);
  // The count of four seated is reached again, and the window is brought forward a second time.
  EXPECT_EQ(f.windows.broughtForward, 2) << "four seated again";
}

TEST(FlowSeating, TableResetStartsTheAnnouncementCountAgain) {
  FlowTable f;
  // A fixed draw keeps any voice assignment predictable.
  f.flow.Seats().random = [] { return 0.0; };
  f.Feed(Player(4, "me", 4));
  f.Feed(Player(8, "left"));
  // Pressing Start resets the announcement count to zero, as the next check shows.
  f.flow.Ready().PressStart();
  EXPECT_EQ(f.state.PlayerInfo.InfoCount, 0);
  f.Feed(Player(1, "top"));
  // After the reset only one announcement has come, so no voice is drawn for it.
  EXPECT_TRUE(f.state.PlayerInfo.info[2].voiceId.empty());
  f.Feed(Player(2, "right"));
  f.Feed(PlayerReadyMsg{"left", true});  // no announcement
  EXPECT_EQ(f.state.PlayerInfo.InfoCount, 2);
  // The readiness frame does not add to the announcement count, which stays at two, below the
  // third that draws voices.
  EXPECT_TRUE(f.state.PlayerInfo.info[3].voiceId.empty()) << "two announcements since the reset";
}

// Voice ids "10".."40" name slots 0..3.
int SlotOf(const PlayerRecord& p) { return std::stoi(p.voiceId) / 10 - 1; }

// Each of the 300 seeds seats three players. View 0 is male, view 1 has sex seed % 3 (0 meaning
// none given), and view 2 has sex 1 or 2. A voiceId of "99" is preset so that an untouched record
// shows.
TEST(FlowSeating, VoicesNeverShareASlotWhileOneIsFree) {
  for (uint32_t seed = 0; seed < 300; ++seed) {
    FlowTable f;
    std::mt19937 random(seed);
    f.flow.Seats().random = [&random] {
      return std::uniform_real_distribution<double>(0.0, 1.0)(random);
    };
    // Two or three of one sex, the rest of the other or not given.
    const int sexes[3] = {1, static_cast<int>(seed % 3), 1 + static_cast<int>(seed % 2)};
    for (int v = 0; v < 3; ++v) {
      // Every announcement carries byte 4, so the local seat stays mask 4 and view v gets
      // MaskAtView(4, v).
      auto p = Player(MaskAtView(4, v), FlowTable::kAccounts[v], 4);
      p.sex = static_cast<uint8_t>(sexes[v]);
      p.voiceId = "99";
      f.Feed(p);
    }
    std::set<int> male, female;
    for (int v = 0; v < 3; ++v) {
      const PlayerRecord& p = f.state.PlayerInfo.info[v];
      if (sexes[v] == 0) {
        EXPECT_EQ(p.voiceKind, 2);
        EXPECT_EQ(p.voiceId, "99") << "no voice for a player without sex";
        continue;
      }
      // A player with a sex gets voice kind 3 and voice set "27".
      EXPECT_EQ(p.voiceKind, 3);
      EXPECT_EQ(p.voiceSet, "27");
      const int slot = SlotOf(p);
      ASSERT_TRUE(slot >= 0 && slot <= 3) << p.voiceId;
      std::set<int>& taken = sexes[v] == 1 ? male : female;
      // insert fails when the slot is already held by the same sex, which would mean a shared slot
      // while another was free.
      EXPECT_TRUE(taken.insert(slot).second) << "seed " << seed << " view " << v;
    }
  }
}

// The draw is fixed at 0.99 so that the first drawn slot is the last one.
TEST(FlowSeating, VoicesAreDrawnOnlyOnTheThirdAnnouncement) {
  FlowTable f;
  f.flow.Seats().random = [] { return 0.99; };
  auto me = Player(4, "me", 4);
  f.Feed(me);
  f.Feed(Player(8, "left"));
  // After two announcements no voice has been assigned yet.
  EXPECT_TRUE(f.state.PlayerInfo.info[0].voiceId.empty());
  f.Feed(Player(1, "top"));
  // The draw lands on slot 3; the next males take the first free slots.
  EXPECT_EQ(f.state.PlayerInfo.info[0].voiceId, "40");
  // The other males take the lowest free slots in view order: 10, then 20.
  EXPECT_EQ(f.state.PlayerInfo.info[1].voiceId, "10");
  EXPECT_EQ(f.state.PlayerInfo.info[2].voiceId, "20");
}

}  // namespace
}  // namespace tarvo
