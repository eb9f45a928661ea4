/*
 * Holds the received frames of one log, each with the sent frames that followed it, plus a play
 * position and the indexes of the deal frames. Every move goes through PlayNext, which hands one
 * step to the target. Moving back restarts the target and plays forward again, since the table
 * cannot undo a frame. A frame that FindForeignFrame rejects at load, or a step the target
 * refuses, cuts the list there. busy_ stops a call made while a step is under way from starting
 * another.
 */
#include "replay/replay_session.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "model/seats.h"
#include "protocol/messages.h"

namespace tarvo {
namespace {

// Playback speeds, slowest first; the session starts at 1x.
constexpr std::array<double, 7> kSpeeds{0.25, 0.5, 1, 2, 4, 8, 16};
// Index of the 1x entry in kSpeeds.
constexpr int kNormalSpeed = 2;

std::string SeatName(uint8_t mask) { return "seat " + std::to_string(SeatIndexOf(mask)); }

}  // namespace

// The local seat is learned from the first player list that names a single seat. After that, a
// player list naming another seat or a deal to another mask marks the rest of the log as foreign.
// A deal seen before any player list is accepted, because the seat is not yet known.
ForeignFrame FindForeignFrame(const std::vector<Frame>& frames) {
  uint8_t local = 0;
  bool loginReplied = false;
  for (size_t i = 0; i < frames.size(); ++i) {
    const Frame& f = frames[i];
    switch (CommandOf(f)) {
      case Cmd::Login:
        // A log holds one start: its login is answered once.
        if (loginReplied) return {i, "a second login reply: the log of another start follows"};
        loginReplied = true;
        break;
      case Cmd::PlayerInfo: {
        const uint8_t named = PlayerInfoMsg::Decode(f).localSeatMask;
        if (!IsOneSeat(named)) break;
        if (local != 0 && named != local)
          return {i, "the player list is addressed to " + SeatName(named) +
                         ", but this table is "
                         "seen from " +
                         SeatName(local) + ": a log of another table follows"};
        local = named;
        break;
      }
      case Cmd::Deal: {
        const uint8_t dealt = DealMsg::Decode(f).seatMask;
        if (local != 0 && dealt != local)
          return {i, "a deal for another seat (mask " + std::to_string(dealt) +
                         ", this table is "
                         "seen from " +
                         SeatName(local) + "): a log of another table follows"};
        break;
      }
      default:
        break;
    }
  }
  return {frames.size(), {}};
}

ReplaySession::ReplaySession(FrameLogRead log, ReplayTarget& target)
    : target_(target), speed_step_(kNormalSpeed) {
  std::vector<Frame> received;
  for (const LoggedFrame& f : log.frames) {
    // What the client sent before its first received frame answers nothing shown.
    if (!f.received) {
      if (!frames_.empty()) frames_.back().step.sentAfter.push_back(f.frame);
      continue;
    }
    // Each received frame opens a step and later sent frames join it, so frames_ and received
    // share indexes.
    frames_.push_back({{f.frame, {}}, f.place});
    received.push_back(f.frame);
  }
  if (log.stopPlace.line == 0) {
    stop_ = log.stop;  // not read at all
  } else if (!log.stop.empty()) {
    stop_ = "the log stops at " + DescribePlace(log.stopPlace) + " after " +
            std::to_string(frames_.size()) + " received frames: " + log.stop;
  }
  if (frames_.empty() && stop_.empty()) stop_ = "the log holds no received frames";
  const ForeignFrame foreign = FindForeignFrame(received);
  // The cut comes before deals_ is built, so no dropped deal is counted as a hand.
  if (foreign.index < frames_.size()) StopAt(foreign.index, foreign.why);
  for (size_t i = 0; i < frames_.size(); ++i)
    if (CommandOf(frames_[i].step.received) == Cmd::Deal) deals_.push_back(i);
}

void ReplaySession::StopAt(size_t index, const std::string& why) {
  // index + 1 numbers frames from 1 for the message; the foreign frame is dropped together with
  // all frames after it.
  stop_ = "replay stopped at frame " + std::to_string(index + 1) + ", " +
          DescribePlace(frames_[index].place) + ": " + why;
  frames_.resize(index);
}

// lower_bound finds the first deal not yet played. With deals at 3 and 10 and position 4, it lands
// on 10 and gives hand 1.
size_t ReplaySession::HandAt() const {
  return static_cast<size_t>(std::lower_bound(deals_.begin(), deals_.end(), position_) -
                             deals_.begin());
}

// The frame at the position; a table that cannot go on ends the replay there.
bool ReplaySession::PlayNext() {
  if (AtEnd()) return false;
  const Entry& e = frames_[position_];
  const std::string why = target_.Apply(e.step);
  // The position moves past the frame even when the table refused it, so that frame stays applied
  // and becomes the last one.
  ++position_;
  if (!why.empty()) {
    stop_ = "replay stopped after frame " + std::to_string(position_) + ", " +
            DescribePlace(e.place) + ": " + why;
    frames_.resize(position_);
    // Deals beyond the new end are dropped, so Hands matches the shortened replay.
    deals_.erase(std::lower_bound(deals_.begin(), deals_.end(), position_), deals_.end());
  }
  return true;
}

bool ReplaySession::Step() {
  // Apply can pump window events during the flow's waits. A beat or a click arriving then finds
  // busy_ set and plays nothing.
  if (busy_ || AtEnd()) return false;
  busy_ = true;
  PlayNext();
  busy_ = false;
  return true;
}

bool ReplaySession::StepToNextHand() {
  if (busy_) return false;
  const auto next = std::lower_bound(deals_.begin(), deals_.end(), position_);
  if (next == deals_.end()) return false;
  // Seeking one past the deal's index plays the deal frame itself: from position 4, with a deal at
  // 10, this seeks to 11.
  return SeekTo(*next + 1);
}

bool ReplaySession::SeekTo(size_t position) {
  if (busy_) return false;
  position = std::min(position, frames_.size());
  if (position == position_) return false;
  busy_ = true;
  // While hurried, the target skips the waits that a normal step paints through.
  target_.SetHurried(true);
  if (position < position_) {
    target_.Restart();
    position_ = 0;
  }
  // PlayNext returns false at the end, which can come early when a frame stops the replay on the
  // way.
  while (position_ < position && PlayNext()) {
  }
  target_.SetHurried(false);
  busy_ = false;
  return true;
}

void ReplaySession::Play() {
  if (AtEnd()) return;
  playing_ = true;
}

bool ReplaySession::Advance() {
  if (!playing_ || busy_) return false;
  const bool played = Step();
  // Reaching the end clears playing_, so the strip's timer stops.
  if (AtEnd()) playing_ = false;
  return played;
}

void ReplaySession::Faster() {
  speed_step_ = std::min(speed_step_ + 1, static_cast<int>(kSpeeds.size()) - 1);
}
void ReplaySession::Slower() { speed_step_ = std::max(speed_step_ - 1, 0); }
bool ReplaySession::AtFastest() const {
  return speed_step_ == static_cast<int>(kSpeeds.size()) - 1;
}
double ReplaySession::Speed() const { return kSpeeds[static_cast<size_t>(speed_step_)]; }
// For example, 600 ms at 1x, 2400 ms at 0.25x, and 37 ms at 16x after truncation.
int ReplaySession::IntervalMs() const { return static_cast<int>(kBaseIntervalMs / Speed()); }

std::string ReplaySession::Status() const {
  char speed[16];
  // %g prints 0.25, 1 or 16 without trailing zeros.
  std::snprintf(speed, sizeof speed, "%gx", Speed());
  std::string s = "frame " + std::to_string(position_) + " of " + std::to_string(frames_.size()) +
                  ", hand " + std::to_string(HandAt()) + " of " + std::to_string(Hands()) + ", " +
                  speed + (playing_ ? ", playing" : ", paused");
  if (AtEnd() && !stop_.empty()) s += "\n" + stop_;
  return s;
}

}  // namespace tarvo
