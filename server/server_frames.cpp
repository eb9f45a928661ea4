/*
 * Builds each outgoing frame from MakeFrame with a command number and one more header value (a
 * recipient mask, actor, sender or 0), then writes its fields at fixed byte offsets. Strings go in
 * through PutBytes, cut to the field's room, or through PutText, which first turns UTF-8 into GBK.
 * Numbers go in little-endian through PutLE, except the stake and hand score, which are written
 * high byte first. GbkTextAt reads text back out of a client frame.
 */
#include "server/server_frames.h"

#include <algorithm>

#include "common/gbk.h"
#include "server/cards.h"

namespace tarvo::server {
namespace {

// Copies at most room bytes and adds no ending 0 of its own; an empty string writes nothing.
void PutBytes(Frame& f, size_t offset, size_t room, const std::string& bytes) {
  const size_t n = std::min(bytes.size(), room);
  std::copy(bytes.begin(), bytes.begin() + static_cast<long>(n),
            f.begin() + static_cast<long>(offset));
}

void PutText(Frame& f, size_t offset, size_t room, const std::string& utf8) {
  // Leave room for the ending 0, and never split a two-byte character.
  std::string gbk;
  for (char32_t c : CodePointsOfUtf8(utf8)) {
    std::string code = GbkOfCodePoint(c);
    // A character is added only when it fits whole before the last byte. With room 16 and 14 bytes
    // taken, a two-byte character stops the text, and nothing after it is tried.
    if (gbk.size() + code.size() > room - 1) break;
    gbk += code;
  }
  PutBytes(f, offset, room, gbk);
}

// Low byte first: coins of 10000 (0x2710) put 0x10 at offset 96 and 0x27 at 97.
void PutLE(Frame& f, size_t offset, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) f[offset + i] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace

Frame LoginReply(uint8_t result, uint8_t timeoutLimit, uint8_t turnSeconds,
                 const std::string& adUrl) {
  Frame f = MakeFrame(18, 0);
  f[9] = timeoutLimit;
  f[11] = turnSeconds;
  f[15] = result;
  PutBytes(f, 16, 99, adUrl);
  return f;
}

Frame ReconnectReply(uint8_t result) {
  Frame f = MakeFrame(29, 0);
  f[15] = result;
  return f;
}

Frame PlayerInfoFrame(const PlayerCard& p, uint8_t recipientMask) {
  Frame f = MakeFrame(20, recipientMask);
  PutText(f, 16, 32, p.nickname);
  PutBytes(f, 48, 15, p.avatarCode);
  f[64] = static_cast<uint8_t>(p.sex);
  PutLE(f, 96, p.coins, 8);
  PutText(f, 112, 16, p.levelTitle);
  PutLE(f, 160, p.won, 4);
  PutLE(f, 164, p.lost, 4);
  PutBytes(f, 168, 15, p.account);
  PutText(f, 184, 24, p.tag);
  f[208] = p.ready ? 1 : 0;
  f[226] = p.seatMask;
  return f;
}

Frame ReadyFrame(const std::string& account, bool ready) {
  Frame f = MakeFrame(23, 0);
  f[15] = ready ? 1 : 0;
  PutBytes(f, 16, 15, account);
  return f;
}

Frame DealFrame(uint8_t recipientMask, const std::vector<int>& ids,
                const std::array<int, 4>& counts) {
  Frame f = MakeFrame(1, recipientMask);
  // The count byte holds every id given, but only the first 14 cards get a four-byte slot: suit
  // mask, face, 0, id.
  f[8] = static_cast<uint8_t>(ids.size());
  for (int i = 0; i < 4; ++i) f[12 + i] = static_cast<uint8_t>(counts[i]);
  for (size_t k = 0; k < ids.size() && k < 14; ++k) {
    f[16 + 4 * k] = static_cast<uint8_t>(SuitMaskOfId(ids[k]));
    f[17 + 4 * k] = static_cast<uint8_t>(FaceOfId(ids[k]));
    f[18 + 4 * k] = 0;
    f[19 + 4 * k] = static_cast<uint8_t>(ids[k]);
  }
  return f;
}

Frame TurnFrame(uint8_t actor, uint8_t next, uint8_t option, uint8_t phase,
                const std::vector<int>& ids, uint8_t kind, uint8_t seconds, bool redisplay) {
  Frame f = MakeFrame(6, actor);
  f[11] = next;
  f[14] = option;
  f[15] = phase;
  f[17] = static_cast<uint8_t>(ids.size());
  f[18] = ids.empty() ? 0 : kind;
  f[19] = seconds;
  for (size_t j = 0; j < ids.size() && j < 14; ++j) {
    f[20 + 2 * j] = static_cast<uint8_t>(SuitMaskOfId(ids[j]));
    f[21 + 2 * j] = static_cast<uint8_t>(FaceOfId(ids[j]));
  }
  f[48] = redisplay ? 1 : 0;
  return f;
}

Frame SettlementFrame(uint32_t stake, const std::array<SeatResult, 4>& results) {
  Frame f = MakeFrame(9, 0);
  // The stake goes high byte first: 100 puts 0 in bytes 8 to 10 and 100 in byte 11.
  for (int i = 0; i < 4; ++i) f[8 + i] = static_cast<uint8_t>(stake >> (8 * (3 - i)));
  f[13] = 0;  // winners' sheets show the tax line
  f[15] = 1;  // amounts are coins
  for (int s = 0; s < 4; ++s) {
    const SeatResult& r = results[s];
    // Each seat has a 52-byte block from offset 16, so seat 3 spans 172 to 223; its cards take two
    // bytes each from b + 4.
    const size_t b = 16 + 52 * s;
    f[b] = r.first ? 1 : 0;
    f[b + 1] = static_cast<uint8_t>(std::min<size_t>(r.remaining.size(), 14));
    f[b + 2] = r.multiplier;
    f[b + 3] = r.seatMask;
    for (size_t k = 0; k < r.remaining.size() && k < 14; ++k) {
      f[b + 4 + 2 * k] = static_cast<uint8_t>(SuitMaskOfId(r.remaining[k]));
      f[b + 5 + 2 * k] = static_cast<uint8_t>(FaceOfId(r.remaining[k]));
    }
    f[b + 32] = r.won;
    PutLE(f, b + 33, r.runningTotal, 8);
    PutLE(f, b + 41, r.finalAmount, 8);
    f[b + 49] = r.level;
    f[b + 50] = static_cast<uint8_t>(r.handScore >> 8);
    f[b + 51] = static_cast<uint8_t>(r.handScore & 0xFF);
  }
  return f;
}

Frame ChatFrame(uint8_t sender, uint8_t target, const std::string& gbkText) {
  Frame f = MakeFrame(19, sender);
  f[11] = target;
  PutBytes(f, 16, 199, gbkText);
  return f;
}

Frame DepartureFrame(uint8_t kind, uint8_t remainingSet) {
  Frame f = MakeFrame(16, remainingSet);
  f[15] = kind;
  return f;
}

Frame UserLeftFrame(const std::string& account) {
  Frame f = MakeFrame(21, 0);
  PutBytes(f, 16, 15, account);
  return f;
}

Frame TableClosedFrame(const std::string& utf8Text) {
  Frame f = MakeFrame(22, 0);
  PutText(f, 16, 200, utf8Text);
  return f;
}

std::string GbkTextAt(const Frame& f, size_t offset, size_t room) {
  std::string out;
  // Stops at the first 0, at the end of the room or at kEchoOffset, whichever comes first.
  for (size_t i = offset; i < offset + room && i < kEchoOffset && f[i] != 0; ++i)
    out.push_back(static_cast<char>(f[i]));
  return out;
}

}  // namespace tarvo::server
