#include "media/qt_sound_output.h"

#include <QAudioDevice>
#include <QFileInfo>
#include <QMediaDevices>
#include <QUrl>
#include <cmath>

namespace tarvo {

bool QtSoundOutput::Open() {
  open_ = !QMediaDevices::audioOutputs().isEmpty();
  return open_;
}

bool QtSoundOutput::PlayFile(const std::string& path, bool loop) {
  effect_.reset();
  if (!open_) return false;
  const QString file = QString::fromStdString(path);
  if (!QFileInfo(file).isFile()) return true;  // a missing file plays nothing
  effect_ = std::make_unique<QSoundEffect>(QMediaDevices::defaultAudioOutput());
  effect_->setSource(QUrl::fromLocalFile(file));
  effect_->setLoopCount(loop ? QSoundEffect::Infinite : 1);
  effect_->setVolume(volume_);
  effect_->play();  // starts once loaded; loading does not block
  return true;
}

bool QtSoundOutput::StopSound() {
  if (!open_) return false;
  if (effect_) effect_->stop();
  return true;
}

// Attenuation of volume - 3000 hundredths of a decibel.
bool QtSoundOutput::SetVolume(int volume) {
  if (!open_) return false;
  if (volume < 0 || volume > kFullVolume) return true;
  volume_ = static_cast<float>(std::pow(10.0, (volume - kFullVolume) / 2000.0));
  if (effect_) effect_->setVolume(volume_);
  return true;
}

}  // namespace tarvo
