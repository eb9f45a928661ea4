// The record file: score sheets written per hand and shown again, with the
// file's fixed section and key texts, and damaged files that never crash.

#include "flow/record_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "common/ini_file.h"
#include "temp_folder.h"

namespace tarvo {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// A sheet whose list i has lines(i) lines, some of them empty.
ScoreSheet SheetOf(int hand, int (*lines)(int list)) {
  ScoreSheet sheet;
  for (int i = 0; i < ScoreSheet::kLists; ++i)
    for (int j = 0; j < lines(i); ++j)
      sheet.State[i].push_back(j % 3 == 1 ? ""
                                          : "局" + std::to_string(hand) + " 表" +
                                                std::to_string(i) + " 行" + std::to_string(j));
  return sheet;
}

struct Record : ::testing::Test {
  TempFolder dir;
  std::string file = dir.File("info.lz");
  // Hand 2 is shorter than hand 3 in some lists and longer in others.
  ScoreSheet hands[3] = {SheetOf(1, [](int i) { return 20 + i; }),
                         SheetOf(2, [](int i) { return i % 2 ? 25 : 4; }),
                         SheetOf(3, [](int i) { return i % 2 ? 3 : 22; })};
  void RecordThree() {
    for (int n = 1; n <= 3; ++n) RecordResult(file, n, hands[n - 1]);
  }
};

TEST_F(Record, ThreeHandsAreThreeSectionsWithTheFixedKeys) {
  RecordThree();
  const IniFile ini(file);
  for (int n = 1; n <= 3; ++n) {
    const ScoreSheet& h = hands[n - 1];
    const std::string section = "juNum:" + std::to_string(n);
    EXPECT_EQ(ini.GetKey(section, "count( 0 )"), std::to_string(h.State[0].size()));
    EXPECT_EQ(ini.GetKey(section, "count( 7 )"), std::to_string(h.State[7].size()));
    EXPECT_EQ(ini.GetKey(section, "count( 0 )( 3 )"), h.State[0][3]);
    EXPECT_EQ(ini.GetKey(section, "count( 5 )( 1 )"), "") << "an empty line is stored empty";
  }
  EXPECT_NE(ReadBytes(file).find("count( 5 )( 1 )=\r\n"), std::string::npos);
}

TEST_F(Record, ShowingHandTwoMakesEveryListHandTwosLength) {
  RecordThree();
  ScoreSheet shown = hands[2];
  const uint64_t before = shown.revision;
  ShowRecord(file, 2, shown);
  for (int i = 0; i < ScoreSheet::kLists; ++i) {
    const auto& want = hands[1].State[i];
    ASSERT_EQ(shown.State[i].size(), want.size()) << "list " << i;
    for (size_t j = 0; j < want.size(); ++j)
      EXPECT_EQ(shown.State[i][j], want[j].empty() ? " " : want[j]) << i << "/" << j;
  }
  EXPECT_GT(shown.revision, before);
}

TEST_F(Record, RecordingTheSameHandAgainReplacesIt) {
  RecordThree();
  RecordResult(file, 2, hands[0]);
  ScoreSheet shown;
  ShowRecord(file, 2, shown);
  EXPECT_EQ(shown.State[3].size(), hands[0].State[3].size());
  EXPECT_EQ(shown.State[3][0], hands[0].State[3][0]);
}

// The caller learns of a write that failed (here: a folder that is not
// there, as a full disk fails a write), so that it can say so.
TEST_F(Record, AWriteThatFailsIsReported) {
  struct Case {
    std::string path;
    bool written;
  };
  for (const Case& c : {Case{file, true}, Case{dir.File("gone/info.lz"), false}}) {
    EXPECT_EQ(RecordResult(c.path, 1, hands[0]), c.written) << c.path;
    ScoreSheet shown;
    ShowRecord(c.path, 1, shown);
    EXPECT_EQ(shown.State[0].size(), c.written ? hands[0].State[0].size() : 0u) << c.path;
  }
}

TEST_F(Record, NothingToShowLeavesTheListsAlone) {
  RecordThree();
  // Even a section that claims to be hand 0 is not shown.
  ASSERT_TRUE(IniFile(file).WriteKey("juNum:0", "count( 0 )", "1"));
  const auto missingFile = dir.File("other.lz");
  struct Case {
    const std::string* path;
    int hand;
  };
  for (Case c : {Case{&file, 0}, Case{&file, 9}, Case{&missingFile, 1}}) {
    ScoreSheet shown = hands[2];
    ShowRecord(*c.path, c.hand, shown);
    EXPECT_EQ(shown.State, hands[2].State) << *c.path << " hand " << c.hand;
  }
}

TEST_F(Record, FileCutAnywhereInAWriteShowsWhatItCanAndNeverMore) {
  RecordThree();
  const std::string whole = ReadBytes(file);
  // Cuts all through hand 3, the hand shown, at odd steps so that they fall
  // inside names, values and two-byte characters alike.
  const size_t from = whole.find("[juNum:3]");
  ASSERT_NE(from, std::string::npos);
  const size_t step = (whole.size() - from) / 301 | 1;
  for (size_t cut = from; cut <= whole.size(); cut += step) {
    const std::string damaged = dir.File("cut" + std::to_string(cut));
    WriteBytes(damaged, whole.substr(0, cut));
    ScoreSheet shown = SheetOf(9, [](int) { return 40; });  // longer than any recorded list
    const ScoreSheet before = shown;
    ShowRecord(damaged, 3, shown);
    for (int i = 0; i < ScoreSheet::kLists; ++i) {
      if (shown.State[i] == before.State[i]) continue;
      EXPECT_LE(shown.State[i].size(), hands[2].State[i].size()) << "cut " << cut << " list " << i;
      for (const std::string& line : shown.State[i]) EXPECT_FALSE(line.empty());
    }
  }
}

mode_t ModeAt(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 ? st.st_mode : 0;  // kind and mode, links not followed
}

std::uintmax_t SizeOf(const std::string& path) { return std::filesystem::file_size(path); }

std::string FirstBytes(const std::string& path, size_t n) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes(n, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(n));
  bytes.resize(static_cast<size_t>(in.gcount()));
  return bytes;
}

// The record holds the players' names and results: the user's alone.
TEST_F(Record, TheRecordIsReadableByTheUserOnly) {
  const mode_t umask = ::umask(0);
  const bool written = RecordResult(file, 1, hands[0]);
  ::umask(umask);
  ASSERT_TRUE(written);
  EXPECT_EQ(ModeAt(file), S_IFREG | 0600u);
}

// A link under the record's name leads to a file that is no record of this
// table: nothing is shown from it, and the next hand's record replaces the
// link, leaving that file as it was.
TEST_F(Record, ALinkUnderTheNameIsNeitherShownNorWrittenThrough) {
  const std::string elsewhere = dir.File("elsewhere.lz");
  ASSERT_TRUE(RecordResult(elsewhere, 1, hands[2]));
  const std::string before = ReadBytes(elsewhere);
  ASSERT_EQ(::symlink(elsewhere.c_str(), file.c_str()), 0);
  ScoreSheet shown = hands[0];
  ShowRecord(file, 1, shown);
  EXPECT_EQ(shown.State, hands[0].State) << "nothing shown through the link";

  ASSERT_TRUE(RecordResult(file, 2, hands[1]));
  EXPECT_EQ(ReadBytes(elsewhere), before);
  EXPECT_EQ(ModeAt(file), S_IFREG | 0600u) << "a record of its own now";
  ShowRecord(file, 1, shown);
  EXPECT_EQ(shown.State, hands[0].State) << "the other file's hand is not copied in";
  ShowRecord(file, 2, shown);
  EXPECT_EQ(shown.State[3].size(), hands[1].State[3].size());
}

// A damaged file larger than any record (made sparse here, at once): neither
// read nor written, and why is said; up to the bound it is still a record.
TEST_F(Record, AFileLargerThanAnyRecordIsLeftAsItIs) {
  struct Case {
    const char* what;
    std::uintmax_t size;
    bool taken;
  } cases[] = {
      {"at the bound", kMaxRecordFileBytes, true},
      {"one byte more", kMaxRecordFileBytes + 1, false},
      {"one line of 200 MB", std::uintmax_t{200} << 20, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string damaged = dir.File(std::string(c.what) + ".lz");
    ASSERT_TRUE(RecordResult(damaged, 1, hands[0]));
    const std::string head = ReadBytes(damaged);
    std::filesystem::resize_file(damaged, c.size);
    ScoreSheet shown = hands[2];
    ShowRecord(damaged, 1, shown);
    EXPECT_EQ(shown.State[0].size(), (c.taken ? hands[0] : hands[2]).State[0].size());
    std::string whyNot;
    EXPECT_EQ(RecordResult(damaged, 2, hands[1], whyNot), c.taken);
    if (c.taken) continue;
    EXPECT_NE(whyNot.find(std::to_string(c.size)), std::string::npos) << whyNot;
    EXPECT_EQ(SizeOf(damaged), c.size);
    EXPECT_EQ(FirstBytes(damaged, head.size()), head);
  }
}

TEST_F(Record, BytesThatAreNotGbkAndBadCountsDoNotCrash) {
  WriteBytes(file,
             "[juNum:1]\r\n"
             "count( 0 )=2\r\n"
             "count( 0 )( 0 )=\xFF\xFE bad\r\n"
             "count( 0 )( 1 )=A\xB9\r\n"
             "count( 1 )=many\r\n"
             "count( 2 )=-5\r\n"
             "count( 3 )=99999999999999999999\r\n"
             "\xFF\xFF\xFF\r\n"
             "count( 4 )=1\r\n"
             "count( 4 )( 0 )=\xB9\xFD\r\n");
  ScoreSheet shown = SheetOf(5, [](int) { return 3; });
  ShowRecord(file, 1, shown);
  EXPECT_EQ(shown.State[0],
            (std::vector<std::string>{"\xEF\xBF\xBD\xEF\xBF\xBD bad", "A\xEF\xBF\xBD"}));
  EXPECT_TRUE(shown.State[1].empty()) << "a count that is no number is 0";
  EXPECT_TRUE(shown.State[2].empty());
  EXPECT_LE(shown.State[3].size(), 10000u) << "a huge count does not make a huge list";
  EXPECT_EQ(shown.State[4], std::vector<std::string>{"过"});
  EXPECT_EQ(shown.State[5].size(), 3u) << "no count: unchanged";
}

}  // namespace
}  // namespace tarvo
