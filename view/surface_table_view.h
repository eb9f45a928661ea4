#pragma once
// What the session and the game flow ask of the table window, done on the
// surface model. Minimising the window is the window's own business.

#include <functional>

#include "view/layout.h"
#include "view/picture_tables.h"
#include "view/surface.h"
#include "view/table_view.h"

namespace tarvo {

class SurfaceTableView : public TableView {
 public:
  SurfaceTableView(Surface& s, TableLayout& l, const PictureTables& t) : s_(s), l_(l), t_(t) {}

  std::function<void()> minimize;
  std::function<bool()> minimized;

  void MinimizeTable() override {
    if (minimize) minimize();
  }
  bool TableMinimized() const override { return minimized && minimized(); }
  void SysmsgClear(MessageList list) override;
  void SysmsgAdd(MessageList list, const std::string& line) override;
  void ShowChatButton(bool hover) override;
  void ShowCountdown(int seconds, bool red) override;
  void HideCountdown() override;
  void HideActionButtons() override;
  void ShowContinueOnStart() override;
  void ShowStartOnStart() override;

 private:
  Surface& s_;
  TableLayout& l_;
  const PictureTables& t_;
};

}  // namespace tarvo
