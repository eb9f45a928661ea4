#pragma once
// Where a PulseAudio (or PipeWire) sound server could be reached from this
// process: the server variable, the usual sockets, a client configuration
// naming a server. None of them means no server can answer, and the sound
// library need not be loaded to find that out.

#include <string>
#include <vector>

namespace tarvo {

struct PulsePlaces {
  std::string serverVariable;              // PULSE_SERVER
  std::vector<std::string> sockets;        // native protocol sockets
  std::vector<std::string> clientConfigs;  // client.conf files

  static PulsePlaces OfThisProcess();
};

bool MayReachPulseServer(const PulsePlaces& places);

}  // namespace tarvo
