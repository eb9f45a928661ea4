// Queueing and taking one frame through the send ring, and receiving one
// frame's bytes and taking it from the receive ring.

#include <benchmark/benchmark.h>

#include "protocol/frame_link.h"

namespace tarvo {
namespace {

struct NoLobby : LobbyPort {
  bool Exists() override { return true; }
  void Post(uint32_t) override {}
  void Restore() override {}
};
struct NoProcess : ProcessPort {
  void Terminate() override {}
};

void BM_SendRingQueueAndTake(benchmark::State& st) {
  TickTasks tasks;
  NoLobby lobby;
  NoProcess process;
  FrameLink link(tasks, lobby, process);
  Frame f = MakeFrame(24, 1);
  for (auto _ : st) {
    link.SendFrame(f);
    auto out = link.TakeSendFrame();
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_SendRingQueueAndTake);

void BM_RecvRingArriveAndTake(benchmark::State& st) {
  TickTasks tasks;
  NoLobby lobby;
  NoProcess process;
  FrameLink link(tasks, lobby, process);
  Frame f = MakeFrame(6, 1);
  for (auto _ : st) {
    link.OnDataArrival(f);
    auto out = link.TakeRecvFrame();
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_RecvRingArriveAndTake);

}  // namespace
}  // namespace tarvo
