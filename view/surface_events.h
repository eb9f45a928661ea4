#pragma once
// What the painter reports back: mouse and key events by element. A null
// element is the bare table surface Pic1.

#include "view/surface.h"

namespace tarvo {

struct MouseInfo {
  int button = 0;  // 1 left, 2 right, 4 middle; 0 for a move without buttons
  int shift = 0;   // 1 Shift, 2 Ctrl, 4 Alt
  int x = 0, y = 0;
};

// A bit of a key's `shift`: the chat line had the key first and did not use
// it (Esc, Enter, Up, Down); the table's own keys still act on it.
inline constexpr int kKeyPassedOnByChatLine = 8;

class SurfaceEvents {
 public:
  virtual ~SurfaceEvents() = default;
  virtual void OnMouseMove(const Element* e, const MouseInfo& m) = 0;
  virtual void OnMouseDown(const Element* e, const MouseInfo& m) = 0;
  virtual void OnMouseUp(const Element* e, const MouseInfo& m) = 0;
  virtual void OnClick(const Element* e) = 0;
  virtual void OnDoubleClick(const Element* e) = 0;
  // shift: 1 Shift, 2 Ctrl, 4 Alt, and kKeyPassedOnByChatLine.
  virtual void OnKeyDown(int virtualKey, int shift) = 0;
};

}  // namespace tarvo
