#include "widgets/ad_view.h"

#include <QDesktopServices>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>

namespace tarvo {
namespace {

constexpr int kTransferTimeoutMs = 10000;

QString DecodeBody(const QByteArray& body, const QString& contentType) {
  static const QRegularExpression charset(QStringLiteral("charset=([\\w-]+)"),
                                          QRegularExpression::CaseInsensitiveOption);
  auto m = charset.match(contentType);
  if (m.hasMatch()) {
    QStringDecoder d(m.captured(1).toLatin1().constData());
    if (d.isValid()) return d.decode(body);
  }
  return QString::fromUtf8(body);
}

}  // namespace

AdView::AdView(QWidget* parent) : QTextBrowser(parent) {
  setOpenLinks(false);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setAttribute(Qt::WA_TranslucentBackground);
  viewport()->setAutoFillBackground(false);
  connect(this, &QTextBrowser::anchorClicked, this, [](const QUrl& url) {
    if (IsWebUrl(url)) QDesktopServices::openUrl(url);
  });
}

QNetworkRequest AdView::Request(const QUrl& url) const {
  QNetworkRequest r(url);
  r.setTransferTimeout(kTransferTimeoutMs);
  r.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                 QNetworkRequest::NoLessSafeRedirectPolicy);
  return r;
}

void AdView::Navigate(const QUrl& url) {
  ++generation_;
  if (!IsWebUrl(url)) return Fail();
  page_ = url;
  images_.clear();
  QNetworkReply* reply = net_.get(Request(url));
  const int gen = generation_;
  connect(reply, &QNetworkReply::finished, this, [this, reply, gen] {
    reply->deleteLater();
    if (gen == generation_) PageArrived(reply);
  });
}

void AdView::PageArrived(QNetworkReply* reply) {
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (reply->error() != QNetworkReply::NoError || status >= 400 || !IsWebUrl(reply->url()))
    return Fail();
  page_ = reply->url();
  html_ =
      DecodeBody(reply->readAll(), reply->header(QNetworkRequest::ContentTypeHeader).toString());
  setHtml(html_);
  FetchImages();
}

void AdView::FetchImages() {
  QStringList names;
  for (QTextBlock b = document()->begin(); b.isValid(); b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat f = it.fragment().charFormat();
      if (f.isImageFormat()) names << f.toImageFormat().name();
    }
  names.removeDuplicates();
  pendingImages_ = 0;
  const int gen = generation_;
  for (const QString& name : names) {
    const QUrl url = page_.resolved(QUrl(name));
    if (!IsWebUrl(url)) continue;
    ++pendingImages_;
    QNetworkReply* reply = net_.get(Request(url));
    connect(reply, &QNetworkReply::finished, this, [this, reply, name, gen] {
      reply->deleteLater();
      if (gen == generation_) ImageArrived(reply, name);
    });
  }
  if (pendingImages_ == 0) Complete();
}

void AdView::ImageArrived(QNetworkReply* reply, const QString& name) {
  // A missing picture leaves a gap; the page itself is there.
  if (reply->error() == QNetworkReply::NoError) {
    QImage img;
    if (img.loadFromData(reply->readAll())) images_.insert(name, img);
  }
  if (--pendingImages_ == 0) {
    setHtml(html_);  // lay out again with the pictures
    Complete();
  }
}

QVariant AdView::loadResource(int type, const QUrl& name) {
  if (type == QTextDocument::ImageResource) {
    auto it = images_.find(name.toString());
    if (it != images_.end()) return *it;
  }
  return {};  // nothing from disk: pages come only over HTTP
}

bool IsWebUrl(const QUrl& u) {
  const QString s = u.scheme().toLower();
  return u.isValid() && (s == QLatin1String("http") || s == QLatin1String("https"));
}

#ifndef TARVO_WEBENGINE
AdvertView* MakeAdvertView(QWidget* parent) { return new AdView(parent); }
#endif

}  // namespace tarvo
