// The table's frame of work: construction, the frames and connections that
// come in, and the clock that drives turns, server players and limits. The
// phases live beside it: table_seating.cpp, table_turns.cpp,
// table_answers.cpp, table_settlement.cpp.
#include "server/table.h"

#include <algorithm>
#include <sstream>

namespace tarvo::server {
namespace {

// The server's notice (sender 0) to a seat that chats past its limit.
constexpr char kChatTooFast[] = "发言太快，部分消息未发出，请稍后再说。";

}  // namespace

Table::Table(int number, TableConfig config, Accounts& accounts, std::optional<uint32_t> seed,
             TableOutbox& out)
    : number_(number),
      cfg_(std::move(config)),
      accounts_(accounts),
      rng_(seed ? *seed : std::random_device{}()),
      out_(out) {}

int Table::Seated() const {
  return static_cast<int>(
      std::count_if(seats_.begin(), seats_.end(), [](const Seat& s) { return s.Occupied(); }));
}

// Returns the first seat whose connection matches, or -1 when none does, which OnFrame takes as a
// connection not yet logged in.
int Table::SeatOfConn(ConnId conn) const {
  for (int i = 0; i < 4; ++i)
    if (seats_[i].Occupied() && seats_[i].conn == conn) return i;
  return -1;
}

std::string Table::ShortState() const {
  std::ostringstream s;
  s << "table " << number_ << " hand " << hand_number_ << (in_hand_ ? " playing" : " idle")
    << " expect " << expect_;
  return s.str();
}

// A seat with no connection, whether a server player or a dropped one, gets nothing; each frame
// carries the seat's own echo token.
void Table::SendTo(int seat, Frame f) {
  const Seat& s = seats_[seat];
  if (s.conn < 0) return;
  out_.Send(s.conn, WithEcho(f, s.token));
}

void Table::Broadcast(const Frame& f) {
  for (int i = 0; i < 4; ++i)
    if (seats_[i].Occupied()) SendTo(i, f);
}

void Table::OnConnect(ConnId conn, int64_t now, const std::string& from) {
  peers_.Open(conn, now, from);
  // The per-address limit cuts the new connection itself and returns. Only otherwise does the
  // overall limit cut the oldest waiting one, from any address.
  if (peers_.WaitingForLogin(from) > cfg_.maxWaitingLogins)
    return Cut(conn, "too many waiting to log in from " + from, now);
  // The newest stays: a real client sends its login at once, an idle one never.
  if (peers_.WaitingForLogin() > cfg_.maxWaitingConnections)
    if (auto oldest = peers_.OldestWaiting()) Cut(*oldest, "too many waiting to log in", now);
}

void Table::OnFrameBegun(ConnId conn, int64_t now) { peers_.FrameBegun(conn, now); }

void Table::OnFrame(ConnId conn, const Frame& f, int64_t now) {
  // Every frame, refused ones too, refreshes lastHeard and ends the partial-frame clock before
  // anything is judged.
  peers_.Heard(conn, now);
  const Cmd cmd = CommandOf(f);
  const std::string code = std::to_string(static_cast<int>(cmd));
  const int seat = SeatOfConn(conn);
  if (seat < 0) {
    if (cmd == Cmd::Login || cmd == Cmd::ReconnectLogin) return Login(conn, f);
    // A connection without a seat may only log in; anything else is counted and waits for the
    // login limit to cut it.
    return peers_.Refused(conn, "frame before login");
  }
  switch (cmd) {
    case Cmd::Play:
      return ClientPlay(seat, PlayMsg::Decode(f), now);
    case Cmd::ReadyOrDeparture:
      if (ReadyMsg::Decode(f).ready) return Ready(seat, now);
      // The one command carries both readiness and departure: any such frame that is not ready
      // means the seat leaves.
      return Leave(seat, "left");
    case Cmd::Chat:
      return Chat(seat, ChatMsg::Decode(f), now);
    case Cmd::KeepAlive:
      return;
    default:
      peers_.Refused(conn, "unknown command " + code);
  }
}

void Table::Chat(int seat, const ChatMsg& chat, int64_t now) {
  switch (seats_[seat].chat.Take(now)) {
    case ChatLimit::Verdict::Relay:
      break;
    case ChatLimit::Verdict::DropAndTell:
      SendTo(seat, ChatMsg{.text = kChatTooFast}.Encode());  // to the flooding seat alone
      [[fallthrough]];
    case ChatLimit::Verdict::Drop:
      // Both drop verdicts end here: the message goes nowhere, and the refusal shows in the
      // connection's closing line.
      return peers_.Refused(seats_[seat].conn, "chat over the limit");
  }
  // Only the low four bits count as a seat mask. A target of 0 reaches every seat; otherwise seat
  // 0 sending 0x04 reaches seat 2 and itself.
  const uint8_t target = chat.target & 0x0F;
  const Frame line = ChatMsg{.sender = Mask(seat), .target = target, .text = chat.text}.Encode();
  if (target == 0) return Broadcast(line);
  for (int i = 0; i < 4; ++i)
    if (seats_[i].Occupied() && (Mask(i) == target || i == seat)) SendTo(i, line);
}

void Table::OnDisconnect(ConnId conn, int64_t now, const std::string& why) {
  if (auto line = peers_.Close(conn, why)) out_.Log(*line);
  const int seat = SeatOfConn(conn);
  if (seat >= 0) Drop(seat, now);
}

void Table::Cut(ConnId conn, const std::string& why, int64_t now) {
  out_.Close(conn);
  OnDisconnect(conn, now, why);
}

void Table::EnforceLimits(int64_t now) {
  // Overdue builds its whole list before any Cut runs, so records removed while cutting do not
  // disturb the loop.
  for (const auto& [conn, why] : peers_.Overdue(now, cfg_.loginWithinMs, cfg_.frameWithinMs))
    Cut(conn, why, now);
  // With the default 15000 ms, a seat last heard at 1000 is cut from now 16001.
  for (const Seat& s : seats_)
    if (s.conn >= 0 && s.keepAliveRuns && now - peers_.LastHeard(s.conn) > cfg_.silentDropMs)
      Cut(s.conn, "silent", now);
}

void Table::Tick(int64_t now) {
  EnforceLimits(now);
  for (int i = 0; i < 4; ++i) {
    Seat& s = seats_[i];
    // holdSeconds is widened to 64 bits; with 75, a seat dropped at 10000 leaves once now passes
    // 85000.
    if (s.Occupied() && s.droppedAt >= 0 && now - s.droppedAt > cfg_.holdSeconds * 1000LL)
      Leave(i, "did not come back");
  }
  // During a hand only the asked seat's clock matters: a server player acts once botAt_ passes,
  // and otherwise the deadline brings the time-out.
  if (in_hand_ && expect_ >= 0 && seats_[expect_].Occupied()) {
    const Seat& s = seats_[expect_];
    if (s.player && now >= botAt_) return LetServerPlayerAct(expect_, now);
    if (now >= deadline_) return TimeOut(expect_, now);
    return;
  }
  if (!in_hand_ && now >= botAt_)
    for (int i = 0; i < 4; ++i)
      if (seats_[i].Occupied() && seats_[i].player && !seats_[i].ready) Ready(i, now);
}

}  // namespace tarvo::server
