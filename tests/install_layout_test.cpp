// Where the programs find each other and their files: the build tree and an
// install prefix, and the installed client's own program folder.

#include "packaging/install_layout.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "temp_folder.h"

namespace tarvo::install {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;
using testing::WriteBytes;

void Touch(const fs::path& file) {
  fs::create_directories(file.parent_path());
  WriteBytes(file.string(), "x");
}

struct Shape {
  const char* name;
  std::vector<const char*> files;  // what the tree holds
  const char* programFolder;
  bool installed;
};

class LayoutShapes : public ::testing::TestWithParam<Shape> {};

// Every path the layout names is a file or folder the tree really holds.
TEST_P(LayoutShapes, NamesWhatTheTreeHolds) {
  TempFolder root;
  const Shape& shape = GetParam();
  for (const char* f : shape.files) Touch(root.File(f));
  const Layout layout = FindLayout(root.File(shape.programFolder));
  EXPECT_EQ(layout.installed, shape.installed);
  const std::string files[] = {layout.client, layout.server, layout.demoPlayers,
                               layout.quickReplies, layout.rulesPage, layout.webModule};
  for (const std::string& path : files) EXPECT_TRUE(fs::is_regular_file(path)) << path;
  EXPECT_TRUE(fs::is_directory(layout.sounds)) << layout.sounds;
  // All of them lie inside this tree.
  for (const std::string& path : files) EXPECT_EQ(path.rfind(root.File(""), 0), 0u) << path;
  EXPECT_EQ(layout.sounds.rfind(root.File(""), 0), 0u) << layout.sounds;
}

INSTANTIATE_TEST_SUITE_P(
    Trees, LayoutShapes,
    ::testing::Values(
        Shape{
            "BuildTree",
            {"lobby/tarvo_lobby", "client/tarvo", "server/tarvo_server", "server/demo_players.json",
             "common/pk/sys020.wav", "chat/quick_replies.txt", "rules_page/index.html",
             "web/libtarvo_web.so"},
            "lobby",
            false},
        Shape{"BuildTreeFromTheServer",
              {"server/tarvo_server", "client/tarvo", "server/demo_players.json",
               "common/pk/sys020.wav", "chat/quick_replies.txt", "rules_page/index.html",
               "web/libtarvo_web.so"},
              "server",
              false},
        Shape{"InstallPrefix",
              {"usr/bin/tarvo-lobby", "usr/bin/tarvo", "usr/bin/tarvo-server",
               "usr/share/tarvo/demo_players.json", "usr/share/tarvo/common/pk/sys020.wav",
               "usr/share/tarvo/quick_replies.txt", "usr/share/tarvo/rules.html",
               "usr/lib/tarvo/libtarvo_web.so"},
              "usr/bin",
              true}),
    [](const auto& info) { return std::string(info.param.name); });

Layout InstalledAt(const TempFolder& prefix) {
  Touch(prefix.File("share/tarvo/common/pk/sys020.wav"));
  fs::create_directories(prefix.File("bin"));
  return FindLayout(prefix.File("bin"));
}

// The client's program folder finds the installed sounds at ../common.
TEST(TableHome, FindsTheInstalledSoundsAtCommonBesideIt) {
  TempFolder prefix, data;
  const TableHome home = PrepareTableHome(data.File(""), InstalledAt(prefix));
  ASSERT_FALSE(home.folder.empty()) << home.error;
  EXPECT_TRUE(fs::is_directory(home.folder));
  EXPECT_TRUE(fs::is_regular_file(fs::path(home.folder) / ".." / "common" / "pk" / "sys020.wav"));
  // Made again on the next start, it is the same folder.
  EXPECT_EQ(PrepareTableHome(data.File(""), InstalledAt(prefix)).folder, home.folder);
}

TEST(TableHome, IsTheUsersAlone) {
  TempFolder prefix, data;
  const TableHome home = PrepareTableHome(data.File(""), InstalledAt(prefix));
  ASSERT_FALSE(home.folder.empty()) << home.error;
  struct stat st {};
  ASSERT_EQ(::stat(data.File("tarvo").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 077, 0u);
}

// A link left by an install elsewhere leads to the sounds of this one.
TEST(TableHome, RenewsALinkToAnotherInstall) {
  TempFolder old, prefix, data;
  const Layout before = InstalledAt(old);
  ASSERT_FALSE(PrepareTableHome(data.File(""), before).folder.empty());
  fs::remove_all(old.File("share"));
  const Layout now = InstalledAt(prefix);
  const TableHome home = PrepareTableHome(data.File(""), now);
  ASSERT_FALSE(home.folder.empty()) << home.error;
  EXPECT_EQ(fs::read_symlink(data.File("tarvo/common")), fs::path(now.sounds));
}

TEST(TableHome, KeepsAFolderOfTheUsersOwnSounds) {
  TempFolder prefix, data;
  Touch(data.File("tarvo/common/pk/sys020.wav"));
  const TableHome home = PrepareTableHome(data.File(""), InstalledAt(prefix));
  ASSERT_FALSE(home.folder.empty()) << home.error;
  EXPECT_FALSE(fs::is_symlink(data.File("tarvo/common")));
  EXPECT_TRUE(fs::is_regular_file(data.File("tarvo/common/pk/sys020.wav")));
}

TEST(TableHome, SaysWhyWhenItCannotBeMade) {
  TempFolder prefix, data;
  Touch(data.File("tarvo"));  // a file where the folder should be
  const TableHome home = PrepareTableHome(data.File(""), InstalledAt(prefix));
  EXPECT_TRUE(home.folder.empty());
  EXPECT_NE(home.error.find(data.File("tarvo")), std::string::npos) << home.error;
}

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// A named program folder that is not there yet is made, with the folders
// above it, none of them open to others; one that is there is left alone.
TEST(ProgramFolder, AMissingOneIsMadePrivate) {
  TempFolder root;
  const std::string folder = root.File("homes/alicia/table");
  EXPECT_EQ(PrepareProgramFolder(folder), "");
  ASSERT_TRUE(fs::is_directory(folder));
  for (const std::string& made : {root.File("homes"), root.File("homes/alicia"), folder})
    EXPECT_EQ(ModeOf(made), 0700u) << made;
  // Again: nothing to do, and a mode the user chose stays.
  fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
  EXPECT_EQ(PrepareProgramFolder(folder), "");
  EXPECT_EQ(ModeOf(folder), 0750u);
}

TEST(ProgramFolder, OneThatCannotBeMadeIsRefusedSayingWhy) {
  TempFolder root;
  Touch(root.File("plain-file"));
  struct Case {
    const char* what;
    std::string folder;
    const char* says;
  } cases[] = {
      {"under a file", root.File("plain-file/table"), "does not exist"},
      {"deeper under a file", root.File("plain-file/a/b"), "does not exist"},
      {"a file itself", root.File("plain-file"), "not a folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string why = PrepareProgramFolder(c.folder);
    EXPECT_NE(why.find(c.folder), std::string::npos) << why;
    EXPECT_NE(why.find(c.says), std::string::npos) << why;
    EXPECT_FALSE(fs::is_directory(c.folder));
  }
}

}  // namespace
}  // namespace tarvo::install
