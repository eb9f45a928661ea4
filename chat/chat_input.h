#pragma once
// The chat line Chat: Enter and the send button send a command 19 line, at
// most one Enter line per pace interval; clicking an avatar addresses the
// next line to that player with a prefix in the box, which one Backspace
// removes whole; the quick replies send a prepared line. Spectators send
// nothing, and nobody sends a line that is empty or only spaces.

#include <string>

#include "model/table_state.h"
#include "protocol/frame_link.h"
#include "view/windows/chat_history.h"

namespace tarvo {

inline constexpr const char* kTooFastLine = "（发送消息太快！）";
inline constexpr int kChatPaceMs = 800;

// The text box, in characters (code points).
class ChatLineBox {
 public:
  virtual ~ChatLineBox() = default;
  virtual std::string Text() const = 0;
  virtual void SetText(const std::string& utf8) = 0;
  virtual size_t Caret() const = 0;
  virtual void SetCaret(size_t position) = 0;
  virtual void Focus() = 0;
};

// TimerChat: fires once, kChatPaceMs after Start, into ChatInput::PaceElapsed.
class PaceTimer {
 public:
  virtual ~PaceTimer() = default;
  virtual void Start() = 0;
};

class ChatInput {
 public:
  ChatInput(const TableState& state, FrameLink& link, ChatHistory& history, ChatLineBox& box,
            PaceTimer& pace)
      : state_(state), link_(link), history_(history), box_(box), pace_(pace) {}

  // A key went down in the box, before the box handles it.
  void KeyDown(int virtualKey);
  // The box text changed (typed or set).
  void TextChanged();
  void SendButton();
  // avatar of `view`: the next line goes to that player.
  void AddressPlayer(int view);
  // A double-clicked line of the quick replies.
  void SendQuickReply(const std::string& line);
  void PaceElapsed() { mayEnter_ = true; }

  bool MayEnter() const { return mayEnter_; }
  const std::string& Prefix() const { return prefix_; }
  uint8_t Target() const { return target_; }

 private:
  void Enter();
  void BackspaceDown();
  // The box text as it stands: the prefix, when there, is taken off a typed
  // line; a quick reply is sent as it is.
  void Send(const std::string& typed, const std::string* quickReply);
  bool Addressed(const std::string& typed) const;
  // The typed words, without the address prefix.
  std::string Words(const std::string& typed) const;
  bool NothingToSay(const std::string& typed) const;
  void ForgetAddress();

  const TableState& state_;
  FrameLink& link_;
  ChatHistory& history_;
  ChatLineBox& box_;
  PaceTimer& pace_;

  std::string prefix_;  // ChatPrefix
  uint8_t target_ = 0;  // ChatTarget
  std::string body_;    // ChatBody
  bool mayEnter_ = true;
  // Between a Backspace and the change it makes.
  std::string beforeBackspace_;
  bool prefixCut_ = false;
};

}  // namespace tarvo
