#include "widgets/picture_cache.h"

#include <QPaintEngine>
#include <QResource>

#include "view/picture_sizes.h"

extern "C" const unsigned char tarvo_pictures_1x_rcc[];
extern "C" const unsigned char tarvo_cards_1x_rcc[];
extern "C" const unsigned char tarvo_pictures_2x_rcc[];

namespace tarvo {

void RegisterPictureResources(int ratio) {
  if (ratio == 2) {
    static const bool registered = QResource::registerResource(tarvo_pictures_2x_rcc);
    (void)registered;
  } else {
    static const bool registered = QResource::registerResource(tarvo_pictures_1x_rcc) &&
                                   QResource::registerResource(tarvo_cards_1x_rcc);
    (void)registered;
  }
}

qreal PaintedRatio(const QPainter& p) {
  const QPaintEngine* engine = p.paintEngine();
  if (engine && engine->paintDevice()) return engine->paintDevice()->devicePixelRatioF();
  return p.device() ? p.device()->devicePixelRatioF() : 1.0;
}

const QPixmap& PictureCache::Get(int number, qreal devicePixelRatio) {
  const int ratio = devicePixelRatio > 1.0 ? 2 : 1;
  auto& cache = ratio == 2 ? double_ : single_;
  auto it = cache.find(number);
  if (it != cache.end()) return it->second;
  RegisterPictureResources(ratio);
  // QPixmap does not look for an @2x file by itself; the name says which one.
  QPixmap pm(QStringLiteral(":/pictures/") +
             QString::fromStdString(PictureFileName(number, ratio)));
  pm.setDevicePixelRatio(ratio);
  return cache.emplace(number, std::move(pm)).first->second;
}

}  // namespace tarvo
