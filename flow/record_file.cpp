#include "flow/record_file.h"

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

}  // namespace

bool RecordResult(const std::string& file, int n, const ScoreSheet& sheet) {
  if (file.empty()) return true;
  const IniFile ini(file);
  const std::string section = SectionOf(n);
  std::vector<std::pair<std::string, std::string>> entries;
  for (int i = 0; i < ScoreSheet::kLists; ++i) {
    const auto& list = sheet.State[i];
    entries.emplace_back(CountKey(i), std::to_string(list.size()));
    for (size_t j = 0; j < list.size(); ++j) entries.emplace_back(LineKey(i, j), list[j]);
  }
  // Hands come in order, each new to the file: appended without reading the
  // file into memory, so the memory a hand takes does not grow with the hands
  // already recorded. A hand recorded again replaces its section.
  if (!ini.HasSection(section)) return ini.AppendSection(section, entries);
  std::optional<IniDocument> doc = ini.Load();
  if (!doc) return false;
  for (const auto& [key, value] : entries) doc->Set(section, key, value);
  return ini.Save(*doc);
}

void ShowRecord(const std::string& file, int n, ScoreSheet& sheet) {
  if (n == 0 || file.empty()) return;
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
