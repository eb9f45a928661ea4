#pragma once
// Every frame kind as a value: one struct per kind with its Encode and Decode.
// The byte layout of a frame is written here and nowhere else; client, server,
// lobby and tests all build and read frames through these.
//
// Decode never fails: it reads the fixed 272 bytes, masks seat bytes to their
// low four bits where the frame says so and stops lists at the room the frame
// has. Texts travel as GBK and are held here as UTF-8; one-byte-per-character
// fields (accounts, avatar codes) keep their bytes.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/card.h"
#include "protocol/frame.h"

namespace tarvo {

// Command codes of both directions. Some codes serve both ways with different
// contents (16, 18, 19).
enum class Cmd : uint8_t {
  Deal = 1,
  Idle = 2,  // no action
  Turn = 6,
  Play = 7,
  Settlement = 9,
  ReadyOrDeparture = 16,  // client: ready or leave; server: departure or coin shortage
  Login = 18,             // client: login; server: login reply
  Chat = 19,
  PlayerInfo = 20,
  UserLeft = 21,
  TableClosed = 22,
  PlayerReady = 23,
  KeepAlive = 24,
  ReconnectLogin = 28,
  ReconnectReply = 29,
};

inline Cmd CommandOf(const Frame& f) { return static_cast<Cmd>(f[kCommandOffset]); }
inline Frame FrameOf(Cmd c, uint8_t seatMask) {
  return MakeFrame(static_cast<uint8_t>(c), seatMask);
}

// Byte 15 of the play command: what the local player did.
enum class PlayAnswer : uint8_t {
  AnswerStepPass = 0,  // an answer step with no option flagged
  Pass = 1,
  Play = 2,
  DeclineFork = 4,
  DeclineHook = 5,
  Fork = 8,
  Hook = 16,
};

// Byte 15 of the turn frame; 2 to 8 are all an ordinary turn.
inline constexpr uint8_t kPhaseAnswerStep = 0;
inline constexpr uint8_t kPhaseNewTrick = 1;
inline constexpr uint8_t kPhaseTurn = 2;
inline constexpr uint8_t kPhaseNewTrickAlternate = 9;  // read as kPhaseNewTrick
inline constexpr uint8_t kPhaseNewTrickNoButtons = 10;
constexpr bool LeadsFreely(uint8_t phase) {
  return phase == kPhaseNewTrick || phase == kPhaseNewTrickAlternate;
}
constexpr bool StartsNewTrick(uint8_t phase) {
  return LeadsFreely(phase) || phase == kPhaseNewTrickNoButtons;
}

// Byte 14 of the turn frame.
inline constexpr uint8_t kOptionNone = 0;
inline constexpr uint8_t kOptionFork = 1;
inline constexpr uint8_t kOptionHook = 2;  // so is any other non-zero value

// Byte 15 of the departure frame; 0 and 2 mean nothing, any other value a
// coin shortage.
enum class DepartureKind : uint8_t { SeatLeft = 1, CoinShortage = 3 };

// Byte 15 of the login reply; any value but these two reads as a
// verification error.
inline constexpr uint8_t kLoginAccepted = 1;
inline constexpr uint8_t kLoginStartFailed = 2;
inline constexpr uint8_t kLoginVerifyFailed = 3;

// A card as a play or a settlement carries it: suit mask, face value.
struct PlayedCard {
  uint8_t suitMask = 0;
  uint8_t face = 0;
  friend bool operator==(const PlayedCard&, const PlayedCard&) = default;
};

inline constexpr size_t kMaxPlayCards = 14;  // a turn frame's cards end where byte 48 begins
inline constexpr size_t kMaxDealCards = 61;  // what the frame can hold before the echo token

// 1, server to client.
struct DealMsg {
  uint8_t seatMask = 0;
  uint8_t count = 0;                    // byte 8 as sent; `cards` holds what the frame has room for
  std::array<uint8_t, 4> seatCounts{};  // by server seat
  std::vector<CardItem> cards;
  Frame Encode() const;
  static DealMsg Decode(const Frame& f);
  friend bool operator==(const DealMsg&, const DealMsg&) = default;
};

// 6, server to client.
struct TurnMsg {
  uint8_t actor = 0;  // seat masks, low four bits
  uint8_t next = 0;
  uint8_t option = kOptionNone;
  uint8_t phase = 0;
  uint8_t count = 0;  // byte 17 as sent; 0 = the actor passed
  uint8_t kind = 0;
  uint8_t seconds = 0;
  std::vector<PlayedCard> cards;  // at most kMaxPlayCards
  bool redisplay = false;
  Frame Encode() const;
  static TurnMsg Decode(const Frame& f);
  friend bool operator==(const TurnMsg&, const TurnMsg&) = default;
};

// 7, client to server.
struct PlayMsg {
  uint8_t seatMask = 0;
  PlayAnswer answer = PlayAnswer::Pass;
  uint8_t kind = 0;              // play type of the cards
  std::vector<uint8_t> cardIds;  // byte 17 is their count
  Frame Encode() const;
  static PlayMsg Decode(const Frame& f);
  friend bool operator==(const PlayMsg&, const PlayMsg&) = default;
};

// 9, server to client: one block per seat.
struct SeatResultBlock {
  bool first = false;
  uint8_t remainingCount = 0;  // offset 1 as sent
  uint8_t multiplier = 0;
  uint8_t seatMask = 0;
  std::vector<PlayedCard> remaining;  // at most 14
  uint8_t won = 0;                    // 1 won, 0 lost, others neither
  uint64_t runningTotal = 0;
  uint64_t finalAmount = 0;
  uint8_t level = 0;
  uint16_t handScore = 0;
  friend bool operator==(const SeatResultBlock&, const SeatResultBlock&) = default;
};
struct SettlementMsg {
  uint32_t stake = 0;
  bool taxLine = true;   // byte 13 = 0
  bool coinUnit = true;  // byte 15 = 1: "金币", else "金条"
  std::array<SeatResultBlock, 4> blocks{};
  Frame Encode() const;
  static SettlementMsg Decode(const Frame& f);
  friend bool operator==(const SettlementMsg&, const SettlementMsg&) = default;
};

// 16, client to server.
struct ReadyMsg {
  uint8_t seatMask = 0;
  bool ready = true;  // false: the player leaves
  Frame Encode() const;
  static ReadyMsg Decode(const Frame& f);
  friend bool operator==(const ReadyMsg&, const ReadyMsg&) = default;
};

// 16, server to client.
struct DepartureMsg {
  uint8_t kind = 0;
  uint8_t present = 0;  // seats still present, or allowed to stay (low four bits)
  Frame Encode() const;
  static DepartureMsg Decode(const Frame& f);
  friend bool operator==(const DepartureMsg&, const DepartureMsg&) = default;
};

// 18, server to client.
struct LoginReplyMsg {
  uint8_t result = 1;  // 1 accepted, 2 start failed, others verification error
  uint8_t timeoutLimit = 0;
  uint8_t turnSeconds = 0;
  std::string advertUrl;  // one byte per character, up to 100
  Frame Encode() const;
  static LoginReplyMsg Decode(const Frame& f);
  friend bool operator==(const LoginReplyMsg&, const LoginReplyMsg&) = default;
};

// 18 and 28, client to server (building one with checks: login_frame.h).
struct LoginMsg {
  bool reconnect = false;  // code 28
  uint8_t seatMask = 0;
  std::string account;  // one byte per character, up to 16
  std::string ticket;   // up to 228
  Frame Encode() const;
  static LoginMsg Decode(const Frame& f);
  friend bool operator==(const LoginMsg&, const LoginMsg&) = default;
};

// 19, both ways.
struct ChatMsg {
  uint8_t sender = 0;  // 0: a notice from the server
  bool voice = false;  // play the sender's voice line
  uint8_t target = 0;  // 0: the whole table
  uint8_t voiceLetter = 0;
  uint8_t voiceNumber = 0;
  std::string text;  // UTF-8; GBK on the wire, offsets 16..215
  Frame Encode() const;
  static ChatMsg Decode(const Frame& f);
  friend bool operator==(const ChatMsg&, const ChatMsg&) = default;
};

// 20, server to client.
struct PlayerInfoMsg {
  uint8_t localSeatMask = 0;  // byte 6, low four bits
  std::string nickname;
  std::string avatarCode;
  uint8_t sex = 0;
  std::string shortText;
  uint64_t stat1 = 0, stat2 = 0, coins = 0, stat3 = 0;
  std::string levelTitle;
  uint64_t stat4 = 0, stat5 = 0, stat6 = 0;
  std::array<uint32_t, 4> counts{};  // logins, disconnects, hands won, hands lost
  std::string account;
  std::string tag;
  bool ready = false;  // byte 208 = 1
  std::string voiceSet;
  std::string voiceId;
  uint8_t seatMask = 0;  // byte 226, low four bits: the seat described
  Frame Encode() const;
  static PlayerInfoMsg Decode(const Frame& f);
  friend bool operator==(const PlayerInfoMsg&, const PlayerInfoMsg&) = default;
};

// 21, server to client.
struct UserLeftMsg {
  std::string account;
  Frame Encode() const;
  static UserLeftMsg Decode(const Frame& f);
  friend bool operator==(const UserLeftMsg&, const UserLeftMsg&) = default;
};

// 22, server to client.
struct TableClosedMsg {
  std::string text;
  Frame Encode() const;
  static TableClosedMsg Decode(const Frame& f);
  friend bool operator==(const TableClosedMsg&, const TableClosedMsg&) = default;
};

// 23, server to client.
struct PlayerReadyMsg {
  std::string account;
  bool ready = false;
  Frame Encode() const;
  static PlayerReadyMsg Decode(const Frame& f);
  friend bool operator==(const PlayerReadyMsg&, const PlayerReadyMsg&) = default;
};

// 24, client to server.
struct KeepAliveMsg {
  uint8_t seatMask = 0;
  Frame Encode() const;
  static KeepAliveMsg Decode(const Frame& f);
  friend bool operator==(const KeepAliveMsg&, const KeepAliveMsg&) = default;
};

// 29, server to client.
struct ReconnectReplyMsg {
  uint8_t result = 1;
  Frame Encode() const;
  static ReconnectReplyMsg Decode(const Frame& f);
  friend bool operator==(const ReconnectReplyMsg&, const ReconnectReplyMsg&) = default;
};

}  // namespace tarvo
