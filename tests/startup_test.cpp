/*
 * Covers two start-up steps. The first parses the lobby's "$"-separated command line into
 * ParsedParams, which carry an error kind while still holding the texts they could read. The
 * second builds the login frame from an account and a ticket, refusing texts that are too long or
 * that have no one-byte code.
 */
#include <gtest/gtest.h>

#include "protocol/lobby_params.h"
#include "protocol/login_frame.h"
#include "protocol/messages.h"

namespace tarvo {
namespace {

// Every field is present, the trailing ones are empty, and the line ends with "$". That ending
// marks a player, not a spectator (see the spectator test).
const char* kFullLine = "alicia$abc$10.0.0.7$5000$Room 1$0$$0$$$0$$$";

TEST(LobbyParams, FullLineConnectsDirectly) {
  ParsedParams p = ParseLobbyCommandLine(kFullLine);
  ASSERT_EQ(p.error, ParamsError::None);
  EXPECT_EQ(p.params.account, "alicia");
  EXPECT_EQ(p.params.ticket, "abc");
  EXPECT_EQ(p.params.serverHost, "10.0.0.7");
  EXPECT_EQ(p.params.serverPort, 5000);
  EXPECT_EQ(p.params.location, "Room 1");
  EXPECT_EQ(p.params.proxyType, kProxyDirect);
  EXPECT_FALSE(p.params.robotMode);
  EXPECT_FALSE(p.params.spectating);
  EXPECT_EQ(p.params.LobbyWindowTitle(), "Quarrowe");
}

// A line whose last field is empty still ends with "$" after dropping the
// final one; a spectator's line ends with a field's text.
TEST(LobbyParams, ALineNotEndingWithDollarIsASpectator) {
  // The line stops after field 8 with "0" rather than "$", so it is read as a spectator's line,
  // and the proxy type defaults to 0.
  ParsedParams p = ParseLobbyCommandLine("alicia$abc$10.0.0.7$5000$Room 1$0$$0");
  ASSERT_EQ(p.error, ParamsError::None);
  EXPECT_TRUE(p.params.spectating);
  EXPECT_EQ(p.params.proxyType, 0);
  EXPECT_FALSE(ParseLobbyCommandLine(kFullLine).params.spectating);
  // The number after field 5 is kept as the spectator's value.
  ParsedParams w = ParseLobbyCommandLine("a$b$1.2.3.4$1$R$12.5$x$0");
  EXPECT_EQ(w.error, ParamsError::BadNumber);  // and field 6 "12.5" is no whole number
  EXPECT_DOUBLE_EQ(w.params.watchValue, 12.5);
}

TEST(LobbyParams, RobotModeUsesFields12And13) {
  ParsedParams p =
      ParseLobbyCommandLine("bot1$t$127.0.0.1$7000$R$5$127.0.0.1$1080$u$pw$1$Robots$Bot table$");
  ASSERT_EQ(p.error, ParamsError::None);
  EXPECT_TRUE(p.params.robotMode);
  EXPECT_EQ(p.params.LobbyWindowTitle(), "Robots");
  EXPECT_EQ(p.params.tableCaption, "Bot table");
  EXPECT_EQ(p.params.proxyType, kProxySocks5);
  EXPECT_EQ(p.params.proxyPort, 1080);
  EXPECT_EQ(p.params.proxyUser, "u");
  EXPECT_EQ(p.params.proxyPassword, "pw");
}

// The fourth field is the server port and must be a whole number from 0 to 65535. An empty field,
// 65536, -1 and "50x" each give BadNumber, while 0 passes. A proxy type or proxy port left empty
// also gives BadNumber. A blank or empty line gives Empty.
TEST(LobbyParams, NumbersAreCheckedAndTheTextsStillKnown) {
  struct Case {
    const char* line;
    ParamsError error;
  } cases[] = {
      {"a$b$h$$R$0$$0$$$0$$$", ParamsError::BadNumber},       // empty port
      {"a$b$h$65536$R$0$$0$$$0$$$", ParamsError::BadNumber},  // out of range
      {"a$b$h$-1$R$0$$0$$$0$$$", ParamsError::BadNumber},
      {"a$b$h$50x$R$0$$0$$$0$$$", ParamsError::BadNumber},
      {"a$b$h$65535$R$0$$$$$0$$$", ParamsError::BadNumber},  // no proxy port
      {"a$b$h$65535$R$$$0$$$0$$$", ParamsError::BadNumber},  // no proxy type
      {"a$b$h$0$R$0$$0$$$0$$$", ParamsError::None},
      {"   ", ParamsError::Empty},
      {"", ParamsError::Empty},
      {"a$b$h$1$R$0$$0$$$1$Lob$Cap$", ParamsError::None},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseLobbyCommandLine(c.line).error, c.error) << c.line;
  // The empty port makes this line BadNumber, yet the window title "Lob" from the later field is
  // still filled in.
  ParsedParams bad = ParseLobbyCommandLine("a$b$h$$R$0$$0$$$1$Lob$Cap$");
  EXPECT_EQ(bad.params.LobbyWindowTitle(), "Lob");  // known, to hand the screen back
}

// Fields after the eighth are simply absent here: no error, the texts stay empty, and the missing
// final "$" makes it a spectator line.
TEST(LobbyParams, MissingFieldsAreEmpty) {
  ParsedParams p = ParseLobbyCommandLine("a$b$h$9$R$0$$0");
  ASSERT_EQ(p.error, ParamsError::None);
  EXPECT_TRUE(p.params.proxyUser.empty());
  EXPECT_TRUE(p.params.tableCaption.empty());
  EXPECT_TRUE(p.params.spectating);
}

TEST(LoginFrame, IsTheLoginMessageOfBothTexts) {
  auto f = BuildLoginFrame("alicia", "abc");
  ASSERT_TRUE(f.has_value());
  EXPECT_EQ(*f, (LoginMsg{.account = "alicia", .ticket = "abc"}.Encode()));
}

// The account may be at most 16 characters and the ticket at most 228; one more is refused. The
// refusal text names the limit 16. Texts with characters such as "张三" or "票" are refused as well.
TEST(LoginFrame, FieldsThatDoNotFitOrHaveNoOneByteCodeAreRefused) {
  std::string why;
  EXPECT_TRUE(BuildLoginFrame(std::string(16, 'n'), std::string(228, 't')).has_value());
  EXPECT_FALSE(BuildLoginFrame(std::string(17, 'n'), "t", &why).has_value());
  EXPECT_NE(why.find("16"), std::string::npos);
  EXPECT_FALSE(BuildLoginFrame("n", std::string(229, 't')).has_value());
  EXPECT_FALSE(BuildLoginFrame("张三", "t").has_value());
  EXPECT_FALSE(BuildLoginFrame("n", "票").has_value());
  EXPECT_TRUE(BuildLoginFrame("who?", "t").has_value());  // a real question mark is fine
}

}  // namespace
}  // namespace tarvo
