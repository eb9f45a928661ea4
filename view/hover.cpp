/*
 * Swaps button and quick-reply pictures between normal and hover as the mouse moves over surface
 * elements. OnMouseMove routes each element kind to a hover step or a leave step. The shared
 * ButtonFlags record which pictures are lit, so repeated moves over the same element change
 * nothing, and each leave step restores only the lit ones. Every picture change is followed by
 * Touch on the surface.
 */
#include "view/hover.h"

#include "view/picture_ids.h"

namespace tarvo {
namespace {

constexpr int kStartButton = static_cast<int>(Menu::Start);

}  // namespace

int HoverFeedback::StartButtonPicture(bool hover) const {
  bool beforeFirstHand = state_.GameCount < 1 && state_.NotStarted;
  // The start button's ids sit at 4 and 5 before the first hand and at 6 and 7 afterwards, with
  // the second of each pair for hover: a hover before the first hand gives index 5.
  return t_.MenuButtonIds[(beforeFirstHand ? 4 : 6) + (hover ? 1 : 0)];
}

void HoverFeedback::OnMouseMove(const Element* over) {
  if (!over) {  // the table surface itself
    ButtonsLeave();
    CloseInfo();
    return;
  }
  switch (over->array) {
    case Ui::MenuButtons:
      MenuHover(over->index);
      break;
    case Ui::ActionButtons:
      ActionHover(over->index);
      break;
    case Ui::QuickReply1:
      PhraseHover(0);
      break;
    case Ui::QuickReply2:
      PhraseHover(1);
      break;
    case Ui::LocationStrip:
      PhrasesLeave();
      break;
    case Ui::BottomStrip:
      ButtonsLeave();
      CloseInfo();
      break;
    case Ui::TopStrip:
      CloseInfo();
      break;
    case Ui::Avatar:
      if (openInfo) openInfo(over->index);
      break;
    default:
      break;
  }
}

void HoverFeedback::MenuHover(int i) {
  if (i < 0 || i >= kMenuCount || flags_.menuHover[static_cast<Menu>(i)]) return;
  flags_.menuHover[static_cast<Menu>(i)] = true;
  SetElementPicture(s_.At(Ui::MenuButtons, i),
                    i == kStartButton ? StartButtonPicture(true) : t_.MenuHover(i));
  s_.Touch();
}

void HoverFeedback::ActionHover(int i) {
  if (i < 0 || i >= kActionCount || flags_.actionHover[static_cast<Action>(i)]) return;
  flags_.actionHover[static_cast<Action>(i)] = true;
  SetElementPicture(s_.At(Ui::ActionButtons, i), t_.ActionHover(i));
  s_.Touch();
}

void HoverFeedback::PhraseHover(int i) {
  if (flags_.phraseHover[i]) return;
  flags_.phraseHover[i] = true;
  // Quick reply i uses picture kPhraseFirst + i normally and kPhraseFirst + 2 + i under the mouse.
  SetElementPicture(s_.At(i == 0 ? Ui::QuickReply1 : Ui::QuickReply2), pic::kPhraseFirst + 2 + i);
  s_.Touch();
}

void HoverFeedback::PhrasesLeave() {
  for (int i = 0; i < 2; ++i) {
    if (!flags_.phraseHover[i]) continue;
    flags_.phraseHover[i] = false;
    SetElementPicture(s_.At(i == 0 ? Ui::QuickReply1 : Ui::QuickReply2), pic::kPhraseFirst + i);
    s_.Touch();
  }
}

void HoverFeedback::ButtonsLeave() {
  // One loop from 0 to 8 covers both the menu and the action buttons, since each set has nine.
  for (int i = 0; i <= 8; ++i) {
    if (flags_.menuHover[static_cast<Menu>(i)]) {
      flags_.menuHover[static_cast<Menu>(i)] = false;
      SetElementPicture(s_.At(Ui::MenuButtons, i),
                        i == kStartButton ? StartButtonPicture(false) : t_.MenuNormal(i));
      s_.Touch();
    }
    if (flags_.actionHover[static_cast<Action>(i)]) {
      flags_.actionHover[static_cast<Action>(i)] = false;
      SetElementPicture(s_.At(Ui::ActionButtons, i), t_.ActionNormal(i));
      s_.Touch();
    }
  }
}

}  // namespace tarvo
