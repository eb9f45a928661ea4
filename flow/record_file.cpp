#include "flow/record_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

#include "common/ini_file.h"

namespace tarvo {
namespace {

// More lines than any sheet has; a damaged count cannot grow a list further.
constexpr long kMaxRecordedLines = 1000;

std::string SectionOf(int n) { return "juNum:" + std::to_string(n); }
std::string CountKey(int list) { return "count( " + std::to_string(list) + " )"; }
std::string LineKey(int list, size_t line) {
  return CountKey(list) + "( " + std::to_string(line) + " )";
}

// The whole-number part of a count, as a lenient number reader takes it:
// leading digits only, anything else 0.
size_t LineCountOf(const std::string& text) {
  const long n = std::strtol(text.c_str(), nullptr, 10);
  return static_cast<size_t>(n < 0 ? 0 : n > kMaxRecordedLines ? kMaxRecordedLines : n);
}

enum class Found { Nothing, Record, TooLarge, NoRecord };

// What is under the record's name, looked at without following a link. A
// name that cannot be looked at counts as a record: reading or writing it
// then fails as it would.
Found WhatIsAt(const std::string& file, std::uintmax_t& size) {
  struct stat st {};
  if (::lstat(file.c_str(), &st) != 0) return errno == ENOENT ? Found::Nothing : Found::Record;
  if (!S_ISREG(st.st_mode)) return Found::NoRecord;
  size = static_cast<std::uintmax_t>(st.st_size);
  return size > kMaxRecordFileBytes ? Found::TooLarge : Found::Record;
}

constexpr const char* kWriteFailed = "the disk is full, or the folder is not writable";

}  // namespace

bool RecordResult(const std::string& file, int n, const ScoreSheet& sheet) {
  std::string whyNot;
  return RecordResult(file, n, sheet, whyNot);
}

bool RecordResult(const std::string& file, int n, const ScoreSheet& sheet, std::string& whyNot) {
  if (file.empty()) return true;
  const IniFile ini(file);
  const std::string section = SectionOf(n);
  std::vector<std::pair<std::string, std::string>> entries;
  for (int i = 0; i < ScoreSheet::kLists; ++i) {
    const auto& list = sheet.State[i];
    entries.emplace_back(CountKey(i), std::to_string(list.size()));
    for (size_t j = 0; j < list.size(); ++j) entries.emplace_back(LineKey(i, j), list[j]);
  }
  std::uintmax_t size = 0;
  const Found found = WhatIsAt(file, size);
  if (found == Found::TooLarge) {
    whyNot = "it holds " + std::to_string(size) + " bytes, more than a score record can (" +
             std::to_string(kMaxRecordFileBytes) + "): a damaged file, left as it is";
    return false;
  }
  // A record that is not there yet, or something under its name that is no
  // record, starts afresh: the new file replaces a link instead of
  // following it. Hands come in order, each new to the file: appended
  // without reading the file into memory, so the memory a hand takes does not
  // grow with the hands already recorded. A hand recorded again replaces its
  // section.
  bool written = false;
  if (found == Found::NoRecord) {
    IniDocument doc;
    for (const auto& [key, value] : entries) doc.Set(section, key, value);
    written = ini.Save(doc);
  } else if (!ini.HasSection(section)) {
    written = ini.AppendSection(section, entries);
  } else if (std::optional<IniDocument> doc = ini.Load()) {
    for (const auto& [key, value] : entries) doc->Set(section, key, value);
    written = ini.Save(*doc);
  }
  if (!written) whyNot = kWriteFailed;
  return written;
}

void ShowRecord(const std::string& file, int n, ScoreSheet& sheet) {
  if (n == 0 || file.empty()) return;
  std::uintmax_t size = 0;
  if (WhatIsAt(file, size) != Found::Record) return;
  const std::optional<IniDocument> doc = IniFile(file).Load();
  if (!doc) return;
  const std::string section = SectionOf(n);
  for (int i = 0; i < ScoreSheet::kLists; ++i) {
    const std::string count = doc->Get(section, CountKey(i));
    if (count.empty()) continue;
    auto& list = sheet.State[i];
    list.resize(LineCountOf(count), " ");
    for (size_t j = 0; j < list.size(); ++j) {
      std::string line = doc->Get(section, LineKey(i, j));
      list[j] = line.empty() ? " " : std::move(line);
    }
  }
  sheet.Touch();
}

}  // namespace tarvo
