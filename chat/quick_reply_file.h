#pragma once
// chat.txt: the two quick-reply lists, an INI file with sections "chat" and
// "chat1", each a count "num" and the lines "1".."num". A missing file or
// count gives empty lists.
//
// The program ships a file of friendly phrases; a chat.txt in the program
// folder replaces it whole.

#include <string>

#include "view/windows/quick_replies.h"

namespace tarvo {

// Counts past this are taken as this: a broken file cannot make the lists huge.
inline constexpr int kMaxQuickReplies = 200;

void LoadQuickReplies(const std::string& path, QuickReplies& replies);

// The program folder's chat.txt when there is one, else the shipped phrases.
std::string QuickReplyFileToRead(const std::string& ownFile, const std::string& shippedFile);

}  // namespace tarvo
