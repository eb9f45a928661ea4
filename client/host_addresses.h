#pragma once
// A host's addresses for the game socket: literals read at once, names
// looked up through the system's resolver.

#include <sys/socket.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tarvo {

// IPv4 and IPv6 addresses in the resolver's order, each once, ports not yet
// set; empty when the host is unknown. `flags` are getaddrinfo's
// (AI_NUMERICHOST: literals only, never the name service).
std::vector<sockaddr_storage> Addresses(const std::string& host, int flags);

// Sets the port; the length of the address to connect to.
socklen_t WithPort(sockaddr_storage& address, uint16_t port);

// A host name's addresses in the order to try them; empty when the name is
// unknown. Runs on a thread of its own, so it may take as long as the name
// service does.
using NameLookup = std::function<std::vector<sockaddr_storage>(const std::string& name)>;
std::vector<sockaddr_storage> LookUpName(const std::string& name);

}  // namespace tarvo
