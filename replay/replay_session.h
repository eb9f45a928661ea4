#pragma once
// Playing a recorded table back: the received frames of a log, a position
// among them, stepping by frame or by hand, going back by replaying from the
// start, and the pace of timed playback. No Qt; the window only calls in.

#include <cstddef>
#include <string>
#include <vector>

#include "replay/frame_log_reader.h"

namespace tarvo {

// One step of a replay: a received frame, and what the client sent after it
// and before the next one (its own plays, passes, readiness).
struct ReplayStep {
  Frame received{};
  std::vector<Frame> sentAfter;
};

// The table a replay drives.
class ReplayTarget {
 public:
  virtual ~ReplayTarget() = default;
  // A fresh table, as before the log's first frame.
  virtual void Restart() = 0;
  // Plays one step; empty when the table goes on, else why it cannot.
  virtual std::string Apply(const ReplayStep& step) = 0;
  // Playing many frames at once (going back, a hand ahead): no waiting on the way.
  virtual void SetHurried(bool hurried) = 0;
};

class ReplaySession {
 public:
  ReplaySession(FrameLogRead log, ReplayTarget& target);

  size_t Length() const { return frames_.size(); }  // frames that can be played
  size_t Position() const { return position_; }     // frames played so far
  bool AtEnd() const { return position_ >= frames_.size(); }
  size_t Hands() const { return deals_.size(); }
  // The hand the position is in: 0 before the first deal.
  size_t HandAt() const;

  // Each returns false when nothing was played (the end, or a step under way).
  bool Step();
  bool StepToNextHand();
  // Plays from the start up to `position` frames (at most Length()).
  bool SeekTo(size_t position);

  bool Playing() const { return playing_; }
  void Play();
  void Pause() { playing_ = false; }
  void TogglePlay() { playing_ ? Pause() : Play(); }
  // One beat of timed playback: the next frame while playing; pauses at the end.
  bool Advance();

  void Faster();
  void Slower();
  double Speed() const;
  bool AtSlowest() const { return speed_step_ == 0; }
  bool AtFastest() const;
  int IntervalMs() const;  // between frames at the current speed

  // Why the replay ends before the log does; empty when the log is whole.
  const std::string& StopReason() const { return stop_; }
  // One line for the window: position, hand, speed, and the stop when reached.
  std::string Status() const;

  static constexpr int kBaseIntervalMs = 600;

 private:
  struct Entry {
    ReplayStep step;
    LogPlace place;
  };
  bool PlayNext();
  void StopAt(size_t index, const std::string& why);

  ReplayTarget& target_;
  std::vector<Entry> frames_;
  std::vector<size_t> deals_;  // indexes of the deal frames
  size_t position_ = 0;
  bool playing_ = false;
  bool busy_ = false;
  int speed_step_ = 0;
  std::string stop_;
};

// Frames that cannot belong to the table the log began with: the first such
// frame's index among `frames` and why; frames.size() when all belong.
struct ForeignFrame {
  size_t index = 0;
  std::string why;
};
ForeignFrame FindForeignFrame(const std::vector<Frame>& frames);

}  // namespace tarvo
