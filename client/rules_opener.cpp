#include "client/rules_opener.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QNetworkRequest>

#include "packaging/install_layout.h"

namespace tarvo {
namespace {

QString ShippedPage() {
  return QString::fromStdString(
      install::FindLayout(QCoreApplication::applicationDirPath().toStdString()).rulesPage);
}

}  // namespace

RulesOpener::RulesOpener(QString pageFile)
    : openUrl([](const QUrl& url) { return QDesktopServices::openUrl(url); }),
      pageFile_(pageFile.isEmpty() ? ShippedPage() : std::move(pageFile)) {}

// An answer still out is dropped without showing anything.
RulesOpener::~RulesOpener() {
  if (!asking_) return;
  asking_->disconnect();
  asking_->abort();
}

void RulesOpener::Open(const QUrl& webPage) {
  if (asking_) return;
  QNetworkRequest request(webPage);
  request.setTransferTimeout(hostWaitMs);
  asking_ = net_.head(request);
  QObject::connect(
      asking_, &QNetworkReply::finished, &net_, [this, reply = asking_.data(), webPage] {
        reply->deleteLater();
        asking_ = nullptr;
        // Any HTTP answer, even an error page, means the host is there for the browser.
        const bool answered = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
        if (!answered || !openUrl(webPage)) ShowOwnPage();
      });
}

void RulesOpener::ShowOwnPage() {
  if (!window_) window_ = std::make_unique<RulesWindow>(pageFile_);
  window_->show();
  window_->raise();
  window_->activateWindow();
}

}  // namespace tarvo
