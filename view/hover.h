#pragma once
// Buttons light up under the mouse. Picture elements report only moves over
// themselves, so leaving a button is seen as a move over the surfaces around
// it: the bottom strip, the table surface, the location strip.

#include <functional>

#include "model/table_state.h"
#include "view/layout.h"
#include "view/picture_tables.h"
#include "view/surface.h"

namespace tarvo {

class HoverFeedback {
 public:
  HoverFeedback(Surface& s, const PictureTables& t, ButtonFlags& flags, const TableState& state)
      : s_(s), t_(t), flags_(flags), state_(state) {}

  // A mouse move over an element, or over the bare table surface (null).
  void OnMouseMove(const Element* over);

  // Picture of the start button (AnNiu 2): start until a hand was settled and
  // start was pressed, continue afterwards.
  int StartButtonPicture(bool hover) const;

  // The player-information window of avatar i; closed by moves over the strips.
  std::function<void(int view)> openInfo;
  std::function<void()> closeInfo;

 private:
  void MenuHover(int i);
  void ActionHover(int i);
  void PhraseHover(int i);
  void PhrasesLeave();
  void ButtonsLeave();
  void CloseInfo() {
    if (closeInfo) closeInfo();
  }

  Surface& s_;
  const PictureTables& t_;
  ButtonFlags& flags_;
  const TableState& state_;
};

// The close and minimise buttons of the painted frame: normal, hover and
// pressed pictures, hover shown on the first move only.
struct FrameButton {
  int normal = 0;
  int picture = 0;
  explicit FrameButton(int normalPicture) : normal(normalPicture), picture(normalPicture) {}
  void MouseDown() { picture = normal + 2; }
  void MouseUp() { picture = normal + 1; }
};

class FrameButtons {
 public:
  FrameButtons(int closeNormal, int minNormal, ButtonFlags& flags)
      : close(closeNormal), minimise(minNormal), flags_(flags) {}
  void MoveOver(FrameButton& b) {
    if (!flags_.frameHover) return;
    b.picture = b.normal + 1;
    flags_.frameHover = false;
  }
  // A move over the drag strip or the bare window.
  void MoveAway() {
    if (flags_.frameHover) return;
    flags_.frameHover = true;
    close.picture = close.normal;
    minimise.picture = minimise.normal;
  }
  FrameButton close;
  FrameButton minimise;

 private:
  ButtonFlags& flags_;
};

}  // namespace tarvo
