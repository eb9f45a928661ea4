#pragma once
// Loads the web module (network_fetcher) from where the program's layout puts
// it, the first time a page or host is asked for.

#include <memory>

#include "web/web_fetcher.h"

namespace tarvo {

// Nothing when the module cannot be loaded; why goes to standard error, once.
std::unique_ptr<WebFetcher> LoadWebFetcher();

}  // namespace tarvo
