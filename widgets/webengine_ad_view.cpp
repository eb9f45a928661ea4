// The advertisement view on the full browser engine (built with
// TARVO_WEBENGINE=ON): whole pages, scripts and all, at about ten times the
// memory of the rest of the client.

#include <unistd.h>

#include <QWebEnginePage>
#include <QWebEngineView>

#include "widgets/advert_view.h"

namespace tarvo {
namespace {

// Follows only http and https, also for links and redirects inside the page.
class WebOnlyPage : public QWebEnginePage {
 public:
  using QWebEnginePage::QWebEnginePage;

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override {
    return IsWebUrl(url);
  }
};

class WebEngineAdView : public QWebEngineView, public AdvertView {
 public:
  explicit WebEngineAdView(QWidget* parent) : QWebEngineView(parent) {
    setPage(new WebOnlyPage(this));
    connect(this, &QWebEngineView::loadFinished, this,
            [this](bool ok) { ok ? Complete() : Fail(); });
  }
  QWidget* Widget() override { return this; }
  void Navigate(const QUrl& url) override {
    if (!IsWebUrl(url)) return Fail();
    load(url);
  }
};

}  // namespace

AdvertView* MakeAdvertView(QWidget* parent) {
  // The engine's sandbox refuses to run as root.
  if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  return new WebEngineAdView(parent);
}

}  // namespace tarvo
