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
#include <QNetworkAccessManager>
#include <QTextBrowser>
#include <QUrl>
#include <functional>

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
  // The reply and its body; no body when the transfer failed, was refused
  // or ran out of time.
  using Arrived = std::function<void(QNetworkReply* reply, const QByteArray* body)>;
  void Fetch(const QUrl& url, qint64 maxBytes, Arrived arrived);
  void PageArrived(QNetworkReply* reply, const QByteArray* body);
  void FetchImages();
  void ImageArrived(const QString& name, const QByteArray* body);
  QNetworkRequest Request(const QUrl& url) const;

  QNetworkAccessManager net_;
  QUrl page_;
  QString html_;
  QHash<QString, QImage> images_;
  qint64 pixelsLeft_ = 0;
  int pendingImages_ = 0;
  int generation_ = 0;
};

}  // namespace tarvo
