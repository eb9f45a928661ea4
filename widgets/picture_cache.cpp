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

namespace {

int RatioFor(qreal devicePixelRatio) { return devicePixelRatio > 1.0 ? 2 : 1; }

QString ResourcePath(int number, int ratio) {
  // QPixmap does not look for an @2x file by itself; the name says which one.
  return QStringLiteral(":/pictures/") + QString::fromStdString(PictureFileName(number, ratio));
}

}  // namespace

qreal PaintedRatio(const QPainter& p) {
  const QPaintEngine* engine = p.paintEngine();
  if (engine && engine->paintDevice()) return engine->paintDevice()->devicePixelRatioF();
  return p.device() ? p.device()->devicePixelRatioF() : 1.0;
}

const QPixmap& PictureCache::Get(int number, qreal devicePixelRatio) {
  const int ratio = RatioFor(devicePixelRatio);
  if (ahead_.valid() && ratio == ahead_ratio_) TakeDecodedAhead();
  auto& cache = ratio == 2 ? double_ : single_;
  auto it = cache.find(number);
  if (it != cache.end()) return it->second;
  RegisterPictureResources(ratio);
  QPixmap pm(ResourcePath(number, ratio));
  pm.setDevicePixelRatio(ratio);
  return cache.emplace(number, std::move(pm)).first->second;
}

void PictureCache::DecodeAhead(std::vector<int> numbers, qreal devicePixelRatio) {
  if (ahead_.valid()) TakeDecodedAhead();
  const int ratio = RatioFor(devicePixelRatio);
  RegisterPictureResources(ratio);  // here: the registration is not thread-safe
  ahead_ratio_ = ratio;
  ahead_ = std::async(std::launch::async, [numbers = std::move(numbers), ratio] {
    Decoded decoded;
    for (int n : numbers) {
      QImage image(ResourcePath(n, ratio));
      // The format a pixmap keeps, so taking it over costs no conversion.
      image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                              : QImage::Format_RGB32);
      decoded.emplace_back(n, std::move(image));
    }
    return decoded;
  });
}

void PictureCache::TakeDecodedAhead() {
  auto& cache = ahead_ratio_ == 2 ? double_ : single_;
  for (auto& [number, image] : ahead_.get()) {
    if (cache.count(number)) continue;
    QPixmap pm = QPixmap::fromImage(std::move(image));
    pm.setDevicePixelRatio(ahead_ratio_);
    cache.emplace(number, std::move(pm));
  }
}

}  // namespace tarvo
