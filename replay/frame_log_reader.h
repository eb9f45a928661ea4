#pragma once
// Reads a diagnostic log (TARVO_LOG=1) back into frames. A log is read as far
// as it is whole: the first line that is cut or damaged ends the reading, and
// says where and why.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/frame.h"

namespace tarvo {

// Where in the log: a 1-based line number and the byte offset of its start.
struct LogPlace {
  size_t line = 0;
  size_t byteOffset = 0;
};

struct LoggedFrame {
  bool received = false;  // false: a frame the client queued to send
  Frame frame{};
  LogPlace place;
};

struct FrameLogRead {
  std::vector<LoggedFrame> frames;  // every whole frame line before `stop`
  std::string stop;                 // empty when the whole log was read
  LogPlace stopPlace;
};

// A log larger than this is read up to here; a table's log holds a few
// thousand frames of about 1 KiB each.
inline constexpr size_t kLogSizeLimit = 64u << 20;

// The log's bytes as written: GBK lines, one per frame or note.
FrameLogRead ReadFrameLog(std::string_view gbkBytes, size_t sizeLimit = kLogSizeLimit);
// The same from a file; a file that cannot be read stops at line 0.
FrameLogRead ReadFrameLogFile(const std::string& path, size_t sizeLimit = kLogSizeLimit);

// "line 12 (byte 3400)", for messages.
std::string DescribePlace(const LogPlace& place);

}  // namespace tarvo
