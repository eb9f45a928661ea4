#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include "http_fixture.h"
#include "view/advert.h"
#include "view/hover.h"
#include "view/layout.h"
#include "view/picture_ids.h"
#include "view/picture_sizes.h"
#include "widgets/ad_view.h"
#include "widgets/picture_cache.h"
#include "widgets/qt_keys.h"
#include "widgets/screen_size.h"
#include "widgets/surface_widget.h"
#include "widgets/table_window.h"

namespace tarvo {
namespace {

TEST(Pictures, EveryPictureIsEmbeddedAtItsSizeAndTwice) {
  RegisterPictureResources(1);
  RegisterPictureResources(2);
  int checked = 0;
  for (int n : AllPictureNumbers()) {
    const PictureSize size = SizeOfPicture(n);
    QImage one(QStringLiteral(":/pictures/") + QString::fromStdString(PictureFileName(n, 1)));
    QImage two(QStringLiteral(":/pictures/") + QString::fromStdString(PictureFileName(n, 2)));
    ASSERT_FALSE(one.isNull()) << n;
    ASSERT_FALSE(two.isNull()) << n;
    EXPECT_EQ(one.size(), QSize(size.width, size.height)) << n;
    EXPECT_EQ(two.size(), QSize(2 * size.width, 2 * size.height)) << n;
    ++checked;
  }
  EXPECT_GT(checked, 250);
}

TEST(Pictures, CardFacesDiffer) {
  RegisterPictureResources(1);
  QImage aceHearts(":/pictures/46.png"), aceSpades(":/pictures/62.png");
  QImage small(":/pictures/16.png"), big(":/pictures/17.png");
  EXPECT_NE(aceHearts, aceSpades);
  EXPECT_NE(small, big);
  QImage king(":/pictures/13.png"), queen(":/pictures/12.png");
  EXPECT_NE(king, queen);
}

// TARVO_SCREEN as a person may mistype it: only WIDTHxHEIGHT of three to five
// digits each names a screen.
TEST(ScreenSizeSetting, OnlyTwoRunsOfThreeToFiveDigitsNameAScreen) {
  struct Case {
    const char* text;
    int width, height;  // 0 for no screen
  } cases[] = {{"1024x768", 1024, 768},
               {"800x600", 800, 600},
               {"12345x00480", 12345, 480},
               {"", 0, 0},
               {"x", 0, 0},
               {"1024", 0, 0},
               {"1024x", 0, 0},
               {"x768", 0, 0},
               {"99x600", 0, 0},
               {"800x99", 0, 0},
               {"123456x600", 0, 0},
               {"800x600x400", 0, 0},
               {"1024X768", 0, 0},
               {" 1024x768", 0, 0},
               {"1024x768 ", 0, 0},
               {"+800x600", 0, 0},
               {"800x-600", 0, 0},
               {"8a0x600", 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto size = ParseScreenSize(c.text);
    ASSERT_EQ(size.has_value(), c.width != 0);
    if (size) EXPECT_EQ(*size, QSize(c.width, c.height));
  }
}

// A normal screen never maps the double-density package in: its pictures show
// up only once a sharp screen asks the cache for one. In a process of its own,
// since other tests here register both packages.
TEST(Pictures, TheDoubleDensityPackageWaitsForASharpScreen) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        const auto embedded = [](int n, int ratio) {
          return QFile::exists(QStringLiteral(":/pictures/") +
                               QString::fromStdString(PictureFileName(n, ratio)));
        };
        PictureCache cache;
        int wrong = 0;
        for (int n : AllPictureNumbers()) {
          if (cache.Get(n).isNull() || embedded(n, 2)) ++wrong;
        }
        cache.Get(pic::kCardBack, 2.0);
        for (int n : AllPictureNumbers()) {
          if (!embedded(n, 1) || !embedded(n, 2)) ++wrong;
        }
        std::exit(wrong == 0 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(Pictures, CacheDecodesOnceForEachDensity) {
  PictureCache cache;
  const QPixmap& a = cache.Get(152);
  const QPixmap& b = cache.Get(152);
  EXPECT_EQ(&a, &b);
  EXPECT_FALSE(a.isNull());
  const QPixmap& sharp = cache.Get(152, 2.0);
  EXPECT_NE(&sharp, &a);
  EXPECT_EQ(&sharp, &cache.Get(152, 2.0));
  EXPECT_TRUE(cache.Get(9999).isNull());
  EXPECT_TRUE(cache.Get(9999, 2.0).isNull());
  EXPECT_TRUE(cache.Get(-1).isNull());
  EXPECT_EQ(cache.Loaded(), 5u);
}

// Decoded ahead on another thread, a picture has the very pixels a plain
// decode gives: the cloth (JPEG), an opaque and a translucent PNG, at both
// densities, and nothing for a number without a picture. Ahead, an opaque one
// is in the format painting copies as it is until the first frame is painted;
// compacted, it is kept as small as every other, with the same pixels.
TEST(Pictures, DecodedAheadTheyAreTheSamePixelsAsEver) {
  const std::vector<int> numbers{pic::kTableGreen, pic::kCardBack, 152, pic::kBombBubble[0], 9999};
  const auto pixels = [](const QPixmap& pm) {
    return pm.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
  };
  for (qreal ratio : {1.0, 2.0}) {
    SCOPED_TRACE(ratio);
    PictureCache plain, ahead;
    ahead.DecodeAhead(numbers, ratio);
    for (bool compacted : {false, true}) {
      SCOPED_TRACE(compacted);
      if (compacted) ahead.Compact();
      for (int n : numbers) {
        SCOPED_TRACE(n);
        const QPixmap& a = ahead.Get(n, ratio);
        const QPixmap& b = plain.Get(n, ratio);
        ASSERT_EQ(a.isNull(), b.isNull());
        if (a.isNull()) continue;
        EXPECT_EQ(a.devicePixelRatio(), b.devicePixelRatio());
        EXPECT_EQ(a.hasAlphaChannel(), b.hasAlphaChannel());
        EXPECT_EQ(a.depth(), a.hasAlphaChannel() || !compacted ? 32 : 24);
        EXPECT_EQ(pixels(a), pixels(b));
      }
    }
    EXPECT_EQ(ahead.Loaded(), plain.Loaded());
  }
}

// A picture that is not among those decoded ahead does not wait for them: the
// window's icon is asked for while the cloth is still being decoded.
TEST(Pictures, OneNotDecodedAheadIsDecodedWithoutWaitingForThem) {
  PictureCache cache;
  cache.DecodeAhead({pic::kTableGreen, pic::kCardBack}, 1.0);
  EXPECT_FALSE(cache.Get(pic::kIcon).isNull());
  EXPECT_EQ(cache.Loaded(), 1u) << "the pictures decoded ahead are not taken yet";
  EXPECT_FALSE(cache.Get(pic::kCardBack).isNull());
  EXPECT_EQ(cache.Loaded(), 3u);
}

// An opaque picture is kept at three bytes a pixel and paints the very pixels
// a plain decode to the screen's format paints; a translucent one keeps its
// alpha. And the encoded bytes, released after decoding, read the same again.
TEST(Pictures, OpaquePicturesAreKeptSmallAndPaintTheSamePixels) {
  for (int n : {pic::kTableGreen, pic::kCardBack, 152, pic::kBombBubble[0]}) {
    SCOPED_TRACE(n);
    PictureCache cache;
    const QPixmap& kept = cache.Get(n);
    QImage plain(QStringLiteral(":/pictures/") + QString::fromStdString(PictureFileName(n, 1)));
    ASSERT_FALSE(plain.isNull());
    EXPECT_EQ(kept.depth(), plain.hasAlphaChannel() ? 32 : 24);
    QImage a(kept.size(), QImage::Format_ARGB32_Premultiplied), b(a);
    a.fill(Qt::magenta);
    b.fill(Qt::magenta);
    QPainter(&a).drawPixmap(0, 0, kept);
    QPainter(&b).drawImage(0, 0, plain.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    EXPECT_EQ(a, b);
  }
}

// Pictures nobody asked for in a while are let go, and come back with the same
// pixels when asked again; sweeps are spaced, so painting does not pay for one
// each frame.
TEST(Pictures, PicturesNotPaintedForAWhileAreLetGoAndComeBackTheSame) {
  using Clock = PictureCache::Clock;
  PictureCache cache;
  const QImage before = cache.Get(152).toImage();
  cache.Get(pic::kCardBack);
  const Clock::time_point asked = Clock::now();
  EXPECT_FALSE(cache.DropUnpainted(asked + PictureCache::kKeptUnpainted / 2));
  EXPECT_EQ(cache.Loaded(), 2u) << "nothing goes before its time";
  const Clock::time_point late = asked + PictureCache::kKeptUnpainted + PictureCache::kSweepEvery;
  EXPECT_TRUE(cache.DropUnpainted(late));
  EXPECT_EQ(cache.Loaded(), 0u);
  EXPECT_EQ(cache.Get(152).toImage(), before);
  EXPECT_FALSE(cache.DropUnpainted(late + PictureCache::kSweepEvery / 2))
      << "too soon after a sweep";
}

// Sizes as the picture list states them: a menu button, a card face, the card
// back, the one avatar of its own size, a fan, a backdrop stored as JPEG.
TEST(Pictures, CacheGivesTheDoubleDensityFileAboveRatioOne) {
  struct Case {
    int number, width, height;
  } cases[] = {{152, 55, 31}, {3, 92, 122},    {18, 78, 103},
               {241, 87, 92}, {273, 224, 153}, {pic::kTableGreen, 1024, 768}};
  PictureCache cache;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    const QSize stated(c.width, c.height);
    for (qreal ratio : {1.0, 1.25, 1.5, 2.0, 3.0}) {
      SCOPED_TRACE(ratio);
      const QPixmap& pm = cache.Get(c.number, ratio);
      const int stored = ratio > 1.0 ? 2 : 1;
      ASSERT_FALSE(pm.isNull());
      EXPECT_EQ(pm.size(), stated * stored);
      EXPECT_EQ(pm.devicePixelRatio(), stored);
      EXPECT_EQ(pm.deviceIndependentSize().toSize(), stated);
    }
  }
}

TEST(Pictures, EveryPictureComesBackAtItsStatedSizeInBothDensities) {
  PictureCache cache;
  for (int n : AllPictureNumbers()) {
    const PictureSize size = SizeOfPicture(n);
    const QSize stated(size.width, size.height);
    EXPECT_EQ(cache.Get(n, 1.0).deviceIndependentSize().toSize(), stated) << n;
    EXPECT_EQ(cache.Get(n, 2.0).deviceIndependentSize().toSize(), stated) << n;
    EXPECT_EQ(cache.Get(n, 2.0).size(), stated * 2) << n;
  }
}

// A button on a small surface painted into an image of each density: the
// painted button is its picture pixel for pixel, so at ratio 2 nothing is
// scaled up, whether the element stretches its picture or takes its size.
TEST(Pictures, ThePainterDrawsEachDensityPixelForPixel) {
  for (bool stretch : {false, true}) {
    Surface s;
    s.width = 100;
    s.height = 60;
    s.Define(Ui::ChatLine, ElementKind::TextBox, 0, 0, 100, 20).visible = false;
    Element& button = s.Define(Ui::MenuButtons, ElementKind::Button, 7, 11, 1, 1);
    button.stretch = stretch;
    if (stretch) button.width = 55, button.height = 31;  // its picture's size
    SetElementPicture(button, 152);
    PictureCache pictures;
    SurfaceWidget widget(s, pictures);
    for (int ratio : {1, 2}) {
      SCOPED_TRACE(std::to_string(ratio) + (stretch ? " stretched" : ""));
      QImage target(widget.size() * ratio, QImage::Format_ARGB32_Premultiplied);
      target.setDevicePixelRatio(ratio);
      widget.render(&target);
      const QImage picture =
          pictures.Get(152, ratio).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
      ASSERT_EQ(picture.size(), QSize(button.width, button.height) * ratio);
      const QImage painted =
          target.copy(QRect(QPoint(button.left, button.top) * ratio, picture.size()));
      int opaque = 0, differing = 0;
      for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
          if (qAlpha(picture.pixel(x, y)) != 255) continue;
          ++opaque;
          differing += painted.pixel(x, y) != picture.pixel(x, y);
        }
      }
      EXPECT_GT(opaque, picture.width() * picture.height() / 2);
      EXPECT_EQ(differing, 0);
    }
  }
}

struct Recorder : SurfaceEvents {
  std::vector<std::string> log;
  static std::string Name(const Element* e) {
    return e ? e->name + "(" + std::to_string(e->index) + ")" : "Pic1";
  }
  void OnMouseMove(const Element* e, const MouseInfo&) override {
    log.push_back("move " + Name(e));
  }
  void OnMouseDown(const Element* e, const MouseInfo& m) override {
    log.push_back("down " + Name(e) + " " + std::to_string(m.button));
  }
  void OnMouseUp(const Element* e, const MouseInfo&) override { log.push_back("up " + Name(e)); }
  void OnClick(const Element* e) override { log.push_back("click " + Name(e)); }
  void OnDoubleClick(const Element* e) override { log.push_back("double " + Name(e)); }
  void OnKeyDown(int vk, int shift) override {
    log.push_back("key " + std::to_string(vk) + " " + std::to_string(shift));
  }
};

class TableFixture : public ::testing::Test {
 protected:
  void Build(int w, int h) {
    DefineTableSurface(s);
    ApplyScreenSize(w, h, s, l);
    t = BuildPictureTables(l.ScaleX);
    LayoutBeforeShow(s, l, t);
    window = std::make_unique<TableWindow>(s, l, pictures);
    window->ApplyGeometry();
    LayoutAfterShow(s, l, t);
    window->Table()->Sync();
    window->Table()->SetEvents(&events);
  }
  template <typename... Handle>
  QPoint Centre(Handle... handle) {
    const Element& e = s.At(handle...);
    return QPoint(e.left + e.width / 2, e.top + e.height / 2);
  }
  Surface s;
  TableLayout l;
  PictureTables t;
  PictureCache pictures;
  Recorder events;
  std::unique_ptr<TableWindow> window;
};

TEST_F(TableFixture, EventsAreRoutedToTheFrontmostElement) {
  Build(1024, 768);
  window->show();
  SurfaceWidget* w = window->Table();
  QTest::mouseMove(w, QPoint(500, 300));
  events.log.clear();
  QTest::mouseMove(w, Centre(Menu::Settings));
  QTest::mouseClick(w, Qt::LeftButton, {}, Centre(Menu::Settings));
  QTest::mouseClick(w, Qt::RightButton, {}, QPoint(500, 300));
  QTest::mouseDClick(w, Qt::LeftButton, {}, Centre(Ui::Avatar, 2));
  QTest::keyClick(w, Qt::Key_F1, Qt::ShiftModifier);
  const std::vector<std::string> expected = {
      "move AnNiu(3)", "down AnNiu(3) 1", "up AnNiu(3)", "click AnNiu(3)",  // left click
      "down Pic1 2",   "up Pic1",                                           // right: no click
  };
  ASSERT_GE(events.log.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(events.log.begin(), events.log.begin() + expected.size()),
            expected);
  EXPECT_NE(std::find(events.log.begin(), events.log.end(), "double Tou(2)"), events.log.end());
  EXPECT_EQ(events.log.back(), "key 112 1");
}

TEST_F(TableFixture, HiddenAndDisabledElementsLetTheSurfaceBeHit) {
  Build(1024, 768);
  window->show();
  SurfaceWidget* w = window->Table();
  QTest::mouseMove(w, QPoint(500, 300));
  QTest::mouseMove(w, Centre(Action::Play));  // hidden and disabled at start
  EXPECT_EQ(events.log.back(), "move Pic1");
  s.At(Action::Play).visible = true;
  QTest::mouseMove(w, Centre(Action::Play) + QPoint(1, 0));
  EXPECT_EQ(events.log.back(), "move Pic1");
  s.At(Action::Play).enabled = true;
  QTest::mouseMove(w, Centre(Action::Play));
  EXPECT_EQ(events.log.back(), "move Operation(0)");
}

TEST_F(TableFixture, HoverThroughTheRealWidgetRepaintsTheButton) {
  Build(1024, 768);
  struct HoverOnly : Recorder {
    HoverFeedback* hover = nullptr;
    void OnMouseMove(const Element* e, const MouseInfo& m) override {
      Recorder::OnMouseMove(e, m);
      hover->OnMouseMove(e);
    }
  } route;
  TableState state;
  HoverFeedback hover(s, t, l.buttons, state);
  route.hover = &hover;
  window->Table()->SetEvents(&route);
  window->show();
  QTest::mouseMove(window->Table(), QPoint(500, 300));  // the first synthetic move only enters
  const QPoint at = Centre(Menu::Rules);
  QImage before = window->Table()->grab().toImage();
  QTest::mouseMove(window->Table(), at);
  EXPECT_EQ(s.At(Menu::Rules).picture, 167);
  QImage after = window->Table()->grab().toImage();
  EXPECT_NE(before.pixel(at), after.pixel(at));
  QTest::mouseMove(window->Table(), QPoint(500, 300));
  EXPECT_EQ(s.At(Menu::Rules).picture, 166);
}

TEST_F(TableFixture, WindowGeometryAndChatLineFollowTheLayout) {
  auto px = [](const TwipsRect& r) {
    return QRect(r.left / kTwipsPerPixel, r.top / kTwipsPerPixel, r.width / kTwipsPerPixel,
                 r.height / kTwipsPerPixel);
  };
  for (QSize screen : {QSize(1280, 1024), QSize(800, 600)}) {
    SCOPED_TRACE(screen.width());
    Build(screen.width(), screen.height());
    EXPECT_EQ(window->size(), px(l.geometry.window).size());
    EXPECT_EQ(window->Table()->geometry(), px(l.geometry.pic1));
    EXPECT_EQ(window->Table()->size(), QSize(s.width, s.height));
    const Element& chat = s.At(Ui::ChatLine);
    EXPECT_EQ(window->Table()->ChatLine()->geometry(),
              QRect(chat.left, chat.top, chat.width, chat.height));
  }
  // On a screen no larger than the table the window is the whole screen.
  EXPECT_EQ(window->size(), QSize(800, 600));
}

TEST_F(TableFixture, CloseButtonActsAsTheExitButton) {
  Build(1280, 1024);
  int exits = 0;
  window->onCloseClicked = [&] { ++exits; };
  window->show();
  const WindowFrame f = BuildWindowFrame(l.geometry.window.width, l.geometry.window.height);
  const QPoint close(f.close.left / 15 + 8, f.close.top / 15 + 8);
  QTest::mouseClick(window.get(), Qt::LeftButton, {}, close);
  EXPECT_EQ(exits, 1);
  QTest::mousePress(window.get(), Qt::LeftButton, {}, close);
  QTest::mouseRelease(window.get(), Qt::LeftButton, {}, QPoint(500, 5));  // released elsewhere
  EXPECT_EQ(exits, 1);
}

TEST(VirtualKeys, TableKeys) {
  EXPECT_EQ(VirtualKeyOf(Qt::Key_Backspace), 8);
  EXPECT_EQ(VirtualKeyOf(Qt::Key_Return), 13);
  EXPECT_EQ(VirtualKeyOf(Qt::Key_Enter), 13);
  EXPECT_EQ(VirtualKeyOf(Qt::Key_Alt), 18);
  EXPECT_EQ(VirtualKeyOf(Qt::Key_Escape), 27);
  EXPECT_EQ(VirtualKeyOf(Qt::Key_C), 67);
  EXPECT_EQ(VirtualKeyOf(Qt::Key_F1), 112);
  EXPECT_EQ(VirtualKeyOf(Qt::Key_Launch0), 0);
}

// The advertisement panel against pages served on 127.0.0.1.
class AdvertTest : public ::testing::Test {
 protected:
  AdvertTest() {
    PictureTables t;
    LayOutTable(1024, 768, s, l, t);
    view.onPageComplete = [&] {
      ++completes;
      panel.OnPageComplete();
    };
    view.onNavigationError = [&] {
      ++errors;
      panel.OnNavigationError();
    };
    QImage logo(8, 8, QImage::Format_RGB32);
    logo.fill(Qt::red);
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    logo.save(&buf, "PNG");
    server.pages["/ad.html"] = {
        "text/html; charset=GBK",
        "<html><body><img src=\"/logo.png\"><p>\xB9\xE3\xB8\xE6</p></body></html>"};
    server.pages["/logo.png"] = {"image/png", png};
  }
  bool WaitFor(const int& counter) {
    return QTest::qWaitFor([&] { return counter > 0; }, 5000);
  }
  void Go(const QString& url) {
    if (panel.Navigate(url.toStdString())) view.Navigate(QUrl(url));
  }
  Surface s;
  TableLayout l;
  AdvertPanel panel{s};
  AdView view;
  testing::TinyHttpServer server;
  int completes = 0, errors = 0;
};

TEST_F(AdvertTest, PageCompleteShowsTheViewInsideTheLogoFrame) {
  s.At(Ui::AdvertView).left = 0;
  Go(server.Url("/ad.html"));
  ASSERT_TRUE(WaitFor(completes));
  const Element& web = s.At(Ui::AdvertView);
  EXPECT_TRUE(web.visible);
  EXPECT_EQ(web.left, s.At(Ui::LogoFrame).left + 2);
  EXPECT_EQ(web.top, s.At(Ui::LogoFrame).top + 2);
  EXPECT_EQ(server.requests, 2);  // the page and its picture
  EXPECT_TRUE(view.toPlainText().contains(QStringLiteral("广告")));
  EXPECT_EQ(errors, 0);
}

TEST_F(AdvertTest, NavigationErrorHidesTheViewForTheRestOfTheProcess) {
  Go(server.Url("/missing"));
  ASSERT_TRUE(WaitFor(errors));
  EXPECT_FALSE(s.At(Ui::AdvertView).visible);
  EXPECT_TRUE(panel.Failed());
  panel.OnPageComplete();  // a late page complete no longer shows it
  EXPECT_FALSE(s.At(Ui::AdvertView).visible);
  EXPECT_FALSE(panel.Navigate(server.Url("/ad.html").toStdString()));
}

TEST_F(AdvertTest, OnlyWebAddressesAreFollowed) {
  EXPECT_FALSE(panel.Navigate("file:///etc/passwd"));
  EXPECT_FALSE(panel.Navigate("javascript:alert(1)"));
  EXPECT_FALSE(panel.Navigate(""));
  EXPECT_FALSE(s.At(Ui::AdvertView).visible);
  EXPECT_TRUE(AdvertPanel::IsWebAddress("HTTPS://example.org/"));
  view.Navigate(QUrl("file:///etc/passwd"));
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(server.requests, 0);
}

TEST_F(AdvertTest, ConnectionRefusedIsANavigationError) {
  const QString url = server.Url("/ad.html");
  server.close();
  Go(url);
  ASSERT_TRUE(WaitFor(errors));
  EXPECT_FALSE(s.At(Ui::AdvertView).visible);
}

}  // namespace
}  // namespace tarvo
