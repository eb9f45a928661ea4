#include "protocol/frame_log.h"

#include <cstdlib>
#include <cstring>

#include "common/gbk.h"

namespace tarvo {

FrameLog::~FrameLog() {
  if (file_) std::fclose(file_);
}

bool FrameLog::Open(const std::string& path) {
  if (file_) std::fclose(file_);
  file_ = std::fopen(path.c_str(), "wb");
  return file_ != nullptr;
}

std::string FrameLog::FrameLine(std::string_view prefix, const Frame& f) {
  std::string line(prefix);
  line.reserve(prefix.size() + kFrameSize * 4 + 1);
  char num[8];
  for (uint8_t b : f) {
    int n = std::snprintf(num, sizeof num, "%u ", static_cast<unsigned>(b));
    line.append(num, static_cast<size_t>(n));
  }
  line.push_back('\n');
  return line;
}

void FrameLog::WriteFrame(std::string_view prefix, const Frame& f) {
  if (!file_) return;
  std::string gbk = GbkOfUtf8(FrameLine(prefix, f));
  std::fwrite(gbk.data(), 1, gbk.size(), file_);
  std::fflush(file_);
}

void FrameLog::Note(std::string_view utf8Text) {
  if (!file_) return;
  std::string gbk = GbkOfUtf8(utf8Text);
  gbk.push_back('\n');
  std::fwrite(gbk.data(), 1, gbk.size(), file_);
  std::fflush(file_);
}

bool FrameLog::RequestedByEnvironment() {
  const char* v = std::getenv("TARVO_LOG");
  return v && std::strcmp(v, "1") == 0;
}

}  // namespace tarvo
