#pragma once
// Sizing the table window for the screen and placing every element of the
// table surface, in full scale or in the reduced scale (1024 x 768 -> 800 x 600).

#include <array>

#include "view/picture_sizes.h"
#include "view/picture_tables.h"
#include "view/surface.h"

namespace tarvo {

inline constexpr int kTwipsPerPixel = 15;
inline constexpr float kReducedScale = 0.78125f;

struct TwipsRect {
  int left = 0, top = 0, width = 0, height = 0;
};

// The borderless window and the surface inside it, in twips.
struct WindowGeometry {
  TwipsRect window;
  TwipsRect pic1;
  bool framePainted = false;  // the window is smaller than the screen
};

// One flag per button of a row, indexed by the button's name.
template <typename Button, size_t N>
class FlagsByButton {
 public:
  bool& operator[](Button b) { return flags_[static_cast<size_t>(b)]; }
  bool operator[](Button b) const { return flags_[static_cast<size_t>(b)]; }

 private:
  std::array<bool, N> flags_{};
};

// Per-button state the hover and the buttons share.
struct ButtonFlags {
  FlagsByButton<Menu, kMenuCount> menuLock{};
  FlagsByButton<Menu, kMenuCount> menuHover{};
  FlagsByButton<Action, kActionCount> actionHover{};
  std::array<bool, 2> phraseHover{};
  bool frameHover = true;  // close and minimise show their normal pictures
};

struct TableLayout {
  WindowGeometry geometry;
  float ScaleX = 1.0f;
  float ScaleY = 1.0f;
  int HandLeft = 0;
  int DeckX = 0;
  std::array<PictureSize, 20> fanSizes{};
  ButtonFlags buttons;
  int windowFontSize = 9;

  bool Reduced() const { return ScaleX < 1.0f; }
  int X(double n) const;  // a reference left or width, scaled
  int Y(double n) const;  // a reference top or height, scaled
};

// The elements of the table surface as the window defines them.
void DefineTableSurface(Surface& s);

// Screen size in pixels. Sizes the window and the surface and chooses the scale.
void ApplyScreenSize(int screenWidth, int screenHeight, Surface& s, TableLayout& l);
// Seat panels, menu buttons and marks; after the picture tables are built.
void LayoutBeforeShow(Surface& s, TableLayout& l, const PictureTables& t);
// Timer, action buttons, card pictures, fans, bubbles, counts, messages, chat, logo.
void LayoutAfterShow(Surface& s, TableLayout& l, const PictureTables& t);

// All of the above at once, for a table laid out without a window to show
// (tests, benchmarks, the showcase).
void LayOutTable(int screenWidth, int screenHeight, Surface& s, TableLayout& l, PictureTables& t);

// Puts picture `number` on an element; an element that does not stretch takes
// the picture's size. With `left`, also moves it.
void SetElementPicture(Element& e, int number);
void SetElementPicture(Element& e, int number, int left);

}  // namespace tarvo
