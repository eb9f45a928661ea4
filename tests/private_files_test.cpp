// The sockets' folder and the diagnostic log are the user's alone.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <fstream>

#include "link/socket_folder.h"
#include "protocol/frame_log.h"

namespace tarvo {
namespace {

// lstat reports a link as a link rather than as its target. It returns the file kind bits with the
// permissions, hence comparisons such as S_IFDIR | 0700, and 0 when nothing is there.
mode_t ModeOf(const QString& path) {
  struct stat st {};
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode : 0;  // kind and mode
}

// chmod after mkpath makes the mode exact, whatever the umask left at creation.
void MakeFolder(const QString& path, mode_t mode) {
  ASSERT_TRUE(QDir().mkpath(path));
  ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

class SocketFolderTest : public ::testing::Test {
 protected:
  // The folder expected when the runtime folder is not taken: tarvo-<uid> inside the temporary
  // folder.
  QString Own(uid_t uid) const { return temp.filePath(QStringLiteral("tarvo-%1").arg(uid)); }
  // One directory holds the runtime candidates and the other serves as the temporary folder, so
  // the fallback never lands among the candidates.
  QTemporaryDir runtimeParent, temp;
  const uid_t me = ::getuid();
};

// The runtime folder is taken only when it is a private folder of the user;
// otherwise the user's own folder in the temporary folder is made, mode 0700.
TEST_F(SocketFolderTest, RuntimeFolderOnlyWhenPrivate) {
  const QString runtime = runtimeParent.filePath("run");
  struct Case {
    const char* what;
    QString runtimeDir;
    mode_t mode;  // of the runtime folder; 0: not made
    bool taken;
  } cases[] = {
      {"private", runtime, 0700, true},      {"group may enter", runtime, 0710, false},
      {"open to all", runtime, 0755, false}, {"unset", "", 0, false},
      {"relative", "run", 0, false},         {"missing", runtimeParent.filePath("none"), 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cases with mode 0 leave the runtime path unmade, or not a folder at all.
    if (c.mode) MakeFolder(c.runtimeDir, c.mode);
    const SocketFolder f = ChooseSocketFolder(c.runtimeDir, temp.path(), me);
    ASSERT_TRUE(f.Usable()) << f.error.toStdString();
    EXPECT_EQ(f.path, c.taken ? c.runtimeDir : Own(me));
    // The fallback folder must be a folder with exactly 0700.
    if (!c.taken) EXPECT_EQ(ModeOf(f.path), S_IFDIR | 0700u);
  }
}

TEST_F(SocketFolderTest, ARuntimePathThatIsAFileIsNotTaken) {
  const QString file = runtimeParent.filePath("file");
  // A regular file with owner-only mode is still not a folder, so the fallback is used.
  std::ofstream(QFile::encodeName(file).constData()) << "x";
  ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0700), 0);
  EXPECT_EQ(ChooseSocketFolder(file, temp.path(), me).path, Own(me));
}

TEST_F(SocketFolderTest, TheFolderIsMadePrivateWhateverTheUmask) {
  // With umask 0 nothing is masked off at creation, so the 0700 result must come from the code
  // that chooses the folder.
  const mode_t old = ::umask(0);
  const SocketFolder f = ChooseSocketFolder("", temp.path(), me);
  ::umask(old);
  ASSERT_TRUE(f.Usable());
  EXPECT_EQ(ModeOf(f.path), S_IFDIR | 0700u);
}

// A folder under the name that is not the user's private folder is refused as
// it is: never used, never changed.
TEST_F(SocketFolderTest, AnUnsafeFolderUnderTheNameIsRefusedAndLeftAlone) {
  struct Case {
    const char* what;
    std::function<void(const QString&)> make;
    const char* reason;
    uid_t user;
  } cases[] = {
      {"open to others", [](const QString& p) { MakeFolder(p, 0755); }, "open to others", me},
      {"group may read", [](const QString& p) { MakeFolder(p, 0740); }, "open to others", me},
      // Made by this process, so it belongs to another user than the one asked for.
      {"someone else's", [](const QString& p) { MakeFolder(p, 0700); }, "belongs to user", me + 1},
      {"a link to a private folder",
       [this](const QString& p) {
         // The target is itself a private folder, so only the link at the name makes this case
         // refused.
         const QString target = runtimeParent.filePath("target");
         MakeFolder(target, 0700);
         ASSERT_EQ(
             ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(p).constData()), 0);
       },
       "is not a folder", me},
      {"a file", [](const QString& p) { std::ofstream(QFile::encodeName(p).constData()) << "x"; },
       "is not a folder", me},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir tmp;
    // The name uses the uid under test, so in the someone-else's case the folder is named for me +
    // 1 while this process owns it.
    const QString name = tmp.filePath(QStringLiteral("tarvo-%1").arg(c.user));
    c.make(name);
    const mode_t before = ModeOf(name);
    const SocketFolder f = ChooseSocketFolder("", tmp.path(), c.user);
    EXPECT_FALSE(f.Usable());
    EXPECT_TRUE(f.error.contains(name)) << f.error.toStdString();
    EXPECT_TRUE(f.error.contains(c.reason)) << f.error.toStdString();
    EXPECT_TRUE(f.error.contains("XDG_RUNTIME_DIR"));  // what to do about it
    // Mode and kind as read before the call must be unchanged: a refused entry is not chmodded or
    // replaced.
    EXPECT_EQ(ModeOf(name), before);
  }
}

// The log holds chat text.
TEST(FrameLogFile, IsReadableByTheUserOnly) {
  QTemporaryDir dir;
  const std::string fresh = dir.filePath("fresh.txt").toStdString();
  const std::string older = dir.filePath("older.txt").toStdString();
  std::ofstream(older) << "old lines";
  // An existing file opened at 0644 tests that opening narrows the mode, not just creation.
  ASSERT_EQ(::chmod(older.c_str(), 0644), 0);
  // With umask 0, a newly created file keeps whatever mode the log asks for, so 0600 is the log's
  // own choice.
  const mode_t old = ::umask(0);
  for (const std::string& path : {fresh, older}) {
    SCOPED_TRACE(path);
    FrameLog log;
    ASSERT_TRUE(log.Open(path));
    log.Note("chat");
    EXPECT_EQ(ModeOf(QString::fromStdString(path)), S_IFREG | 0600u);
  }
  ::umask(old);
}

TEST(FrameLogFile, ALinkUnderTheNameIsNotFollowed) {
  QTemporaryDir dir;
  const QString target = dir.filePath("elsewhere.txt");
  std::ofstream(QFile::encodeName(target).constData()) << "keep";
  const QString link = dir.filePath("log.txt");
  ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()),
            0);
  FrameLog log;
  // Opening must fail on a link at the log's name, and the target keeps its contents.
  EXPECT_FALSE(log.Open(link.toStdString()));
  QFile kept(target);
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), "keep");
}

TEST(FrameLogFile, CloseKeepsEveryLineAndDropsLaterOnes) {
  QTemporaryDir dir;
  const std::string path = dir.filePath("log.txt").toStdString();
  FrameLog log;
  ASSERT_TRUE(log.Open(path));
  log.Note("last");
  log.Close();
  EXPECT_FALSE(log.IsOpen());
  // Written after Close, so it must not reach the file; only "last\n" remains.
  log.Note("after");
  std::ifstream in(path);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "last\n");
}

}  // namespace
}  // namespace tarvo
