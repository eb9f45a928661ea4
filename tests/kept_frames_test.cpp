// What the coach keeps of a stay at a live table: the seating and the last
// hand, which review as the whole log reviews that hand; never a login frame;
// written out as a private log that replaces, never follows, a link.

#include "coach/kept_frames.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "coach/review.h"
#include "strategy_table_log.h"
#include "temp_folder.h"

namespace tarvo::testing {
namespace {

struct CountingSink : FrameSink {
  int dispatched = 0;
  void Dispatch(const Frame&) override { ++dispatched; }
};

// PlayTableLog plays twenty hands. The same frames are then fed one by one through KeptFrames. At
// each Settlement, the kept log must hold exactly one Deal, and its review must match the whole
// log's review for that hand alone.
TEST(KeptFrames, EachHandKeptReviewsAsTheWholeLogReviewsIt) {
  const TableLog table = PlayTableLog(20, 99u, Wayward());
  const FrameLogRead whole = ReadFrameLog(table.gbk);
  const coach::LogReview full = coach::ReviewLog(whole);
  ASSERT_FALSE(full.lines.empty());

  // CountingSink records how many frames KeptFrames passes on, so the end of the test can compare
  // that count with the received frames.
  CountingSink next;
  coach::KeptFrames kept(next);
  int received = 0, hands = 0;
  size_t listed = 0;
  for (const LoggedFrame& f : whole.frames) {
    // Frames the client sent go to Sent and are not counted as received; only received frames go
    // through Dispatch.
    if (!f.received) {
      kept.Sent(f.frame);
      continue;
    }
    ++received;
    kept.Dispatch(f.frame);
    // A Settlement closes a hand, so the kept frames are checked only at that point.
    if (CommandOf(f.frame) != Cmd::Settlement) continue;
    ++hands;
    SCOPED_TRACE("hand " + std::to_string(hands));
    const std::vector<LoggedFrame>& frames = kept.AsLog().frames;
    EXPECT_EQ(std::count_if(frames.begin(), frames.end(),
                            [](const LoggedFrame& k) { return CommandOf(k.frame) == Cmd::Deal; }),
              1);
    EXPECT_LT(frames.size(), 400u) << "memory stays flat over the evening";
    // The kept review numbers its hands from its own start. For example, if HandsBefore returns 4,
    // a kept line of hand 1 must equal a full-log line of hand 5.
    const coach::LogReview mine = coach::ReviewLog(kept.AsLog());
    std::vector<coach::ReviewLine> wanted;
    for (const coach::ReviewLine& line : full.lines)
      if (line.hand == hands) wanted.push_back(line);
    // The sizes must agree before the lines are compared index by index.
    ASSERT_EQ(mine.lines.size(), wanted.size());
    for (size_t i = 0; i < wanted.size(); ++i) {
      EXPECT_EQ(kept.HandsBefore() + mine.lines[i].hand, wanted[i].hand);
      EXPECT_EQ(mine.lines[i].turn, wanted[i].turn);
      EXPECT_EQ(mine.lines[i].played, wanted[i].played);
      EXPECT_EQ(mine.lines[i].advised, wanted[i].advised);
      EXPECT_EQ(mine.lines[i].reason, wanted[i].reason);
      EXPECT_DOUBLE_EQ(mine.lines[i].cost, wanted[i].cost);
    }
    // Summing the matched lines lets the end of the test show that every line of the full review
    // belongs to some hand.
    listed += wanted.size();
  }
  EXPECT_EQ(hands, 20);
  EXPECT_EQ(listed, full.lines.size());
  EXPECT_EQ(next.dispatched, received) << "every frame goes on to the table";
}

TEST(KeptFrames, NeverKeepsALoginFrame) {
  CountingSink next;
  coach::KeptFrames kept(next);
  // Both login frames, the first and the reconnect, carry a ticket; only the ready frame may be
  // kept.
  kept.Sent(LoginMsg{.account = "me", .ticket = "secret"}.Encode());
  kept.Sent(LoginMsg{.reconnect = true, .account = "me", .ticket = "secret"}.Encode());
  kept.Sent(ReadyMsg{.seatMask = 1}.Encode());
  ASSERT_EQ(kept.AsLog().frames.size(), 1u);
  EXPECT_EQ(CommandOf(kept.AsLog().frames[0].frame), Cmd::ReadyOrDeparture);
}

TEST(KeptFrames, WrittenLogIsPrivateAndReplacesALinkInsteadOfFollowingIt) {
  TempFolder folder;
  const std::string victim = folder.File("victim.txt");
  std::ofstream(victim) << "keep me";
  const std::string path = folder.File("review.txt");
  // The review path starts as a link to victim.txt, so writing through the link would overwrite
  // the victim's text.
  ASSERT_EQ(::symlink(victim.c_str(), path.c_str()), 0);
  DealMsg deal;
  deal.seatMask = 1;
  // Each entry gives whether the frame was received, then the frame itself. One of each direction
  // lets the read-back check that the direction survives the file.
  std::vector<LoggedFrame> frames{{true, deal.Encode(), {}},
                                  {false, ReadyMsg{.seatMask = 1}.Encode(), {}}};
  ASSERT_TRUE(coach::WriteLog(frames, path));
  EXPECT_EQ(ReadBytes(victim), "keep me");
  struct stat st {};
  // lstat looks at the path itself rather than at what a link points to, so a surviving link would
  // fail S_ISREG.
  ASSERT_EQ(::lstat(path.c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  const FrameLogRead back = ReadFrameLogFile(path);
  EXPECT_TRUE(back.stop.empty()) << back.stop;
  ASSERT_EQ(back.frames.size(), 2u);
  EXPECT_TRUE(back.frames[0].received);
  EXPECT_EQ(back.frames[0].frame, frames[0].frame);
  EXPECT_FALSE(back.frames[1].received);
  EXPECT_EQ(back.frames[1].frame, frames[1].frame);
  // The two entries expected are victim.txt and review.txt.
  EXPECT_EQ(folder.Entries(), 2) << "no new file left behind";
}

}  // namespace
}  // namespace tarvo::testing
