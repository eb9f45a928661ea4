// From a turn frame's arrival to the table painted: the dispatcher decodes
// it, the game flow lays the cards and the countdown, the widget paints the
// whole table.

#include <benchmark/benchmark.h>

#include <QImage>

#include "flow/table_core.h"
#include "view/layout.h"
#include "widgets/picture_cache.h"
#include "widgets/surface_widget.h"

namespace tarvo {
namespace {

// Quiet answers every port the core needs with nothing, so the flow runs without a window, lobby,
// timer or network. Exists reports true, InvalidPlayShown reports false, and Models hands out its
// own member.
struct Quiet : LobbyPort, ProcessPort, TimerPort, Notifier, FlowWindows, AdvertPort {
  bool Exists() override { return true; }
  void Post(uint32_t) override {}
  void Restore() override {}
  void Terminate() override {}
  void SetTickTimer(bool) override {}
  void RestTick() override {}
  void WakeTick() override {}
  void SetKeepAliveTimer(bool) override {}
  void SetReconnectTimer(bool) override {}
  void PumpEvents(int) override {}
  void Notice(const std::string&, const std::string&) override {}
  void BringTableForward() override {}
  void MinimizeLobby() override {}
  void ShowInvalidPlay(bool) override {}
  bool InvalidPlayShown() const override { return false; }
  void CloseExitDialog() override {}
  void HideChatHistory() override {}
  SideWindowModels& Models() override { return models; }
  SideWindowModels models;
  void Navigate(const std::string&) override {}
};

// NoSocket always reports a connection and drops whatever is sent through it.
struct NoSocket : SocketPort {
  bool Connected() const override { return true; }
  void Send(const Frame&) override {}
  bool WaitUntilConnected() override { return true; }
  void Connect(const std::string&, uint16_t) override {}
  void Close() override {}
  void SendBytes(const std::vector<uint8_t>&) override {}
};

// Members are built in declaration order, and link and core take references to members declared
// above them. Moving a member below its users would hand them an unconstructed object.
struct Table {
  Surface s;
  TableLayout l;
  PictureTables t;
  PictureCache pictures;
  TableState state;
  TickTasks tasks;
  Quiet quiet;
  NoSocket socket;
  TableEvents events;
  FrameLink link{tasks, quiet, quiet};
  TableCore core{TableParts{state, tasks, link, s, l, t},
                 TableCorePorts{socket, quiet, quiet, quiet, quiet, quiet, quiet, events},
                 TableCoreSettings{"host", {}}};
  SurfaceWidget widget{s, pictures};

  // The local seat gets mask 1 and the table is marked logged in before the reset keeps the ring.
  // The deal is then dispatched so that later turns have a 14-card hand to lay out.
  Table() {
    LayOutTable(1024, 768, s, l, t);
    state.Seats[0].seatMask = 1;
    state.LoggedIn = true;
    core.table.TableReset(RingReset::Keep);
    DealMsg deal;
    deal.count = 14;
    deal.seatCounts = {14, 14, 13, 13};
    // Suits cycle 1, 2, 4, 8 through 1 << (k % 4), and faces run 3 + k % 13. For example, k = 13
    // gives suit 2 and face 3 again.
    for (int k = 0; k < 14; ++k) deal.cards.push_back(MakeCardItem(1 << (k % 4), 3 + k % 13, 0, k));
    core.dispatcher.Dispatch(deal.Encode());
    widget.resize(s.width, s.height);
    widget.Sync();
  }
};

// The seat on the left plays a pair after a new trick; the seat at the top
// plays three cards over it; the turn comes to the local player.
std::array<Frame, 2> Turns() {
  TurnMsg lead;
  lead.actor = 2;
  lead.next = 4;
  lead.phase = 1;
  lead.count = 2;
  lead.kind = 2;
  lead.seconds = 20;
  lead.cards = {{1, 9}, {2, 9}};
  lead.redisplay = true;  // shown again without leaving the seat's hand
  // The second play copies the lead, so seconds and redisplay carry over and only the fields below
  // change.
  TurnMsg over = lead;
  over.actor = 4;
  over.next = 1;
  over.phase = 2;
  over.count = 3;
  over.kind = 5;
  over.cards = {{1, 11}, {2, 11}, {4, 11}};
  return {lead.Encode(), over.Encode()};
}

void BM_TurnFrameToPaintedTable(benchmark::State& st) {
  Table table;
  const auto turns = Turns();
  QImage target(table.widget.size(), QImage::Format_ARGB32_Premultiplied);
  size_t k = 0;
  for (auto _ : st) {
    // The two frames alternate, so each dispatch changes the table rather than repeating a state
    // already shown.
    table.core.dispatcher.Dispatch(turns[k++ % turns.size()]);
    table.widget.Sync();
    // Rendering to the offscreen image paints the whole widget at once, so the timing includes a
    // full repaint and not only a scheduled one.
    table.widget.render(&target);
  }
}
BENCHMARK(BM_TurnFrameToPaintedTable)->Unit(benchmark::kMicrosecond)->Iterations(2000);

void BM_TurnFrameHandlingOnly(benchmark::State& st) {
  Table table;
  const auto turns = Turns();
  size_t k = 0;
  // These are the same frames with no Sync and no painting; comparing with the benchmark above
  // separates the cost of painting.
  for (auto _ : st) table.core.dispatcher.Dispatch(turns[k++ % turns.size()]);
}
BENCHMARK(BM_TurnFrameHandlingOnly)->Unit(benchmark::kMicrosecond)->Iterations(20000);

}  // namespace
}  // namespace tarvo
