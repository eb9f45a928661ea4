#include "input/keyboard_play.h"

#include <algorithm>

#include "common/virtual_keys.h"
#include "view/surface_events.h"

namespace tarvo {
namespace {

constexpr int kCtrlOrAlt = 2 | 4;
constexpr int kMarkGap = 2;  // between the mark and the card's top edge

struct KeyedAction {
  int key;
  Action action;
  const char* tip;
};
// One key may name two buttons that never show together: the first shown wins.
constexpr KeyedAction kKeyedActions[] = {
    {kVkReturn, Action::Play, "出牌（Enter）"},
    {'P', Action::Pass, "过（P）"},
    {'P', Action::Decline, "过（P）"},
    {'H', Action::Hint, "提示（H）"},
    {'S', Action::Sort, "排序（S）"},
    {'F', Action::Fork, "叉（F）"},
    {'G', Action::Hook, "勾（G）"},
};

}  // namespace

KeyboardPlay::KeyboardPlay(GameFlow& flow) : flow_(flow) {}

void KeyboardPlay::SetOn(bool on) {
  on_ = on;
  if (!on) used_ = false;
  Follow();
}

void KeyboardPlay::ShowTips(bool shown) {
  Surface& s = flow_.Context().surface;
  for (const KeyedAction& k : kKeyedActions) {
    // The settings arrive before the table is laid out.
    if (!s.Find(Ui::ActionButtons, static_cast<int>(k.action))) continue;
    Element& button = s.At(k.action);
    if (shown != !button.tip.empty()) button.tip = shown ? k.tip : "";
  }
}

int KeyboardPlay::FocusedSlot() const {
  const int n = flow_.LocalHand().Count();
  return on_ && used_ && n > 0 ? std::clamp(focus_, 0, n - 1) : -1;
}

bool KeyboardPlay::Shown(Action a) const {
  const Element& button = flow_.Context().surface.At(a);
  return button.visible && button.enabled;
}

bool KeyboardPlay::Press(Action a) {
  if (!Shown(a)) return false;
  flow_.Actions().Press(a);
  return true;
}

// An answer step shows no play button; Enter plays the raised cards as it
// would, and the beat test makes them the fork or the hook.
bool KeyboardPlay::PlayInAnswerStep() {
  if (!Shown(Action::Decline)) return false;
  Hand& hand = flow_.LocalHand();
  bool raised = false;
  for (int k = 0; k < hand.Count(); ++k) raised = raised || hand.IsRaised(k);
  // Nothing raised: the turn stays open for the answer buttons.
  if (!raised) return false;
  flow_.Actions().Press(Action::Play);
  return true;
}

void KeyboardPlay::Move(int key) {
  const int n = flow_.LocalHand().Count();
  const int at = std::clamp(focus_, 0, std::max(n - 1, 0));
  if (!used_) {
    // The first key only shows where the mark is.
    focus_ = key == kVkLeft || key == kVkEnd ? n - 1 : 0;
    return;
  }
  switch (key) {
    case kVkLeft:
      focus_ = std::max(at - 1, 0);
      break;
    case kVkRight:
      focus_ = std::min(at + 1, std::max(n - 1, 0));
      break;
    case kVkHome:
      focus_ = 0;
      break;
    case kVkEnd:
      focus_ = std::max(n - 1, 0);
      break;
  }
}

bool KeyboardPlay::KeyDown(int key, int shift) {
  if (!on_ || (shift & (kCtrlOrAlt | kKeyPassedOnByChatLine))) return false;
  bool named = false;
  bool pressed = false;
  for (const KeyedAction& k : kKeyedActions)
    if (key == k.key) {
      named = true;
      pressed = pressed || Press(k.action);
    }
  if (key == kVkReturn && !pressed) pressed = PlayInAnswerStep();
  if (named) {
    Follow();
    return pressed;
  }
  Hand& hand = flow_.LocalHand();
  switch (key) {
    case kVkLeft:
    case kVkRight:
    case kVkHome:
    case kVkEnd:
      Move(key);
      break;
    case kVkSpace:
    case kVkUp:
    case kVkDown: {
      if (!used_) break;  // shows the mark first; nothing moves unseen
      const int slot = FocusedSlot();
      if (slot >= 0 && hand.IsRaised(slot) == (key == kVkDown)) hand.Toggle(slot);
      break;
    }
    default:
      return false;
  }
  used_ = true;
  Follow();
  return true;
}

// Runs at every sync of the window: changes the surface only when the mark moves.
void KeyboardPlay::Follow() {
  ShowTips(on_);
  FlowContext& c = flow_.Context();
  Hand& hand = flow_.LocalHand();
  Element& mark = c.surface.At(Ui::KeyMark);
  const int slot = FocusedSlot();
  const Element* card = hand.Picture(slot);
  if (!card) {
    if (mark.visible) {
      mark.visible = false;
      c.surface.Touch();
    }
    return;
  }
  focus_ = slot;
  // Centred over the part of the card the next one leaves uncovered.
  const Element* next = hand.Picture(slot + 1);
  const int uncovered = next ? std::clamp(next->left - card->left, 1, card->width) : card->width;
  // The mark keeps its picture's size in both scales.
  const int left = card->left + (uncovered - mark.width) / 2;
  const int top = card->top - mark.height - kMarkGap;
  bool covered = false;  // a raised neighbour may reach over the mark
  for (int k = 0; k < hand.Count(); ++k)
    if (const Element* e = hand.Picture(k)) covered = covered || e->z > mark.z;
  if (!covered && mark.visible && mark.left == left && mark.top == top) return;
  mark.left = left;
  mark.top = top;
  mark.visible = true;
  if (covered) c.surface.BringToFront(mark);
  c.surface.Touch();
}

}  // namespace tarvo
