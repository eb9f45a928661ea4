#pragma once
// Pictures by number, decoded once from the program's embedded resources.

#include <QPixmap>
#include <unordered_map>

namespace tarvo {

// Makes the embedded pictures reachable under :/pictures/. Idempotent.
void RegisterPictureResources();

class PictureCache {
 public:
  PictureCache() { RegisterPictureResources(); }
  // A null pixmap for a number without a picture.
  const QPixmap& Get(int number);
  size_t Loaded() const { return cache_.size(); }

 private:
  std::unordered_map<int, QPixmap> cache_;
};

}  // namespace tarvo
