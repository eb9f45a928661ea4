#pragma once
// The table client's composition: the table model, its layout and pictures,
// the window, and the handlers the window's events reach.

#include <memory>

#include "model/table_state.h"
#include "view/hover.h"
#include "view/layout.h"
#include "view/picture_tables.h"
#include "view/surface_events.h"
#include "view/widgets/picture_cache.h"
#include "view/widgets/table_window.h"

namespace tarvo {

class TableApp : public SurfaceEvents {
 public:
  TableApp();
  // Sizes the window for the screen, lays the table out and shows it.
  void Show();
  TableWindow& Window() { return *window_; }

  void OnMouseMove(const Element* e, const MouseInfo& m) override;
  void OnMouseDown(const Element*, const MouseInfo&) override {}
  void OnMouseUp(const Element*, const MouseInfo&) override {}
  void OnClick(const Element*) override {}
  void OnDoubleClick(const Element*) override {}
  void OnKeyDown(int, int) override {}

 private:
  TableState state_;
  Surface surface_;
  TableLayout layout_;
  PictureTables tables_;
  PictureCache pictures_;
  std::unique_ptr<TableWindow> window_;
  std::unique_ptr<HoverFeedback> hover_;
};

}  // namespace tarvo
