#include "view/widgets/picture_cache.h"

#include <QResource>

#include "view/picture_sizes.h"

extern "C" const unsigned char tarvo_pictures_rcc[];

namespace tarvo {

void RegisterPictureResources() {
  static const bool registered = QResource::registerResource(tarvo_pictures_rcc);
  (void)registered;
}

const QPixmap& PictureCache::Get(int number) {
  auto it = cache_.find(number);
  if (it != cache_.end()) return it->second;
  // QPixmap picks the @2x file by itself on a high-density screen.
  QPixmap pm(QStringLiteral(":/pictures/") + QString::fromStdString(PictureFileName(number)));
  return cache_.emplace(number, std::move(pm)).first->second;
}

}  // namespace tarvo
