// Server frames through the receive ring and the dispatcher into every game
// flow handler, with the table brought by real frames to the phase the first
// input byte picks: before the login, seated, dealt, in the local turn, or
// just settled. The rest of the input is 272-byte frames; a tail shorter
// than a frame is local actions taken afterwards (time-outs, buttons, raised
// cards). After every step the local hand must still be a consistent hand,
// and a hand settled is in the record file (info.lz, in a folder of the run).

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "flow/record_file.h"
#include "fuzz/fuzz_input.h"
#include "tests/flow_table.h"

using namespace tarvo;
using namespace tarvo::testing;

namespace {

const std::string& RecordFile() {
  static const std::string path = [] {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("tarvo-fuzz-dispatcher-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    return (folder / "info.lz").string();
  }();
  return path;
}

// The hand the table just counted can be shown again from the record.
void CheckRecorded(FlowTableCore& t, int handsBefore) {
  const int hand = t.state.GameCount;
  if (hand != handsBefore + 1) return;
  ScoreSheet sheet;
  ShowRecord(RecordFile(), hand, sheet);
  FUZZ_CHECK(std::any_of(sheet.State.begin(), sheet.State.end(),
                         [](const auto& lines) { return !lines.empty(); }));
}

enum class Phase { BeforeLogin, Seated, Dealt, InTurn, Settled, kCount };

void BringTo(FlowTableCore& t, Phase phase) {
  if (phase == Phase::BeforeLogin) {
    t.state.LoggedIn = false;
    t.state.LoginPending = true;
    return;
  }
  t.state.LoggedIn = false;
  t.state.LoginPending = true;
  LoginReplyMsg login;
  login.timeoutLimit = 3;
  login.turnSeconds = 15;
  t.Feed(login);
  t.SeatAll();
  if (phase == Phase::Seated) return;
  t.Deal("4 4 5 6 7 8 9 10 J Q K A 2 sj", {0, 14, 13, 13});
  if (phase == Phase::Dealt) return;
  t.LocalTurn(3, 1);  // the local seat leads a new trick
  if (phase == Phase::InTurn) return;
  SettlementMsg end;
  end.stake = 100;
  for (int v = 0; v < 4; ++v) {
    SeatResultBlock& b = end.blocks[SeatIndexOf(t.Mask(v))];
    b.seatMask = t.Mask(v);
    b.won = v == 1;
    b.multiplier = 1;
    b.handScore = 100;
    b.finalAmount = 900;
  }
  t.Feed(end);
}

void CheckHand(FlowTableCore& t) {
  const int n = t.HandCount();
  FUZZ_CHECK(n >= 0 && n <= kCardPicturesPerSeat);
  std::array<bool, kCardPicturesPerSeat> used{};
  for (int k = 0; k < n; ++k) {
    const int image = t.state.Seats[0].slots[k].image;
    FUZZ_CHECK(image >= 0 && image < kCardPicturesPerSeat);
    FUZZ_CHECK(!used[image]);
    used[image] = true;
  }
}

// What the person or the timers do between frames.
void LocalAction(FlowTableCore& t, uint8_t b) {
  switch (b % 8) {
    case 0:
      if (t.tasks.On(Task::Turn)) t.flow.TurnTimeUp();
      break;
    case 1:
      if (t.tasks.On(Task::Ready)) t.flow.ReadyTimeUp();
      break;
    case 2:
      t.Press(Action::Play);
      break;
    case 3:
      t.Press(Action::Hint);
      break;
    case 4:
      t.Press(Action::Pass);
      break;
    case 5:
      t.Press(Action::Sort);
      break;
    case 6:
      t.Press(Action::Restore);
      break;
    default:
      if (t.HandCount() > 0) t.flow.LocalHand().Raise((b >> 3) % t.HandCount());
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FuzzInput in(data, size);
  // One table, built afresh in the same storage for every input.
  static std::optional<FlowTableCore> table;
  FlowTableCore& t = table.emplace();
  std::remove(RecordFile().c_str());  // each input starts a stay of its own
  t.core.context.recordFile = RecordFile();
  BringTo(t, static_cast<Phase>(in.Byte() % static_cast<int>(Phase::kCount)));
  CheckHand(t);
  while (in.Left() >= kFrameSize) {
    auto bytes = in.Bytes(kFrameSize);
    t.link.OnDataArrival(bytes);
    std::optional<Frame> f = t.link.TakeRecvFrame();
    FUZZ_CHECK(f && std::equal(f->begin(), f->end(), bytes.begin()));
    t.link.NoteReceived(*f);
    const int handsBefore = t.state.GameCount;
    t.dispatcher.Dispatch(*f);
    CheckHand(t);
    CheckRecorded(t, handsBefore);
    t.Sent();  // the tick would drain these; a full send ring is not the point
  }
  while (!in.Empty()) {
    LocalAction(t, in.Byte());
    CheckHand(t);
    t.Sent();
  }
  return 0;
}
