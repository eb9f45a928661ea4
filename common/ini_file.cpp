/*
 * Reads and rewrites INI files stored in GBK while callers work in UTF-8. IniDocument::Parse keeps
 * every raw line, so Serialize writes untouched lines back byte for byte (ending in CRLF), and
 * edits replace or insert only the lines they concern. IniFile wraps a path: each keyed call loads
 * the whole file, edits the document and saves it through Replace. Replace writes a private
 * temporary file, syncs it and renames it over the old one. HasSection and AppendSection work on
 * the raw lines instead of a parsed document.
 */
#include "common/ini_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <optional>

#include "common/gbk.h"

namespace tarvo {
namespace {

// The files saved here, the settings and the score record, are the user's
// alone, as the log is; an older file that others could read is saved so too.
constexpr mode_t kFileMode = 0600;

// Only spaces and tabs are trimmed; line breaks are handled by the callers.
std::string_view Trim(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// Names are compared as the profile functions do for the texts we use:
// ASCII letters without case. UTF-8 bytes of other characters are all above
// 0x7F, so folding never joins two different characters.
bool SameName(std::string_view a, std::string_view b) {
  const auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) {
           return lower(static_cast<unsigned char>(x)) == lower(static_cast<unsigned char>(y));
         });
}

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

// Most names and many values are plain ASCII, which needs no conversion.
std::string Decode(std::string_view gbk) {
  // Skips the conversion when every byte is ASCII.
  const bool ascii = std::all_of(gbk.begin(), gbk.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  return ascii ? std::string(gbk) : Utf8OfGbk(gbk);
}

// The name of the section a "[name]" line opens; nothing for other lines.
std::optional<std::string> SectionNameOf(std::string_view raw) {
  // "[ Game ] ; x" gives "Game": text after the first ']' is ignored, and a '[' line with no ']'
  // is not a header.
  const std::string_view trimmed = Trim(raw);
  if (!trimmed.starts_with('[')) return std::nullopt;
  const std::string text = Decode(trimmed);
  const size_t close = text.find(']');
  if (close == std::string::npos) return std::nullopt;
  return std::string(Trim(std::string_view(text).substr(1, close - 1)));
}

// What one "key=value" line under "[section]" can hold.
bool FitsOneLine(std::string_view section, std::string_view key, std::string_view value) {
  // Each refused case would make the written line parse back differently: an empty name, a line
  // break, a ']' ending the header early, or an '=' splitting the key.
  return !section.empty() && !key.empty() && !HasLineBreak(section) && !HasLineBreak(key) &&
         !HasLineBreak(value) && section.find(']') == std::string_view::npos &&
         key.find('=') == std::string_view::npos;
}

std::string ValueOf(std::string_view utf8) {
  std::string v(Trim(utf8));
  // NUL bytes are removed from the value.
  std::erase(v, '\0');
  return v;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    // write may write fewer bytes than asked, so this loops; EINTR is retried, and a write of 0
    // counts as failure instead of looping forever.
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

std::string FolderOf(const std::string& path) {
  // "a/b.ini" gives "a", "/b.ini" gives "/", and "b.ini" gives ".".
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// After a rename the folder entry itself must reach the disk.
void SyncFolder(const std::string& path) {
  const int fd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Errors are ignored, because the renamed file is already in place.
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

// Spaces, tabs, "=" and ";" are below every GBK trail byte (0x40 and up), so
// finding them in the raw bytes never splits a character; brackets are not,
// so section headers are looked at decoded.
IniDocument IniDocument::Parse(std::string_view gbk) {
  // Splits on '\n' and strips a trailing '\r'. Lines before the first header form the preamble.
  // Under a header, a line with '=' that does not start with ';' is an entry. A final '\n' adds no
  // empty line.
  IniDocument doc;
  while (!gbk.empty()) {
    const size_t end = gbk.find('\n');
    std::string_view raw = gbk.substr(0, end);
    gbk.remove_prefix(end == std::string_view::npos ? gbk.size() : end + 1);
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);

    const std::string_view trimmed = Trim(raw);
    if (std::optional<std::string> name = SectionNameOf(raw)) {
      doc.sections_.push_back({std::move(*name), std::string(raw), {}});
      continue;
    }
    if (doc.sections_.empty()) {
      doc.preamble_.emplace_back(raw);
      continue;
    }
    Line l{std::string(raw), false, {}, 0};
    const size_t eq = raw.find('=');
    if (eq != std::string_view::npos && !trimmed.starts_with(';')) {
      l.entry = true;
      l.key = Decode(Trim(raw.substr(0, eq)));
      // valueAt is a byte offset into raw just past '=', so Get decodes only the value part.
      l.valueAt = eq + 1;
    }
    doc.sections_.back().lines.push_back(std::move(l));
  }
  return doc;
}

std::string IniDocument::Serialize() const {
  std::string out;
  // Every line gets CRLF, so a file with LF endings comes back with CRLF, and a last line without
  // a break gains one.
  const auto put = [&out](const std::string& raw) {
    out += raw;
    out += "\r\n";
  };
  for (const std::string& raw : preamble_) put(raw);
  for (const Section& s : sections_) {
    put(s.header);
    for (const Line& l : s.lines) put(l.raw);
  }
  return out;
}

IniDocument::Section* IniDocument::Find(std::string_view section) {
  for (Section& s : sections_)
    if (SameName(s.name, section)) return &s;
  return nullptr;
}

const IniDocument::Section* IniDocument::Find(std::string_view section) const {
  // The const overload reuses the non-const search and changes nothing.
  return const_cast<IniDocument*>(this)->Find(section);
}

std::string IniDocument::Get(std::string_view section, std::string_view key) const {
  // Uses the first matching section and its first matching key. An absent key returns the same
  // empty text as an empty value.
  if (const Section* s = Find(Trim(section)))
    for (const Line& l : s->lines)
      if (l.entry && SameName(l.key, Trim(key)))
        return ValueOf(Decode(std::string_view(l.raw).substr(l.valueAt)));
  return {};
}

bool IniDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
  section = Trim(section);
  key = Trim(key);
  // Rejected before anything changes.
  if (!FitsOneLine(section, key, value)) return false;
  Section* s = Find(section);
  if (!s) {
    // A new section goes at the end with a GBK header, while its name stays UTF-8 as parsed names
    // are.
    sections_.push_back({std::string(section), "[" + GbkOfUtf8(section) + "]", {}});
    s = &sections_.back();
  }
  const std::string gbkKey = GbkOfUtf8(key);
  // The key is kept UTF-8 to match the keys Parse decodes; valueAt is the GBK key length plus one
  // for '='.
  const Line written{gbkKey + "=" + GbkOfUtf8(value), true, std::string(key), gbkKey.size() + 1};
  auto lastEntry = s->lines.end();
  for (auto it = s->lines.begin(); it != s->lines.end(); ++it) {
    if (!it->entry) continue;
    // The first match is rewritten in place; any later duplicates stay as they are.
    if (SameName(it->key, key)) {
      *it = written;
      return true;
    }
    lastEntry = it;
  }
  // After the section's last entry, so blank lines and comments that
  // separate it from the next section stay where they are.
  const auto at = lastEntry == s->lines.end() ? s->lines.begin() : std::next(lastEntry);
  // A section with no entries gets the new one first, ahead of any comment lines under the header.
  s->lines.insert(at, written);
  return true;
}

bool IniDocument::DeleteKey(std::string_view section, std::string_view key) {
  Section* s = Find(Trim(section));
  if (!s) return false;
  // Removes only the first match.
  const auto it = std::find_if(s->lines.begin(), s->lines.end(), [&](const Line& l) {
    return l.entry && SameName(l.key, Trim(key));
  });
  if (it == s->lines.end()) return false;
  s->lines.erase(it);
  return true;
}

bool IniDocument::DeleteSection(std::string_view section) {
  Section* s = Find(Trim(section));
  if (!s) return false;
  // Turns the pointer back into an index, and the index into an iterator for erase.
  sections_.erase(sections_.begin() + (s - sections_.data()));
  return true;
}

std::optional<IniDocument> IniFile::Load() const {
  std::FILE* f = std::fopen(path_.c_str(), "rb");
  if (!f) {
    // A missing file is an empty document, so WriteKey creates the file. Any other open failure,
    // or a read error, gives nothing, so the key operations never save over a file that could not
    // be read.
    if (errno == ENOENT) return IniDocument{};
    return std::nullopt;
  }
  std::string bytes;
  char buf[8192];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) return std::nullopt;
  return IniDocument::Parse(bytes);
}

template <typename Fill>
bool IniFile::Replace(Fill fill) const {
  if (path_.empty()) return false;
  // The temporary file sits beside the target, so the rename stays in one folder; mkostemp fills
  // in the X's.
  std::string temp = path_ + ".XXXXXX";
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return false;
  // The mode is set, the bytes written and synced before the rename, and each step stops the chain
  // on failure.
  const bool written = ::fchmod(fd, kFileMode) == 0 && fill(fd) && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  // On any failure the temporary file is removed and the old file is left as it was.
  if (!written || !closed || ::rename(temp.c_str(), path_.c_str()) != 0) {
    ::unlink(temp.c_str());
    return false;
  }
  SyncFolder(path_);
  return true;
}

bool IniFile::Save(const IniDocument& doc) const {
  return Replace([&](int fd) { return WriteAll(fd, doc.Serialize()); });
}

bool IniFile::HasSection(std::string_view section) const {
  // A missing or unreadable file finds no section.
  std::ifstream in(path_, std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (const auto name = SectionNameOf(line); name && SameName(*name, Trim(section))) return true;
  }
  return false;
}

bool IniFile::AppendSection(std::string_view section,
                            const std::vector<std::pair<std::string, std::string>>& entries) const {
  section = Trim(section);
  // Entries that would not fit on one line are left out; the header is written regardless.
  std::string added = "[" + GbkOfUtf8(section) + "]\r\n";
  for (const auto& [key, value] : entries)
    if (FitsOneLine(section, Trim(key), value))
      added += GbkOfUtf8(Trim(key)) + "=" + GbkOfUtf8(value) + "\r\n";
  return Replace([&](int fd) {
    const int old = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    // A missing old file means the new section makes up the whole file.
    if (old < 0 && errno != ENOENT) return false;
    char buf[8192];
    // Starting at '\n' means an empty or missing file gets no extra line break.
    char last = '\n';
    bool copied = true;
    // Copies until read returns 0; EINTR is retried, and a read error or a failed write stops the
    // copy and fails the save.
    for (ssize_t n; old >= 0 && (n = ::read(old, buf, sizeof buf)) != 0;) {
      if (n < 0 && errno == EINTR) continue;
      copied = n > 0 && WriteAll(fd, std::string_view(buf, static_cast<size_t>(n)));
      if (!copied) break;
      last = buf[n - 1];
    }
    if (old >= 0) ::close(old);
    // A last line without its line break would run into the new header.
    return copied && (last == '\n' || WriteAll(fd, "\r\n")) && WriteAll(fd, added);
  });
}

std::string IniFile::GetKey(std::string_view section, std::string_view key) const {
  const std::optional<IniDocument> doc = Load();
  // A file that cannot be loaded reads as an empty value.
  return doc ? doc->Get(section, key) : std::string();
}

bool IniFile::WriteKey(std::string_view section, std::string_view key,
                       std::string_view value) const {
  std::optional<IniDocument> doc = Load();
  // False when loading fails, Set refuses, or saving fails; in the first two cases the file is not
  // touched.
  return doc && doc->Set(section, key, value) && Save(*doc);
}

bool IniFile::DeleteKey(std::string_view section, std::string_view key) const {
  std::optional<IniDocument> doc = Load();
  // When the key is absent this returns false without rewriting the file.
  return doc && doc->DeleteKey(section, key) && Save(*doc);
}

bool IniFile::DeleteSection(std::string_view section) const {
  std::optional<IniDocument> doc = Load();
  return doc && doc->DeleteSection(section) && Save(*doc);
}

}  // namespace tarvo
