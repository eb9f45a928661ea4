// The INI reader and writer: profile rules for names, values and missing
// things, GBK in the file, edits that keep the rest of the file, and saves
// that never leave a half-written file in place.

#include "common/ini_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "common/gbk.h"
#include "temp_folder.h"

namespace tarvo {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

const char* const kSample =
    "; written by hand\r\n"
    "[Quick]\r\n"
    "Count=2\r\n"
    "line0 =   hello there  \r\n"
    "\tline1=\tspaced\t\r\n"
    "broken line without a sign\r\n"
    "\r\n"
    "[ Other ]\n"  // a line end without CR
    "key=first\n"
    "KEY=second\n"
    "[quick]\n"
    "count=from the second section\n";

TEST(IniDocument, NamesWithoutCaseValuesTrimmedMissingEmpty) {
  const IniDocument doc = IniDocument::Parse(kSample);
  struct Case {
    const char* section;
    const char* key;
    const char* value;
  };
  for (Case c :
       {Case{"Quick", "Count", "2"}, Case{"QUICK", "count", "2"},
        Case{"quick", "LINE0", "hello there"}, Case{"Quick", "line1", "spaced"},
        Case{"other", "key", "first"},  // the first of two keys that differ in case
        Case{" Other ", "key", "first"}, Case{"Quick", "missing", ""}, Case{"Missing", "Count", ""},
        Case{"Quick", "broken line without a sign", ""}, Case{"", "Count", ""}}) {
    EXPECT_EQ(doc.Get(c.section, c.key), c.value) << "[" << c.section << "] " << c.key;
  }
}

TEST(IniFile, MissingFileReadsEmptyAndIsNotCreatedByReading) {
  TempFolder dir;
  const IniFile ini(dir.File("none.ini"));
  EXPECT_EQ(ini.GetKey("a", "b"), "");
  ASSERT_TRUE(ini.Load().has_value());
  EXPECT_EQ(dir.Entries(), 0);
}

TEST(IniFile, TextsAreGbkInTheFileAndUtf8InTheProgram) {
  TempFolder dir;
  const IniFile ini(dir.File("chat.txt"));
  ASSERT_TRUE(ini.WriteKey("中", "过", "第一名"));
  const std::string bytes = ReadBytes(ini.Path());
  EXPECT_NE(bytes.find("[\xD6\xD0]"), std::string::npos);  // 中 in GBK
  EXPECT_NE(bytes.find("\xB9\xFD="), std::string::npos);   // 过 in GBK
  EXPECT_EQ(bytes.find("第"), std::string::npos) << "no UTF-8 in the file";
  EXPECT_EQ(ini.GetKey("中", "过"), "第一名");
}

TEST(IniFile, BytesThatAreNotGbkReadAsReplacementAndStayUntouched) {
  TempFolder dir;
  const IniFile ini(dir.File("bad.ini"));
  const std::string odd = "junk \xFF\x80 line";
  WriteBytes(ini.Path(), "[s]\r\nbad=A\xB9\r\n" + odd + "\r\nk=v\r\n");
  EXPECT_EQ(ini.GetKey("s", "bad"), "A\xEF\xBF\xBD");
  EXPECT_EQ(ini.GetKey("s", "k"), "v");
  ASSERT_TRUE(ini.WriteKey("s", "new", "x"));
  const std::string bytes = ReadBytes(ini.Path());
  EXPECT_NE(bytes.find(odd), std::string::npos) << "a line the edit did not touch";
  EXPECT_NE(bytes.find("bad=A\xB9\r\n"), std::string::npos);
  EXPECT_EQ(ini.GetKey("s", "new"), "x");
}

TEST(IniFile, WriteReplacesTheKeyInPlaceAndKeepsEverythingElse) {
  TempFolder dir;
  const IniFile ini(dir.File("a.ini"));
  WriteBytes(ini.Path(), kSample);
  ASSERT_TRUE(ini.WriteKey("QUICK", "COUNT", "3"));
  ASSERT_TRUE(ini.WriteKey("Quick", "line2", "added"));
  ASSERT_TRUE(ini.WriteKey("Fresh", "k", "v"));
  const IniDocument doc = IniDocument::Parse(ReadBytes(ini.Path()));
  EXPECT_EQ(doc.Get("quick", "count"), "3");
  EXPECT_EQ(doc.Get("quick", "line0"), "hello there");
  EXPECT_EQ(doc.Get("quick", "line2"), "added");
  EXPECT_EQ(doc.Get("other", "key"), "first");
  EXPECT_EQ(doc.Get("fresh", "k"), "v");
  const std::string bytes = ReadBytes(ini.Path());
  EXPECT_NE(bytes.find("; written by hand\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("broken line without a sign"), std::string::npos);
  // The key stays where it was: one line, in the first Quick section.
  EXPECT_EQ(bytes.find("Count=2"), std::string::npos);
  EXPECT_LT(bytes.find("COUNT=3"), bytes.find("[ Other ]"));
  // A new key follows the section's last entry, before the lines that part
  // it from the next section.
  EXPECT_NE(bytes.find("line2=added\r\nbroken line without a sign\r\n\r\n[ Other ]"),
            std::string::npos);
}

TEST(IniDocument, RefusesEntriesThatCannotBeOneLine) {
  IniDocument doc;
  struct Case {
    const char* section;
    const char* key;
    const char* value;
  };
  for (Case c : {Case{"", "k", "v"}, Case{"s", "", "v"}, Case{"s", "k=", "v"}, Case{"s]", "k", "v"},
                 Case{"s", "k", "two\nlines"}, Case{"s", "k\r", "v"}}) {
    EXPECT_FALSE(doc.Set(c.section, c.key, c.value)) << c.section << "/" << c.key;
  }
  EXPECT_EQ(doc.Serialize(), "");
}

TEST(IniFile, DeleteKeyAndSection) {
  TempFolder dir;
  const IniFile ini(dir.File("d.ini"));
  WriteBytes(ini.Path(), kSample);
  EXPECT_TRUE(ini.DeleteKey("quick", "LINE0"));
  EXPECT_EQ(ini.GetKey("Quick", "line0"), "");
  EXPECT_EQ(ini.GetKey("Quick", "line1"), "spaced");
  EXPECT_FALSE(ini.DeleteKey("quick", "line0"));
  EXPECT_FALSE(ini.DeleteKey("nowhere", "k"));

  EXPECT_TRUE(ini.DeleteSection("QUICK"));
  // Only the first of the two sections named alike went.
  EXPECT_EQ(ini.GetKey("quick", "count"), "from the second section");
  EXPECT_EQ(ini.GetKey("Other", "key"), "first");
  EXPECT_FALSE(ini.DeleteSection("Missing"));
}

TEST(IniFile, ManyChangesSavedOnce) {
  TempFolder dir;
  const IniFile ini(dir.File("batch.ini"));
  std::optional<IniDocument> doc = ini.Load();
  ASSERT_TRUE(doc);
  for (int i = 0; i < 50; ++i) ASSERT_TRUE(doc->Set("s", "k" + std::to_string(i), "v"));
  EXPECT_EQ(dir.Entries(), 0) << "nothing written before the save";
  ASSERT_TRUE(ini.Save(*doc));
  EXPECT_EQ(dir.Entries(), 1) << "no temporary file left behind";
  EXPECT_EQ(ini.GetKey("S", "K49"), "v");
  EXPECT_EQ(ReadBytes(ini.Path()), doc->Serialize());
}

TEST(IniFile, PathThatCannotBeReadIsNotWrittenOver) {
  TempFolder dir;
  const IniFile ini(dir.File("folder"));
  std::filesystem::create_directory(ini.Path());
  EXPECT_FALSE(ini.Load().has_value());
  EXPECT_EQ(ini.GetKey("s", "k"), "");
  EXPECT_FALSE(ini.WriteKey("s", "k", "v"));
  EXPECT_TRUE(std::filesystem::is_directory(ini.Path()));
}

TEST(IniFile, SaveIntoAMissingFolderFails) {
  TempFolder dir;
  EXPECT_FALSE(IniFile(dir.File("no/such/file.ini")).WriteKey("s", "k", "v"));
}

// A save in a child process whose files may not grow beyond a few bytes, so
// the write of the new file fails part way. With `crash` the child dies of it
// (as on a crash between write and rename); otherwise it gets the error.
// Returns the child's wait status.
int SaveWithShortFileLimit(const IniFile& ini, const IniDocument& doc, bool crash) {
  const pid_t child = ::fork();
  if (child == 0) {
    if (!crash) std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{16, 16};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::_exit(ini.Save(doc) ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return status;
}

TEST(IniFile, FailedOrInterruptedSaveLeavesTheOldFileWhole) {
  TempFolder dir;
  const IniFile ini(dir.File("record.ini"));
  ASSERT_TRUE(ini.WriteKey("hand", "line", "the old file"));
  const std::string before = ReadBytes(ini.Path());
  IniDocument bigger = *ini.Load();
  for (int i = 0; i < 20; ++i) bigger.Set("hand", "k" + std::to_string(i), "a longer value");

  const int failed = SaveWithShortFileLimit(ini, bigger, false);
  ASSERT_TRUE(WIFEXITED(failed));
  EXPECT_EQ(WEXITSTATUS(failed), 1) << "the write error is reported";
  EXPECT_EQ(ReadBytes(ini.Path()), before);
  EXPECT_EQ(dir.Entries(), 1) << "the new file is removed";

  const int crashed = SaveWithShortFileLimit(ini, bigger, true);
  ASSERT_TRUE(WIFSIGNALED(crashed));
  EXPECT_EQ(ReadBytes(ini.Path()), before);
  EXPECT_EQ(ini.GetKey("hand", "line"), "the old file");
  // The next save still works beside what the crash left.
  ASSERT_TRUE(ini.Save(bigger));
  EXPECT_EQ(ini.GetKey("hand", "k19"), "a longer value");
}

// A section appended to the old bytes reads back as if it had been set, and
// leaves everything before it byte for byte, whatever the old file's end.
TEST(IniFile, AppendedSectionReadsAsSetAfterTheOldBytes) {
  struct Case {
    const char* name;
    const char* old;  // nullptr: no file yet
  } cases[] = {{"no file", nullptr},
               {"ends with a line break", "[a]\r\nk=v\r\n"},
               {"last line unended", "[a]\r\nk=v"},
               {"bytes not GBK", "[a]\r\nk=\xFF\xFE\r\n"},
               {"the sample", kSample}};
  const std::vector<std::pair<std::string, std::string>> entries{
      {"count( 0 )", "2"}, {"中文键", "值 一"}, {"a=b", "x"}, {"broken", "two\nlines"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    const IniFile ini(dir.File("info.lz"));
    if (c.old) WriteBytes(ini.Path(), c.old);
    const std::optional<IniDocument> before = ini.Load();
    ASSERT_TRUE(before.has_value());
    EXPECT_FALSE(ini.HasSection("juNum:1"));
    ASSERT_TRUE(ini.AppendSection("juNum:1", entries));
    EXPECT_TRUE(ini.HasSection("JUNUM:1 "));
    IniDocument set = *before;
    for (const auto& [key, value] : entries) set.Set("juNum:1", key, value);
    const std::optional<IniDocument> after = ini.Load();
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(after->Serialize(), set.Serialize());
    EXPECT_TRUE(ReadBytes(ini.Path()).starts_with(c.old ? c.old : ""));
    EXPECT_EQ(dir.Entries(), 1) << "no new file left beside it";
  }
}

mode_t ModeAt(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 ? st.st_mode : 0;  // kind and mode, links not followed
}

// Both ways of saving, each a whole save.
struct SaveWay {
  const char* name;
  bool (*save)(const IniFile&);
};
const SaveWay kSaveWays[] = {
    {"save", [](const IniFile& ini) { return ini.WriteKey("table", "music", "1"); }},
    {"append",
     [](const IniFile& ini) {
       return ini.AppendSection("juNum:9", {{"count( 0 )", "0"}});
     }},
};

// The settings and the score record are the user's alone, whatever the
// umask, also when an older file was open to others.
TEST(IniFile, SavedFilesAreReadableByTheUserOnly) {
  const mode_t umask = ::umask(0);
  for (const SaveWay& way : kSaveWays)
    for (const mode_t older : {mode_t{0}, mode_t{0644}, mode_t{0666}}) {
      SCOPED_TRACE(std::string(way.name) + " over mode " + std::to_string(older));
      TempFolder dir;
      const IniFile ini(dir.File("settings.ini"));
      if (older) {
        WriteBytes(ini.Path(), "[a]\r\nk=v\r\n");
        ASSERT_EQ(::chmod(ini.Path().c_str(), older), 0);
      }
      ASSERT_TRUE(way.save(ini));
      EXPECT_EQ(ModeAt(ini.Path()), S_IFREG | 0600u);
    }
  ::umask(umask);
}

// A link planted under the name is replaced by the saved file: the file it
// leads to keeps its bytes and its mode.
TEST(IniFile, ALinkUnderTheNameIsReplacedNotWrittenThrough) {
  for (const SaveWay& way : kSaveWays) {
    SCOPED_TRACE(way.name);
    TempFolder dir;
    const std::string target = dir.File("elsewhere.ini");
    WriteBytes(target, "[kept]\r\nk=v\r\n");
    ASSERT_EQ(::chmod(target.c_str(), 0644), 0);
    const IniFile ini(dir.File("settings.ini"));
    ASSERT_EQ(::symlink(target.c_str(), ini.Path().c_str()), 0);
    ASSERT_TRUE(way.save(ini));
    EXPECT_EQ(ReadBytes(target), "[kept]\r\nk=v\r\n");
    EXPECT_EQ(ModeAt(target), S_IFREG | 0644u);
    EXPECT_EQ(ModeAt(ini.Path()), S_IFREG | 0600u) << "a file of its own now";
  }
}

TEST(IniFile, HasSectionLooksAtHeadersOnly) {
  TempFolder dir;
  const IniFile ini(dir.File("info.lz"));
  WriteBytes(ini.Path(), kSample);
  EXPECT_TRUE(ini.HasSection("other"));
  EXPECT_TRUE(ini.HasSection("QUICK"));
  EXPECT_FALSE(ini.HasSection("count"));
  EXPECT_FALSE(ini.HasSection("line0"));
  EXPECT_FALSE(IniFile(dir.File("missing.lz")).HasSection("quick"));
}

}  // namespace
}  // namespace tarvo
