/*
 * Shows an advertisement page in a QTextBrowser. Navigate fetches the page through the web module,
 * which is loaded on first use, and PageArrived lays it out. FetchImages then requests its
 * pictures, and ImageArrived decodes each one within the pixel budget; the last one lays the page
 * out again and raises page-complete. Pictures reach the layout only through loadResource, which
 * serves them from images_.
 */
#include "widgets/ad_view.h"

#include <QBuffer>
#include <QDesktopServices>
#include <QImageReader>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>

#include "view/advert_html.h"
#include "web/web_module.h"

namespace tarvo {
namespace {

QString DecodeBody(const QByteArray& body, const QString& contentType) {
  static const QRegularExpression charset(QStringLiteral("charset=([\\w-]+)"),
                                          QRegularExpression::CaseInsensitiveOption);
  auto m = charset.match(contentType);
  if (m.hasMatch()) {
    // A Content-Type of "text/html; charset=GBK" picks a GBK decoder. No charset, a quoted one, or
    // a name Qt does not know falls back to UTF-8.
    QStringDecoder d(m.captured(1).toLatin1().constData());
    if (d.isValid()) return d.decode(body);
  }
  return QString::fromUtf8(body);
}

}  // namespace

AdView::AdView(QWidget* parent) : QTextBrowser(parent) {
  // Links do not open inside the view; web links go to the system browser and all others are
  // ignored.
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

// A page asked for anew drops what is still out for the one before.
void AdView::Navigate(const QUrl& url) {
  // The old fetches and pictures are dropped before the checks, so a refused address also ends
  // them.
  if (net_) net_->CancelAll();
  images_.clear();
  pixelsLeft_ = kPicturePixels;
  if (!IsWebUrl(url)) return Fail();
  if (!net_) net_ = LoadWebFetcher();
  if (!net_) return Fail();
  page_ = url;
  net_->Get(url, kMaxPageBytes, kTransferDeadlineMs,
            [this](const WebAnswer& answer) { PageArrived(answer); });
}

void AdView::PageArrived(const WebAnswer& answer) {
  if (!answer.whole || !IsWebUrl(answer.url)) return Fail();
  // This is the address after redirects, so relative picture names resolve against where the page
  // came from.
  page_ = answer.url;
  const QString page = DecodeBody(answer.body, answer.contentType);
  html_ = QString::fromStdString(LayableAdvertHtml(page.toStdString()));
  // The first layout finds no pictures in loadResource and leaves gaps for them.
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
    // Ten distinct web pictures fetch only the first eight.
    if (pendingImages_ == kMaxPictures) break;
    ++pendingImages_;
    net_->Get(url, kMaxPictureBytes, kTransferDeadlineMs,
              [this, name](const WebAnswer& answer) { ImageArrived(name, answer); });
  }
  // done runs from the event loop, so the count is final before any ImageArrived lowers it.
  if (pendingImages_ == 0) Complete();
}

// The size is read from the picture's header: one that does not say it, or
// that would take more pixels than the page has left, is never decoded.
void AdView::ImageArrived(const QString& name, const WebAnswer& answer) {
  // A missing picture leaves a gap; the page itself is there.
  if (answer.whole) {
    QBuffer bytes;
    bytes.setData(answer.body);
    bytes.open(QIODevice::ReadOnly);
    QImageReader reader(&bytes);
    const QSize size = reader.size();
    // The product is counted in 64 bits: 1000 × 800 takes 800,000 of the 4,194,304 pixels a page
    // starts with.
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
