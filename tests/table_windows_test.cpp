// The client's side windows behind the menu buttons, offscreen: the real
// table window and surface widget over a flow table, the real input.

#include "client/table_windows.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTest>
#include <array>

#include "flow_fixture.h"
#include "link/lobby_window.h"
#include "widgets/table_window.h"

namespace tarvo {
namespace {

using testing::FlowTable;

class Options : public SettingsTarget {
 public:
  bool IsOn(SettingOption o) const override { return on[static_cast<int>(o)]; }
  void Set(SettingOption o, bool value) override { on[static_cast<int>(o)] = value; }
  std::array<bool, kSettingOptions> on{};
};

struct ClientWindows : ::testing::Test {
  ClientWindows() {
    f.SeatAll();
    window.ApplyGeometry();
    windows.AttachSettings(options, true);
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
  }
  SurfaceWidget* Table() { return window.Table(); }
  void Synced() {
    Table()->Sync();
    windows.Sync();
  }
  QPoint Centre(const Element& e) const {
    return QPoint(e.left + e.width / 2, e.top + e.height / 2);
  }
  // The side window of the table with this caption (they are no QObjects
  // of their own type), or null.
  const QWidget* SideWindowCalled(const char* caption) {
    for (const QWidget* w : window.findChildren<QWidget*>())
      if (w->isWindow() && w->windowTitle() == QString::fromUtf8(caption)) return w;
    return nullptr;
  }
  void Click(const Element& e) {
    QTest::mouseClick(Table(), Qt::LeftButton, {}, Centre(e));
    Synced();
  }

  FlowTable f;
  PictureCache pictures;
  TableWindow window{f.s, f.l, pictures};
  QTemporaryDir noLobbyHere;
  LobbyWindow lobby{noLobbyHere.path(), QStringLiteral("no lobby")};
  TableWindows windows{window, lobby, pictures, f.state, f.t, false};
  Options options;
};

// 隐藏 minimises the table and puts the ranking, the score sheet, the chat
// history and the settings window away.
TEST_F(ClientWindows, TheHideButtonPutsTheSettingsWindowAwayToo) {
  TableInput input{f.flow, f.hover, windows, windows};
  Table()->SetEvents(&input);
  Click(f.s.At(Menu::Settings));
  ASSERT_NE(windows.Settings(), nullptr);
  ASSERT_TRUE(windows.Settings()->visible);
  const QWidget* settings = SideWindowCalled(SoundSettings::kCaption);
  ASSERT_NE(settings, nullptr);
  ASSERT_TRUE(settings->isVisible());
  windows.Models().score.Show(true);
  windows.Models().ranking.Show(true);
  Synced();
  Click(f.s.At(Menu::Hide));
  EXPECT_FALSE(windows.Settings()->visible);
  EXPECT_FALSE(settings->isVisible());
  EXPECT_FALSE(windows.Models().score.visible);
  EXPECT_FALSE(windows.Models().ranking.visible);
  EXPECT_TRUE(QTest::qWaitFor([&] { return window.isMinimized(); }, 2000));
}

}  // namespace
}  // namespace tarvo
