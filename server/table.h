#pragma once
// One game table: seats, readiness, the deal, turns with fork and hook
// answers, settlement and departures. Plain C++: connections are numbers, the
// clock is passed in, frames go out through an outbox. Its methods are
// defined by phase (table_seating, table_turns, table_answers,
// table_settlement); a seat the server plays acts through a SeatPlayer.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "protocol/frame.h"
#include "protocol/messages.h"
#include "server/accounts.h"
#include "server/chat_limit.h"
#include "server/peers.h"
#include "server/seat_player.h"
#include "server/trick.h"

namespace tarvo::server {

// The client sends a keep-alive this often from its login (or reconnect) until
// the next deal; during and after a hand it sends nothing of its own.
inline constexpr int kClientKeepAliveMs = 5000;

// A client lays a dealt hand out card by card (up to 14 cards, each sliding
// in 11 steps of 20 ms) and takes no frame meanwhile: the first turn of a
// hand starts its countdown that much after the server sent it.
inline constexpr int kDealShowMs = 14 * 11 * 20;

// A refused play is asked again with a fresh clock this many times a turn:
// a client out of step gets its whole turn again, one that only sends
// refused plays cannot hold the table up.
inline constexpr int kFreshClocksPerTurn = 3;

// Connections a table lets wait for their login at once, by default.
inline constexpr int kMaxWaitingConnections = 256;

class TableOutbox {
 public:
  virtual ~TableOutbox() = default;
  virtual void Send(ConnId conn, const Frame& frame) = 0;
  virtual void Close(ConnId conn) = 0;
  virtual void Log(const std::string& line) = 0;
};

struct TableConfig {
  int turnSeconds = 20;
  int graceSeconds = 3;
  int timeoutLimit = 3;
  std::string adUrl;
  uint32_t stake = 100;
  int64_t minimumCoins = 100;
  int holdSeconds = 75;  // a dropped seat waits this long for its reconnect
  int botDelayMs = 600;
  // After a hand the server players wait this long before they report ready,
  // so a person sees the cards left and the score sheet before the reset.
  int botReadySeconds = 5;
  int closeAfterHands = 0;  // 0: never; else the table closes after that many hands
  bool logPlays = false;    // a line for every play and pass a client sends, and every time-out
  // How server players choose; plainBots, the earlier switch, makes them play
  // the hint's first proposal (the hint level) whatever the level says.
  strategy::Level botLevel = strategy::Level::Normal;
  bool plainBots = false;
  // Limits against clients that hold a connection without playing by the rules.
  int loginWithinMs = 5000;                   // a connection must log in this soon
  int silentDropMs = 3 * kClientKeepAliveMs;  // silent this long while its keep-alive runs: dropped
  int frameWithinMs = 5000;                   // a frame begun must be whole this soon
  int reconnectAttempts = 5;                  // wrong tokens a held seat takes before it is freed
  int maxWaitingLogins = 8;                   // connections from one address not yet logged in
  // Connections not yet logged in, from every address: past it the oldest is
  // closed, so a crowd of idle connections cannot take every file the server
  // may open and keep a real login out. Seated players never count.
  int maxWaitingConnections = kMaxWaitingConnections;
};

class Table {
 public:
  // Without a seed the deals are shuffled from a seed the system draws.
  Table(int number, TableConfig config, Accounts& accounts, std::optional<uint32_t> seed,
        TableOutbox& out);

  // Fills n seats with server-side players, at the configured level or the one given.
  void AddBots(int n);
  void AddBots(int n, strategy::Level level);

  // `from` names the peer's address: each address may keep only a few
  // connections waiting to log in.
  void OnConnect(ConnId conn, int64_t nowMs, const std::string& from = {});
  void OnFrame(ConnId conn, const Frame& frame, int64_t nowMs);
  // Part of a frame came and waits for the rest.
  void OnFrameBegun(ConnId conn, int64_t nowMs);
  // The peer went away; `why` goes into the connection's log line.
  void OnDisconnect(ConnId conn, int64_t nowMs, const std::string& why = kClosedByPeer);
  // The server lets a connection go: closed, then handled as a drop (a seat
  // is held during a hand, freed between hands).
  void Cut(ConnId conn, const std::string& why, int64_t nowMs);
  // Time passes: turn timers, bots, dropped seats, connection limits.
  void Tick(int64_t nowMs);

  int HandsSettled() const { return hands_settled_; }
  bool HandInProgress() const { return in_hand_; }
  int64_t TaxCollected() const { return tax_; }
  int Seated() const;
  int WaitingToLogIn() const { return peers_.WaitingForLogin(); }
  // Starts a hand with these hands (card ids by seat) and this leader; the
  // deal shuffles and comes here, tests come here with hands of their own.
  void StartHand(std::array<std::vector<int>, 4> hands, int leader, int64_t nowMs);
  // Test support: the ids a seat holds.
  const std::vector<int>& HandOf(int seat) const { return seats_[seat].hand; }
  int SeatOfConn(ConnId conn) const;
  int Expected() const { return expect_; }
  std::string ShortState() const;

 private:
  struct Seat {
    Account* account = nullptr;
    ConnId conn = -1;                    // -1: played by the server, or dropped
    std::unique_ptr<SeatPlayer> player;  // set for a server player
    bool ready = false;
    int64_t droppedAt = -1;
    EchoToken token;
    std::vector<int> hand;
    int played = 0;
    int reconnectMisses = 0;
    bool keepAliveRuns = false;  // its client sends keep-alives (until the next deal)
    ChatLimit chat;              // kept across a reconnect: coming back does not refill it
    bool Occupied() const { return account != nullptr; }
  };
  enum class Offer { None, Fork, Hook };

  // The connections and the limits on them (table.cpp).
  uint8_t Mask(int seat) const { return static_cast<uint8_t>(1 << seat); }
  void SendTo(int seat, Frame f);
  void Broadcast(const Frame& f);
  void EnforceLimits(int64_t now);
  void Chat(int seat, const ChatMsg& chat, int64_t now);

  // Seating: login, reconnect, readiness and departures (table_seating.cpp).
  void Login(ConnId conn, const Frame& f);
  void Reconnect(ConnId conn, const Frame& f, int held);
  void Refuse(ConnId conn, const Frame& reply, const std::string& what);
  void Disconnect(ConnId conn, const std::string& why);
  void Drop(int seat, int64_t now);
  void TakeSeat(int seat, Account* a, ConnId conn, std::unique_ptr<SeatPlayer> player);
  // A reconnect token from the system's random source: --seed repeats the
  // deals, never the tokens.
  EchoToken NewToken();
  void Announce(int seat);
  void Ready(int seat, int64_t now);
  void Leave(int seat, const char* why);

  // The deal and the turns (table_turns.cpp).
  void Deal(int64_t now);
  void AskTurn(int next, uint8_t option, uint8_t phase, int actor, const std::vector<int>& cards,
               int kind, int64_t now);
  // The asked seat's time-out: the turn seconds and the grace after `shownMs`
  // the client spends showing something first.
  void StartClock(int64_t now, int64_t shownMs = 0);
  void AskAgain(int seat, int64_t now);
  void ClientPlay(int seat, const PlayMsg& play, int64_t now);
  // A pass (no cards) or a play; false when refused. The server judges the
  // cards, not the kind byte the client claims.
  bool Act(int seat, std::vector<int> ids, int64_t now);
  bool Pass(int seat, int64_t now);
  bool Play(int seat, const std::vector<int>& ids, int64_t now);
  // The trick goes to `winner`, who leads the next; `actor` acted last.
  void EndTrick(int winner, int actor, int64_t now);
  void TimeOut(int seat, int64_t now);
  void LetServerPlayerAct(int seat, int64_t now);
  // The turn as the seat sees it; it refers to the table's state, so use it at once.
  strategy::BotTurn TurnFor(int seat) const;
  int NextActive(int seat) const;

  // Fork and hook: the answers a play opens (table_answers.cpp).
  void AfterPlay(int seat, int64_t now);
  void DeclineAnswer(int seat, int64_t now);
  // An answer nobody can beat: its player takes the trick and leads.
  void WinByAnswer(int seat, int64_t now);
  int CountOf(int seat, int face) const;

  // Settlement (table_settlement.cpp).
  void Settle(int winner, int64_t now);
  void SendAwayShortOfCoins();
  void CloseTable(const std::string& text);

  int number_;
  TableConfig cfg_;
  Accounts& accounts_;
  std::mt19937 rng_;  // the shuffles only
  std::random_device tokenSource_;
  TableOutbox& out_;
  std::array<Seat, 4> seats_{};
  Peers peers_;

  bool in_hand_ = false;
  int hand_number_ = 0;
  int hands_settled_ = 0;
  int64_t tax_ = 0;
  int next_leader_ = -1;
  Trick trick_;

  // The turn: who is asked, to what, and on what clock.
  int expect_ = -1;  // seat asked to act
  Offer offer_ = Offer::None;
  bool answerStep_ = false;
  int resume_ = -1;  // seat that acts after a declined answer
  int64_t deadline_ = 0;
  int freshClocks_ = 0;  // refused plays of this turn that restarted its clock
  int64_t botAt_ = 0;
  TurnMsg lastTurn_;
};

}  // namespace tarvo::server
