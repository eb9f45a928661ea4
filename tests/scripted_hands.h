#pragma once
// Hands written frame by frame as a diagnostic log, and a table of known
// mistakes to write into them, for the coach's tests.

#include <array>
#include <set>
#include <string>
#include <vector>

#include "card_notation.h"
#include "coach/local_turns.h"
#include "common/gbk.h"
#include "protocol/frame_log.h"
#include "protocol/messages.h"
#include "rules/play_type.h"

namespace tarvo::testing {

// Hands written frame by frame, seen from seat 0: deals, then turn frames as
// the server sends them. Cards are named by face; the local seat plays from
// its dealt cards, the others from cards nobody has yet.
class ScriptedHands {
 public:
  static constexpr int kMe = 0;

  void Deal(const std::string& hand, std::array<int, 4> counts) {
    used_.clear();
    held_.clear();
    DealMsg d;
    d.seatMask = 1 << kMe;
    d.cards = Free(hand);
    for (CardItem c : d.cards) held_.insert(CardIdOf(c));
    d.count = static_cast<uint8_t>(d.cards.size());
    counts[kMe] = d.count;
    for (int s = 0; s < 4; ++s) d.seatCounts[s] = static_cast<uint8_t>(counts[s]);
    Receive(d.Encode());
  }
  // `actor` played `cards` (none: it passed); `next` is asked.
  void Turn(int actor, int next, uint8_t phase, const std::string& cards = "", int kind = 0,
            uint8_t option = kOptionNone) {
    TurnMsg t;
    t.actor = static_cast<uint8_t>(1 << actor);
    t.next = static_cast<uint8_t>(1 << next);
    t.phase = phase;
    t.option = option;
    t.kind = static_cast<uint8_t>(kind);
    for (CardItem c : actor == kMe ? Held(cards) : Free(cards))
      t.cards.push_back(
          {static_cast<uint8_t>(SuitMaskOf(c)), static_cast<uint8_t>(FaceValueOf(c))});
    t.count = static_cast<uint8_t>(t.cards.size());
    t.seconds = 15;
    Receive(t.Encode());
  }
  void Settle() { Receive(SettlementMsg{}.Encode()); }
  void Reconnected() { Receive(ReconnectReplyMsg{}.Encode()); }
  // Frames received so far: the replay position after the last one.
  size_t Received() const { return received_; }
  const std::string& Log() const { return gbk_; }

 private:
  void Receive(const Frame& f) {
    gbk_ += GbkOfUtf8(FrameLog::FrameLine(FrameLog::kReceivedPrefix, f));
    ++received_;
  }
  std::vector<CardItem> Pick(const std::string& faces, bool fromHand) {
    std::vector<CardItem> out;
    for (CardItem c : Cards(faces)) {
      const int face = FaceValueOf(c);
      for (int suit = kDiamonds; suit <= kSpades; suit <<= 1) {
        const int id = coach::CardIdOf(suit, face);
        if (fromHand ? held_.count(id) == 0 : used_.count(id) > 0) continue;
        used_.insert(id);
        held_.erase(id);
        out.push_back(MakeCardItem(suit, face, 0, id));
        break;
      }
    }
    return out;
  }
  std::vector<CardItem> Free(const std::string& faces) { return Pick(faces, false); }
  std::vector<CardItem> Held(const std::string& faces) { return Pick(faces, true); }

  std::string gbk_;
  size_t received_ = 0;
  std::set<int> used_;
  std::set<int> held_;
};

struct Mistake {
  const char* name;
  const char* hand;
  std::array<int, 4> counts;
  const char* beaten;  // the single seat 3 plays before the local turn
  const char* played;  // the local seat's answer; empty: a pass
  int playedKind;
  const char* reason;
};

// Seat 3 leads a single, seat 0 answers: one known mistake per hand.
inline const Mistake kMistakes[] = {
    {"bomb spent on a low single",
     "4 5 6 8 9 J Q K K K 2 3 sj",
     {0, 13, 13, 13},
     "7",
     "K K K",
     kTriple,
     "留着炸弹"},
    {"pair broken for a single",
     "4 4 6 6 9 9 J K K 2 2 3 3",
     {0, 13, 13, 13},
     "8",
     "9",
     kSingle,
     "拆了对子"},
    {"bomb broken for a single",
     "4 4 6 6 8 8 J K K K 2 2 10",
     {0, 13, 13, 13},
     "9",
     "K",
     kSingle,
     "拆了炸弹"},
    {"opponent one card from out let go",
     "4 4 6 8 10 Q 7 7 J J K K 2",
     {0, 13, 13, 2},
     "5",
     "",
     0,
     "放对手出完"},
};

// Plays one mistake as a hand; the replay position of the local turn.
inline size_t PlayMistake(ScriptedHands& script, const Mistake& m) {
  script.Deal(m.hand, m.counts);
  script.Turn(3, 3, kPhaseNewTrick);
  script.Turn(3, 0, kPhaseTurn, m.beaten, kSingle);
  const size_t asked = script.Received();
  script.Turn(0, 1, kPhaseTurn, m.played, m.playedKind);
  script.Settle();
  return asked;
}

}  // namespace tarvo::testing
