/*
 * Appends arriving bytes to a connection's pending buffer and cuts the connection once that buffer
 * passes the limit. It then feeds each whole frame to the table in order, stopping as soon as the
 * table drops the connection.
 */
#include "server/frame_intake.h"

#include <algorithm>

namespace tarvo::server {

bool TakeConnectionBytes(Table& table, ConnId conn, std::vector<uint8_t>& pending,
                         std::span<const uint8_t> bytes, int64_t now,
                         const std::function<bool()>& open) {
  pending.insert(pending.end(), bytes.begin(), bytes.end());
  if (pending.size() > kMostBufferedBytes) {
    table.Cut(conn, "sent too much", now);
    return false;
  }
  size_t taken = 0;
  while (pending.size() - taken >= kFrameSize) {
    Frame f;
    std::copy_n(pending.begin() + static_cast<long>(taken), kFrameSize, f.begin());
    taken += kFrameSize;
    table.OnFrame(conn, f, now);
    // Returning here skips the erase, so frames already handed to the table stay in pending.
    if (!open()) return false;
  }
  pending.erase(pending.begin(), pending.begin() + static_cast<long>(taken));
  if (!pending.empty()) table.OnFrameBegun(conn, now);
  return true;
}

}  // namespace tarvo::server
