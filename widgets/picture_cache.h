#pragma once
// Pictures by number, decoded once from the program's embedded resources.

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <chrono>
#include <future>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tarvo {

// Makes the embedded pictures of one density (1 or 2) reachable under
// :/pictures/. Idempotent. The cache registers the double-density package only
// when a sharp screen first asks for it, so a normal screen never maps it in.
void RegisterPictureResources(int ratio);

// The device pixel ratio of what a painter really paints on: the window's back
// buffer, or the image of a grab, which may differ from the window's.
qreal PaintedRatio(const QPainter& p);

class PictureCache {
 public:
  PictureCache() { RegisterPictureResources(1); }
  // The picture for a screen of this device pixel ratio: above 1 the
  // double-density file, marked with ratio 2 so painters draw it at its
  // stated size. A null pixmap for a number without a picture.
  const QPixmap& Get(int number, qreal devicePixelRatio = 1.0);
  size_t Loaded() const { return single_.size() + double_.size(); }
  // Decodes these pictures on another thread while the window is being
  // built: the table's cloth alone takes as long to decode as a large part of
  // the start. Get waits for them when asked for one of them (another
  // picture is decoded at once), and gives the same pixels as ever.
  void DecodeAhead(std::vector<int> numbers, qreal devicePixelRatio);
  // Once the first frame is painted: the pictures decoded ahead in the format
  // painting copies fastest go to the smaller one every other picture is kept
  // in. The same pixels either way.
  void Compact();

  using Clock = std::chrono::steady_clock;
  // Called after painting: now and then, the pictures nobody asked for in the
  // last ten seconds are let go (over a hand every card face is shown, but
  // only some at a time; decoding one again takes a fraction of a
  // millisecond). Returns whether any went.
  bool DropUnpainted(Clock::time_point now);
  static constexpr Clock::duration kKeptUnpainted = std::chrono::seconds(10);
  static constexpr Clock::duration kSweepEvery = std::chrono::seconds(5);

 private:
  using DecodedList = std::vector<std::pair<int, QImage>>;
  void TakeDecodedAhead();

  struct Kept {
    QPixmap pixmap;
    Clock::time_point asked;
  };
  // Both densities side by side: a window moved between screens keeps both.
  std::unordered_map<int, Kept> single_;
  std::unordered_map<int, Kept> double_;
  Clock::time_point lastSweep_{};
  std::future<DecodedList> ahead_;
  std::vector<int> aheadNumbers_;
  int ahead_ratio_ = 1;
};

}  // namespace tarvo
