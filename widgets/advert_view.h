#pragma once
// The advertisement view inside the logo frame: a page shown by address, with
// page-complete and navigation-error events. Only http and https are followed.

#include <QUrl>
#include <QWidget>
#include <functional>

namespace tarvo {

class AdvertView {
 public:
  virtual ~AdvertView() = default;
  virtual QWidget* Widget() = 0;
  virtual void Navigate(const QUrl& url) = 0;

  std::function<void()> onPageComplete;
  std::function<void()> onNavigationError;

 protected:
  void Complete() {
    if (onPageComplete) onPageComplete();
  }
  void Fail() {
    if (onNavigationError) onNavigationError();
  }
};

bool IsWebUrl(const QUrl& url);

// The light view by default; the full browser engine when the program is
// built with TARVO_WEBENGINE. The widget belongs to `parent`.
AdvertView* MakeAdvertView(QWidget* parent);

}  // namespace tarvo
