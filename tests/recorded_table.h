#pragma once
// A hand played at a live table (the flow fixture) with the diagnostic log
// on: the log's bytes, and the table's surface after each received frame and
// whatever the player did before the next one.

#include <sstream>
#include <string>
#include <vector>

#include "flow_fixture.h"
#include "protocol/frame_log.h"
#include "rules/play_type.h"
#include "temp_folder.h"

namespace tarvo::testing {

// Every element's state, one line each, in array and index order.
inline std::vector<std::string> SurfaceLines(const Surface& s) {
  std::vector<std::string> out;
  std::ostringstream head;
  head << "surface " << s.width << "x" << s.height << " picture " << s.picture;
  out.push_back(head.str());
  for (size_t a = 0; a < kUiArrayCount; ++a) {
    const Ui array = static_cast<Ui>(a);
    for (int i = 0; i < s.Count(array); ++i) {
      const Element* e = s.Find(array, i);
      if (!e) continue;
      std::ostringstream line;
      line << e->name << "[" << i << "] visible " << e->visible << " enabled " << e->enabled
           << " at " << e->left << "," << e->top << " size " << e->width << "x" << e->height
           << " picture " << e->picture << " stretch " << e->stretch << " z " << e->z << " colour "
           << e->color << " font " << e->fontSize << " caption '" << e->caption << "' items";
      for (const std::string& item : e->items) line << " '" << item << "'";
      out.push_back(line.str());
    }
  }
  return out;
}

// The first line where two surfaces differ; empty when they are the same.
inline std::string FirstDifference(const std::vector<std::string>& a,
                                   const std::vector<std::string>& b) {
  for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    const std::string x = i < a.size() ? a[i] : "(none)";
    const std::string y = i < b.size() ? b[i] : "(none)";
    if (x != y) return x + "\n  vs\n" + y;
  }
  return {};
}

class RecordedTable {
 public:
  // A local seat mask and the accounts, so two tables can differ.
  explicit RecordedTable(uint8_t localMask = FlowTable::kLocal) : local_(localMask) {
    const bool opened = log_.Open(folder_.File("log.txt"));
    EXPECT_TRUE(opened);
    live.link.SetLog(&log_);
  }

  template <typename Msg>
  void Receive(const Msg& m) {
    if (received_ > 0) surfaces.push_back(SurfaceLines(live.s));
    live.Feed(m);
    ++received_;
  }

  DealMsg DealOf(const std::string& hand) const {
    DealMsg m;
    m.seatMask = local_;
    m.cards = Cards(hand);
    m.count = static_cast<uint8_t>(m.cards.size());
    for (int v = 0; v < 4; ++v)
      m.seatCounts[SeatIndexOf(MaskAtView(local_, v))] =
          static_cast<uint8_t>(v == 0 ? m.cards.size() : 13);
    return m;
  }
  uint8_t Mask(int view) const { return MaskAtView(local_, view); }

  // Two hands: seating, readiness, a lead, a pass, the settlement, a second
  // deal and a pair. Returns the log's bytes.
  std::string PlayTwoHands() {
    LoginReplyMsg login;
    login.timeoutLimit = 3;
    login.turnSeconds = 15;
    Receive(login);
    Receive(Player(local_, FlowTable::kAccounts[0], local_));
    for (int v = 1; v < 4; ++v) Receive(Player(Mask(v), FlowTable::kAccounts[v], local_));
    live.flow.Ready().PressStart();
    Receive(PlayerReadyMsg{FlowTable::kAccounts[1], true});
    deals.push_back(received_);
    Receive(DealOf("3 5 6 7 9 9 J K 2"));
    Receive(Turn(Mask(3), Mask(0), 1));
    live.Raise("3");
    live.Press(Action::Play);
    Receive(Turn(Mask(0), Mask(1), 2, "3", kSingle));
    Receive(Turn(Mask(1), Mask(2), 2, "5", kSingle));
    Receive(Turn(Mask(2), Mask(3), 2, "8", kSingle));
    Receive(Turn(Mask(3), Mask(0), 2, "A", kSingle));
    live.Press(Action::Pass);
    Receive(Turn(Mask(0), Mask(1), 2));
    ChatMsg chat;
    chat.sender = Mask(1);
    chat.text = "nice one";
    Receive(chat);
    SettlementMsg end;
    end.stake = 100;
    for (int v = 0; v < 4; ++v) {
      SeatResultBlock& b = end.blocks[SeatIndexOf(Mask(v))];
      b.seatMask = Mask(v);
      b.won = v == 3;
      b.finalAmount = v == 3 ? 291 : 100;
    }
    Receive(end);
    live.flow.Ready().PressStart();
    deals.push_back(received_);
    Receive(DealOf("4 4 8 10 Q A"));
    Receive(Turn(Mask(3), Mask(0), 1));
    live.Raise("4 4");
    live.Press(Action::Play);
    Receive(Turn(Mask(0), Mask(1), 2, "4 4", kPair));
    surfaces.push_back(SurfaceLines(live.s));
    log_.Close();
    return ReadBytes(folder_.File("log.txt"));
  }

  FlowTable live;
  // surfaces[i]: the table after received frame i and what the player did after it.
  std::vector<std::vector<std::string>> surfaces;
  std::vector<size_t> deals;  // indexes of the deal frames among the received ones

 private:
  uint8_t local_;
  TempFolder folder_;
  FrameLog log_;
  size_t received_ = 0;
};

}  // namespace tarvo::testing
