#include "web/web_module.h"

#include <QCoreApplication>
#include <QLibrary>
#include <cstdio>

#include "packaging/install_layout.h"

namespace tarvo {

std::unique_ptr<WebFetcher> LoadWebFetcher() {
  using Make = WebFetcher* (*)();
  // Loaded once and kept for the program's life: the fetchers it makes hold
  // its code.
  static const Make make = [] () -> Make {
    const std::string path =
        install::FindLayout(QCoreApplication::applicationDirPath().toStdString()).webModule;
    QLibrary module(QString::fromStdString(path));
    const auto found = reinterpret_cast<Make>(module.resolve("tarvo_new_web_fetcher"));
    if (!found)
      std::fprintf(stderr, "tarvo: no web pages can be fetched: %s\n",
                   module.errorString().toLocal8Bit().constData());
    return found;
  }();
  return std::unique_ptr<WebFetcher>(make ? make() : nullptr);
}

}  // namespace tarvo
