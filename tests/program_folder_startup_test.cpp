// The real client with a program folder named in TARVO_HOME that is not
// there yet: made private to the user, or the start refused saying why.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "client/startup_endings.h"

namespace tarvo {
namespace {

struct Outcome {
  int status = -1;
  QString err;
};

// No command line: once the program folder is settled the start ends with
// the lobby's message, which shows how far it got.
Outcome StartWithHome(const QString& home, const QString& runtime) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("TARVO_HOME", home);
  env.insert("XDG_RUNTIME_DIR", runtime);
  env.insert("TARVO_NO_DIALOGS", "1");
  env.insert("QT_QPA_PLATFORM", "offscreen");
  QProcess p;
  p.setProcessEnvironment(env);
  p.start(TARVO_CLIENT_EXE, {});
  p.waitForFinished(20000);
  return {p.exitCode(), QString::fromUtf8(p.readAllStandardError())};
}

class ProgramFolderStart : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QFile::setPermissions(runtime.path(),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
  }
  QTemporaryDir root, runtime;
};

TEST_F(ProgramFolderStart, AMissingFolderIsMadePrivateAndTheStartGoesOn) {
  const QString home = root.filePath("tarvo/table");
  const Outcome r = StartWithHome(home, runtime.path());
  EXPECT_EQ(r.status, kExitBadCommandLine) << r.err.toStdString();
  ASSERT_TRUE(QFileInfo(home).isDir());
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(home).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0700u);
}

TEST_F(ProgramFolderStart, OneThatCannotBeMadeIsRefusedSayingWhy) {
  QFile file(root.filePath("a-file"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  const QString home = root.filePath("a-file/table");
  const Outcome r = StartWithHome(home, runtime.path());
  EXPECT_EQ(r.status, kExitCannotRunHere);
  EXPECT_TRUE(r.err.contains(home)) << r.err.toStdString();
  EXPECT_TRUE(r.err.contains("does not exist")) << r.err.toStdString();
  EXPECT_FALSE(QFileInfo(home).exists());
}

}  // namespace
}  // namespace tarvo
