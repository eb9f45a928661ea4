#pragma once
// A connection's bytes, in whatever pieces the socket hands them over, cut
// into the frames its table takes. No sockets here, so that the network
// edge's part of a connection can be driven and fuzzed on its own.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "server/table.h"

namespace tarvo::server {

// More than 64 frames waiting at once is no client: the connection is cut.
inline constexpr size_t kMostBufferedBytes = 64 * kFrameSize;

// Adds `bytes` to `pending`, the connection's bytes not yet a whole frame,
// and hands every whole frame to the table in order; a frame left unfinished
// starts its clock. `open` says whether the table still keeps the connection
// after a frame (it may close it). Returns false when the connection is gone,
// cut here or closed by the table; `pending` is then left as it was taken.
bool TakeConnectionBytes(Table& table, ConnId conn, std::vector<uint8_t>& pending,
                         std::span<const uint8_t> bytes, int64_t now,
                         const std::function<bool()>& open);

}  // namespace tarvo::server
