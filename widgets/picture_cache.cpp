#include "widgets/picture_cache.h"

#include <sys/mman.h>
#include <unistd.h>

#include <QPaintEngine>
#include <QResource>
#include <algorithm>
#include <cstdint>

#include "view/picture_sizes.h"

extern "C" const unsigned char tarvo_pictures_1x_rcc[];
extern "C" const unsigned char tarvo_pictures_1x_rcc_end[];
extern "C" const unsigned char tarvo_cards_1x_rcc[];
extern "C" const unsigned char tarvo_cards_1x_rcc_end[];
extern "C" const unsigned char tarvo_pictures_2x_rcc[];
extern "C" const unsigned char tarvo_pictures_2x_rcc_end[];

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

// The encoded pictures are read once, when decoded: their pages go back to the
// page cache afterwards instead of staying in the table's resident memory. They
// are never written, so a later read finds the same bytes.
void ReleaseEncodedPictures() {
  static const long page = sysconf(_SC_PAGESIZE);
  const auto release = [](const unsigned char* begin, const unsigned char* end) {
    const auto first = (reinterpret_cast<uintptr_t>(begin) + page - 1) / page * page;
    const auto last = reinterpret_cast<uintptr_t>(end) / page * page;
    if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
  };
  release(tarvo_pictures_1x_rcc, tarvo_pictures_1x_rcc_end);
  release(tarvo_cards_1x_rcc, tarvo_cards_1x_rcc_end);
  release(tarvo_pictures_2x_rcc, tarvo_pictures_2x_rcc_end);
}

int RatioFor(qreal devicePixelRatio) { return devicePixelRatio > 1.0 ? 2 : 1; }

QString ResourcePath(int number, int ratio) {
  // QPixmap does not look for an @2x file by itself; the name says which one.
  return QStringLiteral(":/pictures/") + QString::fromStdString(PictureFileName(number, ratio));
}

// Pictures as they are kept: an opaque one at three bytes a pixel (the table's
// cloth alone would take 3 MB at four; painting converts the few rows it
// draws), one with alpha premultiplied, as painting wants it.
constexpr QImage::Format kKeptOpaque = QImage::Format_RGB888;
// The format painting copies as it is: the first frame's pictures stay in it
// until that frame is painted.
constexpr QImage::Format kPaintedOpaque = QImage::Format_RGB32;

QImage Decoded(const QString& path, QImage::Format opaque) {
  QImage image(path);
  image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : opaque);
  return image;
}

QPixmap KeptPixmap(QImage image, int ratio) {
  QPixmap pm = QPixmap::fromImage(std::move(image), Qt::NoFormatConversion);
  pm.setDevicePixelRatio(ratio);
  return pm;
}

}  // namespace

qreal PaintedRatio(const QPainter& p) {
  const QPaintEngine* engine = p.paintEngine();
  if (engine && engine->paintDevice()) return engine->paintDevice()->devicePixelRatioF();
  return p.device() ? p.device()->devicePixelRatioF() : 1.0;
}

const QPixmap& PictureCache::Get(int number, qreal devicePixelRatio) {
  const int ratio = RatioFor(devicePixelRatio);
  if (ahead_.valid() && ratio == ahead_ratio_ &&
      std::find(aheadNumbers_.begin(), aheadNumbers_.end(), number) != aheadNumbers_.end())
    TakeDecodedAhead();
  auto& cache = ratio == 2 ? double_ : single_;
  const Clock::time_point now = Clock::now();
  auto it = cache.find(number);
  if (it != cache.end()) {
    it->second.asked = now;
    return it->second.pixmap;
  }
  RegisterPictureResources(ratio);
  QPixmap pm = KeptPixmap(Decoded(ResourcePath(number, ratio), kKeptOpaque), ratio);
  if (!ahead_.valid()) ReleaseEncodedPictures();  // else once the other thread is done
  return cache.emplace(number, Kept{std::move(pm), now}).first->second.pixmap;
}

void PictureCache::DecodeAhead(std::vector<int> numbers, qreal devicePixelRatio) {
  if (ahead_.valid()) TakeDecodedAhead();
  const int ratio = RatioFor(devicePixelRatio);
  RegisterPictureResources(ratio);  // here: the registration is not thread-safe
  ahead_ratio_ = ratio;
  aheadNumbers_ = numbers;
  ahead_ = std::async(std::launch::async, [numbers = std::move(numbers), ratio] {
    DecodedList decoded;
    for (int n : numbers) decoded.emplace_back(n, Decoded(ResourcePath(n, ratio), kPaintedOpaque));
    return decoded;
  });
}

void PictureCache::TakeDecodedAhead() {
  auto& cache = ahead_ratio_ == 2 ? double_ : single_;
  for (auto& [number, image] : ahead_.get()) {
    if (!cache.count(number))
      cache.emplace(number, Kept{KeptPixmap(std::move(image), ahead_ratio_), Clock::now()});
  }
  ReleaseEncodedPictures();
}

void PictureCache::Compact() {
  if (ahead_.valid()) TakeDecodedAhead();
  for (auto* cache : {&single_, &double_})
    for (auto& [number, kept] : *cache) {
      QPixmap& pm = kept.pixmap;
      if (pm.hasAlphaChannel() || pm.depth() != 32) continue;
      const int ratio = static_cast<int>(pm.devicePixelRatio());
      QImage image = pm.toImage();
      // Held only by the image, the pixels convert in place: no second copy
      // of the cloth, even for a moment.
      pm = QPixmap();
      image.convertTo(kKeptOpaque);
      pm = KeptPixmap(std::move(image), ratio);
    }
}

bool PictureCache::DropUnpainted(Clock::time_point now) {
  if (now - lastSweep_ < kSweepEvery || ahead_.valid()) return false;
  lastSweep_ = now;
  bool dropped = false;
  for (auto* cache : {&single_, &double_})
    dropped |= std::erase_if(*cache, [&](const auto& entry) {
                 return now - entry.second.asked > kKeptUnpainted;
               }) > 0;
  return dropped;
}

}  // namespace tarvo
