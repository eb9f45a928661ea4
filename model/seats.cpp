/*
 * Seat masks become seat indexes and view positions counted from the local seat.
 */
#include "model/seats.h"

namespace tarvo {

int SeatIndexOf(int mask) { return SuitIndexOf(mask); }

uint8_t OneSeatMaskOf(int mask) { return static_cast<uint8_t>(1 << SeatIndexOf(mask & 0x0F)); }

int ViewPosOf(int seatMask, int localSeatMask) {
  return (SeatIndexOf(seatMask & 0x0F) - SeatIndexOf(localSeatMask & 0x0F) + 4) % 4;
}

}  // namespace tarvo
