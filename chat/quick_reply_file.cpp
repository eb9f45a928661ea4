/*
 * Loads two lists of quick replies from an INI file, from sections "chat" and "chat1". Each
 * section gives its count under "num" and its lines under keys "1" up to that count. A user's own
 * file is preferred over the shipped one when it exists.
 */
#include "chat/quick_reply_file.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

#include "common/ini_file.h"

namespace tarvo {
namespace {

std::vector<std::string> ReadList(const IniDocument& doc, const char* section) {
  const std::string num = doc.Get(section, "num");
  int count = 0;
  // An unparsable num leaves count at 0; the clamp then keeps it within 0 to kMaxQuickReplies, so
  // num=-3 gives no lines.
  std::from_chars(num.data(), num.data() + num.size(), count);
  count = std::clamp(count, 0, kMaxQuickReplies);
  std::vector<std::string> lines;
  for (int i = 1; i <= count; ++i) lines.push_back(doc.Get(section, std::to_string(i)));
  return lines;
}

}  // namespace

void LoadQuickReplies(const std::string& path, QuickReplies& replies) {
  const std::optional<IniDocument> doc = IniFile(path).Load();
  // An unreadable file leaves both lists empty, and Touch runs in either case.
  replies.first = doc ? ReadList(*doc, "chat") : std::vector<std::string>{};
  replies.second = doc ? ReadList(*doc, "chat1") : std::vector<std::string>{};
  replies.Touch();
}

std::string QuickReplyFileToRead(const std::string& ownFile, const std::string& shippedFile) {
  std::error_code ec;
  // The error_code overload does not throw, so a filesystem error counts as no own file and the
  // shipped file is read instead.
  return std::filesystem::exists(ownFile, ec) ? ownFile : shippedFile;
}

}  // namespace tarvo
