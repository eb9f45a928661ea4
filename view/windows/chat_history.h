#pragma once
// The chat history window Talk as data: the received lines and the local
// warnings, the top line shown, and whether the window is up.

#include <cstdint>
#include <string>
#include <vector>

namespace tarvo {

struct ChatHistory {
  static constexpr const char* kCaption = "聊天";
  // More lines than this are cleared at the next key in the chat line.
  static constexpr size_t kLineLimit = 100;
  // Lines keep coming while nobody types (a server or a player flooding the
  // table): only the newest this many are kept.
  static constexpr size_t kKeptLines = 500;

  std::vector<std::string> lines;  // Text1
  int topIndex = 0;
  bool visible = false;
  uint64_t revision = 0;
  void Touch() { ++revision; }

  // The last line becomes the top visible line.
  void ScrollToLast() {
    topIndex = lines.empty() ? 0 : static_cast<int>(lines.size()) - 1;
    Touch();
  }
  void Add(const std::string& line) { Add(std::vector<std::string>{line}); }
  void Add(const std::vector<std::string>& more) {
    lines.insert(lines.end(), more.begin(), more.end());
    if (lines.size() > kKeptLines) lines.erase(lines.begin(), lines.end() - kKeptLines);
    ScrollToLast();
  }
  void Clear() {
    lines.clear();
    topIndex = 0;
    Touch();
  }
  void Show(bool shown) {
    if (visible == shown) return;
    visible = shown;
    Touch();
  }
  void Toggle() { Show(!visible); }
};

}  // namespace tarvo
