// The light advertisement view against hostile pages served on 127.0.0.1:
// what it reads, decodes and lays out is bounded, so that the table window's
// event loop keeps answering its turns and the process keeps its memory.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

#include "http_fixture.h"
#include "widgets/ad_view.h"

namespace tarvo {
namespace {

// What the table may lose to one page, and how long its loop may stand still.
constexpr long kMemoryGrowthKb = 100 * 1024;
constexpr qint64 kLongestStallMs = 500;
constexpr int kHandlingMs = 20000;

long ResidentKb() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
  return -1;
}

// The longest time between two turns of the event loop, seen by a timer that
// wants to run every 50 ms.
class LoopWatch {
 public:
  LoopWatch() {
    timer_.setInterval(50);
    QObject::connect(&timer_, &QTimer::timeout,
                     [this] { longest_ = qMax(longest_, clock_.restart()); });
    clock_.start();
    timer_.start();
  }
  qint64 LongestMs() { return qMax(longest_, clock_.elapsed()); }

 private:
  QTimer timer_;
  QElapsedTimer clock_;
  qint64 longest_ = 0;
};

struct Visit {
  bool ended = false;  // completed or failed in time
  bool completed = false;
  bool failed = false;
  qint64 ms = 0;
  qint64 longestStallMs = 0;
  long growthKb = 0;
  QString shownText;
  QStringList picturesShown;  // of those named in the visit
};

// The view as the table shows it, from the navigation until the page is
// shown (laid out and painted) or refused.
Visit VisitPage(const QString& url, const QStringList& pictures = {}) {
  Visit v;
  AdView view;
  view.resize(82, 80);
  view.show();
  view.onPageComplete = [&] { v.completed = true; };
  view.onNavigationError = [&] { v.failed = true; };
  QTest::qWait(50);
  const long before = ResidentKb();
  QElapsedTimer clock;
  clock.start();
  LoopWatch watch;
  view.Navigate(QUrl(url));
  v.ended = QTest::qWaitFor([&] { return v.completed || v.failed; }, kHandlingMs);
  view.document()->size();  // the whole page laid out
  view.repaint();
  QTest::qWait(100);
  v.ms = clock.elapsed();
  v.longestStallMs = watch.LongestMs();
  v.growthKb = ResidentKb() - before;
  v.shownText = view.toPlainText();
  for (const QString& name : pictures)
    if (!view.document()->resource(QTextDocument::ImageResource, QUrl(name)).isNull())
      v.picturesShown << name;
  std::printf(
      "  [figures] %s: %s after %lld ms, event loop stood still %lld ms at most, "
      "resident memory %+ld kB\n",
      qPrintable(url.section('/', -1)),
      v.completed ? "shown"
      : v.failed  ? "refused"
                  : "still busy",
      static_cast<long long>(v.ms), static_cast<long long>(v.longestStallMs), v.growthKb);
  return v;
}

void ExpectBounded(const Visit& v) {
  EXPECT_TRUE(v.ended) << "still busy after " << v.ms << " ms";
  EXPECT_LT(v.longestStallMs, kLongestStallMs);
  EXPECT_LT(v.growthKb, kMemoryGrowthKb);
}

QByteArray Png(int width, int height) {
  QImage picture(width, height, QImage::Format_Grayscale8);
  picture.fill(200);
  QByteArray png;
  QBuffer out(&png);
  out.open(QIODevice::WriteOnly);
  picture.save(&out, "PNG");
  return png;
}

class AdvertLimits : public ::testing::Test {
 protected:
  testing::TinyHttpServer server;
};

// Words far longer than any line, filling the largest page the view reads:
// laid out at once instead of measured for a minute, and still shown.
TEST_F(AdvertLimits, APageOfVeryLongWordsIsShownWithoutFreezingTheTable) {
  const QByteArray word(20000, 'w');
  QByteArray page = "<html><body><p>";
  while (page.size() + word.size() + 1 < AdView::kMaxPageBytes) page += word + ' ';
  page += "</p></body></html>";
  server.pages["/words.html"] = {"text/html", page};
  const Visit v = VisitPage(server.Url("/words.html"));
  ExpectBounded(v);
  EXPECT_TRUE(v.completed);
  const QString shown = QString(v.shownText).remove(QChar(0x200B));  // break opportunities
  EXPECT_TRUE(shown.startsWith(QString::fromLatin1(word + ' ' + word)))
      << "the page's beginning is shown";
}

// A body larger than any advertisement page is refused as it comes in,
// without holding it, whether or not the server says its length first.
TEST_F(AdvertLimits, AHundredMegabytePageIsRefusedWithoutHoldingIt) {
  const QByteArray chunk = QByteArray("ordinary words of a page ").repeated(2621);  // 65,525 bytes
  for (bool lengthSaid : {true, false}) {
    SCOPED_TRACE(lengthSaid ? "length said" : "no length");
    server.pages["/huge.html"] = {"text/html", chunk, 1600, lengthSaid};
    const Visit v = VisitPage(server.Url("/huge.html"));
    ExpectBounded(v);
    EXPECT_TRUE(v.failed);
  }
}

// Pictures of 30 million pixels each, as large as Qt decodes by default, and
// small as files: left out before they are decoded; the page shows without
// them, and with its small logo.
TEST_F(AdvertLimits, EightHugePicturesAreNotDecoded) {
  const QByteArray png = Png(5500, 5500);
  server.pages["/logo.png"] = {"image/png", Png(40, 30)};
  QByteArray page = "<html><body><p>picture page</p><img src=\"/logo.png\">";
  QStringList names{"/logo.png"};
  for (int i = 0; i < 8; ++i) {
    const QByteArray path = "/big" + QByteArray::number(i) + ".png";
    server.pages[path] = {"image/png", png};
    page += "<img src=\"" + path + "\">";
    names << QString::fromLatin1(path);
  }
  server.pages["/pictures.html"] = {"text/html", page + "</body></html>"};
  const Visit v = VisitPage(server.Url("/pictures.html"), names);
  ExpectBounded(v);
  EXPECT_TRUE(v.completed);
  EXPECT_TRUE(v.shownText.contains(QStringLiteral("picture page")));
  EXPECT_EQ(v.picturesShown, QStringList{"/logo.png"});
}

}  // namespace
}  // namespace tarvo
