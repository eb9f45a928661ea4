// The settings window's widget, offscreen: clicks on its buttons reach the
// model, the pictures follow the options, OK and cancel close it; over the
// real table settings each switch shows the state kept in settings.ini, and
// the cloth repaints the table at once.

#include "widgets/settings_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QTest>
#include <array>
#include <cmath>
#include <fstream>

#include "client/table_settings.h"
#include "temp_folder.h"
#include "view/layout.h"
#include "view/picture_ids.h"
#include "widgets/surface_widget.h"

namespace tarvo {
namespace {

// Keeps one flag per option and counts Closed calls, so tests can check what the model wrote
// through this target.
class Options : public SettingsTarget {
 public:
  bool IsOn(SettingOption o) const override { return on[static_cast<int>(o)]; }
  void Set(SettingOption o, bool value) override { on[static_cast<int>(o)] = value; }
  void Closed() override { ++closes; }
  // Starting values. Tests compare against them to show that a click flipped a flag or that cancel
  // put it back.
  static constexpr std::array<bool, kSettingOptions> kStart{true, true, true, false, true, true};
  std::array<bool, kSettingOptions> on = kStart;
  int closes = 0;
};

struct SettingsWidget : ::testing::Test {
  // The table is shown before the model opens and Sync runs, so the window has a visible parent to
  // place itself over.
  SettingsWidget() {
    table.setGeometry(100, 40, 1024, 768);
    table.show();
    model.Open();
    window.Sync();
  }
  // Clicks the centre of a place given in the window's own coordinates.
  void Click(const QRect& place) { QTest::mouseClick(&window, Qt::LeftButton, {}, place.center()); }
  QWidget table;
  PictureCache pictures;
  Options options;
  // Built after options, because members initialize in declaration order. The window below is
  // built after both table and model for the same reason.
  SoundSettings model{options, true};
  SettingsWindow window{&table, pictures, model};
};

TEST_F(SettingsWidget, ButtonsSitBesideTheirLabelsInsideTheWindow) {
  EXPECT_TRUE(window.isVisible());
  const QRect inside(QPoint(0, 0), window.size());
  for (int i = 0; i < kSettingOptions; ++i) {
    const QRect label = SettingsWindow::LabelPlace(i), button = SettingsWindow::ButtonPlace(i);
    // Each button starts 20 pixels right of its label's last column and 3 pixels below the label's
    // top.
    EXPECT_EQ(button.left() - label.right() - 1, 20) << i;
    EXPECT_EQ(button.top() - label.top(), 3) << i;
    EXPECT_EQ(button.size(), QSize(65, 30)) << i;
    EXPECT_TRUE(inside.contains(button) && inside.contains(label)) << i;
    for (const QRect& other : {SettingsWindow::OkPlace(), SettingsWindow::CancelPlace()})
      EXPECT_FALSE(button.intersects(other)) << i;
    // Compares each pair only once (j < i), so no two buttons and no two labels overlap.
    for (int j = 0; j < i; ++j)
      EXPECT_FALSE(button.intersects(SettingsWindow::ButtonPlace(j)) ||
                   label.intersects(SettingsWindow::LabelPlace(j)))
          << i << " and " << j;
  }
}

// The settings window opens in the table window's lower right corner: its
// right edge a tenth of its width in from the table's, its bottom edge 0.35
// of its height up from the table's; each time it opens, wherever the table
// stands then.
TEST_F(SettingsWidget, OpensInTheTablesLowerRightCorner) {
  for (const QRect& place : {QRect(100, 40, 1024, 768), QRect(0, 0, 800, 600)}) {
    // Closes the window before moving the table, so the following Open places it again from the
    // table's new frame.
    model.Ok();
    window.Sync();
    table.setGeometry(place);
    model.Open();
    window.Sync();
    ASSERT_TRUE(window.isVisible());
    const QRect t = table.frameGeometry(), own = window.frameGeometry();
    // For example, a window 300 pixels wide must end 30 pixels left of the table's right edge.
    EXPECT_EQ(t.right() - own.right(), std::lround(0.1 * own.width())) << place.width();
    EXPECT_EQ(t.bottom() - own.bottom(), std::lround(0.35 * own.height())) << place.width();
  }
}

TEST_F(SettingsWidget, ClickingAnOptionTogglesItAndCancelUndoes) {
  // Clicks every button once. Each flag must then differ from its starting value, and the pictures
  // must follow the new values.
  for (int i = 0; i < kSettingOptions; ++i) Click(SettingsWindow::ButtonPlace(i));
  for (int i = 0; i < kSettingOptions; ++i) EXPECT_NE(options.on[i], Options::kStart[i]) << i;
  EXPECT_EQ(model.ButtonPicture(SettingOption::Music), pic::kSwitchOff);
  EXPECT_EQ(model.ButtonPicture(SettingOption::KeyboardPlay), pic::kSwitchOff);
  // Cancel must restore every flag through the target, hide the window and report exactly one
  // close.
  Click(SettingsWindow::CancelPlace());
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(options.on, Options::kStart);
  EXPECT_EQ(options.closes, 1);
}

TEST_F(SettingsWidget, OkKeepsAndCloses) {
  // Option 1 starts true, so one click sets it false, and OK must keep that value after closing.
  Click(SettingsWindow::ButtonPlace(1));
  Click(SettingsWindow::OkPlace());
  EXPECT_FALSE(window.isVisible());
  EXPECT_FALSE(options.on[1]);
}

// Which of the candidate pictures the window has drawn at a place: the one
// whose opaque pixels, drawn the way the window draws them, match the screen.
int DrawnPicture(QWidget& window, PictureCache& pictures, const QRect& place,
                 std::initializer_list<int> candidates) {
  // The whole window as painted, in one 32-bit format, so pixels compare by channel.
  const QImage shown = window.grab().toImage().convertToFormat(QImage::Format_ARGB32);
  int best = 0;
  double bestMatch = -1;
  // Each candidate is painted alone at the place's size with smooth scaling. Only its fully opaque
  // pixels are compared with the screen, so its transparent parts and the background behind them
  // are ignored.
  for (int number : candidates) {
    QImage alone(place.size(), QImage::Format_ARGB32);
    alone.fill(Qt::transparent);
    {
      QPainter p(&alone);
      p.setRenderHint(QPainter::SmoothPixmapTransform);
      p.drawPixmap(alone.rect(), pictures.Get(number));
    }
    int opaque = 0, same = 0;
    for (int y = 0; y < alone.height(); ++y)
      for (int x = 0; x < alone.width(); ++x) {
        const QRgb want = alone.pixel(x, y);
        if (qAlpha(want) != 255) continue;
        ++opaque;
        const QRgb got = shown.pixel(place.topLeft() + QPoint(x, y));
        // A pixel counts as the same when its red, green and blue differences sum to at most 12,
        // which allows for small scaling differences.
        same += std::abs(qRed(got) - qRed(want)) + std::abs(qGreen(got) - qGreen(want)) +
                    std::abs(qBlue(got) - qBlue(want)) <=
                12;
      }
    // The share of opaque pixels that match. For example, 950 matching out of 1000 gives 0.95. A
    // candidate with no opaque pixel scores 0.
    const double match = opaque ? double(same) / opaque : 0;
    // The comparison is strict, so on a tie the earlier candidate wins. Because bestMatch starts
    // at -1, the first candidate is always recorded.
    if (match > bestMatch) bestMatch = match, best = number;
  }
  // Reports a picture only when more than 90% of its opaque pixels match, and 0 otherwise.
  return bestMatch > 0.9 ? best : 0;
}

// Each option with its place in settings.ini and the pictures that read as
// its two states.
struct KeptOption {
  SettingOption option;
  const char* section;
  const char* key;
  int onPicture, offPicture;
};
// Both sections of settings.ini appear here. WriteAll and the tests walk this table, so each entry
// is written, toggled and checked.
const KeptOption kKeptOptions[] = {
    {SettingOption::Music, "sound", "music", pic::kSwitchOn, pic::kSwitchOff},
    {SettingOption::SystemSound, "sound", "system", pic::kSwitchOn, pic::kSwitchOff},
    {SettingOption::FunctionSound, "sound", "function", pic::kSwitchOn, pic::kSwitchOff},
    {SettingOption::Cloth, "sound", "blue_cloth", pic::kClothBlue, pic::kClothGreen},
    {SettingOption::TurnAlert, "table", "turn_alert", pic::kSwitchOn, pic::kSwitchOff},
    {SettingOption::KeyboardPlay, "table", "keyboard_play", pic::kSwitchOn, pic::kSwitchOff},
};

// A sound output whose every call reports success, so the table sound can be built without a real
// device.
class WorkingOutput : public SoundOutput {
 public:
  bool Open() override { return true; }
  bool PlayFile(const std::string&, bool) override { return true; }
  bool StopSound() override { return true; }
  bool SetVolume(int) override { return true; }
};

// A table started on a settings.ini, its settings window open.
struct KeptTable {
  // The members named in the initializer list are declared before sound and target, which use
  // them, so they are constructed in time.
  explicit KeptTable(const std::string& file)
      : sound(out, switches, "/nonexistent/client"), target(sound, surface, IniFile(file), true) {
    DefineTableSurface(surface);
    ApplyScreenSize(1024, 768, surface, layout);
    LayoutBeforeShow(surface, layout, BuildPictureTables(layout.ScaleX));
    // Loads the switch states from the file into target, after the surface and layout are set up.
    // The tests then expect IsOn to match what WriteAll wrote.
    target.Restore();
    table.setGeometry(100, 40, 1024, 768);
    table.show();
    model.Open();
    window.Sync();
  }
  // Asks which of the option's two pictures is drawn on its button.
  int Drawn(const KeptOption& o) {
    return DrawnPicture(window, pictures, SettingsWindow::ButtonPlace(static_cast<int>(o.option)),
                        {o.onPicture, o.offPicture});
  }
  void Click(const QRect& place) { QTest::mouseClick(&window, Qt::LeftButton, {}, place.center()); }

  WorkingOutput out;
  SoundSwitches switches;
  TableSound sound;
  Surface surface;
  TableLayout layout;
  TableSettings target;
  QWidget table;
  PictureCache pictures;
  // Works on the real table settings, so OK and cancel go through to settings.ini.
  SoundSettings model{target, true};
  SettingsWindow window{&table, pictures, model};
};

void WriteAll(const std::string& file, bool on) {
  // Binary mode writes the \r\n line ends exactly as given on every platform.
  std::ofstream out(file, std::ios::binary);
  std::string sections[] = {"sound", "table"};
  for (const std::string& section : sections) {
    // Every key of a section gets the same value. For example, on=false writes [sound] with
    // music=0, system=0, function=0 and blue_cloth=0, then [table] with turn_alert=0 and
    // keyboard_play=0.
    out << "[" << section << "]\r\n";
    for (const KeptOption& o : kKeptOptions)
      if (section == o.section) out << o.key << "=" << (on ? 1 : 0) << "\r\n";
  }
}

std::string Kept(const std::string& file, const KeptOption& o) {
  // Reads the file anew on each call, so the test sees what is on disk, not what is in memory. If
  // loading yields nothing, the lookup is made in an empty document.
  return IniFile(file).Load().value_or(IniDocument()).Get(o.section, o.key);
}

TEST(KeptSettingsWindow, EachSwitchShowsItsStateAndATogglePressedOkIsKept) {
  // Runs for all six options, each starting on and off. Every round uses a fresh folder and file,
  // so the rounds share nothing.
  for (const KeptOption& o : kKeptOptions)
    for (bool start : {true, false}) {
      SCOPED_TRACE(std::string(o.key) + (start ? " on" : " off"));
      testing::TempFolder dir;
      const std::string file = dir.File("settings.ini");
      WriteAll(file, start);
      const auto picture = [&](bool on) { return on ? o.onPicture : o.offPicture; };
      {
        KeptTable t(file);
        ASSERT_EQ(t.target.IsOn(o.option), start) << "read from the file";
        EXPECT_EQ(t.Drawn(o), picture(start)) << "as it is";
        t.Click(SettingsWindow::ButtonPlace(static_cast<int>(o.option)));
        EXPECT_EQ(t.target.IsOn(o.option), !start);
        EXPECT_EQ(t.Drawn(o), picture(!start)) << "as it now is";
        t.Click(SettingsWindow::OkPlace());
        EXPECT_FALSE(t.window.isVisible());
        // OK must write the flipped value for this key and leave every other key at its start
        // value.
        EXPECT_EQ(Kept(file, o), start ? "0" : "1");
        for (const KeptOption& other : kKeptOptions)
          if (other.option != o.option)
            EXPECT_EQ(Kept(file, other), start ? "1" : "0") << other.key << " untouched";
        // Reopening must show the kept value again, not the value from the first open.
        t.model.Open();
        t.window.Sync();
        EXPECT_EQ(t.Drawn(o), picture(!start)) << "reopened";
      }
      // A new table built from the same file stands for the next start of the client.
      KeptTable next(file);
      EXPECT_EQ(next.target.IsOn(o.option), !start) << "the next start";
      EXPECT_EQ(next.Drawn(o), picture(!start)) << "the next start";
    }
}

TEST(KeptSettingsWindow, ACancelledToggleLeavesPictureAndFileAsTheyWere) {
  for (const KeptOption& o : kKeptOptions) {
    SCOPED_TRACE(o.key);
    testing::TempFolder dir;
    const std::string file = dir.File("settings.ini");
    // Every option starts on, so after one click and cancel the file must still hold 1 and the
    // button must show the on picture.
    WriteAll(file, true);
    KeptTable t(file);
    t.Click(SettingsWindow::ButtonPlace(static_cast<int>(o.option)));
    t.Click(SettingsWindow::CancelPlace());
    EXPECT_EQ(Kept(file, o), "1");
    t.model.Open();
    t.window.Sync();
    EXPECT_EQ(t.Drawn(o), o.onPicture);
  }
}

// Records where the widget was painted.
struct PaintWatch : QObject {
  QRegion painted;
  bool eventFilter(QObject*, QEvent* e) override {
    // Adds up every region painted. It returns false, so painting still goes ahead.
    if (e->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(e)->region();
    return false;
  }
};

TEST(KeptSettingsWindow, ChoosingTheClothRepaintsTheTableAtOnce) {
  testing::TempFolder dir;
  // No file is written, so the table starts from whatever the settings give on a missing file; the
  // assertion below expects the green cloth.
  KeptTable t(dir.File("settings.ini"));
  SurfaceWidget table(t.surface, t.pictures);
  t.target.onCloth = [&] { table.Sync(); };  // as the client wires it
  table.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&table));
  const QImage green = t.pictures.Get(pic::kTableGreen).toImage();
  const QImage blue = t.pictures.Get(pic::kTableBlue).toImage();
  // A spot of bare cloth, where the two cloths differ.
  QPoint cloth(-1, -1);
  // Walks a 10-pixel grid from (5, 5) until it finds a point where the two cloth pictures differ
  // and no element of the surface covers it.
  for (int y = 5; y < t.surface.height && cloth.x() < 0; y += 10)
    for (int x = 5; x < t.surface.width && cloth.x() < 0; x += 10) {
      bool bare = green.pixel(x, y) != blue.pixel(x, y);
      for (const Element* e : t.surface.PaintOrder())
        bare = bare && !QRect(e->left, e->top, e->width, e->height).contains(x, y);
      if (bare) cloth = QPoint(x, y);
    }
  ASSERT_GE(cloth.x(), 0);
  // Lets the first paint happen before the screen is sampled.
  QCoreApplication::processEvents();
  ASSERT_EQ(table.grab().toImage().pixel(cloth), green.pixel(cloth));

  for (bool toBlue : {true, false}) {
    SCOPED_TRACE(toBlue ? "to blue" : "back to green");
    PaintWatch watch;
    // The watch is installed before the click, so only paints caused by this toggle are recorded.
    table.installEventFilter(&watch);
    t.Click(SettingsWindow::ButtonPlace(static_cast<int>(SettingOption::Cloth)));
    // Waits up to two seconds for a paint that covers the chosen spot, then checks that the spot
    // shows the expected cloth. The second round goes back to green.
    EXPECT_TRUE(QTest::qWaitFor([&] { return watch.painted.contains(cloth); }, 2000))
        << "the cloth is repainted without anything else";
    EXPECT_EQ(table.grab().toImage().pixel(cloth), (toBlue ? blue : green).pixel(cloth));
    table.removeEventFilter(&watch);
  }
}

}  // namespace
}  // namespace tarvo
