// Socket bytes into the receive ring in chunks of any size, drained by the
// real 50 ms tick: every frame dispatched is exactly the next 272 bytes of the
// stream, no turn takes more than its bound, the ring always holds what was
// written and not yet dispatched, and a stream that outruns the ring ends the
// program instead of wrapping.

#include <optional>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "protocol/messages.h"
#include "tests/link_rig.h"

using namespace tarvo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FuzzInput in(data, size);
  // Built afresh for every input in the same storage: the rings are large, and
  // fresh memory for them each time would cost more than the run itself.
  static std::optional<testing::LinkRig<>> rig;
  testing::LinkRig<>& r = rig.emplace();

  // Kept from input to input too, so that their pages stay mapped.
  static std::vector<uint8_t> stream;  // every byte written
  static std::vector<uint8_t> chunk;
  stream.clear();
  size_t dispatched = 0;  // of the stream, dispatched
  while (!in.Empty()) {
    const uint8_t op = in.Byte();
    if (op & 0x80) {
      // Ticks: a bounded number of frames each, in the order they came.
      for (int t = 0; t < (op & 0x7F) + 1; ++t) {
        const size_t before = r.dispatcher.frames.size();
        r.loop.Tick();
        FUZZ_CHECK(r.dispatcher.frames.size() - before <= kMostFramesPerTurn);
        for (size_t i = before; i < r.dispatcher.frames.size(); ++i) {
          FUZZ_CHECK(stream.size() - dispatched >= kFrameSize);
          const Frame& got = r.dispatcher.frames[i];
          FUZZ_CHECK(
              std::equal(got.begin(), got.end(), stream.begin() + static_cast<long>(dispatched)));
          dispatched += kFrameSize;
        }
        if (r.dispatcher.frames.size() > before) {
          const Frame& last = r.dispatcher.frames.back();
          FUZZ_CHECK(r.link.Echo == EchoOf(last) || CommandOf(last) == Cmd::ReconnectReply);
        }
      }
      r.dispatcher.frames.clear();
    } else {
      // A chunk: fuzz bytes, or (op bit 6) a run of whole frames of one byte,
      // up to twice the ring.
      const size_t n = in.Byte() + 1u;
      if (op & 0x40) {
        chunk.assign(n * (1 + (op & 7)) * kFrameSize, static_cast<uint8_t>(op));
      } else {
        auto b = in.Bytes(n);
        chunk.assign(b.begin(), b.end());
      }
      const size_t room = r.link.RecvRing().Free();
      r.link.OnDataArrival(chunk);
      if (chunk.size() > room) {
        FUZZ_CHECK(r.process.terminations == 1);
        FUZZ_CHECK(r.lobby.restores == 1);
        return 0;  // the program ends here
      }
      FUZZ_CHECK(r.process.terminations == 0);
      stream.insert(stream.end(), chunk.begin(), chunk.end());
      FUZZ_CHECK(chunk.empty() || r.tasks.On(Task::Recv));
    }
    FUZZ_CHECK(r.link.RecvRing().Waiting() == stream.size() - dispatched);
  }
  return 0;
}
