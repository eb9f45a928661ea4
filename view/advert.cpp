/*
 * Drives the advertisement view on the shared Surface. Navigate accepts only http and https
 * addresses and shows the view. A finished page moves it two units inside the logo frame and
 * raises it. An error hides it for good.
 */
#include "view/advert.h"

#include <algorithm>
#include <cctype>

namespace tarvo {

bool AdvertPanel::IsWebAddress(const std::string& url) {
  std::string lower(url.substr(0, 8));
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
}

bool AdvertPanel::Navigate(const std::string& url) {
  if (url.empty() || failed_ || !IsWebAddress(url)) return false;
  s_.At(Ui::AdvertView).visible = true;
  s_.Touch();
  return true;
}

void AdvertPanel::OnPageComplete() {
  if (failed_) return;
  Element& web = s_.At(Ui::AdvertView);
  const Element& bird = s_.At(Ui::LogoFrame);
  web.top = bird.top + 2;
  web.left = bird.left + 2;
  web.visible = true;
  s_.BringToFront(web);
  s_.Touch();
}

void AdvertPanel::OnNavigationError() {
  s_.At(Ui::AdvertView).visible = false;
  failed_ = true;
  s_.Touch();
}

}  // namespace tarvo
