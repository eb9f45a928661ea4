/*
 * Finds, from environment variables and fixed paths, the places where a sound server could be
 * reached, and checks them without loading the sound library: a set server variable, an existing
 * socket file, or a client configuration naming a default server. Any one hit is enough.
 */
#include "media/pulse_places.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>

namespace tarvo {
namespace {

std::string Variable(const char* name) {
  const char* v = std::getenv(name);
  // An unset variable reads as empty, which the callers treat as absent.
  return v ? v : "";
}

bool IsSocket(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

std::string_view Trimmed(std::string_view s) {
  // Carriage returns are trimmed too, so a file with Windows line ends still matches.
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

// A "default-server = ..." line that is not commented out.
bool NamesAServer(const std::string& file) {
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    const std::string_view l = Trimmed(line);
    const auto eq = l.find('=');
    // A line with no equals sign, or one starting with ; or #, is skipped; a file that cannot be
    // opened yields no lines and so false.
    if (eq == std::string_view::npos || l.starts_with(';') || l.starts_with('#')) continue;
    // Example: "default-server = x" counts, but "default-server =" with nothing after it does not.
    if (Trimmed(l.substr(0, eq)) == "default-server" && !Trimmed(l.substr(eq + 1)).empty())
      return true;
  }
  return false;
}

}  // namespace

PulsePlaces PulsePlaces::OfThisProcess() {
  PulsePlaces p;
  p.serverVariable = Variable("PULSE_SERVER");
  const std::string runtime = Variable("XDG_RUNTIME_DIR");
  if (!runtime.empty()) p.sockets.push_back(runtime + "/pulse/native");
  p.sockets.push_back("/run/user/" + std::to_string(::getuid()) + "/pulse/native");
  p.sockets.push_back("/var/run/pulse/native");  // a system-wide server
  const std::string config = Variable("XDG_CONFIG_HOME");
  const std::string home = Variable("HOME");
  if (!config.empty()) p.clientConfigs.push_back(config + "/pulse/client.conf");
  if (!home.empty()) p.clientConfigs.push_back(home + "/.config/pulse/client.conf");
  p.clientConfigs.push_back("/etc/pulse/client.conf");
  std::error_code error;
  // The error code keeps a missing folder from throwing; the loop then adds nothing.
  for (const auto& entry : std::filesystem::directory_iterator("/etc/pulse/client.conf.d", error))
    p.clientConfigs.push_back(entry.path().string());
  return p;
}

bool MayReachPulseServer(const PulsePlaces& places) {
  if (!places.serverVariable.empty()) return true;
  for (const std::string& s : places.sockets)
    if (IsSocket(s)) return true;
  for (const std::string& c : places.clientConfigs)
    if (NamesAServer(c)) return true;
  return false;
}

}  // namespace tarvo
