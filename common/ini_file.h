#pragma once
// INI files with the Windows profile rules: "[section]" and "key=value"
// lines, names compared without regard to (ASCII) case, values trimmed; a
// missing file, section or key reads as an empty text. Files are GBK, callers
// speak UTF-8; bytes that are not GBK read as U+FFFD.
//
// Saving writes a new file beside the old one, flushes it to disk and renames
// it over the old one: a crash or a failed write leaves the old file whole.
// The saved file is readable by the user only (0600), and a link under the
// name is replaced by the file, never written through. Failures come back as
// return values; nothing throws.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarvo {

// One INI file's contents in memory. Several changes are made here and saved
// once. Lines the changes do not touch (comments, odd lines, bytes that are
// not GBK) are written back as they were read.
class IniDocument {
 public:
  static IniDocument Parse(std::string_view gbk);
  // GBK, every line ended by CR LF.
  std::string Serialize() const;

  // The first matching key of the first matching section; empty when missing.
  std::string Get(std::string_view section, std::string_view key) const;
  // Creates the section and the key as needed. False, and nothing changed,
  // when the entry cannot be one line: an empty name, a line break anywhere,
  // "=" in the key or "]" in the section name.
  bool Set(std::string_view section, std::string_view key, std::string_view value);
  // True when there was something to delete.
  bool DeleteKey(std::string_view section, std::string_view key);
  bool DeleteSection(std::string_view section);

 private:
  struct Line {
    std::string raw;  // GBK, as read or as last written
    bool entry = false;
    std::string key;     // UTF-8, trimmed; entries only
    size_t valueAt = 0;  // where the value starts in raw; decoded only when read
  };
  struct Section {
    std::string name;  // UTF-8, trimmed
    std::string header;
    std::vector<Line> lines;
  };
  Section* Find(std::string_view section);
  const Section* Find(std::string_view section) const;

  std::vector<std::string> preamble_;  // lines before the first section
  std::vector<Section> sections_;
};

class IniFile {
 public:
  explicit IniFile(std::string path) : path_(std::move(path)) {}
  const std::string& Path() const { return path_; }

  // The file as it is now: a missing file is an empty document; nullopt when
  // the file exists but cannot be read (saving over it would lose it).
  std::optional<IniDocument> Load() const;
  // Replaces the file as a whole. False when it could not; the old file is
  // then untouched and no temporary file is left behind.
  bool Save(const IniDocument& doc) const;
  // Whether a section of that name is in the file; read a line at a time.
  bool HasSection(std::string_view section) const;
  // A new section at the end, saved as Save does, but the old contents are
  // copied through a small buffer instead of being parsed: the memory it
  // takes does not grow with the file. Entries that cannot be one line are
  // left out, as Set leaves them out. The caller makes sure the section is new.
  bool AppendSection(std::string_view section,
                     const std::vector<std::pair<std::string, std::string>>& entries) const;

  // One key at a time, each a load and, for changes, a save.
  std::string GetKey(std::string_view section, std::string_view key) const;
  bool WriteKey(std::string_view section, std::string_view key, std::string_view value) const;
  bool DeleteKey(std::string_view section, std::string_view key) const;
  bool DeleteSection(std::string_view section) const;

 private:
  // Writes a new file beside the old one with `fill`, then renames it over.
  template <typename Fill>
  bool Replace(Fill fill) const;

  std::string path_;
};

}  // namespace tarvo
