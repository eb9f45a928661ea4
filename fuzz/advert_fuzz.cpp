// A server's advertisement: any bytes as the address the login reply names
// and as the page behind it. The panel follows web addresses only and
// stays hidden for good after an error; the page is laid out from a bounded
// prefix of itself, cut between its own characters, tags and entities, with
// only break opportunities added, and a plain long word is broken.

#include <algorithm>
#include <optional>
#include <string>

#include "fuzz/fuzz_input.h"
#include "view/advert.h"
#include "view/advert_html.h"
#include "view/layout.h"

using namespace tarvo;

namespace {

constexpr std::string_view kBreak = "\xE2\x80\x8B";  // U+200B, what the layout may add

std::string WithoutBreaks(std::string_view s) {
  std::string out;
  for (size_t at = 0; at < s.size();) {
    if (s.substr(at, kBreak.size()) == kBreak) {
      at += kBreak.size();
      continue;
    }
    out += s[at++];
  }
  return out;
}

// Plain ASCII text without markup: every run between spaces and breaks is
// at most the word limit long.
void CheckWordsBroken(std::string_view page, std::string_view laid) {
  const bool plain =
      std::all_of(page.begin(), page.end(), [](char c) { return c > 0 && c != '<' && c != '&'; });
  if (!plain) return;
  const std::string spaced = [&] {
    std::string s(laid);
    for (size_t at; (at = s.find(kBreak)) != std::string::npos;) s.replace(at, kBreak.size(), " ");
    return s;
  }();
  size_t run = 0;
  for (char c : spaced) {
    run = (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f') ? 0 : run + 1;
    FUZZ_CHECK(run <= kAdvertWordChars);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FuzzInput in(data, size);
  static std::optional<Surface> surface;
  Surface& s = surface.emplace();
  DefineTableSurface(s);
  AdvertPanel panel(s);
  const std::string url = in.Text(in.Byte());
  const bool followed = panel.Navigate(url);
  FUZZ_CHECK(followed == (!url.empty() && AdvertPanel::IsWebAddress(url)));
  FUZZ_CHECK(s.At(Ui::AdvertView).visible == followed);
  if (in.Byte() & 1) {
    panel.OnNavigationError();
    FUZZ_CHECK(!panel.Navigate(url));
    panel.OnPageComplete();
    FUZZ_CHECK(!s.At(Ui::AdvertView).visible);
  } else {
    panel.OnPageComplete();
  }

  const auto rest = in.Rest();
  const std::string_view page(reinterpret_cast<const char*>(rest.data()), rest.size());
  const std::string laid = LayableAdvertHtml(page);
  FUZZ_CHECK(laid.size() <= kAdvertLaidOutBytes);
  const std::string kept = WithoutBreaks(laid);
  const std::string original = WithoutBreaks(page);
  FUZZ_CHECK(original.compare(0, kept.size(), kept) == 0);  // a prefix, nothing changed
  CheckWordsBroken(page, laid);
  return 0;
}
