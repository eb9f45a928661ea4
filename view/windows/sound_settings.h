#pragma once
// The settings window VosSet as data: options that take effect at once,
// OK keeping them and cancel undoing those changed since the window opened.
// What an option does (music, switches, the cloth) belongs to its target.

#include <array>
#include <cstdint>

namespace tarvo {

// The four of the sound window, then the table's two play switches.
enum class SettingOption { Music, SystemSound, FunctionSound, Cloth, TurnAlert, KeyboardPlay };
inline constexpr int kSettingOptions = 6;

class SettingsTarget {
 public:
  virtual ~SettingsTarget() = default;
  virtual bool IsOn(SettingOption option) const = 0;
  // Takes effect at once: music on starts the music, the cloth repaints.
  virtual void Set(SettingOption option, bool on) = 0;
  // The window closed; the options are final.
  virtual void Closed() {}
};

struct SoundSettings {
  static constexpr const char* kCaption = "音效设置";
  static constexpr std::array<const char*, kSettingOptions> kLabels = {
      "背景音乐", "系统声音", "功能声音", "牌桌颜色", "轮到提醒", "键盘出牌"};

  SoundSettings(SettingsTarget& target, bool fullScale) : target_(target), fullScale_(fullScale) {}

  bool visible = false;
  uint64_t revision = 0;
  void Touch() { ++revision; }

  // The settings menu button: opens the window, or closes it keeping changes.
  void Toggle();
  void Open();
  // Command2(i): the cloth changes only in the full scale.
  void Press(SettingOption option);
  // Command1: OK keeps the changes, cancel undoes them; both close.
  void Ok();
  void Cancel();
  // The hide key: closes keeping the changes.
  void Hide();

  bool Changed(SettingOption option) const { return changed_[Index(option)]; }
  // The option button's picture: the state the option is in.
  int ButtonPicture(SettingOption option) const;

 private:
  static int Index(SettingOption option) { return static_cast<int>(option); }
  void Flip(SettingOption option);
  void Close();

  SettingsTarget& target_;
  bool fullScale_;
  std::array<bool, kSettingOptions> changed_{};
};

}  // namespace tarvo
