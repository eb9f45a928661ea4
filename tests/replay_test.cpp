// Playing a diagnostic log back: a recorded hand shows the same table at
// every frame as it did live; damaged logs play as far as they are whole and
// say where they stopped; stepping by hand lands on the deal; nothing is sent.

#include <algorithm>
#include <random>

#include "common/gbk.h"
#include "recorded_table.h"
#include "replay/frame_log_reader.h"
#include "replay/replay_session.h"
#include "replay/replayed_table.h"

namespace tarvo {
namespace {

using testing::FirstDifference;
using testing::RecordedTable;
using testing::SurfaceLines;

// The replayed table gets the screen size and web host of the fixture that recorded the hands, so
// its surfaces can be compared line for line.
constexpr int kScreenWidth = 1024;  // the flow fixture's screen
constexpr int kScreenHeight = 768;
constexpr const char* kWebHost = "host";

struct Recording {
  RecordedTable table;
  // table is declared first, so it exists when this initializer plays the two hands on it.
  std::string bytes = table.PlayTwoHands();
};

// Built once on first use; later tests read its bytes, its surfaces and its deal indexes.
const Recording& TwoHands() {
  static const Recording r;
  return r;
}

// The log's lines with their byte offsets.
struct Line {
  size_t offset;
  std::string text;  // with its newline
};
// Each line keeps its newline; a last line without one runs to the end because min clamps npos to
// the last byte. For "ab\ncd": {0,"ab\n"} then {3,"cd"}. Empty bytes give no lines.
std::vector<Line> LinesOf(const std::string& bytes) {
  std::vector<Line> out;
  for (size_t at = 0; at < bytes.size();) {
    const size_t end = std::min(bytes.find('\n', at), bytes.size() - 1);
    out.push_back({at, bytes.substr(at, end + 1 - at)});
    at = end + 1;
  }
  return out;
}
// Join(LinesOf(b)) gives b again, so swapped or spliced lines can be written back as a log.
std::string Join(const std::vector<Line>& lines) {
  std::string out;
  for (const Line& l : lines) out += l.text;
  return out;
}
bool IsReceivedLine(const std::string& text) {
  // rfind at position 0 tests for a prefix; the prefix is turned into GBK because the log's bytes
  // are GBK.
  return text.rfind(GbkOfUtf8(FrameLog::kReceivedPrefix), 0) == 0;
}

// Plays a log to its end the way the window does, and returns the session's
// last words.
struct Replay {
  // table is declared before session, so the session is handed an already built table.
  explicit Replay(const std::string& bytes)
      : table(kScreenWidth, kScreenHeight, kWebHost), session(ReadFrameLog(bytes), table) {}
  void ToEnd() {
    // Step returns false once nothing more can be played, at the end or at a stop.
    while (session.Step()) {
    }
  }
  ReplayedTable table;
  ReplaySession session;
};

TEST(FrameLogReader, ReadsEveryFrameWithItsDirectionAndPlace) {
  const Recording& r = TwoHands();
  const FrameLogRead read = ReadFrameLog(r.bytes);
  EXPECT_TRUE(read.stop.empty()) << read.stop;
  const std::vector<Line> lines = LinesOf(r.bytes);
  // The recorded log has no note lines, so every line is one frame.
  ASSERT_EQ(read.frames.size(), lines.size());
  size_t received = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    // Lines are counted from 1 and offsets from 0.
    EXPECT_EQ(read.frames[i].place.line, i + 1);
    EXPECT_EQ(read.frames[i].place.byteOffset, lines[i].offset);
    EXPECT_EQ(read.frames[i].received, IsReceivedLine(lines[i].text));
    // Each frame written back gives its line again.
    const std::string_view prefix =
        read.frames[i].received ? FrameLog::kReceivedPrefix : FrameLog::kSentPrefix;
    EXPECT_EQ(GbkOfUtf8(FrameLog::FrameLine(prefix, read.frames[i].frame)), lines[i].text);
    received += read.frames[i].received;
  }
  // RecordedTable keeps one surface per received frame, so the two counts match.
  EXPECT_EQ(received, r.table.surfaces.size());
  EXPECT_LT(received, lines.size()) << "the player's own frames are in the log too";
}

TEST(FrameLogReader, NoteLinesArePassedOver) {
  const std::string note = GbkOfUtf8("send ring full, frame refused\n");
  // Notes before and after the frames are skipped without stopping the reading.
  const std::string bytes = note + TwoHands().bytes + note;
  const FrameLogRead read = ReadFrameLog(bytes);
  EXPECT_TRUE(read.stop.empty()) << read.stop;
  EXPECT_EQ(read.frames.size(), LinesOf(TwoHands().bytes).size());
}

TEST(FrameLogReader, AFileThatCannotBeOpenedSaysSo) {
  const FrameLogRead read = ReadFrameLogFile("/nonexistent/tarvo/log.txt");
  EXPECT_TRUE(read.frames.empty());
  EXPECT_NE(read.stop.find("cannot be opened"), std::string::npos) << read.stop;
}

TEST(FrameLogReader, ALogOverTheSizeLimitIsReadUpToIt) {
  const std::string& bytes = TwoHands().bytes;
  const std::vector<Line> lines = LinesOf(bytes);
  // The reader may keep only lines that end within the limit; the stop is placed at the start of
  // the line it would cross.
  const size_t limit = lines[3].offset + 10;  // inside line 4
  const FrameLogRead read = ReadFrameLog(bytes, limit);
  EXPECT_EQ(read.frames.size(), 3u);
  EXPECT_EQ(read.stopPlace.byteOffset, lines[3].offset);
  EXPECT_NE(read.stop.find("larger than"), std::string::npos) << read.stop;
}

TEST(Replay, ARecordedHandShowsTheLiveTableAtEveryFrame) {
  const Recording& r = TwoHands();
  Replay replay(r.bytes);
  // The session's length counts received frames only, as the recording's surfaces do.
  ASSERT_EQ(replay.session.Length(), r.table.surfaces.size());
  EXPECT_TRUE(replay.session.StopReason().empty()) << replay.session.StopReason();
  for (size_t i = 0; i < r.table.surfaces.size(); ++i) {
    ASSERT_TRUE(replay.session.Step());
    const std::string diff =
        FirstDifference(r.table.surfaces[i], SurfaceLines(replay.table.Table()));
    ASSERT_TRUE(diff.empty()) << "after received frame " << i + 1 << ":\n" << diff;
  }
  EXPECT_FALSE(replay.session.Step());
  EXPECT_TRUE(replay.session.AtEnd());
}

TEST(Replay, GoingBackShowsTheTableAsItWasThere) {
  const Recording& r = TwoHands();
  Replay replay(r.bytes);
  replay.ToEnd();
  // Positions count from 1: position p shows surfaces[p - 1]. deals[1] + 1 is the second deal's
  // position; the list goes back, forward, back and finally to the last frame.
  for (size_t position : {size_t{3}, r.table.deals[1] + 1, size_t{1}, r.table.surfaces.size()}) {
    ASSERT_TRUE(replay.session.SeekTo(position));
    EXPECT_EQ(replay.session.Position(), position);
    EXPECT_EQ(FirstDifference(r.table.surfaces[position - 1], SurfaceLines(replay.table.Table())),
              "")
        << "at " << position;
  }
}

TEST(Replay, NextHandLandsOnTheDeal) {
  const Recording& r = TwoHands();
  Replay replay(r.bytes);
  ASSERT_EQ(replay.session.Hands(), r.table.deals.size());
  for (size_t hand = 0; hand < r.table.deals.size(); ++hand) {
    ASSERT_TRUE(replay.session.StepToNextHand());
    // deals[hand] is the deal's 0-based index among received frames, so the session stands one
    // past it, on the deal itself.
    EXPECT_EQ(replay.session.Position(), r.table.deals[hand] + 1);
    EXPECT_EQ(replay.session.HandAt(), hand + 1);
    EXPECT_TRUE(replay.table.State().HandInProgress);
    EXPECT_EQ(
        FirstDifference(r.table.surfaces[r.table.deals[hand]], SurfaceLines(replay.table.Table())),
        "");
    // A step inside the hand checks that the next jump still reaches the following deal.
    replay.session.Step();  // from inside the hand, too
  }
  const size_t last = replay.session.Position();
  EXPECT_FALSE(replay.session.StepToNextHand()) << "no hand after the last";
  EXPECT_EQ(replay.session.Position(), last);
}

TEST(Replay, NothingIsSent) {
  const Recording& r = TwoHands();
  Replay replay(r.bytes);
  replay.ToEnd();
  // Seeking replays frames again; even then nothing may reach the socket.
  replay.session.SeekTo(2);
  replay.session.SeekTo(replay.session.Length());
  const ReplayWorld& world = replay.table.World();
  EXPECT_EQ(world.socketSends, 0);
  EXPECT_EQ(world.connects, 0);
  // The player's plays, passes and readiness went to the send queue and no further.
  EXPECT_GT(replay.table.DroppedSends(), 0);
}

TEST(Replay, PlaybackPausesAtTheEndAndKeepsItsPace) {
  const Recording& r = TwoHands();
  Replay replay(r.bytes);
  // A paused session does not advance on a tick.
  EXPECT_FALSE(replay.session.Advance()) << "paused at first";
  replay.session.Play();
  const int normal = replay.session.IntervalMs();
  replay.session.Faster();
  EXPECT_EQ(replay.session.IntervalMs(), normal / 2);
  while (replay.session.Advance()) {
  }
  EXPECT_TRUE(replay.session.AtEnd());
  EXPECT_FALSE(replay.session.Playing());
  // Twenty presses each way are expected to reach the slowest and the fastest pace.
  for (int i = 0; i < 20; ++i) replay.session.Slower();
  EXPECT_TRUE(replay.session.AtSlowest());
  EXPECT_GT(replay.session.IntervalMs(), normal);
  for (int i = 0; i < 20; ++i) replay.session.Faster();
  EXPECT_TRUE(replay.session.AtFastest());
}

// The received frames of a damaged log that come before its damage.
size_t ReceivedBefore(const std::vector<Line>& lines, size_t offset) {
  size_t n = 0;
  // A line counts only if it ends at or before the offset: a 10-byte line at offset 0 counts for
  // offset 10, not for 9.
  for (const Line& l : lines)
    if (l.offset + l.text.size() <= offset && IsReceivedLine(l.text)) ++n;
  return n;
}

TEST(Replay, ACutLogPlaysUpToTheCutAndSaysWhere) {
  const std::string& bytes = TwoHands().bytes;
  const std::vector<Line> lines = LinesOf(bytes);
  // Cuts every 97 bytes reach many places inside lines and a few line ends.
  for (size_t cut = 1; cut < bytes.size(); cut += 97) {
    Replay replay(bytes.substr(0, cut));
    replay.ToEnd();
    EXPECT_EQ(replay.session.Length(), ReceivedBefore(lines, cut)) << "cut at " << cut;
    const bool atLineEnd = std::any_of(
        lines.begin(), lines.end(), [&](const Line& l) { return l.offset + l.text.size() == cut; });
    // A cut at a line end leaves whole lines only, so there is no damage to name.
    if (atLineEnd) continue;
    const Line& damaged = *std::find_if(
        lines.begin(), lines.end(), [&](const Line& l) { return l.offset + l.text.size() > cut; });
    const std::string& why = replay.session.StopReason();
    EXPECT_NE(why.find("(byte " + std::to_string(damaged.offset) + ")"), std::string::npos)
        << "cut at " << cut << ": " << why;
    EXPECT_NE(why.find("cut"), std::string::npos) << why;
    EXPECT_NE(replay.session.Status().find(why), std::string::npos) << "shown at the end";
  }
}

TEST(Replay, RandomBytesStopTheReadingOnTheirOwnLine) {
  const std::string& bytes = TwoHands().bytes;
  const std::vector<Line> lines = LinesOf(bytes);
  const FrameLogRead whole = ReadFrameLog(bytes);
  // Fixed seeds keep each round's damage the same from run to run.
  std::mt19937 random(2718);
  int stopped = 0;
  for (int round = 0; round < 300; ++round) {
    std::string damaged = bytes;
    const size_t at = std::uniform_int_distribution<size_t>(0, bytes.size() - 1)(random);
    const size_t count = std::uniform_int_distribution<size_t>(1, 8)(random);
    // One to eight bytes from at onward are overwritten, stopping at the log's end.
    for (size_t k = 0; k < count && at + k < damaged.size(); ++k)
      damaged[at + k] = static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random));
    // line is the index of the first line that reaches the damage, that is, the number of lines
    // before it.
    const size_t line = static_cast<size_t>(
        std::find_if(lines.begin(), lines.end(),
                     [&](const Line& l) { return l.offset + l.text.size() > at; }) -
        lines.begin());
    const FrameLogRead read = ReadFrameLog(damaged);
    // The lines before the damage read as they were written.
    ASSERT_GE(read.frames.size(), line) << "damage at " << at;
    for (size_t i = 0; i < line; ++i) EXPECT_EQ(read.frames[i].frame, whole.frames[i].frame);
    if (!read.stop.empty()) {
      ++stopped;
      // The reader must stop no earlier than the damaged line's start and no later than the end of
      // the overwritten bytes.
      EXPECT_GE(read.stopPlace.byteOffset, lines[line].offset) << read.stop;
      EXPECT_LE(read.stopPlace.byteOffset, at + count) << read.stop;
    }
    Replay replay(damaged);
    replay.ToEnd();
    EXPECT_EQ(replay.table.World().socketSends, 0);
    // Where it stopped: the reader's place, or an earlier frame the table cannot take.
    if (!read.stop.empty()) {
      EXPECT_NE(replay.session.StopReason().find("line "), std::string::npos);
    }
  }
  // Random bytes can still form a line the reader accepts, so only most rounds have to stop.
  EXPECT_GT(stopped, 200) << "most random damage is seen";
}

TEST(Replay, SwappedLinesPlayWithoutHarm) {
  const std::vector<Line> lines = LinesOf(TwoHands().bytes);
  std::mt19937 random(31);
  for (int round = 0; round < 60; ++round) {
    std::vector<Line> swapped = lines;
    std::uniform_int_distribution<size_t> pick(0, lines.size() - 1);
    // The two picks may be equal, leaving the log as it was; either way playback must reach its
    // end and seek back to 0.
    std::swap(swapped[pick(random)], swapped[pick(random)]);
    Replay replay(Join(swapped));
    replay.ToEnd();
    EXPECT_TRUE(replay.session.AtEnd());
    replay.session.SeekTo(0);
    EXPECT_EQ(replay.session.Position(), 0u);
  }
}

TEST(Replay, ALogOfAnotherTableStopsWhereItBegins) {
  const Recording& mine = TwoHands();
  // A second table with local seat mask 1 plays the same two hands, so its frames belong to a
  // different seat.
  RecordedTable other(1);
  const std::string otherBytes = other.PlayTwoHands();
  const size_t myFrames = mine.table.surfaces.size();
  // The other table's log after ours, and its players spliced into our hand.
  const std::vector<Line> otherLines = LinesOf(otherBytes);
  std::vector<Line> spliced = LinesOf(mine.bytes);
  // Exactly one line, the other log's second, goes in before our ninth line.
  spliced.insert(spliced.begin() + 8, otherLines.begin() + 1, otherLines.begin() + 2);
  for (const std::string& bytes : {mine.bytes + otherBytes, Join(spliced)}) {
    Replay replay(bytes);
    replay.ToEnd();
    // In both logs the replay takes at most our own frames before stopping.
    EXPECT_LT(replay.session.Length(), myFrames + 1);
    const std::string& why = replay.session.StopReason();
    EXPECT_NE(why.find("another"), std::string::npos) << why;
    // The reason names the first frame not taken, one past the length reached.
    EXPECT_NE(why.find("frame " + std::to_string(replay.session.Length() + 1)), std::string::npos)
        << why;
  }
}

TEST(Replay, TheTableEndingTheProgramEndsTheReplayThere) {
  LoginReplyMsg refused;
  refused.result = 3;
  const std::string line =
      GbkOfUtf8(FrameLog::FrameLine(FrameLog::kReceivedPrefix, refused.Encode()));
  // The second copy is never played: the first ends the replay, so length and position stay at 1.
  Replay replay(line + line);
  replay.ToEnd();
  EXPECT_EQ(replay.session.Position(), 1u);
  EXPECT_EQ(replay.session.Length(), 1u);
  EXPECT_NE(replay.session.StopReason().find("after frame 1"), std::string::npos)
      << replay.session.StopReason();
}

}  // namespace
}  // namespace tarvo
