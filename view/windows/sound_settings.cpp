#include "view/windows/sound_settings.h"

#include "view/picture_ids.h"

namespace tarvo {

void SoundSettings::Toggle() {
  if (visible)
    Ok();
  else
    Open();
}

void SoundSettings::Open() {
  changed_ = {};
  visible = true;
  Touch();
}

void SoundSettings::Flip(SettingOption option) {
  target_.Set(option, !target_.IsOn(option));
  Touch();
}

void SoundSettings::Press(SettingOption option) {
  if (option == SettingOption::Cloth && !fullScale_) return;
  changed_[Index(option)] = !changed_[Index(option)];
  Flip(option);
}

void SoundSettings::Close() {
  changed_ = {};
  visible = false;
  Touch();
  target_.Closed();
}

void SoundSettings::Ok() { Close(); }

void SoundSettings::Hide() {
  if (visible) Close();
}

void SoundSettings::Cancel() {
  for (int i = 0; i < kSettingOptions; ++i)
    if (changed_[i]) Flip(static_cast<SettingOption>(i));
  Close();
}

// People read the picture as the option's state, not as what a press would
// do: a switch that is on shows 开启, the cloth shows its own colour.
int SoundSettings::ButtonPicture(SettingOption option) const {
  const bool on = target_.IsOn(option);
  if (option == SettingOption::Cloth) return on ? pic::kClothBlue : pic::kClothGreen;
  return on ? pic::kSwitchOn : pic::kSwitchOff;
}

}  // namespace tarvo
