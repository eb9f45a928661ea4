/*
 * Orders a seat's cards for display by writing temporary tags into bits 16-19 of the card words,
 * sorting the words descending by their low 24 bits and then clearing those bits again. Tag bits
 * outrank bits 0-15 in the key, so tagged cards move ahead of untagged ones whose higher bits
 * match. The marked arrangement also marks Tarvo groups (two 4s and an ace) and counts jokers; the
 * plain one tags only 3s and jokers. Both fill Arrangement::from alongside the sort.
 */
#include "rules/arrange.h"

#include <numeric>

namespace tarvo {
namespace {

constexpr uint32_t kTagBitsToClear = 0x000F0000;  // bits 16-19

void OrTag(CardItem& c, int tag) {
  // ORs the tag in from bit 16 upward, so bits a word already has there stay set and tags combine
  // rather than replace.
  c = static_cast<CardItem>(static_cast<uint32_t>(c) | (static_cast<uint32_t>(tag) << 16));
}

uint32_t SortKey(CardItem c) { return static_cast<uint32_t>(c) & 0x00FFFFFF; }

// Tags 3s and jokers; returns the joker count.
int TagThreesAndJokers(std::span<CardSlot> slots) {
  int jokers = 0;
  for (auto& s : slots) {
    switch (FaceValueOf(s.card)) {
      case kBigJoker:
        OrTag(s.card, kTagBigJoker);
        ++jokers;
        break;
      case kSmallJoker:
        OrTag(s.card, kTagSmallJoker);
        ++jokers;
        break;
      case 3:
        OrTag(s.card, kTagThree);
        break;
    }
  }
  return jokers;
}

// The game's own exchange sort; with unique cards any correct sort agrees,
// but a malformed hand with equal words must still come out the same.
void SortDescending(std::span<CardSlot> slots, Arrangement& a) {
  std::iota(a.from.begin(), a.from.begin() + static_cast<long>(slots.size()), 0);
  for (size_t i = 0; i + 1 < slots.size(); ++i) {
    for (size_t j = i + 1; j < slots.size(); ++j) {
      // Only the card words and from[] swap, never other slot fields, so from[i] keeps naming the
      // position the word at i started from.
      if (SortKey(slots[i].card) < SortKey(slots[j].card)) {
        std::swap(slots[i].card, slots[j].card);
        std::swap(a.from[i], a.from[j]);
      }
    }
  }
}

void ClearTags(std::span<CardSlot> slots, bool acesAndFours) {
  for (auto& s : slots) {
    int v = FaceValueOf(s.card);
    bool tagged =
        v == kBigJoker || v == kSmallJoker || v == 3 || (acesAndFours && (v == kFaceAce || v == 4));
    if (tagged) s.card = static_cast<CardItem>(static_cast<uint32_t>(s.card) & ~kTagBitsToClear);
  }
}

}  // namespace

Arrangement ArrangeMarked(std::span<CardSlot> slots) {
  if (slots.size() > kSlotCount) slots = slots.first(kSlotCount);
  Arrangement a;
  std::array<size_t, 4> fours{}, aces{};
  size_t nFours = 0, nAces = 0;
  for (size_t i = 0; i < slots.size(); ++i) {
    int v = FaceValueOf(slots[i].card);
    if (v == 4 && nFours < 4) fours[nFours++] = i;
    if (v == kFaceAce && nAces < 4) aces[nAces++] = i;
  }
  a.bothJokers = TagThreesAndJokers(slots) == 2 ? 1 : 0;
  if (nAces >= 1 && nFours >= 2) {
    OrTag(slots[fours[0]].card, kTagTarvoMark);
    OrTag(slots[fours[1]].card, kTagTarvoMark);
    // Only the first ace and first two 4s found are marked: with three 4s and one ace, the third 4
    // stays unmarked and tarvoMarks is 1.
    OrTag(slots[aces[0]].card, kTagTarvoMark);
    a.tarvoMarks = 1;
    if (nAces >= 2 && nFours == 4) {
      OrTag(slots[fours[2]].card, kTagTarvoMark);
      OrTag(slots[fours[3]].card, kTagTarvoMark);
      OrTag(slots[aces[1]].card, kTagTarvoMark);
      a.tarvoMarks = 2;
    }
  }
  SortDescending(slots, a);
  // Aces and 4s are cleared as well, since the Tarvo marks went onto them.
  ClearTags(slots, true);
  return a;
}

Arrangement ArrangePlain(std::span<CardSlot> slots) {
  if (slots.size() > kSlotCount) slots = slots.first(kSlotCount);
  Arrangement a;
  TagThreesAndJokers(slots);
  SortDescending(slots, a);
  ClearTags(slots, false);
  return a;
}

}  // namespace tarvo
