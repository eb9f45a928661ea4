#include "protocol/frame_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "common/gbk.h"

namespace tarvo {

FrameLog::~FrameLog() { Close(); }

// The log holds chat lines: only the user may read it, also when an older
// file was open to others; a link planted under the name is not followed.
bool FrameLog::Open(const std::string& path) {
  Close();
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return false;
  if (::fchmod(fd, 0600) != 0 || !(file_ = ::fdopen(fd, "wb"))) {
    ::close(fd);
    return false;
  }
  return true;
}

void FrameLog::Close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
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
