#include "chat/chat_filter.h"

#include <array>
#include <string_view>

namespace tarvo {
namespace {

// Matching is on UTF-8, which never matches across a character boundary.
constexpr std::array<std::string_view, 15> kFilteredWords{
    // Public persons.
    "希特勒", "墨索里尼", "东条英机", "本拉登",
    // An organisation.
    "基地组织",
    // Insults: one phrase with three pronouns, then a longer and a shorter form.
    "你妈的", "他妈的", "她妈的", "王八蛋", "王八",
    // Sexual content.
    "色情", "做爱", "屄",
    // English swear words.
    "fuck", "shit"};

void RemoveAll(std::string& text, std::string_view word) {
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at))
    text.erase(at, word.size());
}

}  // namespace

std::string FilterChat(std::string text) {
  for (std::string_view word : kFilteredWords) RemoveAll(text, word);
  return text;
}

}  // namespace tarvo
