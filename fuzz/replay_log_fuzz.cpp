// Any bytes as a diagnostic log handed to --replay: read as far as it is
// whole, then played on a replayed table, forward, by hands and back. The
// frames read stand in the order and at the places of their lines, before
// where the reading stopped; written back as log lines they read the same;
// and the replay sends nothing, connects nowhere and stays within the log.

#include <optional>
#include <string>

#include "common/gbk.h"
#include "fuzz/fuzz_input.h"
#include "protocol/frame_log.h"
#include "replay/frame_log_reader.h"
#include "replay/replay_session.h"
#include "replay/replayed_table.h"

using namespace tarvo;

namespace {

void CheckRead(const FrameLogRead& read, size_t size) {
  LogPlace last;
  for (const LoggedFrame& f : read.frames) {
    FUZZ_CHECK(f.place.line > last.line);
    FUZZ_CHECK(last.line == 0 || f.place.byteOffset > last.byteOffset);
    FUZZ_CHECK(f.place.byteOffset < size);
    last = f.place;
  }
  if (!read.stop.empty() && read.stopPlace.line > 0) {
    FUZZ_CHECK(read.stopPlace.line > last.line);
    FUZZ_CHECK(read.stopPlace.byteOffset <= size);
  }
}

// The frames as the client would have logged them.
std::string Rewritten(const FrameLogRead& read) {
  std::string log;
  for (const LoggedFrame& f : read.frames)
    log += GbkOfUtf8(FrameLog::FrameLine(
               f.received ? FrameLog::kReceivedPrefix : FrameLog::kSentPrefix, f.frame)) +
           "\n";
  return log;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FuzzInput in(data, size);
  // A small limit now and then, so that "too large" is reached too.
  const size_t limit = in.Byte() < 16 ? size / 2 : kLogSizeLimit;
  const auto rest = in.Rest();
  const std::string_view bytes(reinterpret_cast<const char*>(rest.data()), rest.size());
  FrameLogRead read = ReadFrameLog(bytes, limit);
  CheckRead(read, bytes.size());
  if (bytes.size() > limit) FUZZ_CHECK(!read.stop.empty());

  const FrameLogRead again = ReadFrameLog(Rewritten(read));
  FUZZ_CHECK(again.stop.empty());
  FUZZ_CHECK(again.frames.size() == read.frames.size());
  for (size_t i = 0; i < read.frames.size(); ++i) {
    FUZZ_CHECK(again.frames[i].frame == read.frames[i].frame);
    FUZZ_CHECK(again.frames[i].received == read.frames[i].received);
  }

  // One table for every input; each session starts it afresh.
  static std::optional<ReplayedTable> table;
  if (!table) table.emplace(1024, 768, "host");
  table->World().socketSends = table->World().connects = 0;
  table->World().notices.clear();
  ReplaySession session(std::move(read), *table);
  table->SetHurried(true);
  size_t steps = 0;
  while (session.Step()) ++steps;
  FUZZ_CHECK(steps <= session.Length());
  FUZZ_CHECK(session.Position() <= session.Length());
  session.SeekTo(session.Length() / 2);
  FUZZ_CHECK(session.Position() <= session.Length() / 2);
  while (session.StepToNextHand()) FUZZ_CHECK(session.HandAt() <= session.Hands());
  FUZZ_CHECK(table->World().socketSends == 0);
  FUZZ_CHECK(table->World().connects == 0);
  return 0;
}
