/*
 * Builds a received chat message's shown line and adds it to the wrapped history and the two-line
 * message area; a player's line also requests its voice line, is filtered and starts the chat
 * button blinking.
 */
#include "chat/received_chat.h"

#include "chat/chat_filter.h"
#include "chat/chat_wrap.h"
#include "chat/voice_line.h"

namespace tarvo {
namespace {

constexpr const char* kYou = "你";

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  // An empty pattern would match everywhere and never end the loop.
  if (from.empty()) return;
  // Searching on past the inserted text never rescans a replacement that holds the pattern.
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

}  // namespace

void ReceivedChat::OnChat(const ChatMsg& m) {
  // Sender zero, in the low four bits, is a line from no player: it is shown as sent, without the
  // filter.
  const int sender = m.sender & 0x0F;
  const bool fromPlayer = sender != 0;
  const std::string line = fromPlayer ? PlayerLine(m, state_.ViewPosOf(sender)) : m.text;

  std::vector<std::string> wrapped;
  AddWrapped(wrapped, line, kChatWrapColumns);
  history_.Add(wrapped);
  AddToMessageArea(FirstChars(line, kMessageAreaChars));
  if (fromPlayer) {
    state_.BlinkCount = 8;
    tasks_.SwitchOn(Task::Blink);
  }
}

std::string ReceivedChat::PlayerLine(const ChatMsg& m, int speaker) {
  const auto& info = state_.PlayerInfo.info;
  if (m.voice && speaker != 0 && voiceLine) {
    const std::string file = VoiceFileName(info[speaker], m.voiceLetter, m.voiceNumber);
    if (!file.empty()) voiceLine(file);
  }
  const std::string& me = info[0].nickname;
  std::string line = m.text;
  // Speaker 0 is the local seat: its own lines, and private lines addressed to it, show the local
  // name as 你.
  bool mentionsMe = speaker == 0;
  if (m.target != 0) {
    const int addressee = state_.ViewPosOf(m.target);
    line = info[speaker].nickname + "对" + info[addressee].nickname + "说道： " + m.text;
    mentionsMe = mentionsMe || addressee == 0;
  }
  if (mentionsMe) ReplaceAll(line, me, kYou);
  return FilterChat(std::move(line));
}

// Two lines: the newest below, the one before above it.
void ReceivedChat::AddToMessageArea(const std::string& line) {
  auto& upper = s_.At(MessageList::Upper).items;
  auto& lower = s_.At(MessageList::Lower).items;
  if (lower.empty()) {
    if (upper.empty()) {
      upper.push_back(line);
    } else {
      lower.push_back(line);
    }
  } else {
    upper = lower;
    lower = {line};
  }
  s_.Touch();
}

}  // namespace tarvo
