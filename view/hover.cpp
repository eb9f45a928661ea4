#include "view/hover.h"

#include "view/picture_ids.h"

namespace tarvo {
namespace {

constexpr int kStartButton = static_cast<int>(Menu::Start);

}  // namespace

int HoverFeedback::StartButtonPicture(bool hover) const {
  bool beforeFirstHand = state_.GameCount < 1 && state_.NotStarted;
  return t_.MenuButtonIds[(beforeFirstHand ? 4 : 6) + (hover ? 1 : 0)];
}

void HoverFeedback::OnMouseMove(const Element* over) {
  if (!over) {  // the table surface itself
    ButtonsLeave();
    CloseInfo();
    return;
  }
  switch (over->array) {
    case Ui::AnNiu:
      MenuHover(over->index);
      break;
    case Ui::Operation:
      ActionHover(over->index);
      break;
    case Ui::imgword1:
      PhraseHover(0);
      break;
    case Ui::imgword2:
      PhraseHover(1);
      break;
    case Ui::imgLocation:
      PhrasesLeave();
      break;
    case Ui::imgDilan:
      ButtonsLeave();
      CloseInfo();
      break;
    case Ui::imgDinglan:
      CloseInfo();
      break;
    case Ui::Tou:
      if (openInfo) openInfo(over->index);
      break;
    default:
      break;
  }
}

void HoverFeedback::MenuHover(int i) {
  if (i < 0 || i > 8 || flags_.menuHover[i]) return;
  flags_.menuHover[i] = true;
  SetElementPicture(s_.At(Ui::AnNiu, i),
                    i == kStartButton ? StartButtonPicture(true) : t_.MenuHover(i));
  s_.Touch();
}

void HoverFeedback::ActionHover(int i) {
  if (i < 0 || i > 8 || flags_.actionHover[i]) return;
  flags_.actionHover[i] = true;
  SetElementPicture(s_.At(Ui::Operation, i), t_.ActionHover(i));
  s_.Touch();
}

void HoverFeedback::PhraseHover(int i) {
  if (flags_.phraseHover[i]) return;
  flags_.phraseHover[i] = true;
  SetElementPicture(s_.At(i == 0 ? Ui::imgword1 : Ui::imgword2), pic::kPhraseFirst + 2 + i);
  s_.Touch();
}

void HoverFeedback::PhrasesLeave() {
  for (int i = 0; i < 2; ++i) {
    if (!flags_.phraseHover[i]) continue;
    flags_.phraseHover[i] = false;
    SetElementPicture(s_.At(i == 0 ? Ui::imgword1 : Ui::imgword2), pic::kPhraseFirst + i);
    s_.Touch();
  }
}

void HoverFeedback::ButtonsLeave() {
  for (int i = 0; i <= 8; ++i) {
    if (flags_.menuHover[i]) {
      flags_.menuHover[i] = false;
      SetElementPicture(s_.At(Ui::AnNiu, i),
                        i == kStartButton ? StartButtonPicture(false) : t_.MenuNormal(i));
      s_.Touch();
    }
    if (flags_.actionHover[i]) {
      flags_.actionHover[i] = false;
      SetElementPicture(s_.At(Ui::Operation, i), t_.ActionNormal(i));
      s_.Touch();
    }
  }
}

void EndHiddenState(TableState& state) {
  if (state.WindowHidden) {
    state.ShortTurns = false;
    state.TurnSeconds = state.SavedTurnSeconds;
    state.WindowHidden = false;
    state.AutoOn = false;
  }
  state.TimeoutCount = 0;
}

}  // namespace tarvo
