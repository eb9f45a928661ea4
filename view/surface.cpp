#include "view/surface.h"

#include <algorithm>
#include <cstdio>

namespace tarvo {

Element& Surface::Missing(std::string_view name, int index) {
  std::fprintf(stderr, "tarvo: no element %.*s(%d)\n", static_cast<int>(name.size()), name.data(),
               index);
  missing_ = Element{};
  missing_.visible = false;
  return missing_;
}

Element& Surface::Define(std::string_view name, ElementKind kind, int left, int top, int width,
                         int height) {
  Element& e = elements_.emplace_back();
  e.name = name;
  e.kind = kind;
  e.left = left;
  e.top = top;
  e.width = width;
  e.height = height;
  e.z = ++top_z_;
  arrays_[e.name] = {&e};
  return e;
}

Element& Surface::Create(std::string_view name, int index) {
  auto it = arrays_.find(std::string(name));
  if (it == arrays_.end() || index < 1) return Missing(name, index);
  auto& arr = it->second;
  if (index < static_cast<int>(arr.size()) && arr[index]) return *arr[index];
  Element& e = elements_.emplace_back(*arr[0]);
  e.index = index;
  e.visible = false;
  e.z = ++top_z_;
  if (static_cast<int>(arr.size()) <= index) arr.resize(index + 1, nullptr);
  arr[index] = &e;
  return e;
}

Element& Surface::At(std::string_view name, int index) {
  auto it = arrays_.find(std::string(name));
  if (it == arrays_.end() || index < 0 || index >= static_cast<int>(it->second.size()) ||
      !it->second[index])
    return Missing(name, index);
  return *it->second[index];
}

const Element* Surface::Find(std::string_view name, int index) const {
  auto it = arrays_.find(std::string(name));
  if (it == arrays_.end() || index < 0 || index >= static_cast<int>(it->second.size()))
    return nullptr;
  return it->second[index];
}

int Surface::Count(std::string_view name) const {
  auto it = arrays_.find(std::string(name));
  return it == arrays_.end() ? 0 : static_cast<int>(it->second.size());
}

std::vector<const Element*> Surface::PaintOrder() const {
  std::vector<const Element*> out;
  for (const auto& e : elements_)
    if (e.visible) out.push_back(&e);
  std::stable_sort(out.begin(), out.end(),
                   [](const Element* a, const Element* b) { return a->z < b->z; });
  return out;
}

const Element* Surface::HitTest(int x, int y) const {
  const Element* best = nullptr;
  for (const auto& e : elements_) {
    if (!e.visible || !e.enabled || !e.Contains(x, y)) continue;
    if (!best || e.z > best->z) best = &e;
  }
  return best;
}

}  // namespace tarvo
