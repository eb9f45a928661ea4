#pragma once
// Where the programs and their shared files lie, found from the folder of the
// running program, so that neither the build tree nor an install prefix is
// written into them.
//
// Built, each program has a folder of its own under the build: client/tarvo,
// server/tarvo_server with server/demo_players.json, lobby/tarvo_lobby, the
// sounds in common/, the shipped quick replies in chat/, the rules page in
// rules_page/ and the web module in web/. Installed, the programs share
// <prefix>/bin (tarvo, tarvo-server, tarvo-lobby), their files lie in
// <prefix>/share/tarvo and the web module in <prefix>/lib/tarvo.

#include <string>

namespace tarvo::install {

struct Layout {
  bool installed = false;
  std::string client;        // the table client program
  std::string server;        // the game server program
  std::string demoPlayers;   // the demo players file
  std::string sounds;        // the folder a table's program folder finds as ../common
  std::string quickReplies;  // the phrases for a program folder without chat.txt
  std::string rulesPage;     // the game's rules, an HTML page
  std::string webModule;     // what fetches web pages, loaded when first asked
};

Layout FindLayout(const std::string& programFolder);

// An installed client's own folder is not the user's to write, and has no
// ../common beside it. It gets a program folder under dataHome instead:
// tarvo/table, with tarvo/common leading to the installed sounds. The tarvo
// folder is the user's alone: the frame log there holds the login ticket.
struct TableHome {
  std::string folder;  // empty when it could not be made
  std::string error;
};
TableHome PrepareTableHome(const std::string& dataHome, const Layout& layout);

// A program folder chosen by name (TARVO_HOME) that does not exist yet is
// made, private to the user, with any missing folders above it. Empty when
// the folder is there now; otherwise why the client cannot use it.
std::string PrepareProgramFolder(const std::string& folder);

}  // namespace tarvo::install
