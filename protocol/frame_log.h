#pragma once
// The diagnostic log: one line per queued and per dispatched frame, off unless
// TARVO_LOG=1. Lines are GBK, as the rest of the program's files.

#include <cstdio>
#include <string>
#include <string_view>

#include "protocol/frame.h"

namespace tarvo {

class FrameLog {
 public:
  FrameLog() = default;
  ~FrameLog();
  FrameLog(const FrameLog&) = delete;
  FrameLog& operator=(const FrameLog&) = delete;

  // Creates or truncates the file, readable by the user only. False when it
  // cannot be written or the name is a symbolic link.
  bool Open(const std::string& path);
  // Flushes and closes; later lines are dropped.
  void Close();
  bool IsOpen() const { return file_ != nullptr; }

  void Sent(const Frame& f) { WriteFrame(kSentPrefix, f); }
  void Received(const Frame& f) { WriteFrame(kReceivedPrefix, f); }
  void Note(std::string_view utf8Text);

  // The line of one frame, as UTF-8: prefix, then each byte in decimal followed
  // by one space.
  static std::string FrameLine(std::string_view prefix, const Frame& f);

  static constexpr std::string_view kSentPrefix = "发送指令：";
  static constexpr std::string_view kReceivedPrefix = "接收指令：";

  // True when the environment asks for the log (TARVO_LOG=1).
  static bool RequestedByEnvironment();

 private:
  void WriteFrame(std::string_view prefix, const Frame& f);
  std::FILE* file_ = nullptr;
};

}  // namespace tarvo
