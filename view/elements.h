#pragma once
// Typed handles of the table surface's elements: the control arrays by what
// they are and the buttons by name, so a misspelt element does not compile.
// The text names are the window's own control names; they serve painting and
// diagnostics.

#include <array>
#include <cstdint>
#include <string_view>

namespace tarvo {

enum class Ui : uint8_t {
  TopStrip,
  BottomStrip,
  LocationStrip,
  LocationText,
  QuickReply1,
  QuickReply2,
  Avatar,
  Nickname,
  Coins,
  LevelTitle,
  CardsLeft,
  ReadyMark,
  PlaceBadge,
  BackFan,
  CardsAtView0,
  CardsAtView1,
  CardsAtView2,
  CardsAtView3,
  Bubble,
  CountdownBox,
  CountdownDigits,
  MenuButtons,
  ActionButtons,
  MessageLines,
  ChatArea,
  ChatLine,
  LogoFrame,
  AdvertView,
  GreenCloth,
  BlueCloth,
  ReducedCloth,
  KeyMark,  // the keyboard's focus over a hand card
};
inline constexpr size_t kUiArrayCount = static_cast<size_t>(Ui::KeyMark) + 1;

inline constexpr std::array<std::string_view, kUiArrayCount> kUiNames{
    "imgDinglan", "imgDilan",   "imgLocation", "Location",   "imgword1", "imgword2", "Tou",
    "Nid",        "Cash",       "Level",       "LbpaiNum",   "OK",       "first",    "shanImage",
    "cardImage0", "cardImage1", "cardImage2",  "cardImage3", "Speak",    "Time_Img", "Number",
    "AnNiu",      "Operation",  "Sysmsg",      "Lbchat",     "Chat",     "Bird",     "WebBrowser1",
    "pic3",       "pic4",       "Pic2",        "KeyMark"};

constexpr std::string_view UiName(Ui array) { return kUiNames[static_cast<size_t>(array)]; }

// The card pictures of a view position: the local hand and play at view 0,
// each other seat's play at its view.
constexpr Ui CardsAtView(int view) {
  return static_cast<Ui>(static_cast<int>(Ui::CardsAtView0) + (view & 3));
}

// The action buttons, items of Operation.
enum class Action : uint8_t {
  Play = 0,
  Hint = 1,
  Pass = 2,
  Fork = 3,
  Sort = 4,
  PreviousTrick = 5,
  Restore = 6,
  Hook = 7,
  Decline = 8,
};
inline constexpr int kActionCount = 9;

// The menu buttons, items of AnNiu.
enum class Menu : uint8_t {
  Send = 0,
  Chat = 1,
  Start = 2,
  Settings = 3,
  Hide = 4,
  Records = 5,
  History = 6,
  Rules = 7,
  Exit = 8,
};
inline constexpr int kMenuCount = 9;

}  // namespace tarvo
