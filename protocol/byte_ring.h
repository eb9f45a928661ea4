#pragma once
// A fixed ring of bytes. Equal positions mean empty, so it holds at most N - 1
// bytes; the owner decides what happens when a writer would meet the reader.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace tarvo {

template <size_t N>
class ByteRing {
 public:
  static constexpr size_t kSize = N;

  size_t Waiting() const { return (write_ + N - read_) % N; }
  size_t Free() const { return N - 1 - Waiting(); }
  size_t ReadPos() const { return read_; }
  size_t WritePos() const { return write_; }
  void Clear() { read_ = write_ = 0; }

  // Copies n bytes in at the write position, wrapping at the end. The caller
  // checks Free(); writing past it moves the writer over the reader.
  void Write(const uint8_t* src, size_t n) {
    if (n == 0) return;  // an empty span may carry no pointer at all
    size_t first = n < N - write_ ? n : N - write_;
    std::memcpy(bytes_.data() + write_, src, first);
    std::memcpy(bytes_.data(), src + first, n - first);
    write_ = (write_ + n) % N;
  }

  // Copies n bytes out from the read position, wrapping at the end. The
  // caller checks Waiting().
  void Read(uint8_t* dst, size_t n) {
    size_t first = n < N - read_ ? n : N - read_;
    std::memcpy(dst, bytes_.data() + read_, first);
    std::memcpy(dst + first, bytes_.data(), n - first);
    read_ = (read_ + n) % N;
    // An emptied ring starts over at its first byte: a link that keeps up
    // writes to the same first pages instead of touching the whole ring.
    if (read_ == write_) read_ = write_ = 0;
  }

 private:
  // Not zeroed: only bytes written are ever read, and the pages of a large
  // ring that no data has reached yet cost no memory.
  std::array<uint8_t, N> bytes_;
  size_t read_ = 0;
  size_t write_ = 0;
};

}  // namespace tarvo
