/*
 * Runs web questions on a QNetworkAccessManager, and each reply owns the lambdas that watch it. A
 * GET collects its body in a shared buffer and refuses it by aborting once the declared or
 * received size passes maxBytes. The finished handler then builds the WebAnswer, calls done and
 * schedules the reply's deletion.
 */
#include "web/network_fetcher.h"

#include <QNetworkReply>
#include <QTimer>
#include <memory>

namespace tarvo {
namespace {

constexpr int kTransferTimeoutMs = 10000;  // without a byte
// The body is taken as it comes, so that a refused one is never held whole;
// the small read buffer makes the transfer wait while the window is busy.
constexpr qint64 kReadBufferBytes = 64 * 1024;

WebAnswer AnswerOf(QNetworkReply* reply) {
  WebAnswer a;
  a.answered = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
  a.url = reply->url();
  a.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toString();
  return a;
}

}  // namespace

NetworkFetcher::~NetworkFetcher() { CancelAll(); }

void NetworkFetcher::Get(const QUrl& url, qint64 maxBytes, int deadlineMs, Done done) {
  QNetworkRequest request(url);
  // This timeout trips only after 10 s without a byte; the singleShot below bounds the whole
  // transfer.
  request.setTransferTimeout(kTransferTimeoutMs);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::NoLessSafeRedirectPolicy);
  QNetworkReply* reply = net_.get(request);
  reply->setReadBufferSize(kReadBufferBytes);
  auto body = std::make_shared<QByteArray>();
  auto refused = std::make_shared<bool>(false);
  const auto refuse = [reply, body, refused] {
    *refused = true;
    body->clear();
    reply->abort();
  };
  QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, maxBytes, refuse] {
    // A missing Content-Length reads as 0 and passes here; readyRead still catches an oversized
    // body.
    if (reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() > maxBytes) refuse();
  });
  QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, maxBytes, body, refuse] {
    body->append(reply->readAll());
    if (body->size() > maxBytes) refuse();
  });
  // The timer's context is the reply, so the abort never runs if the reply is destroyed first.
  QTimer::singleShot(deadlineMs, reply, [reply] { reply->abort(); });
  QObject::connect(reply, &QNetworkReply::finished, reply,
                   [reply, body, refused, maxBytes, done = std::move(done)] {
                     reply->deleteLater();
                     WebAnswer a = AnswerOf(reply);
                     const int status =
                         reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
                     // An abort, a refusal or an HTTP status of 400 or above leaves whole false,
                     // and the body is not handed on.
                     a.whole = !*refused && reply->error() == QNetworkReply::NoError &&
                               status < 400;
                     if (a.whole) body->append(reply->readAll());
                     // Bytes read here can still push the body past maxBytes, so the limit is
                     // checked once more.
                     a.whole = a.whole && body->size() <= maxBytes;
                     if (a.whole) a.body = std::move(*body);
                     done(a);
                   });
}

void NetworkFetcher::Head(const QUrl& url, int waitMs, Done done) {
  QNetworkRequest request(url);
  request.setTransferTimeout(waitMs);
  QNetworkReply* reply = net_.head(request);
  QObject::connect(reply, &QNetworkReply::finished, reply, [reply, done = std::move(done)] {
    reply->deleteLater();
    done(AnswerOf(reply));
  });
}

void NetworkFetcher::CancelAll() {
  for (QNetworkReply* reply : net_.findChildren<QNetworkReply*>()) {
    // Disconnecting first keeps the aborted reply's finished handler, and so its done, from
    // running.
    reply->disconnect();
    reply->abort();
    reply->deleteLater();
  }
}

}  // namespace tarvo

tarvo::WebFetcher* tarvo_new_web_fetcher() { return new tarvo::NetworkFetcher; }
