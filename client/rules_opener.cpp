#include "client/rules_opener.h"

#include <QCoreApplication>
#include <QDesktopServices>

#include "packaging/install_layout.h"
#include "web/web_module.h"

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

void RulesOpener::Open(const QUrl& webPage) {
  if (asking_) return;
  if (!net_) net_ = LoadWebFetcher();
  // Without a way to ask, the host counts as not answering.
  if (!net_) return ShowOwnPage();
  asking_ = true;
  net_->Head(webPage, hostWaitMs, [this, webPage](const WebAnswer& answer) {
    asking_ = false;
    // Any HTTP answer, even an error page, means the host is there for the browser.
    if (!answer.answered || !openUrl(webPage)) ShowOwnPage();
  });
}

void RulesOpener::ShowOwnPage() {
  if (!window_) window_ = std::make_unique<RulesWindow>(pageFile_);
  window_->show();
  window_->raise();
  window_->activateWindow();
}

}  // namespace tarvo
