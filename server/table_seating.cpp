// Seating: server players and logins take seats, reconnects take back a held
// one, seats report ready, and leave or drop.
#include <algorithm>
#include <array>

#include "server/table.h"
#include "server/table_messages.h"

namespace tarvo::server {
namespace {

// Server players look like people at the table: a name, a tag saying what
// they are, and an avatar of the sex they report, varied by table and seat.
Account ServerPlayer(int table, int seat) {
  static const std::array<const char*, 4> kMen = {"张伟", "李强", "王磊", "刘洋"};
  static const std::array<const char*, 4> kWomen = {"小芳", "丽娜", "秀英", "晓燕"};
  constexpr int kMale = 1, kFemale = 2, kAvatarsPerSex = 10;
  // look picks the name, sex and avatar. For example, table 2 seat 3 gives look 11, which is odd,
  // so a woman; the name index is 11/2%4 = 1 and the avatar is 11*3%10+1 = "w4". The account
  // becomes "bot2_3".
  const int look = table * 4 + seat;
  const bool woman = look % 2 == 1;
  Account bot;
  bot.account = "bot" + std::to_string(table) + "_" + std::to_string(seat);
  bot.nickname = (woman ? kWomen : kMen)[look / 2 % kMen.size()];
  bot.tag = "电脑";
  bot.sex = woman ? kFemale : kMale;
  bot.avatarCode = (woman ? "w" : "m") + std::to_string(look * 3 % kAvatarsPerSex + 1);
  bot.coins = 1000000;
  bot.levelTitle = "机器人";
  bot.bot = true;
  return bot;
}

Frame LoginRefusal(uint8_t result) {
  LoginReplyMsg reply;
  reply.result = result;
  return reply.Encode();
}

}  // namespace

// With plainBots set, every added server player plays at Hint level, whatever botLevel says.
void Table::AddBots(int n) { AddBots(n, cfg_.plainBots ? strategy::Level::Hint : cfg_.botLevel); }

void Table::AddBots(int n, strategy::Level level) {
  for (int k = 0; k < n; ++k) {
    int seat = -1;
    // Each bot takes the lowest free seat, and the loop stops once all four are taken, so fewer
    // than n may be added.
    for (int i = 0; i < 4 && seat < 0; ++i)
      if (!seats_[i].Occupied()) seat = i;
    if (seat < 0) return;
    const Account bot = ServerPlayer(number_, seat);
    accounts_.Add(bot);
    // The seat points at the entry found in accounts_, not at the local copy, which dies with the
    // loop. A conn of -1 means no connection, and Leave and CloseTable disconnect only when conn
    // >= 0.
    TakeSeat(seat, accounts_.Find(bot.account), -1, MakeServerPlayer(level));
    Announce(seat);
  }
}

void Table::TakeSeat(int seat, Account* a, ConnId conn, std::unique_ptr<SeatPlayer> player) {
  Seat& s = seats_[seat];
  // Resetting first clears ready, droppedAt, reconnectMisses and hand left by any earlier
  // occupant.
  s = {};
  s.account = a;
  s.conn = conn;
  s.player = std::move(player);
  s.token = NewToken();  // this connection's own; a reconnect must bring it back
  if (s.player) botAt_ = 0;
}

EchoToken Table::NewToken() {
  std::uniform_int_distribution<int> byte(1, 255);  // 0 is what a client echoes before any frame
  // The two bytes give 255*255 possible tokens.
  return {static_cast<uint8_t>(byte(tokenSource_)), static_cast<uint8_t>(byte(tokenSource_))};
}

void Table::Announce(int seat) {
  auto info = [&](int described, int recipient) {
    const Seat& s = seats_[described];
    return PlayerInfoOf(*s.account, Mask(described), s.ready, Mask(recipient)).Encode();
  };
  // The new seat is first described to each other occupied seat; then it receives every occupied
  // seat, itself included, with its own mask as the recipient.
  for (int i = 0; i < 4; ++i) {
    if (!seats_[i].Occupied()) continue;
    if (i != seat) SendTo(i, info(seat, i));
  }
  for (int i = 0; i < 4; ++i)
    if (seats_[i].Occupied()) SendTo(seat, info(i, seat));
}

void Table::Refuse(ConnId conn, const Frame& reply, const std::string& what) {
  peers_.Refused(conn, what);
  // The reply is queued before Disconnect closes the connection; in the reverse order it would
  // never be sent.
  out_.Send(conn, reply);
  Disconnect(conn, "login refused");
}

void Table::Disconnect(ConnId conn, const std::string& why) {
  if (auto line = peers_.Close(conn, why)) out_.Log(*line);
  out_.Close(conn);
}

void Table::Login(ConnId conn, const Frame& f) {
  const LoginMsg login = LoginMsg::Decode(f);
  const std::string& name = login.account;
  peers_.Named(conn, name);
  Account* a = accounts_.Find(name);
  // An unknown account, a server player's account, or a wrong ticket is refused. The kind of
  // refusal frame follows whether the login was a reconnect.
  if (!a || a->bot || a->ticket != login.ticket) {
    const Frame refusal = login.reconnect ? ReconnectReplyMsg{.result = 0}.Encode()
                                          : LoginRefusal(kLoginVerifyFailed);
    return Refuse(conn, refusal, "wrong account or ticket");
  }
  int held = -1;
  for (int i = 0; i < 4; ++i)
    if (seats_[i].account == a) held = i;
  // A reconnect never takes a free seat; it can only reclaim the held one.
  if (login.reconnect) return Reconnect(conn, f, held);
  int seat = -1;
  for (int i = 0; i < 4 && seat < 0; ++i)
    if (!seats_[i].Occupied()) seat = i;
  // An account already seated cannot take a second seat with a fresh login.
  if (held >= 0 || seat < 0)
    return Refuse(conn, LoginRefusal(kLoginStartFailed), "table full or account seated");
  TakeSeat(seat, a, conn, nullptr);
  seats_[seat].keepAliveRuns = true;
  peers_.LoggedIn(conn);
  SendTo(seat, LoginReplyMsg{.result = kLoginAccepted,
                             .timeoutLimit = static_cast<uint8_t>(cfg_.timeoutLimit),
                             .turnSeconds = static_cast<uint8_t>(cfg_.turnSeconds),
                             .advertUrl = cfg_.adUrl}
                   .Encode());
  Announce(seat);
  out_.Log("seat " + std::to_string(seat) + " taken by " + name);
}

void Table::Reconnect(ConnId conn, const Frame& f, int held) {
  // Only a seat dropped during a hand (Drop sets droppedAt) waits for a reconnect.
  const bool waiting = held >= 0 && seats_[held].droppedAt >= 0;
  if (!waiting || EchoOf(f) != seats_[held].token) {
    // The token has few values: a held seat takes only a handful of guesses.
    if (waiting && ++seats_[held].reconnectMisses >= cfg_.reconnectAttempts)
      Leave(held, "freed after wrong reconnect tokens");
    return Refuse(conn, ReconnectReplyMsg{.result = 0}.Encode(), "reconnect refused");
  }
  Seat& s = seats_[held];
  s.conn = conn;
  s.droppedAt = -1;
  s.reconnectMisses = 0;
  s.keepAliveRuns = true;
  // A fresh token makes the one just used worthless for a later reconnect.
  s.token = NewToken();
  peers_.LoggedIn(conn);
  out_.Log("seat " + std::to_string(held) + " reconnected");
  SendTo(held, ReconnectReplyMsg{.result = 1}.Encode());
  if (in_hand_) {
    TurnMsg again = lastTurn_;
    again.redisplay = true;  // shown again, not played again
    SendTo(held, again.Encode());
  }
}

void Table::Ready(int seat, int64_t now) {
  // Ready during a hand is ignored.
  if (in_hand_) return;
  seats_[seat].ready = true;
  Broadcast(PlayerReadyMsg{.account = seats_[seat].account->account, .ready = true}.Encode());
  // The deal starts only on the Ready that completes four occupied, ready seats.
  if (Seated() == 4 &&
      std::all_of(seats_.begin(), seats_.end(), [](const Seat& s) { return s.ready; }))
    Deal(now);
}

void Table::Leave(int seat, const char* why) {
  Seat& s = seats_[seat];
  if (!s.Occupied()) return;
  const std::string name = s.account->account;
  const ConnId conn = s.conn;
  // The seat is cleared before the broadcasts, so present leaves it out.
  s = {};
  if (in_hand_) {
    // A leave during a hand ends it with no settlement, and expect_ -1 awaits no seat.
    in_hand_ = false;
    expect_ = -1;
    uint8_t present = 0;
    for (int i = 0; i < 4; ++i)
      if (seats_[i].Occupied()) present |= Mask(i);
    Broadcast(
        DepartureMsg{.kind = static_cast<uint8_t>(DepartureKind::SeatLeft), .present = present}
            .Encode());
  }
  Broadcast(UserLeftMsg{.account = name}.Encode());
  // Every seat that remains must send ready again before the next deal.
  for (auto& other : seats_) other.ready = false;
  out_.Log("seat " + std::to_string(seat) + " " + why + ": " + name);
  if (conn >= 0) Disconnect(conn, why);
}

void Table::Drop(int seat, int64_t now) {
  // Outside a hand a drop frees the seat at once.
  seats_[seat].conn = -1;
  if (in_hand_) {  // held for its reconnect; the timer plays for it
    seats_[seat].droppedAt = now;
    out_.Log("seat " + std::to_string(seat) + " dropped during a hand, held");
    return;
  }
  Leave(seat, "disconnected");
}

}  // namespace tarvo::server
