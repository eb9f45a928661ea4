/*
 * Turns key presses, the send button, avatar clicks and quick replies into outgoing chat frames.
 * After an accepted Enter, mayEnter_ stays false until the pace timer calls PaceElapsed; an Enter
 * in that interval replaces the box text with a too-fast line in the history. AddressPlayer puts a
 * prefix naming the player into the box and remembers that seat's mask. Send strips the prefix,
 * leaves the composed line in link_.ChatOut and sends a ChatMsg carrying the sender and target
 * masks. BackspaceDown must run before the box changes and TextChanged after, so that the prefix
 * goes away whole.
 */
#include "chat/chat_input.h"

#include "common/gbk.h"
#include "common/virtual_keys.h"
#include "protocol/messages.h"

namespace tarvo {
namespace {

constexpr const char* kSaid = "说道： ";

// This counts code points, not bytes, because the box's caret counts characters and the prefix
// holds Chinese text.
size_t Chars(const std::string& utf8) { return CodePointsOfUtf8(utf8).size(); }

std::string DropChars(const std::string& utf8, size_t n) {
  const std::u32string chars = CodePointsOfUtf8(utf8);
  // Dropping at least as many characters as the text has gives an empty string; for example,
  // dropping 3 from "ab" gives "".
  return n >= chars.size() ? std::string() : Utf8OfCodePoints(std::u32string_view(chars).substr(n));
}

// The full-width space too: an input method types it as readily as a space.
bool Blank(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u3000'; }

std::string Trimmed(const std::string& s) {
  const std::u32string chars = CodePointsOfUtf8(s);
  size_t first = 0, end = chars.size();
  while (first < end && Blank(chars[first])) ++first;
  while (end > first && Blank(chars[end - 1])) --end;
  return Utf8OfCodePoints(std::u32string_view(chars).substr(first, end - first));
}

}  // namespace

void ChatInput::KeyDown(int key) {
  // The history is not trimmed line by line; once it passes kLineLimit it is emptied all at once.
  if (history_.lines.size() > ChatHistory::kLineLimit) history_.Clear();
  if (key == kVkReturn) Enter();
  if (key == kVkBack) BackspaceDown();
}

void ChatInput::Enter() {
  if (state_.Spectating) return;
  if (!mayEnter_) {
    if (!box_.Text().empty()) {
      history_.Add(kTooFastLine);
      box_.SetText({});
    }
    return;
  }
  mayEnter_ = false;
  pace_.Start();
  const std::string text = box_.Text();
  // The pace timer has already started, so even an empty Enter uses up the interval. An empty line
  // also stays in the box.
  if (NothingToSay(text)) return;
  Send(text, nullptr);
}

void ChatInput::SendButton() {
  const std::string text = box_.Text();
  box_.SetText({});
  if (state_.Spectating || NothingToSay(text)) return;
  Send(text, nullptr);
}

void ChatInput::SendQuickReply(const std::string& line) {
  // The box text is passed as the typed line so that a pending address sends the reply to that
  // player. The box is cleared and the address forgotten even for a spectator.
  if (!state_.Spectating && !Trimmed(line).empty()) Send(box_.Text(), &line);
  box_.SetText({});
  ForgetAddress();
}

bool ChatInput::Addressed(const std::string& typed) const {
  return !prefix_.empty() && typed.find(prefix_) != std::string::npos;
}

std::string ChatInput::Words(const std::string& typed) const {
  return Addressed(typed) ? DropChars(typed, Chars(prefix_)) : typed;
}

// Empty, only the address, or only spaces: a line nobody wants to read.
bool ChatInput::NothingToSay(const std::string& typed) const {
  return Trimmed(Words(typed)).empty();
}

void ChatInput::Send(const std::string& typed, const std::string* quickReply) {
  const std::string& me = state_.PlayerInfo.info[0].nickname;
  ChatMsg frame;
  frame.sender = state_.LocalSeatMask();
  std::string line;
  if (Addressed(typed)) {
    const std::string t = quickReply ? *quickReply : Words(typed);
    frame.target = target_;
    // Without a seat to deliver to, the address goes in the text itself.
    line = target_ == 0 ? me + DropChars(prefix_, 1) + t : t;
  } else {
    line = me + kSaid + (quickReply ? *quickReply : typed);
  }
  // The line is not written into the ChatMsg here; only the masks go into the frame, and the text
  // is left in link_.ChatOut.
  link_.ChatOut = line;
  box_.SetText({});
  ForgetAddress();
  link_.SendFrame(frame.Encode());
}

void ChatInput::AddressPlayer(int view) {
  if (!state_.LoggedIn || view < 1 || view > 3) return;
  const std::string& name = state_.PlayerInfo.info[view].nickname;
  if (name.empty()) return;
  const std::string text = box_.Text();
  body_ = text;
  target_ = state_.Seats[view].seatMask;
  // When the box is already addressed, only the words after the old prefix are kept, so a new
  // address replaces the old one instead of stacking onto it.
  if (!text.empty() && !prefix_.empty() && text.find(prefix_) != std::string::npos)
    body_ = DropChars(text, Chars(prefix_));
  prefix_ = "你对" + name + "说 ：";
  box_.SetText(prefix_ + body_);
  box_.SetCaret(Chars(prefix_ + body_));
  box_.Focus();
}

void ChatInput::BackspaceDown() {
  if (prefix_.empty()) return;
  beforeBackspace_ = box_.Text();
  // A caret at or before the prefix's last character means this Backspace would cut into the
  // prefix.
  if (box_.Caret() <= Chars(prefix_)) prefixCut_ = true;
}

// One Backspace into the prefix takes the whole address away.
void ChatInput::TextChanged() {
  if (!prefixCut_) return;
  prefixCut_ = false;
  // The pre-Backspace snapshot is used, so the words after the prefix survive intact whatever the
  // box removed.
  const std::string rest = DropChars(beforeBackspace_, Chars(prefix_));
  ForgetAddress();
  box_.SetText(rest);
  box_.SetCaret(Chars(rest));
}

void ChatInput::ForgetAddress() {
  prefix_.clear();
  target_ = 0;
  body_.clear();
}

}  // namespace tarvo
