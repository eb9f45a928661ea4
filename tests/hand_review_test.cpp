// The coach after a hand at a live table: it reviews the frames the client
// kept, lists the hand just settled and opens its window when there is
// something to show and the setting is on; the setting is kept in the
// settings file; a chosen line's replay reads a private file of that hand.

#include "client/hand_review.h"

#include <gtest/gtest.h>

#include <QListWidget>

#include "scripted_hands.h"
#include "temp_folder.h"

namespace tarvo::testing {
namespace {

struct NullSink : FrameSink {
  void Dispatch(const Frame&) override {}
};

class HandReviewTest : public ::testing::Test {
 protected:
  // The script's frames reach the client one by one; each settlement ends a hand.
  void Play(HandReview& review, const ScriptedHands& script) {
    for (const LoggedFrame& f : ReadFrameLog(script.Log()).frames) {
      kept.Dispatch(f.frame);
      if (CommandOf(f.frame) == Cmd::Settlement) review.HandEnded(false);
    }
  }
  QString ReplayFile() const { return QString::fromStdString(folder.File("review.txt")); }
  IniFile Settings() const { return IniFile(folder.File("settings.ini")); }
  TempFolder folder;
  NullSink sink;
  coach::KeptFrames kept{sink};
};

TEST_F(HandReviewTest, AfterAHandListsThatHandsMistakesAndAChosenLineReplaysIt) {
  ScriptedHands script;
  PlayMistake(script, kMistakes[0]);
  const size_t asked = PlayMistake(script, kMistakes[1]);
  HandReview review(kept, ReplayFile(), Settings());
  std::vector<std::pair<QString, size_t>> replays;
  review.startReplay = [&](const QString& file, size_t at) { replays.push_back({file, at}); };
  Play(review, script);

  ASSERT_EQ(review.Model().Items().size(), 1u) << "only the hand just settled";
  const ReviewItem& item = review.Model().Items()[0];
  EXPECT_NE(item.text.find(kMistakes[1].reason), std::string::npos) << item.text;
  EXPECT_EQ(item.text.rfind("第2局", 0), 0u) << "hands counted over the stay: " << item.text;
  ASSERT_NE(review.Window(), nullptr);
  EXPECT_TRUE(review.Window()->isVisible());
  EXPECT_EQ(review.Window()->Lines()->count(), 1);

  review.Model().Choose(0);
  ASSERT_EQ(replays.size(), 1u);
  EXPECT_EQ(replays[0].first, ReplayFile());
  // The file holds the second hand; the position shows the turn that asked.
  const std::vector<Frame> frames =
      coach::ReplayedFramesOf(ReadFrameLogFile(folder.File("review.txt")));
  ASSERT_GE(replays[0].second, 1u);
  ASSERT_LE(replays[0].second, frames.size());
  const std::vector<Frame> all = coach::ReplayedFramesOf(ReadFrameLog(script.Log()));
  EXPECT_EQ(frames[replays[0].second - 1], all[asked - 1]);
  EXPECT_EQ(std::count_if(frames.begin(), frames.end(),
                          [](const Frame& f) { return CommandOf(f) == Cmd::Deal; }),
            1)
      << "the hand reviewed, not the stay";
}

TEST_F(HandReviewTest, StaysSilentWhenSwitchedOffAndKeepsTheSwitch) {
  ScriptedHands script;
  PlayMistake(script, kMistakes[0]);
  {
    HandReview on(kept, ReplayFile(), Settings());
    on.Model().SetAfterHand(false);  // as the window's switch does
  }
  EXPECT_EQ(Settings().GetKey(ReviewList::kSettingsSection, ReviewList::kAfterHandKey), "0");
  HandReview off(kept, ReplayFile(), Settings());
  EXPECT_FALSE(off.Model().AfterHand());
  Play(off, script);
  EXPECT_FALSE(off.Model().Visible());
  EXPECT_EQ(off.Window(), nullptr);
}

TEST_F(HandReviewTest, AHiddenTableGetsTheLinesButNoWindow) {
  ScriptedHands script;
  PlayMistake(script, kMistakes[2]);
  HandReview review(kept, ReplayFile(), Settings());
  bool hidden = true;
  review.mayOpen = [&] { return !hidden; };
  Play(review, script);
  EXPECT_EQ(review.Model().Items().size(), 1u);
  EXPECT_FALSE(review.Model().Visible());
  EXPECT_EQ(review.Window(), nullptr);
}

TEST_F(HandReviewTest, AHandWithoutMistakesOpensNothing) {
  ScriptedHands script;
  script.Deal("4 5 6 8 9 J Q K K K 2 3 sj", {0, 13, 13, 13});
  script.Turn(3, 3, kPhaseNewTrick);
  script.Settle();
  HandReview review(kept, ReplayFile(), Settings());
  Play(review, script);
  EXPECT_TRUE(review.Model().Items().empty());
  EXPECT_FALSE(review.Model().Visible());
  EXPECT_EQ(review.Window(), nullptr);
}

}  // namespace
}  // namespace tarvo::testing
