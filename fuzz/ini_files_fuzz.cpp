// INI files read from disk: any bytes as chat.txt (the quick replies), info.lz
// (the record of the hands) and settings.ini (sound switches and cloth),
// and as a document parsed, changed and written back. Writing back is
// stable: what was written reads back to the same text.

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "chat/quick_reply_file.h"
#include "common/ini_file.h"
#include "flow/record_file.h"
#include "fuzz/fuzz_input.h"
#include "media/sound_preferences.h"

using namespace tarvo;

namespace {

const std::string& ScratchFile() {
  static const std::string path =
      (std::filesystem::temp_directory_path() / ("tarvo-fuzz-ini-" + std::to_string(getpid())))
          .string();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  IniDocument doc = IniDocument::Parse(bytes);
  const std::string once = doc.Serialize();
  FUZZ_CHECK(IniDocument::Parse(once).Serialize() == once);
  doc.Get("chat", "num");
  if (doc.Set("juNum:1", "num0", "2")) FUZZ_CHECK(doc.Get("JUNUM:1", "NUM0") == "2");
  doc.DeleteKey("chat", "1");
  doc.DeleteSection("chat1");
  const std::string changed = doc.Serialize();
  FUZZ_CHECK(IniDocument::Parse(changed).Serialize() == changed);

  const std::string& path = ScratchFile();
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  QuickReplies replies;
  LoadQuickReplies(path, replies);
  FUZZ_CHECK(replies.first.size() <= kMaxQuickReplies && replies.second.size() <= kMaxQuickReplies);
  ScoreSheet sheet;
  ShowRecord(path, 1 + (size > 0 ? data[0] % 4 : 0), sheet);
  LoadSoundPreferences(IniFile(path));
  return 0;
}
