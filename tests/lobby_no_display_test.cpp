// The lobby program where there is no display at all (no DISPLAY, no
// QT_QPA_PLATFORM): reading its command line and running headless must not
// need one.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>

namespace {

// Only PATH and a home of its own: nothing that names a display.
QProcessEnvironment Bare(const QString& home) {
  QProcessEnvironment env;
  env.insert("PATH", qEnvironmentVariable("PATH"));
  env.insert("HOME", home);
  return env;
}

struct Ending {
  const char* what;
  QStringList args;
  int exitCode;
  const char* stream;  // where the words are: "out" or "err"
  QStringList saying;
};

void PrintTo(const Ending& c, std::ostream* os) { *os << c.what; }

class LobbyWithoutDisplay : public ::testing::TestWithParam<Ending> {
 protected:
  QTemporaryDir home;
};

TEST_P(LobbyWithoutDisplay, ReadsItsCommandLineAndEndsByItself) {
  const Ending& c = GetParam();
  QProcess lobby;
  lobby.setProcessEnvironment(Bare(home.path()));
  lobby.start(TARVO_LOBBY_EXE, c.args);
  ASSERT_TRUE(lobby.waitForFinished(10000)) << "still running";
  EXPECT_EQ(lobby.exitStatus(), QProcess::NormalExit) << "ended by a signal";
  EXPECT_EQ(lobby.exitCode(), c.exitCode);
  const QString text =
      QString::fromUtf8(std::string(c.stream) == "out" ? lobby.readAllStandardOutput()
                                                       : lobby.readAllStandardError());
  for (const QString& word : c.saying) EXPECT_TRUE(text.contains(word)) << qPrintable(text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LobbyWithoutDisplay,
    ::testing::Values(Ending{"help", {"--help"}, 0, "out", {"Usage", "--headless", "--robots"}},
                      Ending{
                          "an unknown option", {"--no-such-option"}, 1, "err", {"no-such-option"}},
                      Ending{"the old password option",
                             {"--headless", "--proxy-password", "x"},
                             2,
                             "err",
                             {"--proxy-password", "TARVO_PROXY_PASSWORD"}}),
    [](const auto& info) {
      std::string name = info.param.what;
      for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return name;
    });

// Headless, it serves its title until it is told to stop, then ends through
// its own ending path: exit status 128 + the signal, not killed by one.
TEST(LobbyHeadless, RunsWithoutADisplayUntilStopped) {
  QTemporaryDir home;
  QProcess lobby;
  lobby.setProcessEnvironment(Bare(home.path()));
  const QString title = QStringLiteral("no-display-%1").arg(QCoreApplication::applicationPid());
  lobby.start(TARVO_LOBBY_EXE, {"--headless", "--title", title, "--port", "1"});
  ASSERT_TRUE(lobby.waitForStarted(5000));
  QByteArray out;
  while (!out.contains("serving " + title.toUtf8()) && lobby.waitForReadyRead(10000))
    out += lobby.readAllStandardOutput();
  ASSERT_TRUE(out.contains("serving " + title.toUtf8()))
      << out.constData() << lobby.readAllStandardError().constData();
  lobby.terminate();
  ASSERT_TRUE(lobby.waitForFinished(10000));
  EXPECT_EQ(lobby.exitStatus(), QProcess::NormalExit) << lobby.readAllStandardError().constData();
  EXPECT_EQ(lobby.exitCode(), 128 + SIGTERM);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
