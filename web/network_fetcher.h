#pragma once
// The web questions on Qt Network: the body of the module the table loads
// for them.

#include <QNetworkAccessManager>

#include "web/web_fetcher.h"

namespace tarvo {

class NetworkFetcher : public WebFetcher {
 public:
  ~NetworkFetcher() override;

  void Get(const QUrl& url, qint64 maxBytes, int deadlineMs, Done done) override;
  void Head(const QUrl& url, int waitMs, Done done) override;
  void CancelAll() override;

 private:
  QNetworkAccessManager net_;
};

}  // namespace tarvo

// The module's one entry point, found by name when it is loaded.
extern "C" Q_DECL_EXPORT tarvo::WebFetcher* tarvo_new_web_fetcher();
