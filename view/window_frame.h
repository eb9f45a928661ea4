#pragma once
// The frame the borderless window paints around the table when it is smaller
// than the screen: eight stretched pieces of the skin picture, the icon, the
// close and minimise buttons, the drag strip and the title. All in twips.

#include <array>

#include "view/layout.h"

namespace tarvo {

struct FramePiece {
  TwipsRect window;
  TwipsRect skin;
};

struct WindowFrame {
  std::array<FramePiece, 8> pieces{};
  TwipsRect icon;
  TwipsRect close;
  TwipsRect minimise;
  TwipsRect dragStrip;  // LbMove
  TwipsRect caption;    // lcaption, position only
};

WindowFrame BuildWindowFrame(int widthTw, int heightTw);

}  // namespace tarvo
