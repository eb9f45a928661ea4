/*
 * Turns the bytes of a diagnostic log back into frames, line by line. ReadFrameLogFile loads the
 * file, never more than one chunk past the size limit, and hands the bytes to ReadFrameLog.
 * ReadFrameLog splits them at newlines, parses each sent or received frame line with
 * ParseFrameBytes and checks every other line with IsTextLine. The first line that fails ends the
 * reading: the frames before it are kept, and the stop message and place say what went wrong.
 */
#include "replay/frame_log_reader.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>

#include "common/gbk.h"
#include "protocol/frame_log.h"

namespace tarvo {
namespace {

// U+FFFD as UTF-8: what a byte without a GBK meaning decodes to.
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// A prefix longer than the text gives a shorter substring, and so no match.
bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// The 272 numbers of a frame line after its prefix; each followed by one space.
// Empty optional and `why` set when the line is not a whole frame.
std::optional<Frame> ParseFrameBytes(std::string_view text, std::string& why) {
  // Each of the kFrameSize bytes is one to three decimal digits and a space: "7 255 0 " gives 7,
  // 255 and 0, while "256 " fails the range check and "0012 " fails as four digits.
  Frame f{};
  size_t at = 0;
  for (size_t i = 0; i < kFrameSize; ++i) {
    size_t digits = 0;
    unsigned value = 0;
    // Reading stops at a fourth digit, so an overlong number is caught below before its value can
    // grow large.
    while (at + digits < text.size() && digits < 4 && text[at + digits] >= '0' &&
           text[at + digits] <= '9') {
      value = value * 10 + static_cast<unsigned>(text[at + digits] - '0');
      ++digits;
    }
    if (digits == 0) {
      why = "byte " + std::to_string(i) + " of the frame is missing or not a number (" +
            std::to_string(i) + " of " + std::to_string(kFrameSize) + " bytes present)";
      return std::nullopt;
    }
    if (digits > 3 || value > 255) {
      why = "byte " + std::to_string(i) + " of the frame is not a value from 0 to 255";
      return std::nullopt;
    }
    at += digits;
    if (at >= text.size() || text[at] != ' ') {
      why = "byte " + std::to_string(i) + " of the frame is not followed by a space";
      return std::nullopt;
    }
    ++at;
    f[i] = static_cast<uint8_t>(value);
  }
  // Anything after the last byte's space, even one more space, makes the line longer than a frame.
  if (at != text.size()) {
    why = "the frame line holds more than " + std::to_string(kFrameSize) + " bytes";
    return std::nullopt;
  }
  return f;
}

// A note line is plain text: no control bytes, every byte a GBK character.
bool IsTextLine(std::string_view gbk) {
  // Tabs are allowed; any other byte below 0x20 marks the line as binary.
  for (unsigned char c : gbk)
    if (c < 0x20 && c != '\t') return false;
  return Utf8OfGbk(gbk).find(kReplacement) == std::string::npos;
}

}  // namespace

std::string DescribePlace(const LogPlace& place) {
  return "line " + std::to_string(place.line) + " (byte " + std::to_string(place.byteOffset) + ")";
}

FrameLogRead ReadFrameLog(std::string_view bytes, size_t sizeLimit) {
  // The prefixes are converted to GBK once, so they compare directly against the raw log bytes.
  static const std::string sent = GbkOfUtf8(FrameLog::kSentPrefix);
  static const std::string received = GbkOfUtf8(FrameLog::kReceivedPrefix);
  FrameLogRead out;
  const bool tooLarge = bytes.size() > sizeLimit;
  // A log over the limit is cut to the limit and read as usual. The size message comes where the
  // cut falls, or after the last whole line when the cut lands just after a newline.
  if (tooLarge) bytes = bytes.substr(0, sizeLimit);
  size_t offset = 0;
  size_t lineNumber = 0;
  auto stopAt = [&](std::string why) {
    out.stop = std::move(why);
    out.stopPlace = {lineNumber, offset};
    return out;
  };
  while (offset < bytes.size()) {
    ++lineNumber;
    // A last line without its newline is never parsed; it ends the reading.
    const size_t end = bytes.find('\n', offset);
    if (end == std::string_view::npos) {
      return stopAt(tooLarge ? "the log is larger than " + std::to_string(sizeLimit >> 20) +
                                   " MiB; it was read up to here"
                             : "the line ends without its newline: the log was cut here");
    }
    std::string_view line = bytes.substr(offset, end - offset);
    // CRLF line ends are accepted by dropping the carriage return before the prefix test.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const bool isSent = StartsWith(line, sent);
    const bool isReceived = StartsWith(line, received);
    if (isSent || isReceived) {
      std::string why;
      std::optional<Frame> f = ParseFrameBytes(line.substr((isSent ? sent : received).size()), why);
      if (!f) return stopAt("a damaged frame line: " + why);
      // The place is the line number and the byte offset of the line's start.
      out.frames.push_back({isReceived, *f, {lineNumber, offset}});
    } else if (!IsTextLine(line)) {
      return stopAt("not a line of a table log (control or undecodable bytes)");
    }
    offset = end + 1;
  }
  if (tooLarge)
    return stopAt("the log is larger than " + std::to_string(sizeLimit >> 20) +
                  " MiB; it was read up to here");
  return out;
}

FrameLogRead ReadFrameLogFile(const std::string& path, size_t sizeLimit) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    FrameLogRead out;
    out.stop = "the log cannot be opened: " + std::string(std::strerror(errno));
    return out;
  }
  // One byte over the limit tells a log at the limit from a larger one.
  std::string bytes;
  // Reading goes on in 64 KiB chunks while no more than sizeLimit bytes are held, so at most one
  // chunk past the limit is loaded.
  char chunk[1 << 16];
  while (bytes.size() <= sizeLimit && in.read(chunk, sizeof chunk).gcount() > 0)
    bytes.append(chunk, static_cast<size_t>(in.gcount()));
  // Reaching the end of the file sets only the eof and fail bits; bad marks a real read error.
  if (in.bad()) {
    FrameLogRead out;
    out.stop = "the log cannot be read";
    return out;
  }
  return ReadFrameLog(bytes, sizeLimit);
}

}  // namespace tarvo
