#pragma once
// A table without a window: the real state, surface, layout, pictures, table
// core and input, on the link rig's fakes for the outside world, with the
// rig's tick loop and connection reaching the real table. Frames go in
// through the receive ring and the dispatcher; frames sent are read back from
// the send ring. Plain C++, shared by the flow tests (through flow_fixture.h)
// and the fuzz targets.

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "card_notation.h"
#include "flow/table_core.h"
#include "input/table_input.h"
#include "protocol/messages.h"
#include "rules/play_type.h"
#include "session_flow.h"
#include "tests/link_rig.h"
#include "view/hover.h"
#include "view/layout.h"
#include "view/windows/chat_history.h"

namespace tarvo::testing {

struct FakeFlowWindows : FlowWindows {
  int broughtForward = 0;
  int lobbyMinimized = 0;
  bool invalidShown = false;
  int invalidShows = 0;  // times the notice was asked to show
  int exitClosed = 0;
  SideWindowModels models;
  void BringTableForward() override { ++broughtForward; }
  void MinimizeLobby() override { ++lobbyMinimized; }
  void ShowInvalidPlay(bool shown) override {
    invalidShown = shown;
    invalidShows += shown;
  }
  bool InvalidPlayShown() const override { return invalidShown; }
  void CloseExitDialog() override { ++exitClosed; }
  // As the client's windows do: the flow's own history model.
  void HideChatHistory() override {
    if (history) history->Show(false);
  }
  SideWindowModels& Models() override { return models; }
  ChatHistory* history = nullptr;
};

// Menu and key windows: one log of names.
struct FakeSideWindows : MenuWindows, HideWindows {
  std::vector<std::string> calls;
  std::vector<KeyTarget> closedFrom;  // where each hide key went down
  void SendChat() override { calls.push_back("SendChat"); }
  void ToggleChatHistory() override { calls.push_back("ToggleChatHistory"); }
  void ShowChatHistory() override { calls.push_back("ShowChatHistory"); }
  void ToggleSettings() override { calls.push_back("ToggleSettings"); }
  void HideTable() override { calls.push_back("HideTable"); }
  void ToggleRecords() override { calls.push_back("ToggleRecords"); }
  void ToggleHistory() override { calls.push_back("ToggleHistory"); }
  void OpenRules() override { calls.push_back("OpenRules"); }
  void ToggleExitDialog() override { calls.push_back("ToggleExitDialog"); }
  void CloseSideWindows(KeyTarget from) override {
    calls.push_back("CloseSideWindows");
    closedFrom.push_back(from);
  }
  void MinimizeTableAndLobby() override { calls.push_back("MinimizeTableAndLobby"); }
};

struct RecordingEvents : TableEvents {
  std::vector<std::string> events;
  void CardDealt() override { events.push_back("dealt"); }
  void CardsPlayed() override { events.push_back("played"); }
  void CardRaised() override { events.push_back("up"); }
  void CardLowered() override { events.push_back("down"); }
  void LocalPassed() override { events.push_back("passed"); }
  void HintAsked() override { events.push_back("hint"); }
  int Count(const std::string& e) const {
    return static_cast<int>(std::count(events.begin(), events.end(), e));
  }
};

// One frame read back from the send ring.
struct SentFrame {
  Cmd command;
  Frame raw;
  PlayMsg play;    // when command is Play
  ReadyMsg ready;  // when command is ReadyOrDeparture
};

// Seat masks of the four seats around a local seat, by view position.
inline uint8_t MaskAtView(uint8_t localMask, int view) {
  return static_cast<uint8_t>(1 << ((SeatIndexOf(localMask) + view) % 4));
}

inline PlayerInfoMsg Player(uint8_t seatMask, const std::string& account, uint8_t localMask = 0) {
  PlayerInfoMsg m;
  m.localSeatMask = localMask;
  m.seatMask = seatMask;
  m.account = account;
  m.nickname = "nick-" + account;
  m.tag = "tag";
  m.avatarCode = "m2";
  m.sex = 1;
  m.coins = 1000;
  m.levelTitle = "level";
  return m;
}

// A turn frame; cards as text ("9", "7 7").
inline TurnMsg Turn(uint8_t actor, uint8_t next, uint8_t phase, const std::string& cards = "",
                    uint8_t kind = 0, uint8_t option = kOptionNone, uint8_t seconds = 15) {
  TurnMsg m;
  m.actor = actor;
  m.next = next;
  m.phase = phase;
  m.option = option;
  m.seconds = seconds;
  m.kind = kind;
  for (CardItem c : Cards(cards))
    m.cards.push_back({static_cast<uint8_t>(SuitMaskOf(c)), static_cast<uint8_t>(FaceValueOf(c))});
  m.count = static_cast<uint8_t>(m.cards.size());
  return m;
}

class FlowTableCore : public LinkWorld<> {
 public:
  static constexpr uint8_t kLocal = 4;  // server seat 2
  static constexpr const char* kAccounts[4] = {"me", "left", "top", "right"};

  explicit FlowTableCore(int screenWidth = 1024, int screenHeight = 768) {
    LayOutTable(screenWidth, screenHeight, s, l, t);
    table.TableReset(RingReset::Keep);
    state.LoggedIn = true;
    state.Seats[0].playerName = kAccounts[0];
    windows.history = &flow.History();
    flow.Seats().random = [] { return 0.5; };
    flow.Timeout().pressHideKey = [this] { input.Keys().PressHideKey(KeyTarget::Table); };
  }

  // Through the receive ring and the dispatcher, as the tick hands it over.
  template <typename Msg>
  void Feed(const Msg& m) {
    const Frame f = m.Encode();
    link.OnDataArrival(f);
    std::optional<Frame> got = link.TakeRecvFrame();
    if (!got) {
      ++undelivered;
      return;
    }
    link.NoteReceived(*got);
    dispatcher.Dispatch(*got);
  }

  // Every frame queued since the last call, decoded.
  std::vector<SentFrame> Sent() {
    std::vector<SentFrame> out;
    while (std::optional<Frame> f = link.TakeSendFrame()) {
      SentFrame sf{CommandOf(*f), *f, {}, {}};
      if (sf.command == Cmd::Play) sf.play = PlayMsg::Decode(*f);
      if (sf.command == Cmd::ReadyOrDeparture) sf.ready = ReadyMsg::Decode(*f);
      out.push_back(sf);
    }
    return out;
  }

  // The four players, the local one first.
  void SeatAll(uint8_t localMask = kLocal) {
    Feed(Player(localMask, kAccounts[0], localMask));
    for (int v = 1; v < 4; ++v) Feed(Player(MaskAtView(localMask, v), kAccounts[v]));
  }

  // The local hand from text; the other seats' counts by view position.
  void Deal(const std::string& hand, std::array<int, 4> countsByView = {0, 13, 13, 13}) {
    DealMsg m;
    m.seatMask = state.LocalSeatMask();
    m.cards = Cards(hand);
    m.count = static_cast<uint8_t>(m.cards.size());
    countsByView[0] = static_cast<int>(m.cards.size());
    for (int v = 0; v < 4; ++v)
      m.seatCounts[SeatIndexOf(MaskAtView(state.LocalSeatMask(), v))] =
          static_cast<uint8_t>(countsByView[v]);
    Feed(m);
  }

  uint8_t Mask(int view) const { return MaskAtView(state.LocalSeatMask(), view); }

  // A turn for the local player: `by` (a view) played `cards` of `kind`.
  void LocalTurn(int by, uint8_t phase, const std::string& cards = "", uint8_t kind = 0,
                 uint8_t option = kOptionNone) {
    Feed(Turn(Mask(by), Mask(0), phase, cards, kind, option));
  }

  // The tick loop runs until the turn countdown has run out and what its end
  // queued has gone to the socket: the plays and passes sent, in order.
  std::vector<PlayMsg> RunOutTurn() {
    constexpr int kTickLimit = 20 * 300;  // 300 seconds of countdown
    for (int i = 0; i < kTickLimit && tasks.On(Task::Turn); ++i) loop.Tick();
    for (int i = 0; i < kTickLimit && link.SendRing().Waiting() > 0; ++i) loop.Tick();
    std::vector<PlayMsg> plays;
    for (const Frame& f : socket.sent)
      if (CommandOf(f) == Cmd::Play) plays.push_back(PlayMsg::Decode(f));
    socket.sent.clear();
    return plays;
  }

  int HandCount() const { return state.Seats[0].cardCount; }
  CardItem HandCard(int slot) const { return state.Seats[0].slots[slot].card; }
  Element& HandPicture(int slot) {
    return s.At(Ui::CardsAtView0, state.Seats[0].slots[slot].image);
  }
  std::string HandFaces() const {
    std::vector<CardItem> cards;
    for (int k = 0; k < HandCount(); ++k) cards.push_back(HandCard(k));
    return Faces(cards);
  }
  // First hand slot at or after `from` showing `face`.
  int SlotOfFace(int face, int from = 0) const {
    for (int k = from; k < HandCount(); ++k)
      if (FaceValueOf(HandCard(k)) == face) return k;
    return -1;
  }
  // Raises the first hand cards of the given faces ("4 4 A").
  void Raise(const std::string& faces) {
    std::vector<bool> taken(HandCount(), false);
    for (CardItem c : Cards(faces)) {
      for (int k = 0; k < HandCount(); ++k) {
        if (taken[k] || FaceValueOf(HandCard(k)) != FaceValueOf(c)) continue;
        taken[k] = true;
        flow.LocalHand().Raise(k);
        break;
      }
    }
  }
  std::vector<int> RaisedSlots() {
    std::vector<int> out;
    for (int k = 0; k < HandCount(); ++k)
      if (flow.LocalHand().IsRaised(k)) out.push_back(k);
    return out;
  }
  int VisibleCards(Ui array) {
    int n = 0;
    for (int i = 0; i < kCardPicturesPerSeat; ++i) n += s.At(array, i).visible;
    return n;
  }

  void Press(Action a) { flow.Actions().Press(a); }

  int undelivered = 0;  // frames fed that never came out of the receive ring
  FakeAdvert advert;
  Surface s;
  TableLayout l;
  PictureTables t;
  FakeFlowWindows windows;
  FakeSideWindows side;
  RecordingEvents events;
  int impossibleCards = 0;
  TableCore core{TableParts{state, tasks, link, s, l, t},
                 TableCorePorts{socket, lobby, process, timers, notifier, advert, windows, events},
                 TableCoreSettings{"host", [this] { ++impossibleCards; }}};
  SurfaceTableView& view = core.view;
  TableFlowActions& table = core.table;
  GameFlow& flow = core.flow;
  Dispatcher& dispatcher = core.dispatcher;
  TickLoop loop = LoopTo({dispatcher, view, flow});
  Connection connection = ConnectionWith(loop, view);
  HoverFeedback hover{s, t, l.buttons, state};
  TableInput input{flow, hover, side, side};
};

}  // namespace tarvo::testing
