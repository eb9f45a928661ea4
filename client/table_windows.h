#pragma once
// The desktop side of the windows the game flow and the menu ask for: the
// table window's state, the lobby's, the invalid-play notice, and the menu
// buttons' windows.

#include <functional>
#include <memory>

#include "flow/flow_ports.h"
#include "input/menu_buttons.h"
#include "input/table_keys.h"
#include "link/lobby_window.h"
#include "view/widgets/invalid_play_notice.h"
#include "view/widgets/table_window.h"

namespace tarvo {

class TableWindows : public FlowWindows, public MenuWindows, public HideWindows {
 public:
  TableWindows(TableWindow& table, LobbyWindow& lobby) : table_(table), lobby_(lobby) {}

  // Leaving the table from the exit dialog; the client does the teardown.
  std::function<void()> leave;
  std::function<bool()> handInProgress;
  std::string webHost;

  // FlowWindows
  void BringTableForward() override;
  void MinimizeLobby() override { lobby_.Minimize(); }
  void ShowInvalidPlay(bool shown) override;
  bool InvalidPlayShown() const override { return notice_ && notice_->isVisible(); }
  void CloseExitDialog() override {}
  SideWindowModels& Models() override { return models_; }

  // MenuWindows
  void SendChat() override {}
  void ToggleChatHistory() override {}
  void ToggleSettings() override {}
  void HideTable() override { table_.showMinimized(); }
  void ToggleRecords() override {}
  void ToggleHistory() override {}
  void OpenRules() override;
  void ToggleExitDialog() override;

  // HideWindows
  void CloseSideWindows(KeyTarget) override { ShowInvalidPlay(false); }
  void MinimizeTableAndLobby() override;

 private:
  TableWindow& table_;
  LobbyWindow& lobby_;
  std::unique_ptr<InvalidPlayNotice> notice_;
  SideWindowModels models_;
};

}  // namespace tarvo
