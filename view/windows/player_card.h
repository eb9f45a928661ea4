#pragma once
// The player card Information as data: nine facts about the player whose
// avatar the mouse is over, placed under that player's panel.

#include <array>
#include <cstdint>
#include <string>

#include "model/players.h"

namespace tarvo {

// Where the table is, in twips of the screen: the table window and its
// surface Pic1 inside it.
struct CardPlacement {
  int tableLeft = 0, tableTop = 0, tableWidth = 0, tableHeight = 0;
  int surfaceLeft = 0, surfaceTop = 0;
  bool reduced = false;  // the reduced layout scale
};

struct PlayerCard {
  static constexpr int kRows = 9;
  static constexpr int kCaptionLeft = 24;  // pixels of the card
  static constexpr int kValueLeft = 128;
  static constexpr int kFirstRowTop = 40;
  static constexpr int kRowStep = 32;
  static const std::array<const char*, kRows> kCaptions;

  std::array<std::string, kRows> Inf;  // values, UTF-8
  int view = -1;                       // whose card it is
  int leftTw = 0, topTw = 0;           // screen place, twips
  bool visible = false;

  uint64_t revision = 0;
  void Touch() { ++revision; }

  // A move over the avatar at view v. Opens the card only when it is not shown yet and
  // the seat has a player; returns whether it opened.
  bool Open(int v, const Players& players, const CardPlacement& where);
  // A move over the table surface or a strip.
  void Close();

  static std::array<std::string, kRows> RowsOf(const PlayerRecord& p);
  // The card's top-left corner in twips for view position v.
  static void Place(int v, const CardPlacement& where, int& leftTw, int& topTw);
};

}  // namespace tarvo
