#include "widgets/ad_view.h"

#include <QBuffer>
#include <QDesktopServices>
#include <QImageReader>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QTimer>
#include <memory>

#include "view/advert_html.h"

namespace tarvo {
namespace {

constexpr int kTransferTimeoutMs = 10000;  // without a byte
constexpr qint64 kReadBufferBytes = 64 * 1024;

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

// The body is taken as it comes, so that a refused one is never held whole;
// the small read buffer makes the transfer wait while the window is busy.
void AdView::Fetch(const QUrl& url, qint64 maxBytes, Arrived arrived) {
  QNetworkReply* reply = net_.get(Request(url));
  reply->setReadBufferSize(kReadBufferBytes);
  auto body = std::make_shared<QByteArray>();
  auto refused = std::make_shared<bool>(false);
  const auto refuse = [reply, body, refused] {
    *refused = true;
    body->clear();
    reply->abort();
  };
  connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, maxBytes, refuse] {
    if (reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() > maxBytes) refuse();
  });
  connect(reply, &QNetworkReply::readyRead, reply, [reply, maxBytes, body, refuse] {
    body->append(reply->readAll());
    if (body->size() > maxBytes) refuse();
  });
  QTimer::singleShot(kTransferDeadlineMs, reply, [reply] { reply->abort(); });
  const int gen = generation_;
  connect(reply, &QNetworkReply::finished, this,
          [this, reply, body, refused, maxBytes, gen, arrived = std::move(arrived)] {
            reply->deleteLater();
            if (gen != generation_) return;
            const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            bool whole = !*refused && reply->error() == QNetworkReply::NoError && status < 400;
            if (whole) body->append(reply->readAll());
            whole = whole && body->size() <= maxBytes;
            arrived(reply, whole ? body.get() : nullptr);
          });
}

void AdView::Navigate(const QUrl& url) {
  ++generation_;
  images_.clear();
  pixelsLeft_ = kPicturePixels;
  if (!IsWebUrl(url)) return Fail();
  page_ = url;
  Fetch(url, kMaxPageBytes,
        [this](QNetworkReply* reply, const QByteArray* body) { PageArrived(reply, body); });
}

void AdView::PageArrived(QNetworkReply* reply, const QByteArray* body) {
  if (!body || !IsWebUrl(reply->url())) return Fail();
  page_ = reply->url();
  const QString page =
      DecodeBody(*body, reply->header(QNetworkRequest::ContentTypeHeader).toString());
  html_ = QString::fromStdString(LayableAdvertHtml(page.toStdString()));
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
  for (const QString& name : names) {
    const QUrl url = page_.resolved(QUrl(name));
    if (!IsWebUrl(url)) continue;
    if (pendingImages_ == kMaxPictures) break;
    ++pendingImages_;
    Fetch(url, kMaxPictureBytes,
          [this, name](QNetworkReply*, const QByteArray* body) { ImageArrived(name, body); });
  }
  if (pendingImages_ == 0) Complete();
}

// The size is read from the picture's header: one that does not say it, or
// that would take more pixels than the page has left, is never decoded.
void AdView::ImageArrived(const QString& name, const QByteArray* body) {
  // A missing picture leaves a gap; the page itself is there.
  if (body) {
    QBuffer bytes;
    bytes.setData(*body);
    bytes.open(QIODevice::ReadOnly);
    QImageReader reader(&bytes);
    const QSize size = reader.size();
    const qint64 pixels = size.isValid() ? qint64{size.width()} * size.height() : 0;
    QImage img;
    if (pixels > 0 && pixels <= pixelsLeft_ && reader.read(&img)) {
      pixelsLeft_ -= pixels;
      images_.insert(name, img);
    }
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
