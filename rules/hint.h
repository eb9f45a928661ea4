#pragma once
// The hint: proposes cards of the local hand, cycling through further
// proposals on repeated presses. It searches the hand for shapes directly;
// a proposal still goes through classification and the beat test when played.
//
// The hand is a seat's slot list in display order (highest first); both
// searches read it from the low end.

#include <array>
#include <cstdint>
#include <span>

#include "model/seats.h"
#include "model/table_state.h"

namespace tarvo {

struct HintProposal {
  std::array<uint8_t, kSlotCount> positions{};  // hand positions to raise
  int count = 0;
  bool pass = false;  // nothing to propose: press the pass button instead
  std::span<const uint8_t> Positions() const {
    return {positions.data(), static_cast<size_t>(count)};
  }
};

// A group of up to four equal cards from the low end, advancing the cursor.
// Proposed cards are raised 20 pixels above the hand line.
HintProposal LeadHint(std::span<const CardSlot> hand, HintMemory& memory);

// One press against the play to beat (kind 1..10, play words). Proposed cards
// are raised by a fifth of their height.
HintProposal FollowHint(std::span<const CardSlot> hand, int lastKind,
                        std::span<const int32_t> lastPlay, const AnswerFlags& answer,
                        HintMemory& memory);

}  // namespace tarvo
