#pragma once
// Hands at the reference server's table: server players at three seats, and
// at the fourth a player behind frames, as a client is, whose choices are made
// from the table's own truth (the hands the server holds, the trick as the
// frames tell it). The result is that seat's diagnostic log, with the turns
// as that seat truly saw them, for checking the coach's rebuilt turns and
// its verdicts against.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "coach/local_turns.h"
#include "common/gbk.h"
#include "model/seats.h"
#include "protocol/frame_log.h"
#include "protocol/messages.h"
#include "server/seat_player.h"
#include "server/table.h"
#include "strategy/bot_strategy.h"

namespace tarvo::testing {

// A turn as the seat truly saw it, in the shape the coach rebuilds it in.
using TrueTurn = coach::LocalTurn;

struct TableLog {
  std::string gbk;  // the log's bytes
  std::vector<TrueTurn> turns;
  int hands = 0;
};

using Chooser = std::function<std::vector<int>(const strategy::BotTurn&)>;

// A player who plays as the strategy does but every third turn goes its own
// way: a pass where it may, else a lead of its highest card.
inline Chooser Wayward() {
  return [turns = 0](const strategy::BotTurn& t) mutable -> std::vector<int> {
    if (++turns % 3 != 0) return strategy::ChooseBotPlay(t);
    if (!t.toBeat.empty() || t.answerStep) return {};
    int top = t.hand.front();
    for (int id : t.hand)
      if (strategy::RankOfId(id) > strategy::RankOfId(top)) top = id;
    return {top};
  };
}

inline TableLog PlayTableLog(int hands, uint32_t seed, const Chooser& choose) {
  struct Outbox : server::TableOutbox {
    std::vector<Frame> toClient;
    void Send(server::ConnId conn, const Frame& f) override {
      if (conn == 0) toClient.push_back(f);
    }
    void Close(server::ConnId) override {}
    void Log(const std::string&) override {}
  } out;
  server::Accounts accounts;
  server::Account me;
  me.account = me.nickname = "me";
  me.ticket = "t-me";
  me.coins = 10000000;
  accounts.Add(me);
  server::TableConfig config;
  config.botDelayMs = 0;
  config.botReadySeconds = 0;
  server::Table table(0, config, accounts, seed, out);

  TableLog log;
  int64_t now = 0;
  size_t received = 0;
  auto send = [&](const Frame& f) {
    log.gbk += GbkOfUtf8(FrameLog::FrameLine(FrameLog::kSentPrefix, f));
    table.OnFrame(0, f, now);
  };
  table.OnConnect(0, now, "127.0.0.1");
  send(LoginMsg{.account = "me", .ticket = "t-me"}.Encode());
  table.AddBots(3);
  const int seat = table.SeatOfConn(0);
  const auto mask = static_cast<uint8_t>(1 << seat);
  std::vector<int> toBeat;
  int kind = 0;
  std::array<bool, 4> playedAny{};
  std::optional<TurnMsg> last;
  bool readySent = false;
  int settled = 0;  // settlements the seat received: the log ends with the last one
  for (int step = 0; step < 2000000 && settled < hands; ++step) {
    table.Tick(now += 50);
    std::vector<Frame> frames = std::move(out.toClient);
    out.toClient.clear();
    for (const Frame& f : frames) {
      log.gbk += GbkOfUtf8(FrameLog::FrameLine(FrameLog::kReceivedPrefix, f));
      ++received;
      switch (CommandOf(f)) {
        case Cmd::PlayerInfo:
          if (!readySent && PlayerInfoMsg::Decode(f).seatMask == mask) {
            readySent = true;
            send(ReadyMsg{.seatMask = mask}.Encode());
          }
          break;
        case Cmd::Settlement:
          ++settled;
          send(ReadyMsg{.seatMask = mask}.Encode());
          break;
        case Cmd::Deal:
          ++log.hands;
          toBeat.clear();
          kind = 0;
          playedAny = {};
          last.reset();
          break;
        case Cmd::Turn: {
          const TurnMsg t = TurnMsg::Decode(f);
          if (last == t) break;  // asked again
          last = t;
          const int actor = SeatIndexOf(t.actor);
          std::vector<int> ids;
          for (const PlayedCard& c : t.cards) ids.push_back(coach::CardIdOf(c.suitMask, c.face));
          if (!ids.empty()) {
            toBeat = ids;
            kind = t.kind;
            playedAny[actor] = true;
          }
          if (StartsNewTrick(t.phase)) {
            toBeat.clear();
            kind = 0;
          }
          // The last play of a hand names a next seat, but the hand is over.
          if (t.next != mask || t.phase == kPhaseNewTrickNoButtons || !table.HandInProgress())
            break;
          TrueTurn turn;
          turn.position = received;
          turn.held = table.HandOf(seat);
          turn.toBeat = toBeat;
          turn.kindToBeat = kind;
          turn.forkOffered = t.option == kOptionFork;
          turn.hookOffered = t.option != kOptionNone && t.option != kOptionFork;
          turn.answerStep = t.phase == kPhaseAnswerStep;
          turn.seat = seat;
          turn.playedThisHand = playedAny[seat];
          for (int s = 0; s < 4; ++s) {
            turn.cardsLeft[s] = static_cast<int>(table.HandOf(s).size());
            if (s != seat)
              for (int id : table.HandOf(s)) ++turn.unseen.n[strategy::RankOfId(id)];
          }
          turn.played = choose(turn.AsBotTurn());
          PlayMsg play;
          play.seatMask = mask;
          play.answer = turn.played.empty() ? PlayAnswer::Pass : PlayAnswer::Play;
          for (int id : turn.played) play.cardIds.push_back(static_cast<uint8_t>(id));
          log.turns.push_back(std::move(turn));
          send(play.Encode());
          break;
        }
        default:
          break;
      }
    }
  }
  return log;
}

}  // namespace tarvo::testing
