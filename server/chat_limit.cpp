#include "server/chat_limit.h"

#include <algorithm>

namespace tarvo::server {

ChatLimit::Verdict ChatLimit::Take(int64_t now) {
  if (last_ >= 0) credit_ = std::min(kFullMs, credit_ + std::max<int64_t>(0, now - last_));
  last_ = now;
  if (credit_ == kFullMs) told_ = false;  // quiet long enough: a later flood is a new one
  if (credit_ >= kChatLineEveryMs) {
    credit_ -= kChatLineEveryMs;
    return Verdict::Relay;
  }
  if (told_) return Verdict::Drop;
  told_ = true;
  return Verdict::DropAndTell;
}

}  // namespace tarvo::server
