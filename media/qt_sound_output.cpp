#include "media/qt_sound_output.h"

#include <QAudioDevice>
#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>
#include <QUrl>
#include <cmath>
#include <optional>
#include <span>

namespace tarvo {
namespace {

// Far more than any music loop; a larger file is no sound file of ours.
constexpr qint64 kLargestLoopBytes = 64 << 20;

std::optional<WavePcm> ReadLoop(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly) || f.size() > kLargestLoopBytes) return std::nullopt;
  const QByteArray bytes = f.readAll();
  return ReadPcm16Wave(std::span(reinterpret_cast<const uint8_t*>(bytes.constData()),
                                 static_cast<size_t>(bytes.size())));
}

}  // namespace

bool QtSoundOutput::Open() {
  open_ = !QMediaDevices::audioOutputs().isEmpty();
  return open_;
}

bool QtSoundOutput::PlayFile(const std::string& path, bool loop) {
  effect_.reset();
  music_.reset();
  if (!open_) return false;
  const QString file = QString::fromStdString(path);
  if (!QFileInfo(file).isFile()) return true;  // a missing file plays nothing
  if (loop) {
    if (std::optional<WavePcm> pcm = ReadLoop(file)) {
      music_ = PulseMusicLoop::Start(std::move(*pcm), volume_);
      if (music_) return true;
    }
  }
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
  music_.reset();
  return true;
}

// Attenuation of volume - 3000 hundredths of a decibel.
bool QtSoundOutput::SetVolume(int volume) {
  if (!open_) return false;
  if (volume < 0 || volume > kFullVolume) return true;
  volume_ = static_cast<float>(std::pow(10.0, (volume - kFullVolume) / 2000.0));
  if (effect_) effect_->setVolume(volume_);
  if (music_) music_->SetVolume(volume_);
  return true;
}

}  // namespace tarvo
