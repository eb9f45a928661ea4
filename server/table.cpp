#include "server/table.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>

#include "rules/arrange.h"
#include "rules/beat.h"
#include "rules/classify.h"
#include "rules/hint.h"
#include "server/bot_strategy.h"
#include "server/cards.h"
#include "server/table_messages.h"

namespace tarvo::server {
namespace {

constexpr uint8_t kPhaseNewTrick = 1, kPhaseTurn = 2;
constexpr uint8_t kOptionHook = 2;

// The answers that carry cards; the others are passes and declines.
bool CarriesCards(PlayAnswer a) {
  return a == PlayAnswer::Play || a == PlayAnswer::Fork || a == PlayAnswer::Hook;
}

std::vector<CardItem> SortedCards(const std::vector<int>& ids) {
  std::vector<CardItem> cards;
  for (int id : ids) cards.push_back(CardOfId(id));
  std::stable_sort(cards.begin(), cards.end(),
                   [](CardItem a, CardItem b) { return FaceValueOf(a) < FaceValueOf(b); });
  return cards;
}

std::vector<int32_t> Words(const std::vector<int>& ids) {
  std::vector<int32_t> out;
  for (CardItem c : SortedCards(ids)) out.push_back(PlayWord(FaceValueOf(c), SuitMaskOf(c)));
  return out;
}

// The hand in display order, as the client's deal arranges it.
std::vector<CardSlot> Arranged(const std::vector<int>& ids) {
  std::vector<CardSlot> slots;
  for (int id : ids) slots.push_back({CardOfId(id), static_cast<int16_t>(slots.size())});
  ArrangeMarked(slots);
  return slots;
}

// Server players look like people at the table: a name, a tag saying what
// they are, and an avatar of the sex they report, varied by table and seat.
Account ServerPlayer(int table, int seat) {
  static const std::array<const char*, 4> kMen = {"张伟", "李强", "王磊", "刘洋"};
  static const std::array<const char*, 4> kWomen = {"小芳", "丽娜", "秀英", "晓燕"};
  constexpr int kMale = 1, kFemale = 2, kAvatarsPerSex = 10;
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

int LevelOfCoins(int64_t coins) {
  if (coins <= 0) return 1;
  return static_cast<int>(
      std::min<int64_t>(40, 1 + static_cast<int64_t>(std::sqrt(coins / 100.0))));
}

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

void Table::SendTo(int seat, Frame f) {
  const Seat& s = seats_[seat];
  if (s.conn < 0) return;
  out_.Send(s.conn, WithEcho(f, s.token));
}

void Table::Broadcast(const Frame& f) {
  for (int i = 0; i < 4; ++i)
    if (seats_[i].Occupied()) SendTo(i, f);
}

void Table::AddBots(int n) { AddBots(n, cfg_.plainBots ? BotStyle::Plain : BotStyle::Planned); }

void Table::AddBots(int n, BotStyle style) {
  for (int k = 0; k < n; ++k) {
    int seat = -1;
    for (int i = 0; i < 4 && seat < 0; ++i)
      if (!seats_[i].Occupied()) seat = i;
    if (seat < 0) return;
    const Account bot = ServerPlayer(number_, seat);
    accounts_.Add(bot);
    TakeSeat(seat, accounts_.Find(bot.account), -1, true);
    seats_[seat].style = style;
    Announce(seat);
  }
}

void Table::TakeSeat(int seat, Account* a, ConnId conn, bool bot) {
  Seat& s = seats_[seat];
  s = {};
  s.account = a;
  s.conn = conn;
  s.bot = bot;
  // A token of this connection's own; a reconnect must bring it back.
  s.token = {static_cast<uint8_t>(rng_() % 255 + 1), static_cast<uint8_t>(rng_() % 255 + 1)};
  if (bot) botAt_ = 0;
}

void Table::Announce(int seat) {
  auto info = [&](int described, int recipient) {
    const Seat& s = seats_[described];
    return PlayerInfoOf(*s.account, Mask(described), s.ready, Mask(recipient)).Encode();
  };
  for (int i = 0; i < 4; ++i) {
    if (!seats_[i].Occupied()) continue;
    if (i != seat) SendTo(i, info(seat, i));
  }
  for (int i = 0; i < 4; ++i)
    if (seats_[i].Occupied()) SendTo(seat, info(i, seat));
}

void Table::OnConnect(ConnId conn, int64_t now, const std::string& from) {
  peers_.Open(conn, now, from);
  if (peers_.WaitingForLogin(from) > cfg_.maxWaitingLogins)
    Cut(conn, "too many waiting to log in from " + from, now);
}

void Table::OnFrameBegun(ConnId conn, int64_t now) { peers_.FrameBegun(conn, now); }

void Table::OnFrame(ConnId conn, const Frame& f, int64_t now) {
  peers_.Heard(conn, now);
  const Cmd cmd = CommandOf(f);
  const std::string code = std::to_string(static_cast<int>(cmd));
  const int seat = SeatOfConn(conn);
  if (seat < 0) {
    if (cmd == Cmd::Login || cmd == Cmd::ReconnectLogin) return Login(conn, f);
    return peers_.Refused(conn, "frame before login");
  }
  switch (cmd) {
    case Cmd::Play:
      return ClientPlay(seat, PlayMsg::Decode(f), now);
    case Cmd::ReadyOrDeparture:
      if (ReadyMsg::Decode(f).ready) return Ready(seat, now);
      return Leave(seat, "left");
    case Cmd::Chat:
      return Chat(seat, ChatMsg::Decode(f));
    case Cmd::KeepAlive:
      return;
    default:
      peers_.Refused(conn, "unknown command " + code);
  }
}

void Table::Refuse(ConnId conn, const Frame& reply, const std::string& what) {
  peers_.Refused(conn, what);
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
  if (!a || a->bot || a->ticket != login.ticket) {
    const Frame refusal = login.reconnect ? ReconnectReplyMsg{.result = 0}.Encode()
                                          : LoginRefusal(kLoginVerifyFailed);
    return Refuse(conn, refusal, "wrong account or ticket");
  }
  int held = -1;
  for (int i = 0; i < 4; ++i)
    if (seats_[i].account == a) held = i;
  if (login.reconnect) return Reconnect(conn, f, held);
  int seat = -1;
  for (int i = 0; i < 4 && seat < 0; ++i)
    if (!seats_[i].Occupied()) seat = i;
  if (held >= 0 || seat < 0)
    return Refuse(conn, LoginRefusal(kLoginStartFailed), "table full or account seated");
  TakeSeat(seat, a, conn, false);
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
  s.token = {static_cast<uint8_t>(rng_() % 255 + 1), static_cast<uint8_t>(rng_() % 255 + 1)};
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
  if (in_hand_) return;
  seats_[seat].ready = true;
  Broadcast(PlayerReadyMsg{.account = seats_[seat].account->account, .ready = true}.Encode());
  if (Seated() == 4 &&
      std::all_of(seats_.begin(), seats_.end(), [](const Seat& s) { return s.ready; }))
    Deal(now);
}

void Table::Leave(int seat, const char* why) {
  Seat& s = seats_[seat];
  if (!s.Occupied()) return;
  const std::string name = s.account->account;
  const ConnId conn = s.conn;
  s = {};
  if (in_hand_) {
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
  for (auto& other : seats_) other.ready = false;
  out_.Log("seat " + std::to_string(seat) + " " + why + ": " + name);
  if (conn >= 0) Disconnect(conn, why);
}

int Table::NextActive(int seat) const { return (seat + 1) % 4; }

int Table::CountOf(int seat, int face) const {
  return static_cast<int>(std::count_if(seats_[seat].hand.begin(), seats_[seat].hand.end(),
                                        [&](int id) { return FaceOfId(id) == face; }));
}

void Table::Deal(int64_t now) {
  std::vector<int> deck(kDeckSize);
  for (int i = 0; i < kDeckSize; ++i) deck[i] = i + 1;
  for (int i = kDeckSize - 1; i > 0; --i) std::swap(deck[i], deck[rng_() % (i + 1)]);
  // The leader and the seat after it get 14 cards, the other two 13. The
  // first hand's leader is whoever holds the 4 of diamonds (id 2), the
  // lowest card; later the last winner leads.
  std::array<std::vector<int>, 4> hands;
  const int first = next_leader_ < 0 ? 0 : next_leader_;
  int at = 0;
  for (int k = 0; k < 4; ++k) {
    const int n = k < 2 ? 14 : 13;
    hands[(first + k) % 4].assign(deck.begin() + at, deck.begin() + at + n);
    at += n;
  }
  int leader = first;
  if (next_leader_ < 0)
    for (int i = 0; i < 4; ++i)
      if (std::find(hands[i].begin(), hands[i].end(), 2) != hands[i].end()) leader = i;
  StartHand(std::move(hands), leader, now);
}

void Table::StartHand(std::array<std::vector<int>, 4> hands, int leader, int64_t now) {
  ++hand_number_;
  std::array<int, 4> counts{};
  for (int i = 0; i < 4; ++i) {
    seats_[i].hand = std::move(hands[i]);
    seats_[i].played = 0;
    seats_[i].ready = false;
    seats_[i].keepAliveRuns = false;  // the client stops its keep-alive at the deal
    counts[i] = static_cast<int>(seats_[i].hand.size());
  }
  for (int i = 0; i < 4; ++i) SendTo(i, DealOf(Mask(i), seats_[i].hand, counts).Encode());
  in_hand_ = true;
  current_.clear();
  currentKind_ = 0;
  currentSeat_ = -1;
  passes_ = 0;
  AskTurn(leader, 0, kPhaseNewTrick, leader, {}, 0, now);
  StartClock(now, kDealShowMs);
}

void Table::StartClock(int64_t now, int64_t shownMs) {
  deadline_ = now + shownMs + (cfg_.turnSeconds + cfg_.graceSeconds) * 1000LL;
}

void Table::AskAgain(int seat, int64_t now) {
  if (freshClocks_ < kFreshClocksPerTurn) {
    ++freshClocks_;
    StartClock(now);
  }
  SendTo(seat, lastTurn_.Encode());
}

void Table::AskTurn(int next, uint8_t option, uint8_t phase, int actor,
                    const std::vector<int>& cards, int kind, int64_t now) {
  expect_ = next;
  offer_ = option == 0 ? Offer::None : option == kOptionFork ? Offer::Fork : Offer::Hook;
  answerStep_ = phase == kPhaseAnswerStep;
  StartClock(now);
  freshClocks_ = 0;
  botAt_ = now + cfg_.botDelayMs;
  lastTurn_ = TurnOf(Mask(actor), Mask(next), option, phase, cards, static_cast<uint8_t>(kind),
                     static_cast<uint8_t>(cfg_.turnSeconds));
  Broadcast(lastTurn_.Encode());
}

void Table::ClientPlay(int seat, const PlayMsg& play, int64_t now) {
  if (!in_hand_ || seat != expect_) return peers_.Refused(seats_[seat].conn, "play out of turn");
  std::vector<int> ids;
  if (CarriesCards(play.answer)) {
    if (play.cardIds.empty() || play.cardIds.size() > kMaxPlayCards) return AskAgain(seat, now);
    ids.assign(play.cardIds.begin(), play.cardIds.end());
  }
  const std::string who = seats_[seat].account ? seats_[seat].account->account : "";
  if (!Act(seat, ids, now)) {
    peers_.Refused(seats_[seat].conn, "play refused");
    AskAgain(seat, now);
  } else if (cfg_.logPlays) {
    out_.Log("plays of " + who + ": " +
             (ids.empty() ? std::string("pass") : "play of " + std::to_string(ids.size())));
  }
}

bool Table::Act(int seat, std::vector<int> ids, int64_t now) {
  const bool leading = current_.empty();
  if (ids.empty()) {  // a pass or a declined answer
    if (leading && !answerStep_) return false;
    if (answerStep_) {
      if (offer_ == Offer::Fork) {
        AskTurn(resume_, 0, kPhaseTurn, seat, {}, 0, now);
      } else {
        const int winner = currentSeat_;
        current_.clear();
        currentKind_ = 0;
        passes_ = 0;
        AskTurn(winner, 0, kPhaseNewTrick, seat, {}, 0, now);
      }
      return true;
    }
    if (++passes_ >= 3) {
      const int winner = currentSeat_;
      current_.clear();
      currentKind_ = 0;
      passes_ = 0;
      AskTurn(winner, 0, kPhaseNewTrick, seat, {}, 0, now);
    } else {
      AskTurn(NextActive(seat), 0, kPhaseTurn, seat, {}, 0, now);
    }
    return true;
  }
  // A play: the cards must be distinct and held, and form a shape.
  std::vector<int> sorted = ids;
  std::sort(sorted.begin(), sorted.end());
  if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) return false;
  auto& hand = seats_[seat].hand;
  for (int id : ids)
    if (!ValidId(id) || std::find(hand.begin(), hand.end(), id) == hand.end()) return false;
  const std::vector<CardItem> mine = SortedCards(ids);
  const int type = ClassifyCards(mine);
  if (type == kInvalid) return false;
  int playType = type;
  if (!leading) {
    AnswerFlags flags;
    flags.PassReason4 = offer_ == Offer::Fork;
    flags.PassReason5 = offer_ == Offer::Hook;
    flags.PassReasonSet = answerStep_ && offer_ == Offer::Fork;
    if (!BeatsCurrent(mine, type, Words(current_), currentKind_, flags)) return false;
    if (flags.ForkUsed) playType = kFork;
    if (flags.HookUsed) playType = kHook;
    if (answerStep_ && playType != kFork && playType != kHook) return false;
  } else if (answerStep_) {
    return false;
  }
  for (int id : ids) hand.erase(std::find(hand.begin(), hand.end(), id));
  ++seats_[seat].played;
  current_ = ids;
  currentKind_ = playType;
  currentSeat_ = seat;
  passes_ = 0;
  if (hand.empty()) {
    AskTurn(NextActive(seat), 0, kPhaseTurn, seat, ids, playType, now);
    Settle(seat, now);
    return true;
  }
  AfterPlay(seat, now);
  return true;
}

void Table::AfterPlay(int seat, int64_t now) {
  const int face = FaceOfId(current_[0]);
  const int next = NextActive(seat);
  if (currentKind_ == kSingle) {
    for (int f = 0; f < 4; ++f) {
      if (f == seat || CountOf(f, face) < 2) continue;
      if (f == next)
        return AskTurn(next, kOptionFork, kPhaseTurn, seat, current_, currentKind_, now);
      resume_ = next;
      return AskTurn(f, kOptionFork, kPhaseAnswerStep, seat, current_, currentKind_, now);
    }
  } else if (currentKind_ == kFork) {
    for (int h = 0; h < 4; ++h)
      if (h != seat && CountOf(h, face) == 1)
        return AskTurn(h, kOptionHook, kPhaseAnswerStep, seat, current_, currentKind_, now);
    // Only a hook beats a fork: with none possible the forker leads.
    const std::vector<int> played = current_;
    current_.clear();
    currentKind_ = 0;
    return AskTurn(seat, 0, kPhaseNewTrick, seat, played, kFork, now);
  } else if (currentKind_ == kHook) {
    const std::vector<int> played = current_;
    current_.clear();
    currentKind_ = 0;
    return AskTurn(seat, 0, kPhaseNewTrick, seat, played, kHook, now);
  }
  AskTurn(next, 0, kPhaseTurn, seat, current_, currentKind_, now);
}

void Table::Settle(int winner, int64_t now) {
  SettlementMsg sheet;
  sheet.stake = cfg_.stake;
  auto& results = sheet.blocks;
  int64_t pool = 0;
  for (int i = 0; i < 4; ++i) {
    SeatResultBlock& r = results[i];
    Seat& s = seats_[i];
    r = BlockWithRemaining(Mask(i), s.hand);
    if (i == winner) continue;
    std::vector<CardSlot> rest = Arranged(s.hand);
    Arrangement a = ArrangeMarked(rest);
    int mult = (s.played == 0 ? 2 : 1) * (a.bothJokers ? 2 : 1) * (1 << a.tarvoMarks);
    r.multiplier = static_cast<uint8_t>(mult);
    const int64_t score = static_cast<int64_t>(cfg_.stake) * mult;
    r.handScore = static_cast<uint16_t>(std::min<int64_t>(score, 65535));
    const int64_t pay = std::min<int64_t>(score, std::max<int64_t>(0, s.account->coins));
    s.account->coins -= pay;
    ++s.account->lost;
    pool += pay;
    r.finalAmount = static_cast<uint64_t>(pay);
    r.won = 0;
  }
  const int64_t tax = pool * 3 / 100;
  tax_ += tax;
  Account& w = *seats_[winner].account;
  w.coins += pool - tax;
  ++w.won;
  results[winner].first = true;
  results[winner].won = 1;
  results[winner].multiplier = 1;
  results[winner].finalAmount = static_cast<uint64_t>(pool - tax);
  results[winner].handScore = static_cast<uint16_t>(std::min<int64_t>(pool, 65535));
  for (int i = 0; i < 4; ++i) {
    results[i].runningTotal = static_cast<uint64_t>(std::max<int64_t>(0, seats_[i].account->coins));
    results[i].level = static_cast<uint8_t>(LevelOfCoins(seats_[i].account->coins));
  }
  Broadcast(sheet.Encode());
  in_hand_ = false;
  expect_ = -1;
  ++hands_settled_;
  next_leader_ = winner;
  botAt_ = now + cfg_.botReadySeconds * 1000LL;
  std::ostringstream line;
  line << "table " << number_ << " hand " << hand_number_ << ": " << w.account << " won "
       << (pool - tax) << " (tax " << tax << ")";
  out_.Log(line.str());
  if (cfg_.closeAfterHands > 0 && hands_settled_ >= cfg_.closeAfterHands)
    return CloseTable("本桌已结束，欢迎再来！");
  // Seats below the table's minimum may not stay.
  uint8_t stay = 0;
  for (int i = 0; i < 4; ++i)
    if (seats_[i].account->coins >= cfg_.minimumCoins) stay |= Mask(i);
  if (stay != 0x0F) {
    Broadcast(
        DepartureMsg{.kind = static_cast<uint8_t>(DepartureKind::CoinShortage), .present = stay}
            .Encode());
    for (int i = 0; i < 4; ++i)
      if (!(stay & Mask(i))) Leave(i, "short of coins");
  }
}

void Table::CloseTable(const std::string& text) {
  Broadcast(TableClosedMsg{.text = text}.Encode());
  for (int i = 0; i < 4; ++i) {
    const ConnId conn = seats_[i].conn;
    seats_[i] = {};
    if (conn >= 0) Disconnect(conn, "table closed");
  }
  out_.Log("table " + std::to_string(number_) + " closed");
}

void Table::TimeOut(int seat, int64_t now) {
  if (cfg_.logPlays && seats_[seat].account)
    out_.Log("time-out: the table plays for " + seats_[seat].account->account);
  if (!current_.empty() || answerStep_) {
    Act(seat, {}, now);
    return;
  }
  // Leading: the lowest card.
  const auto& hand = seats_[seat].hand;
  int best = hand.front();
  for (int id : hand) {
    auto rank = [](int c) { return TrickRank(FaceOfId(c)) * 16 + SuitMaskOfId(c); };
    if (rank(id) < rank(best)) best = id;
  }
  Act(seat, {best}, now);
}

void Table::BotAct(int seat, int64_t now) {
  const std::vector<int> ids =
      seats_[seat].style == BotStyle::Plain ? PlainBotPlay(seat) : PlannedBotPlay(seat);
  // No cards is a pass or a declined answer; on a free lead the table refuses
  // it like any other illegal play.
  if (Act(seat, ids, now)) return;
  out_.Log("bot play refused at seat " + std::to_string(seat));
  TimeOut(seat, now);
}

std::vector<int> Table::PlainBotPlay(int seat) const {
  std::vector<CardSlot> slots = Arranged(seats_[seat].hand);
  HintMemory memory;
  HintProposal p;
  if (current_.empty() && !answerStep_) {
    p = LeadHint(slots, memory);
  } else {
    AnswerFlags flags;
    flags.PassReason4 = offer_ == Offer::Fork;
    flags.PassReason5 = offer_ == Offer::Hook;
    flags.PassReasonSet = answerStep_ && offer_ == Offer::Fork;
    const std::vector<int32_t> words = Words(current_);
    p = FollowHint(slots, currentKind_, words, flags, memory);
  }
  std::vector<int> ids;
  if (!p.pass)
    for (uint8_t pos : p.Positions()) ids.push_back(CardIdOf(slots[pos].card));
  return ids;
}

std::vector<int> Table::PlannedBotPlay(int seat) const {
  BotTurn turn;
  turn.hand = seats_[seat].hand;
  turn.toBeat = current_;
  turn.kindToBeat = currentKind_;
  turn.forkOffered = offer_ == Offer::Fork;
  turn.hookOffered = offer_ == Offer::Hook;
  turn.answerStep = answerStep_;
  turn.seat = seat;
  turn.playedThisHand = seats_[seat].played > 0;
  for (int i = 0; i < 4; ++i) {
    turn.cardsLeft[i] = static_cast<int>(seats_[i].hand.size());
    // The others' cards together: what is neither held nor played, as any
    // player can count it; never who holds which.
    if (i != seat)
      for (int id : seats_[i].hand) ++turn.unseen.n[RankOfId(id)];
  }
  return ChooseBotPlay(turn);
}

void Table::Chat(int seat, const ChatMsg& chat) {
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

void Table::Drop(int seat, int64_t now) {
  seats_[seat].conn = -1;
  if (in_hand_) {  // held for its reconnect; the timer plays for it
    seats_[seat].droppedAt = now;
    out_.Log("seat " + std::to_string(seat) + " dropped during a hand, held");
    return;
  }
  Leave(seat, "disconnected");
}

void Table::EnforceLimits(int64_t now) {
  for (const auto& [conn, why] : peers_.Overdue(now, cfg_.loginWithinMs, cfg_.frameWithinMs))
    Cut(conn, why, now);
  for (const Seat& s : seats_)
    if (s.conn >= 0 && s.keepAliveRuns && now - peers_.LastHeard(s.conn) > cfg_.silentDropMs)
      Cut(s.conn, "silent", now);
}

void Table::Tick(int64_t now) {
  EnforceLimits(now);
  for (int i = 0; i < 4; ++i) {
    Seat& s = seats_[i];
    if (s.Occupied() && s.droppedAt >= 0 && now - s.droppedAt > cfg_.holdSeconds * 1000LL)
      Leave(i, "did not come back");
  }
  if (in_hand_ && expect_ >= 0 && seats_[expect_].Occupied()) {
    const Seat& s = seats_[expect_];
    if (s.bot && now >= botAt_) return BotAct(expect_, now);
    if (now >= deadline_) return TimeOut(expect_, now);
    return;
  }
  if (!in_hand_ && now >= botAt_)
    for (int i = 0; i < 4; ++i)
      if (seats_[i].Occupied() && seats_[i].bot && !seats_[i].ready) Ready(i, now);
}

}  // namespace tarvo::server
