#pragma once
// The rules button: the rules web page in the system's browser, or, when no
// browser opens it or its host does not answer, the page that ships with the
// program in a window of its own. The host is asked first with a short HEAD
// request, in the background, so the table never waits.

#include <QUrl>
#include <functional>
#include <memory>

#include "web/web_fetcher.h"
#include "widgets/rules_window.h"

namespace tarvo {

class RulesOpener {
 public:
  // pageFile: the shipped page; empty means the one found beside the program.
  explicit RulesOpener(QString pageFile = {});

  // Presses while a question to the host is still out count as one.
  void Open(const QUrl& webPage);

  // Hands the address to the browser; false when none took it.
  std::function<bool(const QUrl&)> openUrl;
  int hostWaitMs = 2500;

  // The window with the shipped page, once it has been needed.
  RulesWindow* Window() { return window_.get(); }

 private:
  void ShowOwnPage();

  QString pageFile_;
  // Loaded with the first press; an answer still out when it goes is dropped
  // without showing anything.
  std::unique_ptr<WebFetcher> net_;
  bool asking_ = false;
  std::unique_ptr<RulesWindow> window_;
};

}  // namespace tarvo
