/*
 * Resolves a host to its distinct IPv4 and IPv6 stream addresses in the resolver's order, empty on
 * any failure; WithPort then sets a port on one and gives the length connect needs, and LookUpName
 * resolves names only for the address families configured here.
 */
#include "client/host_addresses.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>

#include <algorithm>
#include <cstring>

namespace tarvo {
namespace {

bool SameAddress(const sockaddr_storage& a, const sockaddr_storage& b) {
  if (a.ss_family != b.ss_family) return false;
  if (a.ss_family == AF_INET) {
    const auto& x = reinterpret_cast<const sockaddr_in&>(a);
    const auto& y = reinterpret_cast<const sockaddr_in&>(b);
    return x.sin_addr.s_addr == y.sin_addr.s_addr;
  }
  const auto& x = reinterpret_cast<const sockaddr_in6&>(a);
  const auto& y = reinterpret_cast<const sockaddr_in6&>(b);
  // The scope id keeps one link-local address on two interfaces apart; ports are not compared.
  return std::memcmp(&x.sin6_addr, &y.sin6_addr, sizeof x.sin6_addr) == 0 &&
         x.sin6_scope_id == y.sin6_scope_id;
}

}  // namespace

std::vector<sockaddr_storage> Addresses(const std::string& host, int flags) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = flags;
  addrinfo* found = nullptr;
  int result = getaddrinfo(host.c_str(), nullptr, &hints, &found);
  // Resolvers that reject AI_ADDRCONFIG get one more try without it.
  if (result == EAI_BADFLAGS && (flags & AI_ADDRCONFIG)) {
    hints.ai_flags = flags & ~AI_ADDRCONFIG;
    result = getaddrinfo(host.c_str(), nullptr, &hints, &found);
  }
  std::vector<sockaddr_storage> addresses;
  // The list is freed only on success, the one case where getaddrinfo hands one back.
  if (result != 0) return addresses;
  for (const addrinfo* a = found; a; a = a->ai_next) {
    if (a->ai_family != AF_INET && a->ai_family != AF_INET6) continue;
    // A longer address would overrun the storage it is copied into.
    if (a->ai_addrlen > sizeof(sockaddr_storage)) continue;
    sockaddr_storage address{};
    std::memcpy(&address, a->ai_addr, a->ai_addrlen);
    // A duplicate, such as one address listed twice, keeps only its first place.
    if (std::none_of(addresses.begin(), addresses.end(),
                     [&](const sockaddr_storage& seen) { return SameAddress(seen, address); }))
      addresses.push_back(address);
  }
  freeaddrinfo(found);
  return addresses;
}

socklen_t WithPort(sockaddr_storage& address, uint16_t port) {
  if (address.ss_family == AF_INET) {
    reinterpret_cast<sockaddr_in&>(address).sin_port = htons(port);
    return sizeof(sockaddr_in);
  }
  reinterpret_cast<sockaddr_in6&>(address).sin6_port = htons(port);
  return sizeof(sockaddr_in6);
}

std::vector<sockaddr_storage> LookUpName(const std::string& name) {
  // Only the address families this machine has a route for.
  return Addresses(name, AI_ADDRCONFIG);
}

}  // namespace tarvo
