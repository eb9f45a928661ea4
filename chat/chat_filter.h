#pragma once
// The word filter of received player lines: a fixed list of words, each
// removed wherever it occurs, in list order (a longer form before its
// shorter one, so no remnant is left).

#include <string>

namespace tarvo {

std::string FilterChat(std::string text);

}  // namespace tarvo
