/*
 * Holds the side windows' models and builds their widgets lazily, turning requests from the game
 * flow, the menu, the hide key and the chat clicks into model changes. Each request changes a
 * model first, then calls Sync, which creates any widget whose model became visible and brings
 * every existing widget up to date. Widgets call Sync back through onChanged. Chat and settings
 * work only after AttachChat and AttachSettings. Some widgets are dropped after hiding, so their
 * next showing builds them afresh.
 */
#include "client/table_windows.h"

#include <cstdio>

#include "chat/quick_reply_file.h"
#include "client/desktop_ports.h"
#include "client/web_host.h"
#include "common/terminal_text.h"

namespace tarvo {

TableWindows::TableWindows(TableWindow& table, LobbyWindow& lobby, PictureCache& pictures,
                           const TableState& state, const PictureTables& tables, bool reducedScale)
    : table_(table),
      lobby_(lobby),
      pictures_(pictures),
      state_(state),
      tables_(tables),
      reduced_(reducedScale) {
  // The OK only calls leave; whoever set leave does the teardown.
  models_.exit.onOk = [this] {
    if (leave) leave();
  };
}

template <typename Window, typename Model, typename Make>
void TableWindows::Follow(std::unique_ptr<Window>& window, const Model& model, Make make) {
  // A widget is made only when its model is visible and none exists yet; once made it is kept, and
  // later Syncs follow the model even while it is hidden.
  if (!window && model.visible) {
    window.reset(make());
    // Any change a widget makes to its model runs the whole Sync, so the other windows see it too.
    window->onChanged = [this] { Sync(); };
  }
  if (window) window->Sync();
}

void TableWindows::Sync() {
  // Without dialogs (tests, robots) the game-over notice goes to standard error.
  if (models_.otherExit.visible && models_.otherExit.shows != noticesPrinted_) {
    noticesPrinted_ = models_.otherExit.shows;
    if (DesktopNotifier::Quiet()) {
      std::fprintf(stderr, "notice: %s\n", TerminalSafe(models_.otherExit.text).c_str());
      std::fflush(stderr);
    }
  }
  // The teardown builds the ranking afresh; the record hook belongs to the window.
  if (!models_.ranking.showRecord) models_.ranking.showRecord = showRecord;
  QWidget* t = &table_;
  Follow(score_, models_.score, [&] { return new ScoreWindow(t, pictures_, models_.score); });
  Follow(ranking_, models_.ranking,
         [&] { return new RankingWindow(t, pictures_, models_.ranking, models_.score); });
  Follow(card_, models_.card, [&] { return new PlayerCardWindow(t, pictures_, models_.card); });
  // Both exit dialogs take entries 0 and 2 of DialogButtonIds for their OK and cancel buttons.
  const int ok = tables_.DialogButtonIds[0], cancel = tables_.DialogButtonIds[2];
  Follow(exit_, models_.exit,
         [&] { return new ExitDialogWindow(t, pictures_, models_.exit, ok, cancel); });
  Follow(otherExit_, models_.otherExit,
         [&] { return new OtherExitWindow(t, pictures_, models_.otherExit, ok, cancel); });
  Follow(notice_, models_.notice,
         [&] { return new InvalidPlayWindow(t, pictures_, models_.notice); });
  // The chat history widget can exist only after AttachChat has set history_.
  if (history_)
    Follow(talk_, *history_,
           [&] { return new ChatHistoryWindow(t, pictures_, *history_, reduced_); });
  Follow(huifu_, replies_, [&] {
    auto* w = new QuickReplyWindow(t, pictures_, replies_, reduced_);
    w->onReply = [this](const std::string& line) {
      // A reply goes out only once chat_ exists.
      if (chat_) chat_->SendQuickReply(line);
    };
    return w;
  });
  if (settings_)
    Follow(settingsWindow_, *settings_,
           [&] { return new SettingsWindow(t, pictures_, *settings_); });
}

void TableWindows::AttachChat(ChatHistory& history, FrameLink& link,
                              const std::string& quickReplyFile) {
  history_ = &history;
  LoadQuickReplies(quickReplyFile, replies_);
  // The edit box wraps the table widget's chat line; ChatInput takes it and the pace timer by
  // reference, so all three are kept here together.
  chatBox_ = std::make_unique<ChatLineEditBox>(table_.Table()->ChatLine());
  // chat_ is built after the timer, so the callback checks it.
  chatPace_ = std::make_unique<ChatPaceTimer>([this] {
    if (chat_) chat_->PaceElapsed();
  });
  chat_ = std::make_unique<ChatInput>(state_, link, history, *chatBox_, *chatPace_);
}

void TableWindows::ChatKey(int virtualKey) {
  if (!chat_) return;
  chat_->KeyDown(virtualKey);
  Sync();
}

void TableWindows::ChatTextChanged() {
  if (chat_) chat_->TextChanged();
}

void TableWindows::SendChat() {
  if (!chat_) return;
  chat_->SendButton();
  Sync();
}

void TableWindows::ToggleChatHistory() {
  if (!history_) return;
  history_->Toggle();
  Sync();
}

void TableWindows::ShowChatHistory() {
  if (!history_) return;
  history_->Show(true);
  Sync();
}

// A phrase button puts the history away and opens, switches or closes the replies.
void TableWindows::PressPhrase(int list) {
  if (history_) history_->Show(false);
  replies_.PressPhrase(list);
  Sync();
}

void TableWindows::AddressPlayer(int view) {
  if (chat_) chat_->AddressPlayer(view);
}

void TableWindows::HideChatWindows() {
  if (history_) history_->Show(false);
  replies_.Hide();
  Sync();
}

void TableWindows::OpenPlayerCard(int view) {
  // The card's placement is given in twips: every pixel value of the table window and of its
  // surface widget is multiplied by kTwipsPerPixel.
  const QRect table = table_.geometry();
  const QPoint surface = table_.Table()->pos();
  const int k = kTwipsPerPixel;
  const CardPlacement where{
      table.left() * k, table.top() * k, table.width() * k, table.height() * k,
      surface.x() * k,  surface.y() * k, reduced_};
  // Sync runs only when Open reports that the card opened.
  if (models_.card.Open(view, state_.PlayerInfo, where)) Sync();
}

void TableWindows::ClosePlayerCard() {
  // A card that is not shown needs no Close and no Sync.
  if (!models_.card.visible) return;
  models_.card.Close();
  Sync();
}

void TableWindows::BringTableForward() {
  // Clears only the minimized flag and keeps the other state flags before showing and activating.
  table_.setWindowState(table_.windowState() & ~Qt::WindowMinimized);
  table_.show();
  table_.activateWindow();
}

void TableWindows::ShowInvalidPlay(bool shown) {
  models_.notice.Show(shown);
  Sync();
}

void TableWindows::CloseExitDialog() {
  models_.exit.Hide();
  if (exit_) exit_->Sync();  // hidden first: the keyboard goes back to the table
  exit_.reset();             // unloaded: built afresh when next shown
}

void TableWindows::HideChatHistory() {
  if (!history_) return;
  history_->Show(false);
  Sync();
}

void TableWindows::HideTable() {
  table_.showMinimized();
  models_.ranking.Show(false);
  models_.score.Show(false);
  if (history_) history_->Show(false);
  if (settings_) settings_->Hide();
  Sync();
}

// The last hand's sheet, coloured by its row of the ranking.
void TableWindows::ToggleRecords() {
  ScoreSheet& score = models_.score;
  if (score.visible) {
    score.Show(false);
  } else {
    // The sheet is first filled with the latest hand through showRecord, but only when a hand has
    // been played and the hook is set.
    if (state_.GameCount > 0 && models_.ranking.showRecord)
      models_.ranking.showRecord(state_.GameCount);
    // The colours of the ranking's last row are applied even when no record was loaded.
    models_.ranking.ColourSheet(models_.ranking.LastRow(), score);
    score.Show(true);
  }
  Sync();
}

void TableWindows::ToggleHistory() {
  models_.ranking.Show(!models_.ranking.visible);
  Sync();
}

void TableWindows::OpenRules() { rules_.Open(RulesPageUrl(webHost)); }

void TableWindows::ToggleSettings() {
  if (!settings_) return;
  settings_->Toggle();
  Sync();
}

void TableWindows::ToggleExitDialog() {
  models_.exit.Toggle(state_.HandInProgress, state_.Spectating);
  Sync();
}

// The hide key: from the chat line every window only hides; from the table
// the card, the exit dialog and the notice are unloaded, to be built afresh.
void TableWindows::CloseSideWindows(KeyTarget from) {
  models_.card.Close();
  models_.exit.Hide();
  models_.ranking.Show(false);
  models_.score.Show(false);
  models_.notice.Show(false);
  HideChatWindows();
  if (settings_) settings_->Hide();
  Sync();  // hidden first: the keyboard goes back to the table
  // From the chat line the three widgets are kept and reused; from anywhere else they are freed.
  if (from != KeyTarget::ChatLine) {
    card_.reset();
    exit_.reset();
    notice_.reset();
  }
}

void TableWindows::MinimizeTableAndLobby() {
  table_.showMinimized();
  // Minimizes both windows without touching the side windows' models.
  lobby_.Minimize();
}

}  // namespace tarvo
