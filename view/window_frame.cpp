/*
 * Lays out the skinned frame for a window W by H twips: eight pieces, each pairing a window
 * rectangle with the skin rectangle stretched into it, plus the button, icon, drag and title
 * rectangles.
 */
#include "view/window_frame.h"

namespace tarvo {

WindowFrame BuildWindowFrame(int W, int H) {
  WindowFrame f;
  // The sizes add up: 120 + (W - 240) + 120 = W across, and 300 + (H - 420) + 120 = H down.
  f.pieces = {{
      {{0, 0, 120, 300}, {0, 0, 120, 300}},
      {{120, 0, W - 240, 300}, {120, 0, 120, 300}},
      {{W - 120, 0, 120, 300}, {570, 0, 120, 300}},
      {{0, 300, 120, H - 420}, {0, 300, 120, 2880}},
      {{W - 120, 300, 120, H - 420}, {570, 300, 120, 2880}},
      {{0, H - 120, 120, 120}, {0, 3180, 120, 120}},
      {{120, H - 120, W - 240, 120}, {120, 3180, 120, 120}},
      {{W - 120, H - 120, 120, 120}, {570, 3180, 120, 120}},
  }};
  constexpr int kButton = 16 * kTwipsPerPixel;
  f.icon = {50, 50, 240, 240};
  f.close = {W - kButton - 70, 25, kButton, kButton};
  f.minimise = {f.close.left - kButton - 30, 25, kButton, kButton};
  f.dragStrip = {290, 0, f.minimise.left - 290, kButton + 50};
  f.caption = {300, 25, 0, 0};
  return f;
}

}  // namespace tarvo
