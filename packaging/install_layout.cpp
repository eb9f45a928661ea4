/*
 * Finds the paths of the programs and their files from the running program's folder, prepares a
 * private per-user table folder that links to the sounds, and makes a missing program folder that
 * only its owner can use. Each filesystem call is given an error_code, so failures come back as
 * text for the caller to show.
 */
#include "packaging/install_layout.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace tarvo::install {
namespace fs = std::filesystem;

constexpr const char* kWebModule = "libtarvo_web.so";

Layout FindLayout(const std::string& programFolder) {
  const fs::path bin(programFolder);
  // Folds the path to the prefix: /usr/bin gives /usr/share/tarvo.
  const fs::path data = (bin / ".." / "share" / "tarvo").lexically_normal();
  std::error_code ec;
  Layout out;
  // An error reads as false here and selects the build layout.
  if (fs::is_directory(data, ec)) {
    out.installed = true;
    out.client = (bin / "tarvo").string();
    out.server = (bin / "tarvo-server").string();
    out.demoPlayers = (data / "demo_players.json").string();
    out.sounds = (data / "common").string();
    out.quickReplies = (data / "quick_replies.txt").string();
    out.rulesPage = (data / "rules.html").string();
    out.webModule = (bin / ".." / "lib" / "tarvo" / kWebModule).lexically_normal().string();
  } else {
    // The build root is the parent of the program folder: build/client gives build.
    const fs::path build = (bin / "..").lexically_normal();
    out.client = (build / "client" / "tarvo").string();
    out.server = (build / "server" / "tarvo_server").string();
    out.demoPlayers = (build / "server" / "demo_players.json").string();
    out.sounds = (build / "common").string();
    out.quickReplies = (build / "chat" / "quick_replies.txt").string();
    out.rulesPage = (build / "rules_page" / "index.html").string();
    out.webModule = (build / "web" / kWebModule).string();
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
  // Replace sets owner-only rights even on a tarvo folder that already existed with wider ones.
  fs::permissions(tarvo, fs::perms::owner_all, fs::perm_options::replace, ec);
  if (ec) return {{}, "cannot make " + tarvo.string() + " private: " + ec.message()};
  // A link left by an install elsewhere is renewed; a folder of the user's
  // own sounds is kept.
  const fs::file_status st = fs::symlink_status(common, ec);
  if (fs::is_symlink(st)) {
    // A link already aimed at these sounds is kept; any other link is removed and made again
    // below.
    if (fs::read_symlink(common, ec) == fs::path(layout.sounds)) return {folder.string(), {}};
    fs::remove(common, ec);
  } else if (fs::exists(st)) {
    return {folder.string(), {}};
  }
  fs::create_directory_symlink(layout.sounds, common, ec);
  if (ec) return {{}, "cannot link " + common.string() + " to the sounds: " + ec.message()};
  return {folder.string(), {}};
}

std::string PrepareProgramFolder(const std::string& folder) {
  std::error_code ec;
  // Made absolute and normalised, so no part of the walk below is "." or "..".
  const fs::path path = fs::absolute(fs::path(folder), ec).lexically_normal();
  if (fs::is_directory(path, ec)) return {};
  const std::string named = "the program folder " + path.string() + " (TARVO_HOME)";
  if (fs::exists(path, ec)) return named + " is not a folder";
  // Made one level at a time with mode 0700, so no folder is ever open to others.
  fs::path made;
  // The walk yields the root first, then each name, so each folder is made before the one inside
  // it.
  for (const fs::path& part : path) {
    made /= part;
    if (fs::is_directory(made, ec)) continue;
    // A part that already exists is passed over here; the check after the loop decides.
    if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST)
      return named + " does not exist and cannot be made: " + made.string() + ": " +
             std::strerror(errno);
  }
  if (!fs::is_directory(path, ec)) return named + " does not exist and cannot be made";
  // mkdir's mode is reduced by the umask; this sets the last folder to exactly owner-only.
  fs::permissions(path, fs::perms::owner_all, fs::perm_options::replace, ec);
  return {};
}

}  // namespace tarvo::install
