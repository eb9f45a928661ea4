#pragma once
// What the table knows of each seated player, by view position, as the
// player-information command announces it.

#include <array>
#include <cstdint>
#include <string>

namespace tarvo {

inline constexpr int kSexMale = 1;

struct PlayerRecord {
  std::string nickname;  // UTF-8
  std::string avatarCode;
  int sex = 0;  // 0 not given, 1 male, other values female
  bool Male() const { return sex == kSexMale; }
  std::string shortText;
  double stat1 = 0, stat2 = 0, coins = 0, stat3 = 0;
  std::string levelTitle;
  double stat4 = 0, stat5 = 0, stat6 = 0;
  int32_t logins = 0, disconnects = 0, handsWon = 0, handsLost = 0;
  std::string accountName;
  std::string tag;
  std::string voiceSet;
  std::string voiceId;
  int voiceKind = 0;
  double watchValue = 0;
};

// Voice slots taken, per sex.
struct VoiceSlots {
  std::array<bool, 4> male{};
  std::array<bool, 4> female{};
};

struct Players {
  std::array<PlayerRecord, 4> info{};
  int16_t SeatedCount = 0;  // players shown at the table
  int16_t InfoCount = 0;    // information frames since the last table reset
  VoiceSlots voices;
};

}  // namespace tarvo
