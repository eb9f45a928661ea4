#pragma once
// The table surface Pic1 as data: named elements and control arrays, each
// with geometry, picture, caption and stacking order. Game flow and input
// read and write only this; one widget paints it.

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "protocol/table_ports.h"
#include "view/elements.h"

namespace tarvo {

enum class ElementKind { Picture, Label, Button, List, TextBox, PictureBox, WebView };

// Colours are 0x00BBGGRR.
inline constexpr uint32_t kRed = 0x0000FF;
inline constexpr uint32_t kGreen = 0x00FF00;
inline constexpr uint32_t kYellow = 0x00FFFF;
inline constexpr uint32_t kLightCyan = 0xFFFF80;
inline constexpr uint32_t kWhite = 0xFFFFFF;

enum class Align { Left, Centre };

struct Element {
  Ui array = Ui::TopStrip;
  std::string name;  // UiName(array), for painting and diagnostics
  int index = 0;
  ElementKind kind = ElementKind::Picture;
  int left = 0, top = 0, width = 0, height = 0;
  bool visible = true;
  bool enabled = true;
  int picture = 0;  // picture number; 0 for none
  bool stretch = false;
  std::string caption;  // UTF-8
  uint32_t color = kWhite;
  int fontSize = 9;
  Align align = Align::Left;
  bool handCursor = false;
  std::string tip;                 // tooltip, UTF-8; empty for none
  std::vector<std::string> items;  // list lines
  int z = 0;

  bool Contains(int x, int y) const {
    return x >= left && y >= top && x < left + width && y < top + height;
  }
};

class Surface {
 public:
  // Item 0 of an array as the window defines it.
  Element& Define(Ui array, ElementKind kind, int left, int top, int width, int height);
  // Items 1..n are copies of item 0, created hidden.
  Element& Create(Ui array, int index);

  // An undefined array or index yields a detached scratch element (and a line
  // on standard error), so a bad index never writes outside the table.
  Element& At(Ui array, int index = 0);
  Element& At(Action button) { return At(Ui::ActionButtons, static_cast<int>(button)); }
  Element& At(Menu button) { return At(Ui::MenuButtons, static_cast<int>(button)); }
  Element& At(MessageList list) { return At(Ui::MessageLines, static_cast<int>(list)); }
  const Element* Find(Ui array, int index = 0) const;
  int Count(Ui array) const;

  void BringToFront(Element& e) { e.z = ++top_z_; }
  void SendToBack(Element& e) { e.z = --bottom_z_; }

  // Visible elements, back to front.
  std::vector<const Element*> PaintOrder() const;
  // The picture numbers a frame painted now would show: the cloth first.
  std::vector<int> ShownPictures() const;
  // The front-most visible, enabled element under a point; null for the bare surface.
  const Element* HitTest(int x, int y) const;

  int width = 1024;
  int height = 768;
  int picture = 0;  // the surface's own background

  // Bumped on every change a painter must see; the widget repaints on change.
  uint64_t revision = 0;
  void Touch() { ++revision; }

 private:
  Element& Missing(Ui array, int index);
  const std::vector<Element*>& Items(Ui array) const { return arrays_[static_cast<size_t>(array)]; }
  Element missing_;
  std::deque<Element> elements_;
  std::array<std::vector<Element*>, kUiArrayCount> arrays_;
  int top_z_ = 0;
  int bottom_z_ = 0;
};

}  // namespace tarvo
