#pragma once
// What the table asks of the web: a page or picture, and whether a host
// answers. The library that speaks HTTP (Qt Network, with its Kerberos and
// proxy libraries) lives in a module of its own, loaded when the first
// question is asked (web_module.h), so a table that never shows an
// advertisement never loads it.

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <functional>

namespace tarvo {

struct WebAnswer {
  bool answered = false;  // the host gave an HTTP status, even an error's
  bool whole = false;     // a success whose body came whole within its limit
  QUrl url;               // where the answer came from, after redirects
  QString contentType;
  QByteArray body;  // only when whole
};

class WebFetcher {
 public:
  using Done = std::function<void(const WebAnswer&)>;
  virtual ~WebFetcher() = default;

  // GET, following redirects that are no less safe. A body over maxBytes is
  // refused as it comes in, never held whole; the transfer is given up
  // deadlineMs after the request, however slowly the bytes come. `done` runs
  // once, from the event loop.
  virtual void Get(const QUrl& url, qint64 maxBytes, int deadlineMs, Done done) = 0;
  // HEAD: whether the host answers within waitMs.
  virtual void Head(const QUrl& url, int waitMs, Done done) = 0;
  // Every question still out is dropped; none of their `done` runs.
  virtual void CancelAll() = 0;
};

}  // namespace tarvo
