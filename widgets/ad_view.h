#pragma once
// The light advertisement view: Qt's rich-text browser showing a page and its
// images fetched over HTTP. It raises page-complete and navigation-error
// events; only http and https addresses are followed.
//
// It lays the page out on the table window's thread, so what a server's page
// may cost is bounded: a body larger than a page or a picture is refused as it
// comes in, a transfer is given up after a time, only the page's beginning is
// laid out (view/advert_html.h), and pictures past the count or the pixel
// budget are left out before they are decoded.

#include <QHash>
#include <QImage>
#include <QTextBrowser>
#include <QUrl>
#include <functional>
#include <memory>

#include "web/web_fetcher.h"
#include "widgets/advert_view.h"

namespace tarvo {

class AdView : public QTextBrowser, public AdvertView {
 public:
  static constexpr qint64 kMaxPageBytes = 1 << 20;
  static constexpr qint64 kMaxPictureBytes = 2 << 20;
  static constexpr int kMaxPictures = 8;
  // All pictures of a page together: 16 MB decoded at four bytes a pixel.
  static constexpr qint64 kPicturePixels = 4 << 20;
  // From the request to the last byte, however slowly the bytes come.
  static constexpr int kTransferDeadlineMs = 15000;

  explicit AdView(QWidget* parent = nullptr);

  QWidget* Widget() override { return this; }
  void Navigate(const QUrl& url) override;

 protected:
  QVariant loadResource(int type, const QUrl& name) override;

 private:
  void PageArrived(const WebAnswer& answer);
  void FetchImages();
  void ImageArrived(const QString& name, const WebAnswer& answer);

  std::unique_ptr<WebFetcher> net_;  // loaded with the first page
  QUrl page_;
  QString html_;
  QHash<QString, QImage> images_;
  qint64 pixelsLeft_ = 0;
  int pendingImages_ = 0;
};

}  // namespace tarvo
