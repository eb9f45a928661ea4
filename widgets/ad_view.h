#pragma once
// The light advertisement view: Qt's rich-text browser showing a page and its
// images fetched over HTTP. It raises page-complete and navigation-error
// events; only http and https addresses are followed.

#include <QHash>
#include <QImage>
#include <QNetworkAccessManager>
#include <QTextBrowser>
#include <QUrl>

#include "widgets/advert_view.h"

namespace tarvo {

class AdView : public QTextBrowser, public AdvertView {
 public:
  explicit AdView(QWidget* parent = nullptr);

  QWidget* Widget() override { return this; }
  void Navigate(const QUrl& url) override;

 protected:
  QVariant loadResource(int type, const QUrl& name) override;

 private:
  void PageArrived(QNetworkReply* reply);
  void FetchImages();
  void ImageArrived(QNetworkReply* reply, const QString& name);
  QNetworkRequest Request(const QUrl& url) const;

  QNetworkAccessManager net_;
  QUrl page_;
  QString html_;
  QHash<QString, QImage> images_;
  int pendingImages_ = 0;
  int generation_ = 0;
};

}  // namespace tarvo
