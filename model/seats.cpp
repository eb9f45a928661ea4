#include "model/seats.h"

namespace tarvo {

int SeatIndexOf(int mask) { return SuitIndexOf(mask); }

int ViewPosOf(int seatMask, int localSeatMask) {
  return (SeatIndexOf(seatMask & 0x0F) - SeatIndexOf(localSeatMask & 0x0F) + 4) % 4;
}

}  // namespace tarvo
