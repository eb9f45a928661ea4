/*
 * Shows a table that reacts only to hovering. Show sizes the layout for the screen, builds picture
 * tables at its scale, lays out before and after showing the window, and hands mouse moves to the
 * hover feedback.
 */
#include "client/table_app.h"

#include "view/widgets/screen_size.h"

namespace tarvo {

TableApp::TableApp() { DefineTableSurface(surface_); }

void TableApp::Show() {
  const QSize screen = TableScreenSize();
  ApplyScreenSize(screen.width(), screen.height(), surface_, layout_);
  tables_ = BuildPictureTables(layout_.ScaleX);
  LayoutBeforeShow(surface_, layout_, tables_);
  window_ = std::make_unique<TableWindow>(surface_, layout_, pictures_);
  hover_ = std::make_unique<HoverFeedback>(surface_, tables_, layout_.buttons, state_);
  window_->Table()->SetEvents(this);
  window_->ApplyGeometry();
  window_->show();
  LayoutAfterShow(surface_, layout_, tables_);
  window_->Table()->Sync();
}

void TableApp::OnMouseMove(const Element* e, const MouseInfo&) { hover_->OnMouseMove(e); }

}  // namespace tarvo
