/*
 * Records the frames sent and received at the table in a FrameLogRead for the coach, and writes
 * frame lists out as log files. Dispatch keeps each received frame and then passes it on; Sent is
 * fed by KeepingSocket. At each received deal the frames that do not seat the table are dropped,
 * and seating frames past limit_ lose their oldest.
 */
#include "coach/kept_frames.h"

#include <algorithm>
#include <cstdio>

#include "protocol/frame_log.h"
#include "protocol/messages.h"

namespace tarvo::coach {
namespace {

// What tells a replay who sits at the table.
bool SeatsTheTable(const LoggedFrame& f) {
  // Only received frames seat the table; sent frames never count toward the limit.
  if (!f.received) return false;
  switch (CommandOf(f.frame)) {
    case Cmd::Login:
    case Cmd::PlayerInfo:
    case Cmd::UserLeft:
    case Cmd::ReadyOrDeparture:
    case Cmd::ReconnectReply:
      return true;
    default:
      return false;
  }
}

}  // namespace

KeptFrames::KeptFrames(FrameSink& next, size_t limit) : next_(next), limit_(limit) {}

void KeptFrames::Dispatch(const Frame& frame) {
  Keep(true, frame);
  next_.Dispatch(frame);
}

void KeptFrames::Sent(const Frame& frame) {
  const Cmd c = CommandOf(frame);
  if (c == Cmd::Login || c == Cmd::ReconnectLogin) return;  // the ticket stays off every file
  Keep(false, frame);
}

void KeptFrames::Keep(bool received, const Frame& frame) {
  // The previous hand is cleared before the deal itself is appended, so the kept hand starts at
  // its deal.
  if (received && CommandOf(frame) == Cmd::Deal) LetGoOfTheLastHand();
  log_.frames.push_back({received, frame, {}});
  // The count is made over the whole list for each new seating frame: with limit 256, the 257th
  // removes the oldest one.
  if (SeatsTheTable(log_.frames.back()) &&
      static_cast<size_t>(std::count_if(log_.frames.begin(), log_.frames.end(), SeatsTheTable)) >
          limit_)
    log_.frames.erase(std::find_if(log_.frames.begin(), log_.frames.end(), SeatsTheTable));
}

void KeptFrames::LetGoOfTheLastHand() {
  // The first deal has no hand before it, so hands_before_ counts from the second deal on.
  if (dealt_) ++hands_before_;
  dealt_ = true;
  std::erase_if(log_.frames, [](const LoggedFrame& f) { return !SeatsTheTable(f); });
}

bool WriteLog(const std::vector<LoggedFrame>& frames, const std::string& path) {
  const std::string fresh = path + ".new";
  FrameLog out;
  if (!out.Open(fresh)) return false;
  for (const LoggedFrame& f : frames) f.received ? out.Received(f.frame) : out.Sent(f.frame);
  out.Close();
  // The rename replaces the old file in one step; on failure the .new file is removed, so no
  // partial file remains.
  if (std::rename(fresh.c_str(), path.c_str()) == 0) return true;
  std::remove(fresh.c_str());
  return false;
}

}  // namespace tarvo::coach
