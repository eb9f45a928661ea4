// The rules button: the web page goes to the browser when its host answers;
// with the host unreachable or no browser, the shipped page opens in a
// window of its own. No browser starts here: the opener is a spy.

#include "client/rules_opener.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTest>

#include "http_fixture.h"
#include "packaging/install_layout.h"

namespace tarvo {
namespace {

constexpr const char* kPath = "/gameinfo/tarvo/index.php";

// The page the built client finds beside itself.
QString ShippedPage() {
  return QString::fromStdString(install::FindLayout(TARVO_BUILD_DIR "/client").rulesPage);
}

// The section headings the shipped page holds.
QStringList Headings(const QString& page) {
  QFile f(page);
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QString html = QString::fromUtf8(f.readAll());
  QStringList out;
  static const QRegularExpression heading(QStringLiteral("<h[12]>(.*?)</h[12]>"));
  for (auto it = heading.globalMatch(html); it.hasNext();) out << it.next().captured(1);
  return out;
}

quint16 ClosedPort() {
  QTcpServer s;
  s.listen(QHostAddress::LocalHost, 0);
  const quint16 port = s.serverPort();
  s.close();
  return port;
}

class RulesButton : public ::testing::Test {
 protected:
  RulesButton() {
    opener.openUrl = [this](const QUrl& url) {
      asked.push_back(url);
      return browserThere;
    };
  }
  bool OwnPageShown() { return opener.Window() && opener.Window()->isVisible(); }

  RulesOpener opener{ShippedPage()};
  std::vector<QUrl> asked;
  bool browserThere = true;
};

TEST_F(RulesButton, AnUnreachableHostOpensTheShippedPage) {
  const QStringList headings = Headings(ShippedPage());
  ASSERT_GE(headings.size(), 5) << ShippedPage().toStdString();
  opener.Open(QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(ClosedPort()).arg(kPath)));
  EXPECT_FALSE(OwnPageShown()) << "the table does not wait for the answer";
  ASSERT_TRUE(QTest::qWaitFor([&] { return OwnPageShown(); }, 5000));
  EXPECT_TRUE(asked.empty());
  EXPECT_FALSE(opener.Window()->windowTitle().isEmpty());
  const QString shown = opener.Window()->Page()->toPlainText();
  for (const QString& h : headings) EXPECT_TRUE(shown.contains(h)) << h.toStdString();
}

// A host that takes the connection and says nothing counts as not there once
// the wait is over.
TEST_F(RulesButton, AHostThatNeverAnswersOpensTheShippedPageAfterTheWait) {
  QTcpServer silent;
  ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
  opener.hostWaitMs = 300;
  QElapsedTimer clock;
  clock.start();
  opener.Open(QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(silent.serverPort()).arg(kPath)));
  ASSERT_TRUE(QTest::qWaitFor([&] { return OwnPageShown(); }, 5000));
  EXPECT_GE(clock.elapsed(), 300);
  EXPECT_TRUE(asked.empty());
}

// Any answer of the host, an error page too, means the browser can go there.
TEST_F(RulesButton, AnAnsweringHostGoesToTheBrowser) {
  struct Case {
    const char* what;
    bool pageThere;
  } cases[] = {{"page", true}, {"error page", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TinyHttpServer host;
    if (c.pageThere) host.pages[kPath] = {"text/html", "<h1>rules</h1>"};
    const QUrl url(host.Url(kPath));
    asked.clear();
    opener.Open(url);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !asked.empty(); }, 5000));
    EXPECT_EQ(asked, std::vector<QUrl>{url});
    EXPECT_EQ(host.requests, 1);
    EXPECT_FALSE(OwnPageShown());
  }
}

TEST_F(RulesButton, NoBrowserOpensTheShippedPage) {
  browserThere = false;
  testing::TinyHttpServer host;
  host.pages[kPath] = {"text/html", "<h1>rules</h1>"};
  opener.Open(QUrl(host.Url(kPath)));
  ASSERT_TRUE(QTest::qWaitFor([&] { return OwnPageShown(); }, 5000));
  EXPECT_EQ(asked.size(), 1u);
}

// Presses while the host is still being asked count as one.
TEST_F(RulesButton, RepeatedPressesAskOnce) {
  testing::TinyHttpServer host;
  host.pages[kPath] = {"text/html", "<h1>rules</h1>"};
  for (int i = 0; i < 3; ++i) opener.Open(QUrl(host.Url(kPath)));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !asked.empty(); }, 5000));
  QTest::qWait(200);
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_EQ(host.requests, 1);
}

// A missing page file still opens a window that says so.
TEST(RulesWindow, AMissingPageSaysSo) {
  RulesWindow w(QStringLiteral("/nonexistent/rules.html"));
  EXPECT_TRUE(w.Page()->toPlainText().contains(QStringLiteral("/nonexistent/rules.html")));
}

}  // namespace
}  // namespace tarvo
