/*
 * Gives a test a temporary folder made with mkdtemp under the system temp directory, removed with
 * all its contents on destruction, plus helpers that read or write a whole file as bytes. Copying
 * is deleted, so only one object ever removes a given folder.
 */
#pragma once
// A private folder for a test's files, removed with everything in it.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace tarvo::testing {

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tarvo-test-XXXXXX").string();
    // mkdtemp rewrites the trailing XXXXXX in place, hence the writable data(). On failure path_
    // stays empty and the destructor removes nothing.
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempFolder() {
    // The error_code overload keeps remove_all from throwing inside a destructor.
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  std::string File(const std::string& name) const { return (path_ / name).string(); }
  // How many files and folders it holds.
  int Entries() const {
    // Counts direct entries only, not nested ones.
    return static_cast<int>(std::distance(std::filesystem::directory_iterator(path_),
                                          std::filesystem::directory_iterator()));
  }

 private:
  std::filesystem::path path_;
};

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A missing file yields an empty string.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace tarvo::testing
