#pragma once
// Clicks on the table that belong to the chat: the two phrase buttons open
// the quick replies, an avatar addresses the next line, a click on the bare
// table puts the chat windows away.

namespace tarvo {

class ChatClicks {
 public:
  virtual ~ChatClicks() = default;
  virtual void PressPhrase(int list) = 0;  // imgword1: 1, imgword2: 2
  virtual void AddressPlayer(int view) = 0;
  virtual void HideChatWindows() = 0;
};

}  // namespace tarvo
