/*
 * Tests FrameLog in three ways: the text line it makes for one frame, what a FrameLink with the
 * log attached writes to a real file, and how the environment switches logging on. A frame line is
 * a prefix followed by every frame byte in decimal, each with a trailing space, and then a
 * newline. In the file test, the link writes first the received frame and then the frame it queues
 * for sending. The file is read back through Utf8OfGbk, so the Chinese prefixes compare as UTF-8
 * literals.
 */
#include "protocol/frame_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/gbk.h"
#include "protocol/frame_link.h"
#include "protocol/messages.h"
#include "tests/link_rig.h"

namespace tarvo {
namespace {

std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(FrameLog, KeepAliveLine) {
  Frame f = KeepAliveMsg{0}.Encode();
  std::string line = FrameLog::FrameLine(FrameLog::kSentPrefix, f);
  std::string expected = "发送指令：0 0 0 24 ";
  // Bytes 0 to 3 are already in the literal, so only bytes 4 onwards are added, and all of them
  // are zero here.
  for (size_t i = 4; i < kFrameSize; ++i) expected += "0 ";
  expected += "\n";
  EXPECT_EQ(line, expected);
}

TEST(FrameLog, QueuedAndDispatchedFramesAreWrittenInGbk) {
  auto path =
      std::filesystem::temp_directory_path() / ("tarvo-log-" + std::to_string(::getpid()) + ".txt");
  {
    FrameLog log;
    ASSERT_TRUE(log.Open(path.string()));
    testing::LinkRig<> rig;
    rig.link.SetLog(&log);
    Frame in = testing::FrameWith(6, 255, 1);
    rig.link.NoteReceived(in);
    rig.link.SendFrame(KeepAliveMsg{8}.Encode());
  }
  std::string text = Utf8OfGbk(ReadFile(path));
  std::filesystem::remove(path);
  std::istringstream lines(text);
  std::string first, second;
  std::getline(lines, first);
  std::getline(lines, second);
  // An rfind at position 0 that returns 0 is a starts-with check on the line.
  EXPECT_EQ(first.rfind("接收指令：0 0 0 6 0 0 0 ", 0), 0u) << first;
  EXPECT_NE(first.find(" 255 1 0 0 0 0 0 0 0 0 0 0 "), std::string::npos);
  // The sent frame carries the token taken from the received one.
  EXPECT_EQ(second.rfind("发送指令：0 0 0 24 0 0 8 ", 0), 0u) << second;
  EXPECT_NE(second.find(" 255 1 0 0 0 0 0 0 0 0 0 0 "), std::string::npos);
}

TEST(FrameLog, OnlyTarvoLog1SwitchesItOn) {
  ::setenv("TARVO_LOG", "1", 1);
  EXPECT_TRUE(FrameLog::RequestedByEnvironment());
  ::setenv("TARVO_LOG", "yes", 1);
  EXPECT_FALSE(FrameLog::RequestedByEnvironment());
  ::unsetenv("TARVO_LOG");
  EXPECT_FALSE(FrameLog::RequestedByEnvironment());
}

}  // namespace
}  // namespace tarvo
