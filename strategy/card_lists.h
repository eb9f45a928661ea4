#pragma once
// The table and its players hold card ids; the rules take cards, play words
// and arranged hands. These turn the one into the others.

#include <cstdint>
#include <span>
#include <vector>

#include "model/card.h"
#include "model/table_state.h"

namespace tarvo::strategy {

// Ascending by face value, ties in the order given: the order clients send
// their plays in, and the beat test reads a straight or pair run by its
// first card, so every play the table relays goes out so too.
std::vector<int> AscendingByFace(std::span<const int> ids);
std::vector<CardItem> SortedCards(std::span<const int> ids);

// The play words of these cards, as the rules compare a play to beat.
std::vector<int32_t> PlayWords(std::span<const int> ids);

// The hand in display order, as the client's deal arranges it.
std::vector<CardSlot> Arranged(std::span<const int> ids);

// What a seat may answer with, from what the turn offers it.
AnswerFlags OfferedAnswers(bool forkOffered, bool hookOffered, bool answerStep);

}  // namespace tarvo::strategy
