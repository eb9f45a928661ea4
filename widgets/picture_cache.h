#pragma once
// Pictures by number, decoded once from the program's embedded resources.

#include <QPainter>
#include <QPixmap>
#include <unordered_map>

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

 private:
  // Both densities side by side: a window moved between screens keeps both.
  std::unordered_map<int, QPixmap> single_;
  std::unordered_map<int, QPixmap> double_;
};

}  // namespace tarvo
