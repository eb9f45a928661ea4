// Records the seed corpora of the frame paths from real hands: the reference
// server's table logic with three server players, and the client's game flow
// in the fourth seat, joined by frames. What the table sends the client seeds
// the dispatcher and the receive ring; what the client sends seeds the
// server's frame path.
//
//   fuzz_record_corpus CORPUS_DIR [HANDS]
//
// Writes CORPUS_DIR/{dispatcher,recv_ring,server_frames,server_socket,
// replay_log}/seed-*; the same hands each time, so a second run changes
// nothing. The other targets' seeds (command line, proxy replies, INI files,
// lobby link) are written by the programs' own writers where there is one;
// the players files and advertisement pages in fuzz/corpus are written by hand.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "common/gbk.h"
#include "common/ini_file.h"
#include "flow/record_file.h"
#include "media/sound_preferences.h"
#include "protocol/frame_log.h"
#include "protocol/lobby_link.h"
#include "protocol/messages.h"
#include "server/table.h"
#include "tests/flow_table.h"

using namespace tarvo;
using tarvo::server::ConnId;

namespace {

struct Outbox : server::TableOutbox {
  std::vector<Frame> toClient;
  void Send(ConnId conn, const Frame& f) override {
    if (conn == 0) toClient.push_back(f);
  }
  void Close(ConnId) override {}
  void Log(const std::string&) override {}
};

using Bytes = std::vector<uint8_t>;

void Write(const std::filesystem::path& dir, const std::string& name, const Bytes& bytes) {
  std::filesystem::create_directories(dir);
  std::ofstream(dir / name, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

void Append(Bytes& out, const Frame& f) { out.insert(out.end(), f.begin(), f.end()); }

Bytes BytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

// A chunk record of the socks5 and lobby_link targets: length - 1, bytes.
void Chunk(Bytes& out, const Bytes& bytes) {
  out.push_back(static_cast<uint8_t>(bytes.size() - 1));
  out.insert(out.end(), bytes.begin(), bytes.end());
}

void WriteOtherSeeds(const std::filesystem::path& root, const Frame& gameFrame) {
  const std::vector<std::string> lines{
      "alicia$alicia-ticket$127.0.0.1$5000$Room 1$0$$0$$$0$$$",
      "bob$t-bob$10.0.0.2$5311$Room 2$5$127.0.0.1$1080$user$secret$0$$$",
      "robot$t-robot$127.0.0.1$5310$Room 1$0$$0$$$1$Quarrowe-robot-A$Table 1$",
      "watcher$t$127.0.0.1$5000$Room 1$2.5$$0$$$0$$$extra",
  };
  for (size_t k = 0; k < lines.size(); ++k)
    Write(root / "command_line", "seed-" + std::to_string(k), BytesOf(lines[k]));

  // Proxy replies: no authentication, user and password, a domain name
  // bound, a refusal; the game's first frame after the last reply.
  const Bytes connected{5, 0, 0, 1, 127, 0, 0, 1, 0x13, 0x88};
  const Bytes game(gameFrame.begin(), gameFrame.end());
  std::vector<std::vector<Bytes>> replies{
      {{5, 0},
       connected,
       Bytes(game.begin(), game.begin() + 200),
       Bytes(game.begin() + 200, game.end())},
      {{5, 2}, {1, 0}, {5, 0, 0, 1, 10, 0}, {0, 0, 2, 0x13, 0x88}},
      {{5, 0}, {5, 0, 0, 3, 9}, BytesOf("localhost"), {0x13, 0x88}},
      {{5, 0}, {5, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0x13, 0x88}},
      {{5, 2}, {1, 1}},
      {{5, 0xFF}},
  };
  for (size_t k = 0; k < replies.size(); ++k) {
    Bytes seed;
    for (const Bytes& r : replies[k]) Chunk(seed, r);
    Write(root / "socks5", "seed-" + std::to_string(k), seed);
  }

  // Lobby link: a state byte, then the lobby's and the table's messages.
  const std::vector<LobbyMessage> messages{{kLobbyMsgConnecting, 0},  {kLobbyMsgLoginSent, 0},
                                           {kLobbyMsgInHand, 0},      {kLobbyMsgDeal, 0},
                                           {kSysCommand, kScRestore}, {kSysCommand, kScMinimize},
                                           {kLobbyMsgLeave, 0}};
  for (uint8_t state : {0, 1, 2, 6, 12, 29}) {
    Bytes seed{state};
    for (const LobbyMessage& m : messages) {
      const auto wire = EncodeLobbyMessage(m);
      Chunk(seed, Bytes(wire.begin(), wire.begin() + 3));
      Chunk(seed, Bytes(wire.begin() + 3, wire.end()));
    }
    Write(root / "lobby_link", "seed-" + std::to_string(state), seed);
  }

  // INI files, each written by its own writer into a scratch folder.
  const std::filesystem::path scratch = root / "ini_files" / "scratch";
  std::filesystem::create_directories(scratch);
  IniDocument chat;
  chat.Set("chat", "num", "3");
  chat.Set("chat", "1", "你好，快点出牌吧");
  chat.Set("chat", "2", "Good game!");
  chat.Set("chat", "3", "再来一局");
  chat.Set("chat1", "num", "1");
  chat.Set("chat1", "1", "谢谢");
  Write(root / "ini_files", "seed-chat", BytesOf(chat.Serialize()));
  ScoreSheet sheet;
  for (int i = 0; i < ScoreSheet::kLists; ++i)
    sheet.State[i] = {"底注: 100", i % 2 ? "输 -100" : "赢 +291", "===================", ""};
  RecordResult((scratch / "info.lz").string(), 1, sheet);
  RecordResult((scratch / "info.lz").string(), 2, sheet);
  SoundPreferences prefs;
  prefs.blueCloth = true;
  SaveSoundPreferences(IniFile((scratch / "settings.ini").string()), prefs);
  for (const char* name : {"info.lz", "settings.ini"})
    std::filesystem::rename(scratch / name, root / "ini_files" / (std::string("seed-") + name));
  std::filesystem::remove_all(scratch);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s CORPUS_DIR [HANDS]\n", argv[0]);
    return 2;
  }
  const std::filesystem::path root = argv[1];
  const int hands = argc > 2 ? std::stoi(argv[2]) : 3;

  server::Accounts accounts;
  server::Account me;
  me.account = "me";
  me.ticket = "t-me";
  me.nickname = "me";
  me.coins = 100000;
  accounts.Add(me);
  server::TableConfig config;
  config.botDelayMs = 0;
  Outbox out;
  server::Table table(0, config, accounts, 20261213u, out);
  table.AddBots(3);

  testing::FlowTableCore client;
  client.state.LoggedIn = false;
  client.state.LoginPending = true;

  std::vector<Frame> fromServer;
  std::vector<Frame> fromClient;
  std::vector<std::string> logLines;  // as the client's diagnostic log has them
  int64_t now = 0;
  auto clientSends = [&](const Frame& f) {
    fromClient.push_back(f);
    logLines.push_back(FrameLog::FrameLine(FrameLog::kSentPrefix, f));
    table.OnFrame(0, f, now);
  };
  table.OnConnect(0, now, "127.0.0.1");
  clientSends(LoginMsg{.account = "me", .ticket = "t-me"}.Encode());
  bool readyPressed = false;
  for (int step = 0; step < 200000 && table.HandsSettled() < hands; ++step) {
    table.Tick(now += 50);
    for (const Frame& f : out.toClient) {
      fromServer.push_back(f);
      client.link.OnDataArrival(f);
      if (auto got = client.link.TakeRecvFrame()) {
        client.link.NoteReceived(*got);
        logLines.push_back(FrameLog::FrameLine(FrameLog::kReceivedPrefix, *got));
        client.dispatcher.Dispatch(*got);
      }
    }
    out.toClient.clear();
    // The person: ready once seated, then the hint's play, else a pass.
    if (!readyPressed && client.state.LoggedIn) {
      client.flow.Ready().PressStart();
      readyPressed = true;
    }
    if (client.state.MayPlay) {
      client.Press(Action::Hint);
      client.Press(Action::Play);
      if (client.state.MayPlay) client.Press(Action::Pass);
    }
    if (client.tasks.On(Task::Ready) && !client.state.HandInProgress) client.flow.ReadyTimeUp();
    for (const testing::SentFrame& s : client.Sent()) clientSends(s.raw);
  }
  std::printf("%d hands, %zu frames to the client, %zu from it\n", table.HandsSettled(),
              fromServer.size(), fromClient.size());

  // Dispatcher: from before the login, runs of eight frames along the game.
  const size_t run = 8;
  for (size_t at = 0, k = 0; at < fromServer.size(); at += run, ++k) {
    Bytes seed{0};
    for (size_t i = at; i < std::min(at + run, fromServer.size()); ++i) Append(seed, fromServer[i]);
    Write(root / "dispatcher", "seed-" + std::to_string(k), seed);
  }
  // Receive ring: the same stream cut into chunks of varied length with
  // ticks between them (the target's chunk and tick records).
  Bytes stream;
  for (const Frame& f : fromServer) Append(stream, f);
  for (size_t at = 0, k = 0; at < stream.size(); ++k) {
    Bytes seed;
    const size_t end = std::min(at + 6 * kFrameSize, stream.size());
    for (size_t len = 17 + k % 200; at < end; len = len * 7 % 251 + 1) {
      const size_t n = std::min(len, end - at);
      seed.push_back(static_cast<uint8_t>(k % 64));
      seed.push_back(static_cast<uint8_t>(n - 1));
      seed.insert(seed.end(), stream.begin() + static_cast<long>(at),
                  stream.begin() + static_cast<long>(at + n));
      at += n;
      seed.push_back(0x80 | 3);  // four ticks
    }
    Write(root / "recv_ring", "seed-" + std::to_string(k), seed);
  }
  // Server frames: the client's frames from a fresh connection, each with a
  // control byte for connection 0 and a short step of the clock.
  for (size_t at = 0, k = 0; at < fromClient.size(); at += run, ++k) {
    Bytes seed{0};
    for (size_t i = at; i < std::min(at + run, fromClient.size()); ++i) {
      seed.push_back(4 * 2);
      Append(seed, fromClient[i]);
    }
    Write(root / "server_frames", "seed-" + std::to_string(k), seed);
  }
  // Server socket: the client's bytes from a fresh connection in reads of
  // varied length (control byte for connection 0 and a short step of the
  // clock, length - 1, bytes), and one burst of a frame repeated past the
  // limit.
  Bytes clientStream;
  for (const Frame& f : fromClient) Append(clientStream, f);
  for (size_t at = 0, k = 0; at < clientStream.size(); ++k) {
    Bytes seed;
    const size_t end = std::min(at + 20 * kFrameSize, clientStream.size());
    for (size_t len = 31 + k % 200; at < end; len = len * 7 % 251 + 1) {
      const size_t n = std::min(len, end - at);
      seed.push_back(4 * 1);
      seed.push_back(static_cast<uint8_t>(n - 1));
      seed.insert(seed.end(), clientStream.begin() + static_cast<long>(at),
                  clientStream.begin() + static_cast<long>(at + n));
      at += n;
    }
    Write(root / "server_socket", "seed-" + std::to_string(k), seed);
  }
  Bytes burst{0x80, 80};
  Append(burst, fromClient.at(0));
  Write(root / "server_socket", "seed-burst", burst);
  // Replay log: runs of six of the log's lines, one every sixty, read with
  // the full size limit.
  for (size_t at = 0, k = 0; at < logLines.size(); at += 60, ++k) {
    Bytes seed{0xFF};
    for (size_t i = at; i < std::min(at + 6, logLines.size()); ++i) {
      const Bytes line = BytesOf(GbkOfUtf8(logLines[i]) + "\n");
      seed.insert(seed.end(), line.begin(), line.end());
    }
    Write(root / "replay_log", "seed-" + std::to_string(k), seed);
  }
  WriteOtherSeeds(root, fromServer.at(0));
  return 0;
}
