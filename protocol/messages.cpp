/*
 * Packs each message struct into a fixed frame and reads it back, with every field at a fixed byte
 * offset after the header that FrameOf writes. Encode starts from FrameOf with the command code
 * and a seat byte, then writes numbers through the little- or big-endian helpers, texts through
 * the Room limits and card lists through the played-card helpers. Decode reads the same offsets
 * and caps every list count at the room the frame has. A change to any offset or Room here must be
 * made in both the Encode and the Decode that use it.
 */
#include "protocol/messages.h"

#include <algorithm>

#include "common/gbk.h"

namespace tarvo {
namespace {

// Where a text or byte string lives in the frame. `endingZero` keeps the last
// byte 0 on encode because the next field follows at once and readers stop at
// the first 0.
struct Room {
  size_t at;
  size_t size;
  bool endingZero = false;
  // For kNicknameRoom (size 32) at most 31 bytes are written. A room without the flag may be
  // filled to its full size, and GetBytes then stops at the room's end rather than at a 0.
  size_t WriteLimit() const { return endingZero ? size - 1 : size; }
};

constexpr Room kAdvertRoom{16, 100};
// The ticket takes everything from byte 32 up to the echo offset, right after the account room at
// 16..31.
constexpr Room kTicketRoom{32, kEchoOffset - 32};
constexpr Room kChatRoom{16, 200};  // byte 216 is never written, so a full room still ends in 0
// A full 16-byte account runs straight into the ticket at byte 32, yet GetBytes still stops at
// byte 31 because it never reads past the room's size.
constexpr Room kAccountRoom{16, 16};
constexpr Room kNicknameRoom{16, 32, true};
constexpr Room kAvatarRoom{48, 16, true};
constexpr Room kShortTextRoom{72, 8, true};
constexpr Room kLevelTitleRoom{112, 16, true};
constexpr Room kInfoAccountRoom{168, 16, true};
constexpr Room kTagRoom{184, 24, true};
constexpr Room kVoiceSetRoom{210, 8, true};
constexpr Room kVoiceIdRoom{218, 8, true};

constexpr size_t kDealCardsAt = 16;
constexpr size_t kTurnCardsAt = 20;
constexpr size_t kPlayIdsAt = 20;
// Card ids take one byte each, so this is also the cap Decode puts on the count in byte 17.
constexpr size_t kMaxPlayIds = kEchoOffset - kPlayIdsAt;
constexpr size_t kSettlementBlocksAt = 16;
// Each block: flags at 0..3, up to 14 two-byte cards at 4..31, result at 32, two 8-byte totals at
// 33..48, level at 49 and a big-endian score at 50..51. Four blocks end at byte 16 + 4 × 52 = 224.
constexpr size_t kSettlementBlockSize = 52;

constexpr uint8_t Low4(uint8_t b) { return b & 0x0F; }
constexpr uint8_t Flag(bool b) { return b ? 1 : 0; }

void PutLE(Frame& f, size_t at, uint64_t v, size_t bytes) {
  for (size_t i = 0; i < bytes; ++i) f[at + i] = static_cast<uint8_t>(v >> (8 * i));
}
uint64_t GetLE(const Frame& f, size_t at, size_t bytes) {
  uint64_t v = 0;
  // Walks from the highest byte down, shifting left each time: bytes 0x34, 0x12 give v = 0x12,
  // then 0x1234.
  for (size_t i = bytes; i-- > 0;) v = v << 8 | f[at + i];
  return v;
}
void PutBE(Frame& f, size_t at, uint64_t v, size_t bytes) {
  // The lowest byte goes last in the field: 0x1234 in two bytes puts 0x12 at `at` and 0x34 at `at
  // + 1`.
  for (size_t i = 0; i < bytes; ++i) f[at + bytes - 1 - i] = static_cast<uint8_t>(v >> (8 * i));
}
uint64_t GetBE(const Frame& f, size_t at, size_t bytes) {
  uint64_t v = 0;
  for (size_t i = 0; i < bytes; ++i) v = v << 8 | f[at + i];
  return v;
}

// One byte per character, cut at the room.
void PutBytes(Frame& f, Room r, const std::string& bytes) {
  // Longer input is cut, never rejected; shorter input leaves the rest of the room as it was.
  const size_t n = std::min(bytes.size(), r.WriteLimit());
  std::copy_n(bytes.begin(), n, f.begin() + static_cast<long>(r.at));
}
std::string GetBytes(const Frame& f, Room r) {
  const auto begin = f.begin() + static_cast<long>(r.at);
  // Stops at the first 0 or at the room's end, whichever comes first, so a value with an embedded
  // 0 byte comes back shortened.
  return std::string(begin, std::find(begin, begin + static_cast<long>(r.size), 0));
}

// GBK, cut at the room without splitting a two-byte character.
void PutGbk(Frame& f, Room r, const std::string& utf8) {
  std::string gbk;
  for (char32_t c : CodePointsOfUtf8(utf8)) {
    const std::string code = GbkOfCodePoint(c);
    // Whole characters only: with a write limit of 7 and two-byte characters, three fit (6 bytes)
    // and the loop stops at the fourth. Any later character is skipped too, even one that would
    // fit.
    if (gbk.size() + code.size() > r.WriteLimit()) break;
    gbk += code;
  }
  PutBytes(f, r, gbk);
}
std::string GetGbk(const Frame& f, Room r) { return Utf8OfGbk(GetBytes(f, r)); }

void PutPlayedCards(Frame& f, size_t at, const std::vector<PlayedCard>& cards) {
  // Two bytes per card from `at`; cards beyond kMaxPlayCards are dropped, so a turn frame's cards
  // at 20..47 never reach byte 48.
  for (size_t j = 0; j < std::min(cards.size(), kMaxPlayCards); ++j) {
    f[at + 2 * j] = cards[j].suitMask;
    f[at + 2 * j + 1] = cards[j].face;
  }
}
std::vector<PlayedCard> GetPlayedCards(const Frame& f, size_t at, uint8_t count) {
  std::vector<PlayedCard> cards(std::min<size_t>(count, kMaxPlayCards));
  // Only the low four bits of the suit mask survive a decode; the face byte is kept whole.
  for (size_t j = 0; j < cards.size(); ++j) cards[j] = {Low4(f[at + 2 * j]), f[at + 2 * j + 1]};
  return cards;
}

}  // namespace

Frame DealMsg::Encode() const {
  Frame f = FrameOf(Cmd::Deal, seatMask);
  // Byte 8 carries `count` unchanged, and Decode sizes the card list from it rather than from
  // `cards.size()`, so a round trip keeps the cards only when the two agree.
  f[8] = count;
  // seatCounts fills bytes 12..15, and the cards start right after, at 16.
  for (size_t i = 0; i < seatCounts.size(); ++i) f[12 + i] = seatCounts[i];
  for (size_t k = 0; k < std::min(cards.size(), kMaxDealCards); ++k)
    PutLE(f, kDealCardsAt + 4 * k, static_cast<uint32_t>(cards[k]), 4);
  return f;
}

DealMsg DealMsg::Decode(const Frame& f) {
  DealMsg m;
  m.seatMask = f[kSeatOffset];
  m.count = f[8];
  for (size_t i = 0; i < m.seatCounts.size(); ++i) m.seatCounts[i] = f[12 + i];
  // The list length comes from byte 8, capped at kMaxDealCards, and each card is rebuilt from its
  // four bytes in frame order.
  m.cards.resize(std::min<size_t>(m.count, kMaxDealCards));
  for (size_t k = 0; k < m.cards.size(); ++k) {
    const size_t at = kDealCardsAt + 4 * k;
    m.cards[k] = CardItemFromBytes(f[at], f[at + 1], f[at + 2], f[at + 3]);
  }
  return m;
}

Frame TurnMsg::Encode() const {
  Frame f = FrameOf(Cmd::Turn, actor);
  f[11] = next;
  f[14] = option;
  f[15] = phase;
  f[17] = count;
  f[18] = kind;
  f[19] = seconds;
  PutPlayedCards(f, kTurnCardsAt, cards);
  f[48] = Flag(redisplay);
  return f;
}

TurnMsg TurnMsg::Decode(const Frame& f) {
  TurnMsg m;
  // The actor and next seats are masked to the low four bits, so an encoded seat byte above 15
  // does not come back unchanged.
  m.actor = Low4(f[kSeatOffset]);
  m.next = Low4(f[11]);
  m.option = f[14];
  m.phase = f[15];
  m.count = f[17];
  m.kind = f[18];
  m.seconds = f[19];
  m.cards = GetPlayedCards(f, kTurnCardsAt, m.count);
  // Any non-zero byte reads as true here, while most other flags in this file decode as true only
  // for exactly 1.
  m.redisplay = f[48] != 0;
  return m;
}

Frame PlayMsg::Encode() const {
  Frame f = FrameOf(Cmd::Play, seatMask);
  const size_t n = std::min(cardIds.size(), kMaxPlayIds);
  f[15] = static_cast<uint8_t>(answer);
  // The count written is the capped one, so Decode gets back exactly the ids that were copied.
  f[17] = static_cast<uint8_t>(n);
  f[18] = kind;
  std::copy_n(cardIds.begin(), n, f.begin() + kPlayIdsAt);
  return f;
}

PlayMsg PlayMsg::Decode(const Frame& f) {
  PlayMsg m;
  m.seatMask = f[kSeatOffset];
  m.answer = static_cast<PlayAnswer>(f[15]);
  m.kind = f[18];
  const auto ids = f.begin() + kPlayIdsAt;
  m.cardIds.assign(ids, ids + static_cast<long>(std::min<size_t>(f[17], kMaxPlayIds)));
  return m;
}

Frame SettlementMsg::Encode() const {
  Frame f = FrameOf(Cmd::Settlement, 0);
  // The stake is big-endian while the per-seat totals below are little-endian; each field keeps
  // its own byte order.
  PutBE(f, 8, stake, 4);
  f[13] = Flag(!taxLine);
  f[15] = Flag(coinUnit);
  // All four blocks are always written and read, whether or not a seat is in use.
  for (size_t s = 0; s < blocks.size(); ++s) {
    const SeatResultBlock& b = blocks[s];
    const size_t at = kSettlementBlocksAt + kSettlementBlockSize * s;
    f[at] = Flag(b.first);
    f[at + 1] = b.remainingCount;
    f[at + 2] = b.multiplier;
    f[at + 3] = b.seatMask;
    PutPlayedCards(f, at + 4, b.remaining);
    f[at + 32] = b.won;
    PutLE(f, at + 33, b.runningTotal, 8);
    PutLE(f, at + 41, b.finalAmount, 8);
    f[at + 49] = b.level;
    PutBE(f, at + 50, b.handScore, 2);
  }
  return f;
}

SettlementMsg SettlementMsg::Decode(const Frame& f) {
  SettlementMsg m;
  m.stake = static_cast<uint32_t>(GetBE(f, 8, 4));
  m.taxLine = f[13] == 0;
  // Only 1 reads as true; 0, 2 or any other value reads false.
  m.coinUnit = f[15] == 1;
  for (size_t s = 0; s < m.blocks.size(); ++s) {
    SeatResultBlock& b = m.blocks[s];
    const size_t at = kSettlementBlocksAt + kSettlementBlockSize * s;
    b.first = f[at] == 1;
    b.remainingCount = f[at + 1];
    b.multiplier = f[at + 2];
    b.seatMask = Low4(f[at + 3]);
    b.remaining = GetPlayedCards(f, at + 4, b.remainingCount);
    b.won = f[at + 32];
    b.runningTotal = GetLE(f, at + 33, 8);
    b.finalAmount = GetLE(f, at + 41, 8);
    b.level = f[at + 49];
    b.handScore = static_cast<uint16_t>(GetBE(f, at + 50, 2));
  }
  return m;
}

Frame ReadyMsg::Encode() const {
  Frame f = FrameOf(Cmd::ReadyOrDeparture, seatMask);
  f[15] = Flag(ready);
  return f;
}

ReadyMsg ReadyMsg::Decode(const Frame& f) {
  // Decode does not check the command: ReadyMsg and DepartureMsg both read command 16 frames, one
  // for each direction.
  return {.seatMask = f[kSeatOffset], .ready = f[15] == 1};
}

Frame DepartureMsg::Encode() const {
  Frame f = FrameOf(Cmd::ReadyOrDeparture, present);
  f[15] = kind;
  return f;
}

DepartureMsg DepartureMsg::Decode(const Frame& f) {
  // The seat byte is masked here, while ReadyMsg keeps it whole.
  return {.kind = f[15], .present = Low4(f[kSeatOffset])};
}

Frame LoginReplyMsg::Encode() const {
  Frame f = FrameOf(Cmd::Login, 0);
  f[9] = timeoutLimit;
  f[11] = turnSeconds;
  f[15] = result;
  // The URL is copied byte for byte into 16..115, with no GBK conversion.
  PutBytes(f, kAdvertRoom, advertUrl);
  return f;
}

LoginReplyMsg LoginReplyMsg::Decode(const Frame& f) {
  return {.result = f[15],
          .timeoutLimit = f[9],
          .turnSeconds = f[11],
          .advertUrl = GetBytes(f, kAdvertRoom)};
}

Frame LoginMsg::Encode() const {
  // The flag picks the command code; on Decode any code other than ReconnectLogin reads as a plain
  // login.
  Frame f = FrameOf(reconnect ? Cmd::ReconnectLogin : Cmd::Login, seatMask);
  PutBytes(f, kAccountRoom, account);
  PutBytes(f, kTicketRoom, ticket);
  return f;
}

LoginMsg LoginMsg::Decode(const Frame& f) {
  return {.reconnect = CommandOf(f) == Cmd::ReconnectLogin,
          .seatMask = f[kSeatOffset],
          .account = GetBytes(f, kAccountRoom),
          .ticket = GetBytes(f, kTicketRoom)};
}

Frame ChatMsg::Encode() const {
  Frame f = FrameOf(Cmd::Chat, sender);
  f[9] = Flag(voice);
  f[11] = target;
  f[13] = voiceLetter;
  f[15] = voiceNumber;
  // The text is converted to GBK and cut at 200 bytes, at 16..215.
  PutGbk(f, kChatRoom, text);
  return f;
}

ChatMsg ChatMsg::Decode(const Frame& f) {
  return {.sender = f[kSeatOffset],
          .voice = f[9] == 1,
          .target = f[11],
          .voiceLetter = f[13],
          .voiceNumber = f[15],
          .text = GetGbk(f, kChatRoom)};
}

Frame PlayerInfoMsg::Encode() const {
  // localSeatMask goes in the header's seat byte and the described seat in byte 226; Decode masks
  // both to four bits.
  Frame f = FrameOf(Cmd::PlayerInfo, localSeatMask);
  PutGbk(f, kNicknameRoom, nickname);
  PutBytes(f, kAvatarRoom, avatarCode);
  f[64] = sex;
  PutGbk(f, kShortTextRoom, shortText);
  PutLE(f, 80, stat1, 8);
  PutLE(f, 88, stat2, 8);
  PutLE(f, 96, coins, 8);
  PutLE(f, 104, stat3, 8);
  PutGbk(f, kLevelTitleRoom, levelTitle);
  PutLE(f, 128, stat4, 8);
  PutLE(f, 136, stat5, 8);
  PutLE(f, 144, stat6, 8);
  // The counts fill 152..167, four bytes each, ending where the account room begins at 168.
  for (size_t i = 0; i < counts.size(); ++i) PutLE(f, 152 + 4 * i, counts[i], 4);
  PutBytes(f, kInfoAccountRoom, account);
  PutGbk(f, kTagRoom, tag);
  f[208] = Flag(ready);
  PutBytes(f, kVoiceSetRoom, voiceSet);
  PutBytes(f, kVoiceIdRoom, voiceId);
  f[226] = seatMask;
  return f;
}

PlayerInfoMsg PlayerInfoMsg::Decode(const Frame& f) {
  PlayerInfoMsg m;
  m.localSeatMask = Low4(f[kSeatOffset]);
  m.nickname = GetGbk(f, kNicknameRoom);
  m.avatarCode = GetBytes(f, kAvatarRoom);
  m.sex = f[64];
  m.shortText = GetGbk(f, kShortTextRoom);
  m.stat1 = GetLE(f, 80, 8);
  m.stat2 = GetLE(f, 88, 8);
  m.coins = GetLE(f, 96, 8);
  m.stat3 = GetLE(f, 104, 8);
  m.levelTitle = GetGbk(f, kLevelTitleRoom);
  m.stat4 = GetLE(f, 128, 8);
  m.stat5 = GetLE(f, 136, 8);
  m.stat6 = GetLE(f, 144, 8);
  for (size_t i = 0; i < m.counts.size(); ++i)
    m.counts[i] = static_cast<uint32_t>(GetLE(f, 152 + 4 * i, 4));
  m.account = GetBytes(f, kInfoAccountRoom);
  m.tag = GetGbk(f, kTagRoom);
  m.ready = f[208] == 1;
  m.voiceSet = GetBytes(f, kVoiceSetRoom);
  m.voiceId = GetBytes(f, kVoiceIdRoom);
  m.seatMask = Low4(f[226]);
  return m;
}

Frame UserLeftMsg::Encode() const {
  Frame f = FrameOf(Cmd::UserLeft, 0);
  PutBytes(f, kAccountRoom, account);
  return f;
}

UserLeftMsg UserLeftMsg::Decode(const Frame& f) { return {.account = GetBytes(f, kAccountRoom)}; }

Frame TableClosedMsg::Encode() const {
  Frame f = FrameOf(Cmd::TableClosed, 0);
  // The closing text reuses the chat room's bytes 16..215.
  PutGbk(f, kChatRoom, text);
  return f;
}

TableClosedMsg TableClosedMsg::Decode(const Frame& f) { return {.text = GetGbk(f, kChatRoom)}; }

Frame PlayerReadyMsg::Encode() const {
  Frame f = FrameOf(Cmd::PlayerReady, 0);
  f[15] = Flag(ready);
  PutBytes(f, kAccountRoom, account);
  return f;
}

PlayerReadyMsg PlayerReadyMsg::Decode(const Frame& f) {
  return {.account = GetBytes(f, kAccountRoom), .ready = f[15] == 1};
}

// Only the header: command 24 and the seat byte.
Frame KeepAliveMsg::Encode() const { return FrameOf(Cmd::KeepAlive, seatMask); }

KeepAliveMsg KeepAliveMsg::Decode(const Frame& f) { return {.seatMask = f[kSeatOffset]}; }

Frame ReconnectReplyMsg::Encode() const {
  Frame f = FrameOf(Cmd::ReconnectReply, 0);
  f[15] = result;
  return f;
}

ReconnectReplyMsg ReconnectReplyMsg::Decode(const Frame& f) { return {.result = f[15]}; }

}  // namespace tarvo
