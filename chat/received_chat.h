#pragma once
// Received chat lines (command 19): the shown line, with the sender and the
// addressee in front of a private line and the local name as "你"; the word
// filter for player lines; the history, the two-line message area of the
// table and the blinking chat button; the voice-line request.

#include <functional>
#include <string>

#include "model/table_state.h"
#include "protocol/messages.h"
#include "protocol/tick_tasks.h"
#include "view/surface.h"
#include "view/windows/chat_history.h"

namespace tarvo {

inline constexpr size_t kMessageAreaChars = 45;

class ReceivedChat {
 public:
  ReceivedChat(TableState& state, TickTasks& tasks, Surface& surface, ChatHistory& history)
      : state_(state), tasks_(tasks), s_(surface), history_(history) {}

  // A voice line another player asks for: its file name in the voice folder.
  std::function<void(const std::string& fileName)> voiceLine;

  void OnChat(const ChatMsg& m);

 private:
  std::string PlayerLine(const ChatMsg& m, int speaker);
  void AddToMessageArea(const std::string& line);

  TableState& state_;
  TickTasks& tasks_;
  Surface& s_;
  ChatHistory& history_;
};

}  // namespace tarvo
