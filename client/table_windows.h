#pragma once
// The desktop side of the windows the game flow and the menu ask for: the
// table window's state, the lobby's, and the side windows. The side windows'
// models live here; each widget is created the first time its model is
// shown and follows the model at every Sync.

#include <functional>
#include <memory>

#include "chat/chat_input.h"
#include "client/rules_opener.h"
#include "flow/flow_ports.h"
#include "input/chat_clicks.h"
#include "input/menu_buttons.h"
#include "input/table_keys.h"
#include "link/lobby_window.h"
#include "model/table_state.h"
#include "protocol/reconnector.h"
#include "view/picture_tables.h"
#include "widgets/chat_line_box.h"
#include "widgets/chat_windows.h"
#include "widgets/exit_dialog_windows.h"
#include "widgets/invalid_play_notice.h"
#include "widgets/player_card_window.h"
#include "widgets/ranking_window.h"
#include "widgets/score_window.h"
#include "widgets/settings_window.h"
#include "widgets/table_window.h"

namespace tarvo {

class TableWindows : public FlowWindows,
                     public MenuWindows,
                     public HideWindows,
                     public NoticeWindow,
                     public ChatClicks {
 public:
  TableWindows(TableWindow& table, LobbyWindow& lobby, PictureCache& pictures,
               const TableState& state, const PictureTables& tables, bool reducedScale);

  // Leaving the table: the exit dialog's OK. The client does the teardown.
  std::function<void()> leave;
  // Fills the score window with hand n from the record file.
  std::function<void(int hand)> showRecord;
  std::string webHost;

  // Brings every side window up to date with its model.
  void Sync();

  // The settings window VosSet over these options; the cloth only in full scale.
  void AttachSettings(SettingsTarget& target, bool fullScale) {
    settings_ = std::make_unique<SoundSettings>(target, fullScale);
  }
  SoundSettings* Settings() { return settings_.get(); }

  // The chat line and its two windows; the quick replies come from the file.
  void AttachChat(ChatHistory& history, FrameLink& link, const std::string& quickReplyFile);
  void ChatKey(int virtualKey);
  void ChatTextChanged();

  // The player card of the avatar at view v, and its closing by moves over the table.
  void OpenPlayerCard(int view);
  void ClosePlayerCard();

  // FlowWindows
  void BringTableForward() override;
  void MinimizeLobby() override { lobby_.Minimize(); }
  void ShowInvalidPlay(bool shown) override;
  bool InvalidPlayShown() const override { return models_.notice.visible; }
  void CloseExitDialog() override;
  void HideChatHistory() override;
  SideWindowModels& Models() override { return models_; }

  // MenuWindows
  void SendChat() override;
  void ToggleChatHistory() override;
  void ShowChatHistory() override;
  void ToggleSettings() override;
  void HideTable() override;
  void ToggleRecords() override;
  void ToggleHistory() override;
  void OpenRules() override;
  void ToggleExitDialog() override;

  // NoticeWindow: the reconnect's give-up message, in the game-over notice.
  void ShowOtherExit(const std::string& text) override {
    models_.otherExit.Show(text);
    Sync();
  }

  // ChatClicks
  void PressPhrase(int list) override;
  void AddressPlayer(int view) override;
  void HideChatWindows() override;

  // HideWindows
  void CloseSideWindows(KeyTarget from) override;
  void MinimizeTableAndLobby() override;

 private:
  // Creates the widget the first time its model is shown, then syncs it.
  template <typename Window, typename Model, typename Make>
  void Follow(std::unique_ptr<Window>& window, const Model& model, Make make);

  TableWindow& table_;
  LobbyWindow& lobby_;
  PictureCache& pictures_;
  const TableState& state_;
  const PictureTables& tables_;
  bool reduced_;
  SideWindowModels models_;
  uint64_t noticesPrinted_ = 0;
  std::unique_ptr<ScoreWindow> score_;
  std::unique_ptr<RankingWindow> ranking_;
  std::unique_ptr<PlayerCardWindow> card_;
  std::unique_ptr<ExitDialogWindow> exit_;
  std::unique_ptr<OtherExitWindow> otherExit_;
  std::unique_ptr<InvalidPlayWindow> notice_;
  ChatHistory* history_ = nullptr;
  QuickReplies replies_;
  std::unique_ptr<ChatLineEditBox> chatBox_;
  std::unique_ptr<ChatPaceTimer> chatPace_;
  std::unique_ptr<ChatInput> chat_;
  std::unique_ptr<ChatHistoryWindow> talk_;
  std::unique_ptr<QuickReplyWindow> huifu_;
  std::unique_ptr<SoundSettings> settings_;
  std::unique_ptr<SettingsWindow> settingsWindow_;
  RulesOpener rules_;
};

}  // namespace tarvo
