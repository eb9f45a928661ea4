// The settings window's widget, offscreen: clicks on its buttons reach the
// model, the pictures follow the options, OK and cancel close it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <array>

#include "view/picture_ids.h"
#include "view/widgets/settings_window.h"

namespace tarvo {
namespace {

class Options : public SettingsTarget {
 public:
  bool IsOn(SettingOption o) const override { return on[static_cast<int>(o)]; }
  void Set(SettingOption o, bool value) override { on[static_cast<int>(o)] = value; }
  void Closed() override { ++closes; }
  static constexpr std::array<bool, kSettingOptions> kStart{true, true, true, false, true, true};
  std::array<bool, kSettingOptions> on = kStart;
  int closes = 0;
};

struct SettingsWidget : ::testing::Test {
  SettingsWidget() {
    table.setGeometry(100, 40, 1024, 768);
    table.show();
    model.Open();
    window.Sync();
  }
  void Click(const QRect& place) { QTest::mouseClick(&window, Qt::LeftButton, {}, place.center()); }
  QWidget table;
  PictureCache pictures;
  Options options;
  SoundSettings model{options, true};
  SettingsWindow window{&table, pictures, model};
};

TEST_F(SettingsWidget, ButtonsSitBesideTheirLabelsInsideTheWindow) {
  EXPECT_TRUE(window.isVisible());
  const QRect inside(QPoint(0, 0), window.size());
  for (int i = 0; i < kSettingOptions; ++i) {
    const QRect label = SettingsWindow::LabelPlace(i), button = SettingsWindow::ButtonPlace(i);
    EXPECT_EQ(button.left() - label.right() - 1, 20) << i;
    EXPECT_EQ(button.top() - label.top(), 3) << i;
    EXPECT_EQ(button.size(), QSize(65, 30)) << i;
    EXPECT_TRUE(inside.contains(button) && inside.contains(label)) << i;
    for (const QRect& other : {SettingsWindow::OkPlace(), SettingsWindow::CancelPlace()})
      EXPECT_FALSE(button.intersects(other)) << i;
    for (int j = 0; j < i; ++j)
      EXPECT_FALSE(button.intersects(SettingsWindow::ButtonPlace(j)) ||
                   label.intersects(SettingsWindow::LabelPlace(j)))
          << i << " and " << j;
  }
}

TEST_F(SettingsWidget, ClickingAnOptionTogglesItAndCancelUndoes) {
  for (int i = 0; i < kSettingOptions; ++i) Click(SettingsWindow::ButtonPlace(i));
  for (int i = 0; i < kSettingOptions; ++i) EXPECT_NE(options.on[i], Options::kStart[i]) << i;
  EXPECT_EQ(model.ButtonPicture(SettingOption::Music), pic::kSwitchOn);
  EXPECT_EQ(model.ButtonPicture(SettingOption::KeyboardPlay), pic::kSwitchOn);
  Click(SettingsWindow::CancelPlace());
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(options.on, Options::kStart);
  EXPECT_EQ(options.closes, 1);
}

TEST_F(SettingsWidget, OkKeepsAndCloses) {
  Click(SettingsWindow::ButtonPlace(1));
  Click(SettingsWindow::OkPlace());
  EXPECT_FALSE(window.isVisible());
  EXPECT_FALSE(options.on[1]);
}

}  // namespace
}  // namespace tarvo
