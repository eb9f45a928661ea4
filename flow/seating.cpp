#include "flow/seating.h"

#include "flow/settlement.h"
#include "model/amount.h"

namespace tarvo {
namespace {

constexpr double kBigCoins = 60000;
constexpr double kSomeCoins = 20000;
constexpr int kAvatarsPerSex = 10;

}  // namespace

int AvatarIndexOf(const std::string& raw) {
  const std::string code = raw.empty() ? "m1" : raw;
  int n = 0;
  auto digit = [&](size_t i) { return code[i] >= '0' && code[i] <= '9' ? code[i] - '0' : 0; };
  if (code.size() == 2)
    n = digit(1) - 1;
  else if (code.size() == 3)
    n = digit(1) * 10 + digit(2) - 1;
  // Other lengths, and numbers out of range, take the first avatar.
  if (n < 0 || n >= kAvatarsPerSex) n = 0;
  if (code[0] == 'w') n += kAvatarsPerSex;
  return n;
}

std::string NameCaption(const std::string& tag, const std::string& nickname,
                        const std::string& account) {
  // The caption also marks the seat as taken: it is never empty.
  const std::string& name = nickname.empty() ? account : nickname;
  return tag.empty() ? name : "[" + tag + "] " + name;
}

int ReadyMarkEntryOf(double coins) {
  if (coins >= kBigCoins) return 2;
  if (coins >= kSomeCoins) return 1;
  return 0;
}

int Seating::OnPlayerInfo(const PlayerInfoMsg& m) {
  TableState& st = c_.state;
  Players& players = st.PlayerInfo;
  // The local seat comes from the first frame that gives one. A byte naming
  // several seats is taken as the seat it reads as, so that the frames sent
  // from here always name one seat.
  if (st.Seats[0].seatMask == 0 && m.localSeatMask != 0)
    st.Seats[0].seatMask = OneSeatMaskOf(m.localSeatMask);
  if (st.Seats[0].seatMask == 0) {
    // Without the local seat no view position is known: a guess could put a
    // stranger's account on the local seat.
    c_.link.Note("player information for seat byte " + std::to_string(m.seatMask) +
                 " before the local seat is known: not seated");
    return -1;
  }
  ++players.InfoCount;
  // Any described seat byte reads as a seat (0 as seat 0).
  const int v = st.ViewPosOf(m.seatMask);
  if (v == 0) c_.layout.buttons.menuLock[Menu::Start] = false;
  for (int w = 0; w < kSeatCount; ++w) {
    if (!c_.surface.At(Ui::Nickname, w).caption.empty() && st.Seats[w].playerName == m.account) {
      c_.ports.notifier.Notice(kSameSeatLine);
      return -1;
    }
  }
  // A player announced on a seat that shows another replaces that one (no
  // departure came for it); only a player on an empty seat adds to the count.
  const bool seatWasEmpty = c_.surface.At(Ui::Nickname, v).caption.empty();
  if (seatWasEmpty && ++players.SeatedCount == kSeatCount) {
    c_.ports.windows.BringTableForward();
    c_.ports.windows.MinimizeLobby();
  }
  st.Seats[v].playerName = m.account;
  if (v != 0) st.Seats[v].seatMask = OneSeatMaskOf(m.seatMask);

  PlayerRecord& p = players.info[v];
  p = PlayerRecord{};
  p.nickname = m.nickname;
  p.avatarCode = m.avatarCode.empty() ? "m1" : m.avatarCode;
  p.sex = m.sex;
  p.shortText = m.shortText;
  p.stat1 = static_cast<double>(m.stat1);
  p.stat2 = static_cast<double>(m.stat2);
  p.coins = static_cast<double>(m.coins);
  p.stat3 = static_cast<double>(m.stat3);
  p.levelTitle = m.levelTitle;
  p.stat4 = static_cast<double>(m.stat4);
  p.stat5 = static_cast<double>(m.stat5);
  p.stat6 = static_cast<double>(m.stat6);
  p.logins = static_cast<int32_t>(m.counts[0]);
  p.disconnects = static_cast<int32_t>(m.counts[1]);
  p.handsWon = static_cast<int32_t>(m.counts[2]);
  p.handsLost = static_cast<int32_t>(m.counts[3]);
  p.accountName = m.account;
  p.tag = m.tag;
  p.voiceSet = m.voiceSet;
  p.voiceId = m.voiceId;

  Element& ok = c_.surface.At(Ui::ReadyMark, v);
  SetElementPicture(ok, c_.pictures.ReadyMarkIds[ReadyMarkEntryOf(p.coins)]);
  if (m.ready) {
    ok.visible = true;
    c_.surface.BringToFront(ok);
  }
  ResetWhenOthersReady();

  const int avatar = c_.pictures.AvatarIds[AvatarIndexOf(p.avatarCode)];
  c_.surface.At(Ui::Avatar, v).picture = avatar;
  c_.surface.At(Ui::Nickname, v).caption = NameCaption(p.tag, p.nickname, m.account);
  c_.surface.At(Ui::Coins, v).caption = AmountText(p.coins) + "金币";
  c_.surface.At(Ui::LevelTitle, v).caption = p.levelTitle;
  SideWindowModels& side = c_.ports.windows.Models();
  side.score.ID[v] = side.ranking.ID[v] = p.nickname;
  side.score.avatars[v] = side.ranking.avatars[v] = avatar;
  side.score.Touch();
  side.ranking.Touch();

  if (players.SeatedCount == kSeatCount && !st.TableCleared) {
    reset_.TableReset(RingReset::Keep);
    st.TableCleared = true;
    c_.ports.view.SysmsgClear(MessageList::Upper);
    c_.ports.view.SysmsgAdd(MessageList::Upper, kNextHandSoonLine);
  }
  if (players.InfoCount == 3) {
    players.InfoCount = 4;
    AssignVoices();
  }
  c_.surface.Touch();
  return v;
}

void Seating::OnPlayerReady(const PlayerReadyMsg& m) {
  TableState& st = c_.state;
  if (m.ready) {
    for (int v = 0; v < kSeatCount; ++v) {
      if (c_.surface.At(Ui::Nickname, v).caption.empty() || st.Seats[v].playerName != m.account)
        continue;
      Element& ok = c_.surface.At(Ui::ReadyMark, v);
      ok.visible = true;
      c_.surface.BringToFront(ok);
    }
  }
  ResetWhenOthersReady();
  c_.surface.Touch();
}

void Seating::ResetWhenOthersReady() {
  for (int v = 1; v < kSeatCount; ++v)
    if (!c_.surface.At(Ui::ReadyMark, v).visible) return;
  reset_.TableReset(RingReset::Keep);
  c_.state.TableCleared = true;
}

void Seating::AssignVoices() {
  Players& players = c_.state.PlayerInfo;
  players.voices = VoiceSlots{};
  c_.layout.buttons.menuHover[Menu::Records] = c_.layout.buttons.menuHover[Menu::History] = false;
  static constexpr const char* kVoiceIds[4] = {"10", "20", "30", "40"};
  for (PlayerRecord& p : players.info) {
    if (p.sex == 0) continue;
    int j = static_cast<int>((random ? random() : 0.0) * 4);
    j = j < 0 ? 0 : j > 3 ? 3 : j;
    std::array<bool, 4>& slots = p.Male() ? players.voices.male : players.voices.female;
    if (slots[j])
      for (int free = 0; free < 4; ++free)
        if (!slots[free]) {
          j = free;
          break;
        }
    slots[j] = true;
    p.voiceSet = "27";
    p.voiceId = kVoiceIds[j];
  }
  for (PlayerRecord& p : players.info) p.voiceKind = p.sex != 0 ? 3 : 2;
}

}  // namespace tarvo
