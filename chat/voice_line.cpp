/*
 * Builds a voice-line file name from the speaker's record and the requested letter and number.
 */
#include "chat/voice_line.h"

#include <algorithm>

namespace tarvo {
namespace {

bool IsAsciiAlnum(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

std::string VoiceFileName(const PlayerRecord& speaker, uint8_t letter, uint8_t number) {
  const std::string stem = "v" + speaker.voiceSet + speaker.voiceId + std::to_string(speaker.sex) +
                           std::to_string(speaker.voiceKind) +
                           std::string(1, static_cast<char>(letter)) + std::to_string(number);
  // The check runs after joining, so one bad byte in any part, such as a '/' letter, rejects the
  // whole name.
  if (!std::all_of(stem.begin(), stem.end(), IsAsciiAlnum)) return {};
  return stem + ".wav";
}

}  // namespace tarvo
