#pragma once
// The advertisement panel inside the logo frame: shown when its page completes,
// hidden for good after a navigation error.

#include <string>

#include "view/surface.h"

namespace tarvo {

class AdvertPanel {
 public:
  explicit AdvertPanel(Surface& s) : s_(s) {}

  // The address from the server; only http and https pages are followed.
  // Returns false when the address is refused (the panel stays hidden).
  bool Navigate(const std::string& url);
  void OnPageComplete();
  void OnNavigationError();

  bool Failed() const { return failed_; }
  static bool IsWebAddress(const std::string& url);

 private:
  Surface& s_;
  bool failed_ = false;
};

}  // namespace tarvo
