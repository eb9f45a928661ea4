/*
 * Runs the client's real table core against a ReplayWorld that only counts and records. Parts
 * bundles the state, tasks, frame link and core, so Restart can discard them and build a fresh
 * set. Apply feeds one received frame to the link and the dispatcher, redoes the client's own sent
 * acts through Reenact, then drains whatever the flow queued to send.
 */
#include "replay/replayed_table.h"

#include <algorithm>

#include "flow/table_core.h"
#include "protocol/frame_link.h"
#include "protocol/messages.h"

namespace tarvo {

struct ReplayedTable::Parts {
  // Members are built in declaration order, so state and tasks exist before the link and core that
  // take them. The settings callback marks the world ended when the table ends the program.
  Parts(Surface& s, TableLayout& l, const PictureTables& t, ReplayWorld& w, TableEvents& events,
        const std::string& webHost)
      : link(tasks, w, w),
        core(TableParts{state, tasks, link, s, l, t}, TableCorePorts{w, w, w, w, w, w, w, events},
             TableCoreSettings{webHost, [&w] { w.ended = true; }}) {}

  TableState state;
  TickTasks tasks;
  FrameLink link;
  TableCore core;
};

ReplayedTable::ReplayedTable(int screenWidth, int screenHeight, std::string webHost)
    : screen_width_(screenWidth), screen_height_(screenHeight), web_host_(std::move(webHost)) {
  Restart();
}

ReplayedTable::~ReplayedTable() = default;

const TableState& ReplayedTable::State() const { return parts_->state; }

void ReplayedTable::Restart() {
  // The old core refers to s_ and l_, so it is destroyed before they are replaced.
  parts_.reset();
  // The window paints from this surface: its revision only ever grows.
  const uint64_t revision = s_.revision;
  s_ = Surface{};
  l_ = TableLayout{};
  LayOutTable(screen_width_, screen_height_, s_, l_, t_);
  world_.ended = false;
  world_.invalidShown = false;
  world_.notices.clear();
  world_.models = SideWindowModels{};
  parts_ = std::make_unique<Parts>(s_, l_, t_, world_, silent_, web_host_);
  // As a table that has just started: seat anchors and hidden cards.
  parts_->core.table.TableReset(RingReset::Keep);
  // A fixed value means every run from the start draws the same numbers, so seeking back rebuilds
  // the same table.
  parts_->core.flow.Seats().random = [] { return 0.5; };
  s_.revision = revision + 1;
}

std::string ReplayedTable::Apply(const ReplayStep& step) {
  Parts& p = *parts_;
  p.link.NoteReceived(step.received);
  p.core.dispatcher.Dispatch(step.received);
  for (const Frame& sent : step.sentAfter) {
    // No act after the table ended is redone.
    if (world_.ended) break;
    Reenact(sent);
  }
  while (p.link.TakeSendFrame()) ++dropped_sends_;
  s_.Touch();
  if (world_.ended) return "the table ended here (the client would have closed)";
  return {};
}

void ReplayedTable::Reenact(const Frame& sent) {
  GameFlow& flow = parts_->core.flow;
  switch (CommandOf(sent)) {
    case Cmd::Play: {
      const PlayMsg m = PlayMsg::Decode(sent);
      switch (m.answer) {
        case PlayAnswer::Play: {
          Hand& hand = flow.LocalHand();
          // The hand is lowered, then each slot whose card id appears in the sent play is raised,
          // so pressing Play repeats the same selection. The local hand's cards are read from
          // Seats[0].
          hand.LowerAll();
          for (int k = 0; k < hand.Count(); ++k) {
            const auto id = static_cast<uint8_t>(CardIdOf(parts_->state.Seats[0].slots[k].card));
            if (std::find(m.cardIds.begin(), m.cardIds.end(), id) != m.cardIds.end()) hand.Raise(k);
          }
          return flow.Actions().Press(Action::Play);
        }
        case PlayAnswer::Fork:
          return flow.Actions().Press(Action::Fork);
        case PlayAnswer::Hook:
          return flow.Actions().Press(Action::Hook);
        case PlayAnswer::Pass:
          return flow.Actions().Press(Action::Pass);
        // Every kind of declining is the one Decline button on the table.
        case PlayAnswer::AnswerStepPass:
        case PlayAnswer::DeclineFork:
        case PlayAnswer::DeclineHook:
          return flow.Actions().Press(Action::Decline);
      }
      // An answer outside these does nothing.
      return;
    }
    case Cmd::ReadyOrDeparture:
      // Leaving is the window's business; readiness shows on the table.
      if (ReadyMsg::Decode(sent).ready) flow.Ready().PressStart();
      return;
    default:
      return;  // keep-alives and chat lines show nothing until the server answers
  }
}

}  // namespace tarvo
