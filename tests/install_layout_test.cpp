// Where the programs find each other and their files: the build tree and an
// install prefix, and the installed client's own program folder.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "packaging/install_layout.h"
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
  for (const std::string& path : {layout.client, layout.server, layout.demoPlayers})
    EXPECT_TRUE(fs::is_regular_file(path)) << path;
  EXPECT_TRUE(fs::is_directory(layout.sounds)) << layout.sounds;
  // All of them lie inside this tree.
  for (const std::string& path : {layout.client, layout.server, layout.demoPlayers, layout.sounds})
    EXPECT_EQ(path.rfind(root.File(""), 0), 0u) << path;
}

INSTANTIATE_TEST_SUITE_P(
    Trees, LayoutShapes,
    ::testing::Values(
        Shape{"BuildTree",
              {"lobby/tarvo_lobby", "client/tarvo", "server/tarvo_server",
               "server/demo_players.json", "common/pk/sys020.wav"},
              "lobby",
              false},
        Shape{"BuildTreeFromTheServer",
              {"server/tarvo_server", "client/tarvo", "server/demo_players.json",
               "common/pk/sys020.wav"},
              "server",
              false},
        Shape{"InstallPrefix",
              {"usr/bin/tarvo-lobby", "usr/bin/tarvo", "usr/bin/tarvo-server",
               "usr/share/tarvo/demo_players.json", "usr/share/tarvo/common/pk/sys020.wav"},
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

}  // namespace
}  // namespace tarvo::install
