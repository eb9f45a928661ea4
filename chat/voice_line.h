#pragma once
// The file name of a player's recorded voice line. Every part comes from the
// network, so the name is built from ASCII letters and digits only: any
// other character gives no name at all, and no received byte can make the
// path leave the voice folder.

#include <cstdint>
#include <string>

#include "model/players.h"

namespace tarvo {

// "v" + voice set + voice id + sex + voice kind + letter + number + ".wav";
// empty when any part holds something other than a letter or a digit.
std::string VoiceFileName(const PlayerRecord& speaker, uint8_t letter, uint8_t number);

}  // namespace tarvo
