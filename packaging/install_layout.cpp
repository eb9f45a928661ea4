#include "packaging/install_layout.h"

#include <filesystem>
#include <system_error>

namespace tarvo::install {
namespace fs = std::filesystem;

Layout FindLayout(const std::string& programFolder) {
  const fs::path bin(programFolder);
  const fs::path data = (bin / ".." / "share" / "tarvo").lexically_normal();
  std::error_code ec;
  Layout out;
  if (fs::is_directory(data, ec)) {
    out.installed = true;
    out.client = (bin / "tarvo").string();
    out.server = (bin / "tarvo-server").string();
    out.demoPlayers = (data / "demo_players.json").string();
    out.sounds = (data / "common").string();
  } else {
    const fs::path build = (bin / "..").lexically_normal();
    out.client = (build / "client" / "tarvo").string();
    out.server = (build / "server" / "tarvo_server").string();
    out.demoPlayers = (build / "server" / "demo_players.json").string();
    out.sounds = (build / "common").string();
  }
  return out;
}

TableHome PrepareTableHome(const std::string& dataHome, const Layout& layout) {
  const fs::path tarvo = fs::path(dataHome) / "tarvo";
  const fs::path folder = tarvo / "table";
  const fs::path common = tarvo / "common";
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return {{}, "cannot make " + folder.string() + ": " + ec.message()};
  fs::permissions(tarvo, fs::perms::owner_all, fs::perm_options::replace, ec);
  if (ec) return {{}, "cannot make " + tarvo.string() + " private: " + ec.message()};
  // A link left by an install elsewhere is renewed; a folder of the user's
  // own sounds is kept.
  const fs::file_status st = fs::symlink_status(common, ec);
  if (fs::is_symlink(st)) {
    if (fs::read_symlink(common, ec) == fs::path(layout.sounds)) return {folder.string(), {}};
    fs::remove(common, ec);
  } else if (fs::exists(st)) {
    return {folder.string(), {}};
  }
  fs::create_directory_symlink(layout.sounds, common, ec);
  if (ec) return {{}, "cannot link " + common.string() + " to the sounds: " + ec.message()};
  return {folder.string(), {}};
}

}  // namespace tarvo::install
