/*
 * Holds all table elements in one deque, whose emplace_back keeps earlier elements in place, so
 * the pointers that arrays_ keeps for each array stay valid. Define sets an array's item 0, Create
 * clones it to further indices, and At and Find look items up, with At falling back to one scratch
 * element. Painting, picture lists and hit tests all walk the same deque.
 */
#include "view/surface.h"

#include <algorithm>
#include <cstdio>

namespace tarvo {

Element& Surface::Missing(Ui array, int index) {
  const std::string_view name = UiName(array);
  std::fprintf(stderr, "tarvo: no element %.*s(%d)\n", static_cast<int>(name.size()), name.data(),
               index);
  // Reset on every miss, so each caller gets a hidden, blank element and earlier writes to it are
  // lost.
  missing_ = Element{};
  missing_.array = array;
  missing_.visible = false;
  return missing_;
}

Element& Surface::Define(Ui array, ElementKind kind, int left, int top, int width, int height) {
  Element& e = elements_.emplace_back();
  e.array = array;
  e.name = UiName(array);
  e.kind = kind;
  e.left = left;
  e.top = top;
  e.width = width;
  e.height = height;
  e.z = ++top_z_;
  // Replaces the array's pointer table with this single item, whatever it held before.
  arrays_[static_cast<size_t>(array)] = {&e};
  return e;
}

Element& Surface::Create(Ui array, int index) {
  auto& items = arrays_[static_cast<size_t>(array)];
  // Index 0 belongs to Define, and an undefined array has no item 0 to copy.
  if (items.empty() || index < 1) return Missing(array, index);
  if (index < static_cast<int>(items.size()) && items[index]) return *items[index];
  Element& e = elements_.emplace_back(*items[0]);
  e.index = index;
  e.visible = false;
  e.z = ++top_z_;
  // Gaps stay null: with only item 0, Create(array, 3) grows the table to four slots, Count gives
  // 4, and At on 1 or 2 still misses.
  if (static_cast<int>(items.size()) <= index) items.resize(index + 1, nullptr);
  items[index] = &e;
  return e;
}

Element& Surface::At(Ui array, int index) {
  Element* e = const_cast<Element*>(Find(array, index));
  return e ? *e : Missing(array, index);
}

const Element* Surface::Find(Ui array, int index) const {
  const auto& items = Items(array);
  if (index < 0 || index >= static_cast<int>(items.size())) return nullptr;
  return items[index];
}

int Surface::Count(Ui array) const { return static_cast<int>(Items(array).size()); }

std::vector<const Element*> Surface::PaintOrder() const {
  std::vector<const Element*> out;
  for (const auto& e : elements_)
    if (e.visible) out.push_back(&e);
  std::stable_sort(out.begin(), out.end(),
                   [](const Element* a, const Element* b) { return a->z < b->z; });
  return out;
}

std::vector<int> Surface::ShownPictures() const {
  std::vector<int> out;
  if (picture != 0) out.push_back(picture);
  for (const auto& e : elements_) {
    // Pictures come only from Picture and Button elements, in definition order rather than paint
    // order, each number once.
    const bool pictured = e.kind == ElementKind::Picture || e.kind == ElementKind::Button;
    if (e.visible && pictured && e.picture != 0 &&
        std::find(out.begin(), out.end(), e.picture) == out.end())
      out.push_back(e.picture);
  }
  return out;
}

const Element* Surface::HitTest(int x, int y) const {
  const Element* best = nullptr;
  for (const auto& e : elements_) {
    if (!e.visible || !e.enabled || !e.Contains(x, y)) continue;
    // The comparison is strict, so the highest z wins and the earlier element keeps a tie.
    if (!best || e.z > best->z) best = &e;
  }
  return best;
}

}  // namespace tarvo
