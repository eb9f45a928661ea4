// Every frame kind through its message struct: round trips, bytes where the
// layout puts them, and decoding of anything the network may send.

#include "protocol/messages.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <variant>

#include "common/gbk.h"

namespace tarvo {
namespace {

using AnyMsg = std::variant<DealMsg, TurnMsg, PlayMsg, SettlementMsg, ReadyMsg, DepartureMsg,
                            LoginReplyMsg, LoginMsg, ChatMsg, PlayerInfoMsg, UserLeftMsg,
                            TableClosedMsg, PlayerReadyMsg, KeepAliveMsg, ReconnectReplyMsg>;

// Joins n copies of s, and n of zero gives an empty string. The repeats size texts to a known GBK
// byte count, where 过 takes the two bytes 0xB9 0xFD, as the chat spot shows.
std::string Repeat(const std::string& s, size_t n) {
  std::string out;
  for (size_t i = 0; i < n; ++i) out += s;
  return out;
}

// The 14 cards all have different fields: suits cycle 1, 2, 4, 8, faces run 3 to 16, sort tags 0
// to 13 and ids 200 to 213, so every id has its top bit set. Card 13, for example, is suit 2, face
// 16, tag 13, id 213.
DealMsg FilledDeal() {
  DealMsg m;
  m.seatMask = 4;
  m.count = 14;
  m.seatCounts = {14, 14, 13, 13};
  for (int k = 0; k < 14; ++k) m.cards.push_back(MakeCardItem(1 << (k % 4), 3 + k, k, 200 + k));
  return m;
}

// Every scalar is set, and there are 14 two-byte cards whose suits cycle 8, 4, 2, 1 while faces
// fall from 18 to 5, so card 13 is suit 4, face 5.
TurnMsg FilledTurn() {
  TurnMsg m;
  m.actor = 2;
  m.next = 4;
  m.option = kOptionFork;
  m.phase = 9;
  m.count = 14;
  m.kind = 7;
  m.seconds = 20;
  m.redisplay = true;
  for (int j = 0; j < 14; ++j)
    m.cards.push_back({static_cast<uint8_t>(8 >> (j % 4)), static_cast<uint8_t>(18 - j)});
  return m;
}

SettlementMsg FilledSettlement() {
  // The stake's four bytes all differ, so its byte order shows; the spot test expects them
  // big-endian at offset 8.
  SettlementMsg m{.stake = 0x01020304, .taxLine = false, .coinUnit = false};
  for (int s = 0; s < 4; ++s) {
    SeatResultBlock& b = m.blocks[s];
    b.first = s == 1;
    // Seat 0 has no remaining cards, seats 1 and 2 have one and two, and seat 3 has the full 14,
    // so empty, short and full card lists all round-trip.
    b.remainingCount = static_cast<uint8_t>(s == 3 ? 14 : s);
    for (int k = 0; k < b.remainingCount; ++k)
      b.remaining.push_back({static_cast<uint8_t>(1 << (k % 4)), static_cast<uint8_t>(3 + k)});
    b.multiplier = static_cast<uint8_t>(1 << s);
    b.seatMask = static_cast<uint8_t>(1 << s);
    b.won = s == 1 ? 1 : 0;
    // Running total and final amount differ per seat only in their lowest byte. Block 2 therefore
    // carries ...070A and ...9786, which the little-endian spots expect with 0x0A and 0x86 first.
    b.runningTotal = 0x0102030405060708ULL + static_cast<uint64_t>(s);
    b.finalAmount = 0xF1E2D3C4B5A69788ULL - static_cast<uint64_t>(s);
    b.level = static_cast<uint8_t>(40 - s);
    b.handScore = static_cast<uint16_t>(0xABCD + s);
  }
  return m;
}

// Every field is set, with texts at the edge of their rooms: the nickname takes 31 of 32 bytes and
// the avatar code 15 of 16. stat2, stat6 and the 0xFFFFFFFF count exercise the high bits of the
// integer fields.
PlayerInfoMsg FilledPlayerInfo() {
  PlayerInfoMsg m;
  m.localSeatMask = 8;
  m.nickname = Repeat("过", 15) + "x";  // 31 bytes: the room less its ending 0
  m.avatarCode = Repeat("m", 15);
  m.sex = 2;
  m.shortText = "中ab";
  m.stat1 = 1;
  m.stat2 = 0x8000000000000001ULL;
  m.coins = 0x0102030405060708ULL;
  m.stat3 = 3;
  m.levelTitle = "第一名";
  m.stat4 = 4;
  m.stat5 = 5;
  m.stat6 = UINT64_MAX;
  m.counts = {0x01020304, 2, 0xFFFFFFFF, 4};
  m.account = "alicia";
  m.tag = Repeat("中", 11) + "z";
  m.ready = true;
  m.voiceSet = "vset";
  m.voiceId = "7654321";
  m.seatMask = 2;
  return m;
}

// One filled value of every kind, with the code it must carry.
std::vector<std::pair<Cmd, AnyMsg>> Samples() {
  // Some codes are shared: ReadyMsg and DepartureMsg both carry ReadyOrDeparture, LoginReplyMsg
  // and LoginMsg both carry Login, and a LoginMsg with reconnect set must carry ReconnectLogin
  // instead. The advert text (9 + 91 bytes), the login account, the user-left account and the 100
  // copies of 过 in chat each fill their room exactly, leaving no byte for an ending zero.
  return {
      {Cmd::Deal, FilledDeal()},
      {Cmd::Turn, FilledTurn()},
      {Cmd::Play,
       PlayMsg{.seatMask = 2, .answer = PlayAnswer::Fork, .kind = 9, .cardIds = {1, 54, 200}}},
      {Cmd::Settlement, FilledSettlement()},
      {Cmd::ReadyOrDeparture, ReadyMsg{.seatMask = 8, .ready = false}},
      {Cmd::ReadyOrDeparture, DepartureMsg{.kind = 3, .present = 0x0B}},
      {Cmd::Login, LoginReplyMsg{.result = 2,
                                 .timeoutLimit = 3,
                                 .turnSeconds = 25,
                                 .advertUrl = "http://x/" + std::string(91, 'u')}},
      {Cmd::Login,
       LoginMsg{.seatMask = 1, .account = std::string(16, 'n'), .ticket = std::string(228, 't')}},
      {Cmd::ReconnectLogin,
       LoginMsg{.reconnect = true, .seatMask = 4, .account = "bob", .ticket = "t-bob"}},
      {Cmd::Chat, ChatMsg{.sender = 4,
                          .voice = true,
                          .target = 8,
                          .voiceLetter = 'b',
                          .voiceNumber = 12,
                          .text = Repeat("过", 100)}},
      {Cmd::PlayerInfo, FilledPlayerInfo()},
      {Cmd::UserLeft, UserLeftMsg{.account = std::string(16, 'a')}},
      {Cmd::TableClosed, TableClosedMsg{.text = "本桌已结束，欢迎再来！"}},
      {Cmd::PlayerReady, PlayerReadyMsg{.account = "cy", .ready = true}},
      {Cmd::KeepAlive, KeepAliveMsg{.seatMask = 4}},
      {Cmd::ReconnectReply, ReconnectReplyMsg{.result = 0}},
  };
}

TEST(Messages, EveryKindRoundTripsWithItsCommandCode) {
  // For each sample, encoding must set the listed command code, decoding must give back an equal
  // struct, and no byte from the echo offset to the frame's end may be written.
  for (const auto& [cmd, sample] : Samples()) {
    std::visit(
        [cmd = cmd](const auto& m) {
          using Msg = std::decay_t<decltype(m)>;
          // Labels any failure with the command code, since one code appears on several samples.
          SCOPED_TRACE(static_cast<int>(cmd));
          const Frame f = m.Encode();
          EXPECT_EQ(CommandOf(f), cmd);
          EXPECT_TRUE(Msg::Decode(f) == m);
          // ASSERT stops at the first nonzero byte and reports its index, so one bad frame does
          // not report every later byte as well.
          for (size_t i = kEchoOffset; i < kFrameSize; ++i) ASSERT_EQ(f[i], 0) << i;
        },
        sample);
  }
}

// Bytes where the layout puts them.
struct Spot {
  const char* what;
  Frame frame;
  // Offset of the first expected byte in the encoded frame.
  size_t at;
  // The exact bytes expected from at onward; bytes outside this slice are not checked.
  std::vector<uint8_t> bytes;
};

// Gives the GBK bytes of a UTF-8 text, so spots for multi-byte texts compare against the converter
// instead of bytes written out by hand.
std::vector<uint8_t> Gbk(const std::string& utf8) {
  const std::string g = GbkOfUtf8(utf8);
  return {g.begin(), g.end()};
}

TEST(Messages, FieldsSitWhereTheLayoutPutsThem) {
  const DealMsg deal = FilledDeal();
  const TurnMsg turn = FilledTurn();
  const SettlementMsg sheet = FilledSettlement();
  const PlayerInfoMsg info = FilledPlayerInfo();
  // A deal card takes four bytes on the wire, in the order suit mask, face value, sort tag, id;
  // this builds that slice from the card word.
  auto cardBytes = [](CardItem c) {
    return std::vector<uint8_t>{
        static_cast<uint8_t>(SuitMaskOf(c)), static_cast<uint8_t>(FaceValueOf(c)),
        static_cast<uint8_t>(SortTagOf(c)), static_cast<uint8_t>(CardIdOf(c))};
  };
  // Settlement blocks begin at offset 16 and lie 52 bytes apart, so block 2 starts at 120. Its
  // running total sits 33 bytes in, at 153, and its level and big-endian hand score sit 49 bytes
  // in.
  const size_t block2 = 16 + 52 * 2;
  // For the deal, count 14 at offset 8 is followed by three zero bytes, and the seat counts start
  // at 12. The nickname spot starts at 44, inside the 32-byte room at 16: fourteen 过 fill 28
  // bytes, the fifteenth takes 44 and 45, 'x' is at 46, and the ending zero lands on 47, the
  // room's last byte.
  const Spot spots[] = {
      {"deal seat mask", deal.Encode(), 6, {4}},
      {"deal count and seat counts", deal.Encode(), 8, {14, 0, 0, 0, 14, 14, 13, 13}},
      {"deal card 0", deal.Encode(), 16, cardBytes(deal.cards[0])},
      {"deal card 13, id of 128 and up", deal.Encode(), 16 + 4 * 13, cardBytes(deal.cards[13])},
      {"turn actor", turn.Encode(), 6, {2}},
      {"turn next, option, phase", turn.Encode(), 11, {4, 0, 0, kOptionFork, 9}},
      {"turn count, kind, seconds", turn.Encode(), 17, {14, 7, 20}},
      {"turn card 13", turn.Encode(), 20 + 2 * 13, {turn.cards[13].suitMask, turn.cards[13].face}},
      {"turn redisplay", turn.Encode(), 48, {1}},
      {"play",
       PlayMsg{.seatMask = 2, .answer = PlayAnswer::Hook, .kind = 10, .cardIds = {9, 8}}.Encode(),
       15,
       {16, 0, 2, 10, 0, 9, 8}},
      {"settlement stake, big-endian", sheet.Encode(), 8, {1, 2, 3, 4}},
      {"settlement flags", sheet.Encode(), 13, {1, 0, 0}},
      {"settlement block 2 head", sheet.Encode(), block2, {0, 2, 4, 4, 1, 3, 2, 4}},
      {"settlement running total, little-endian",
       sheet.Encode(),
       block2 + 33,
       {0x0A, 7, 6, 5, 4, 3, 2, 1}},
      {"settlement final amount, little-endian",
       sheet.Encode(),
       block2 + 41,
       {0x86, 0x97, 0xA6, 0xB5, 0xC4, 0xD3, 0xE2, 0xF1}},
      {"settlement level and hand score, big-endian",
       sheet.Encode(),
       block2 + 49,
       {38, 0xAB, 0xCF}},
      {"ready", ReadyMsg{.seatMask = 2, .ready = true}.Encode(), 15, {1}},
      {"leave", ReadyMsg{.seatMask = 2, .ready = false}.Encode(), 15, {0}},
      {"departure",
       DepartureMsg{.kind = 1, .present = 0x0B}.Encode(),
       6,
       {0x0B, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
      {"login reply",
       LoginReplyMsg{.result = 1, .timeoutLimit = 3, .turnSeconds = 20, .advertUrl = "ad"}.Encode(),
       9,
       {3, 0, 20, 0, 0, 0, 1, 'a', 'd', 0}},
      {"login account",
       LoginMsg{.account = "ann", .ticket = "tk"}.Encode(),
       16,
       {'a', 'n', 'n', 0}},
      {"login ticket", LoginMsg{.account = "ann", .ticket = "tk"}.Encode(), 32, {'t', 'k', 0}},
      {"chat head",
       ChatMsg{.sender = 1,
               .voice = true,
               .target = 4,
               .voiceLetter = 'g',
               .voiceNumber = 5,
               .text = ""}
           .Encode(),
       6,
       {1, 0, 0, 1, 0, 4, 0, 'g', 0, 5}},
      {"chat text in GBK", ChatMsg{.text = "过a"}.Encode(), 16, {0xB9, 0xFD, 'a', 0}},
      {"player info local seat", info.Encode(), 6, {8}},
      {"player info nickname", info.Encode(), 16 + 28, {0xB9, 0xFD, 'x', 0}},
      {"player info short text", info.Encode(), 72, Gbk("中ab")},
      {"player info coins", info.Encode(), 96, {8, 7, 6, 5, 4, 3, 2, 1}},
      {"player info level title", info.Encode(), 112, Gbk("第一名")},
      {"player info count 1", info.Encode(), 152, {4, 3, 2, 1}},
      {"player info account", info.Encode(), 168, {'a', 'l', 'i', 'c', 'i', 'a', 0}},
      {"player info ready, voice set", info.Encode(), 208, {1, 0, 'v', 's', 'e', 't', 0}},
      {"player info voice id, seat", info.Encode(), 218, {'7', '6', '5', '4', '3', '2', '1', 0, 2}},
      {"user left", UserLeftMsg{.account = "dee"}.Encode(), 16, {'d', 'e', 'e', 0}},
      {"table closed", TableClosedMsg{.text = "关"}.Encode(), 16, Gbk("关")},
      {"player ready",
       PlayerReadyMsg{.account = "cy", .ready = true}.Encode(),
       15,
       {1, 'c', 'y', 0}},
      {"keep-alive", KeepAliveMsg{.seatMask = 4}.Encode(), 6, {4}},
      {"reconnect reply", ReconnectReplyMsg{.result = 1}.Encode(), 15, {1}},
  };
  for (const Spot& s : spots) {
    SCOPED_TRACE(s.what);
    // Keeps the iterator arithmetic below in range: a spot reaching past the frame fails here
    // instead of reading outside it.
    ASSERT_LE(s.at + s.bytes.size(), kFrameSize);
    // Copies only the slice under test; the casts give the iterator offsets a signed type.
    const std::vector<uint8_t> got(s.frame.begin() + static_cast<long>(s.at),
                                   s.frame.begin() + static_cast<long>(s.at + s.bytes.size()));
    EXPECT_EQ(got, s.bytes);
  }
}

// A text field of some kind and its room on the wire.
struct TextField {
  const char* what;
  // Offset of the field's first byte in the frame.
  size_t at;
  // Bytes the field owns on the wire, including the ending zero when endingZero is set.
  size_t room;
  bool endingZero;  // the next field follows at once
  // Builds a frame from a value-initialized message with only this text set.
  std::function<Frame(const std::string&)> encode;
  // Reads the same member back out of a decoded frame.
  std::function<std::string(const Frame&)> decode;
};

// Binds a pointer to a std::string member of Msg into the encode and decode closures, so one loop
// can test fields of different message types the same way.
template <class Msg>
TextField FieldOf(const char* what, size_t at, size_t room, bool endingZero,
                  std::string Msg::*member) {
  return {what,
          at,
          room,
          endingZero,
          [member](const std::string& text) {
            // Value-initialized, so every field other than the one under test is zero or empty.
            Msg m{};
            m.*member = text;
            return m.Encode();
          },
          [member](const Frame& f) { return Msg::Decode(f).*member; }};
}

// Chat and table-closed text may use all 200 bytes, while the player-info texts keep their last
// byte for an ending zero. The player-info rooms are nickname 16 to 47, short text 72 to 79, level
// title 112 to 127 and tag 184 to 207.
std::vector<TextField> GbkFields() {
  return {
      FieldOf("chat", 16, 200, false, &ChatMsg::text),
      FieldOf("table closed", 16, 200, false, &TableClosedMsg::text),
      FieldOf("nickname", 16, 32, true, &PlayerInfoMsg::nickname),
      FieldOf("short text", 72, 8, true, &PlayerInfoMsg::shortText),
      FieldOf("level title", 112, 16, true, &PlayerInfoMsg::levelTitle),
      FieldOf("tag", 184, 24, true, &PlayerInfoMsg::tag),
  };
}

// One byte per character.
std::vector<TextField> ByteFields() {
  // The ticket's room runs from offset 32 up to the echo offset, so it changes whenever the echo
  // offset moves.
  return {
      FieldOf("avatar code", 48, 16, true, &PlayerInfoMsg::avatarCode),
      FieldOf("player's account", 168, 16, true, &PlayerInfoMsg::account),
      FieldOf("voice set", 210, 8, true, &PlayerInfoMsg::voiceSet),
      FieldOf("voice id", 218, 8, true, &PlayerInfoMsg::voiceId),
      FieldOf("advert address", 16, 100, false, &LoginReplyMsg::advertUrl),
      FieldOf("login account", 16, 16, false, &LoginMsg::account),
      FieldOf("ticket", 32, kEchoOffset - 32, false, &LoginMsg::ticket),
      FieldOf("user left", 16, 16, false, &UserLeftMsg::account),
      FieldOf("player ready", 16, 16, false, &PlayerReadyMsg::account),
  };
}

TEST(Messages, LongByteStringsAreCutAtTheirRoom) {
  for (const TextField& t : ByteFields()) {
    SCOPED_TRACE(t.what);
    // Every room listed is shorter than 300 bytes, so each field comes back cut: to the full room
    // where no ending zero is kept, one byte fewer where it is, e.g. 15 for the avatar code and
    // 100 for the advert text.
    const std::string got = t.decode(t.encode(std::string(300, 'x')));
    EXPECT_EQ(got, std::string(t.room - (t.endingZero ? 1 : 0), 'x'));
  }
}

TEST(Messages, LongTextsAreCutAtTheirRoomWithoutSplittingACharacter) {
  // With and without a one-byte start, a two-byte character lies across the
  // end of every room, odd or even.
  for (size_t lead : {0, 1}) {
    const std::string longText = std::string(lead, 'a') + Repeat("过", 200);
    for (const TextField& t : GbkFields()) {
      SCOPED_TRACE(t.what);
      SCOPED_TRACE(lead);
      const std::string got = t.decode(t.encode(longText));
      const size_t limit = t.room - (t.endingZero ? 1 : 0);
      // The byte count must be the lead plus whole two-byte characters. For chat with lead 1 this
      // is 1 + (200 - 1) / 2 * 2 = 199, dropping the hundredth character rather than keeping half
      // of it; for short text with lead 0 the limit is 7, giving 6 bytes, three characters.
      EXPECT_EQ(GbkOfUtf8(got).size(), lead + (limit - lead) / 2 * 2);
      // rfind at position 0 finds got only when got is a prefix of the original text.
      EXPECT_EQ(longText.rfind(got, 0), 0u) << "a prefix of the text";
      // No replacement character means no half character reached the decoder.
      EXPECT_EQ(got.find("\uFFFD"), std::string::npos);
    }
  }
}

TEST(Messages, InvalidGbkDecodesToReplacementCharacters) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;  // from the text's first byte
    std::string expected;
  } cases[] = {
      {"a lone lead byte before the end", {'A', 0xB9}, "A\uFFFD"},
      {"a lead byte without a trail byte",
       {0xB9, 0x7F, 'B'},
       "\uFFFD\x7F"
       "B"},
      {"a byte that starts nothing", {0xFF, 0xFF}, "\uFFFD\uFFFD"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const TextField& t : GbkFields()) {
      SCOPED_TRACE(t.what);
      // An empty text leaves the room zeroed, so zeros follow the bytes copied in.
      Frame f = t.encode("");
      std::copy(c.bytes.begin(), c.bytes.end(), f.begin() + static_cast<long>(t.at));
      EXPECT_EQ(t.decode(f), c.expected);
    }
  }
  // A lead byte in the last byte of a full room.
  Frame chat = ChatMsg{.text = std::string(200, 'a')}.Encode();
  // Byte 215 is the last of the chat room (16 + 200 - 1); the lead byte there must not pair with
  // byte 216 beyond the room, so it decodes as a single U+FFFD.
  chat[215] = 0xB9;
  EXPECT_EQ(ChatMsg::Decode(chat).text, std::string(199, 'a') + "\uFFFD");
}

TEST(Messages, SeatBytesAreMaskedToTheirLowFourBits) {
  // 0xF5 lands on offset 6, which the turn actor, the departure presence and the local seat mask
  // all read; & 15 leaves 0x05. Likewise 0xAB becomes 0x0B, 0x3C becomes 0x0C, 0x72 becomes 0x02
  // and 0xF8 becomes 0x08.
  Frame f = MakeFrame(0, 0xF5);
  f[11] = 0xAB;
  // Offset 226 is the player-info seat mask, just after the voice id's 8 bytes at 218.
  f[226] = 0x3C;
  // Byte 3 of settlement block 1 is that block's seat mask.
  f[16 + 52 * 1 + 3] = 0x72;
  // A turn count of 2, so that cards[0] is decoded at all.
  f[17] = 2;
  f[20] = 0xF8;  // a turn card's suit mask
  EXPECT_EQ(TurnMsg::Decode(f).actor, 0x05);
  EXPECT_EQ(TurnMsg::Decode(f).next, 0x0B);
  EXPECT_EQ(TurnMsg::Decode(f).cards[0].suitMask, 0x08);
  EXPECT_EQ(DepartureMsg::Decode(f).present, 0x05);
  EXPECT_EQ(PlayerInfoMsg::Decode(f).localSeatMask, 0x05);
  EXPECT_EQ(PlayerInfoMsg::Decode(f).seatMask, 0x0C);
  EXPECT_EQ(SettlementMsg::Decode(f).blocks[1].seatMask, 0x02);
}

// A frame as the network may send it: random bytes, mostly large counts.
Frame Garbage(std::mt19937& rng) {
  Frame f;
  // Half the frames are sparse, and in those each byte is zero with chance 3 in 4, so zeros end
  // texts and keep counts small; the other frames are random throughout.
  const bool sparse = rng() % 2 == 0;
  for (auto& b : f) b = static_cast<uint8_t>(sparse && rng() % 4 != 0 ? 0 : rng());
  return f;
}

// Every struct read from the frame, as one comparable value.
auto DecodeAll(const Frame& f) {
  // std::tuple compares element by element with each message's operator==, so one comparison
  // covers all fifteen decoders.
  return std::tuple{
      DealMsg::Decode(f),        TurnMsg::Decode(f),      PlayMsg::Decode(f),
      SettlementMsg::Decode(f),  ReadyMsg::Decode(f),     DepartureMsg::Decode(f),
      LoginReplyMsg::Decode(f),  LoginMsg::Decode(f),     ChatMsg::Decode(f),
      PlayerInfoMsg::Decode(f),  UserLeftMsg::Decode(f),  TableClosedMsg::Decode(f),
      PlayerReadyMsg::Decode(f), KeepAliveMsg::Decode(f), ReconnectReplyMsg::Decode(f)};
}

TEST(Messages, GarbageFramesDecodeWithinTheirRoom) {
  // A fixed seed gives the same 20,000 frames on every run.
  std::mt19937 rng(272);
  const auto texts = GbkFields();
  const auto bytes = ByteFields();
  for (int i = 0; i < 20'000; ++i) {
    const Frame f = Garbage(rng);
    const DealMsg deal = DealMsg::Decode(f);
    // The deal's card list follows the count byte at offset 8, capped at kMaxDealCards.
    ASSERT_EQ(deal.cards.size(), std::min<size_t>(f[8], kMaxDealCards));
    const TurnMsg turn = TurnMsg::Decode(f);
    ASSERT_EQ(turn.cards.size(), std::min<size_t>(turn.count, kMaxPlayCards));
    // The OR of the two masks is below 16 only when both masks are.
    ASSERT_LT(turn.actor | turn.next, 16);
    // Play card ids are bounded by the bytes between offset 20 and the echo offset.
    ASSERT_LE(PlayMsg::Decode(f).cardIds.size(), kEchoOffset - 20);
    for (const SeatResultBlock& b : SettlementMsg::Decode(f).blocks) {
      ASSERT_EQ(b.remaining.size(), std::min<size_t>(b.remainingCount, kMaxPlayCards));
      ASSERT_LT(b.seatMask, 16);
    }
    ASSERT_LT(DepartureMsg::Decode(f).present, 16);
    ASSERT_LT(PlayerInfoMsg::Decode(f).localSeatMask | PlayerInfoMsg::Decode(f).seatMask, 16);
    // A byte text may be at most its room, even where the room holds no zero.
    for (const TextField& t : bytes) ASSERT_LE(t.decode(f).size(), t.room);
    // A character per byte read at most: a bad byte becomes one U+FFFD.
    for (const TextField& t : texts) ASSERT_LE(CodePointsOfUtf8(t.decode(f)).size(), t.room);
  }
}

TEST(Messages, DecodingNeverReadsFromTheEchoTokenOn) {
  std::mt19937 rng(260);
  for (int i = 0; i < 2'000; ++i) {
    Frame f = Garbage(rng);
    f[8] = f[17] = 255;  // counts that would run past the room
    Frame other = f;
    // Flips every bit from the echo offset on, so each of those bytes differs between the two
    // frames; equal decodes show that none of them is read.
    for (size_t k = kEchoOffset; k < kFrameSize; ++k) other[k] = static_cast<uint8_t>(~f[k]);
    ASSERT_TRUE(DecodeAll(f) == DecodeAll(other));
  }
}

TEST(Messages, CountsBeyondTheCardsBuildBadFrames) {
  DealMsg deal = FilledDeal();
  // A count far past the 14 cards still encodes and comes back as 200, while the decoded list
  // stops at kMaxDealCards with the 14 real cards first.
  deal.count = 200;
  const DealMsg readDeal = DealMsg::Decode(deal.Encode());
  EXPECT_EQ(readDeal.count, 200);
  EXPECT_EQ(readDeal.cards.size(), kMaxDealCards);
  EXPECT_TRUE(std::equal(deal.cards.begin(), deal.cards.end(), readDeal.cards.begin()));
  TurnMsg turn = FilledTurn();
  turn.count = 99;
  const TurnMsg readTurn = TurnMsg::Decode(turn.Encode());
  EXPECT_EQ(readTurn.count, 99);
  // With count 99 the decoded turn cards equal the 14 encoded ones: the 14 two-byte cards fill
  // offsets 20 to 47, up to the redisplay byte at 48.
  EXPECT_EQ(readTurn.cards, turn.cards);
}

}  // namespace
}  // namespace tarvo
