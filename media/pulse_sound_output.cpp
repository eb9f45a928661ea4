#include "media/pulse_sound_output.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "media/pulse_places.h"

namespace tarvo {
namespace {

// Far more than any sound of the table; a larger file is no sound file of ours.
constexpr std::uintmax_t kLargestSoundBytes = 64 << 20;

std::optional<WavePcm> ReadSound(const std::string& path) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error || size > kLargestSoundBytes) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                   std::istreambuf_iterator<char>()};
  return ReadWave(bytes);
}

}  // namespace

bool PulseSoundOutput::Open() {
  if (!MayReachPulseServer(PulsePlaces::OfThisProcess())) return false;
  connection_ = PulseConnection::Open();
  return connection_ != nullptr;
}

bool PulseSoundOutput::PlayFile(const std::string& path, bool loop) {
  sound_.reset();
  if (!connection_) return false;
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return true;  // a missing file plays nothing
  std::optional<WavePcm> pcm = ReadSound(path);
  if (!pcm) return true;  // nor does a file that is no sound
  if (!connection_->Alive()) {
    // The server went away and may be back: one new try per sound.
    connection_.reset();
    connection_ = PulseConnection::Open();
    if (!connection_) return false;
  }
  sound_ = PulseSound::Start(*connection_, std::move(*pcm), volume_, loop);
  return sound_ != nullptr;
}

bool PulseSoundOutput::StopSound() {
  if (!connection_) return false;
  sound_.reset();
  return true;
}

// Attenuation of volume - 3000 hundredths of a decibel.
bool PulseSoundOutput::SetVolume(int volume) {
  if (!connection_) return false;
  if (volume < 0 || volume > kFullVolume) return true;
  volume_ = static_cast<float>(std::pow(10.0, (volume - kFullVolume) / 2000.0));
  if (sound_) sound_->SetVolume(volume_);
  return true;
}

}  // namespace tarvo
