#pragma once
// The table client: start-up from the lobby's command line, and the
// composition of the table model, the window, the connection and the lobby
// link. Everything runs on the user-interface thread.

#include <memory>
#include <optional>

#include "client/desktop_alert.h"
#include "client/desktop_ports.h"
#include "client/game_socket.h"
#include "client/hand_review.h"
#include "client/startup_endings.h"
#include "client/table_settings.h"
#include "client/table_windows.h"
#include "flow/session_replies.h"
#include "flow/table_core.h"
#include "flow/table_event_fan.h"
#include "flow/turn_alert.h"
#include "input/table_input.h"
#include "link/lobby_window.h"
#include "link/single_instance.h"
#include "media/pulse_sound_output.h"
#include "media/table_sound.h"
#include "model/table_state.h"
#include "protocol/connection.h"
#include "protocol/frame_link.h"
#include "protocol/frame_log.h"
#include "protocol/lobby_link.h"
#include "protocol/lobby_params.h"
#include "protocol/reconnector.h"
#include "protocol/tick_loop.h"
#include "view/advert.h"
#include "view/hover.h"
#include "view/layout.h"
#include "view/picture_tables.h"
#include "widgets/advert_view.h"
#include "widgets/picture_cache.h"
#include "widgets/table_window.h"

namespace tarvo {

inline constexpr const char* kConnectingLine = "正在连接服务器...";
inline constexpr int kConnectLimitMs = 15000;

class TableClient : public AdvertPort {
 public:
  TableClient();
  ~TableClient() override;

  // Start-up; ends the program itself when it cannot go on.
  void Start(const QString& commandLine);
  // SIGTERM or SIGINT: the normal ending path, status 128 + the signal.
  [[noreturn]] void Stop(int signo);
  TableWindow& Window() { return *window_; }

  void Navigate(const std::string& url) override;

  static QString ProgramFolder();

 private:
  [[noreturn]] void FailStartup(const std::string& why);
  [[noreturn]] void EndStartup(int status, const std::string& message);
  // Empty when this start holds the program folder; otherwise why not.
  std::string ClaimSingleInstance();
  void CloseAll();
  int TerminateStatus();
  void Wire();
  AdvertView& AdView();
  void StartSoundAfterFirstFrame();
  void TidyAfterFirstFrame();
  void WireGame();
  void Sync() {
    reached_table_ = reached_table_ || state_.LoggedIn;
    input_->Keyboard().Follow();
    window_->Table()->Sync();
    windows_->Sync();
  }

  std::string web_host_;
  QString socket_folder_;
  bool reached_table_ = false;  // the login was accepted once
  bool closed_ = false;
  TableState state_;
  TickTasks tasks_;
  LobbyParams params_;
  FrameLog log_;
  DesktopProcess process_;
  DesktopNotifier notifier_;
  DesktopTimers timers_;
  GameSocket socket_{kConnectLimitMs};
  std::unique_ptr<LobbyWindow> lobby_;
  std::unique_ptr<FrameLink> link_;

  Surface surface_;
  TableLayout layout_;
  PictureTables tables_;
  PictureCache pictures_;
  std::unique_ptr<TableWindow> window_;
  std::unique_ptr<HoverFeedback> hover_;
  std::unique_ptr<AdvertPanel> advert_;
  AdvertView* ad_view_ = nullptr;  // owned by the table widget

  std::unique_ptr<TableWindows> windows_;
  SoundSwitches switches_;
  PulseSoundOutput sound_output_;
  TableSound sound_{sound_output_, switches_, ProgramFolder().toStdString()};
  std::unique_ptr<TableSettings> settings_;
  std::unique_ptr<DesktopAlert> desktop_alert_;
  std::unique_ptr<TurnAlert> turn_alert_;
  TableEventFan events_;  // the sound and the turn alert
  std::unique_ptr<TableCore> core_;
  std::unique_ptr<TableInput> input_;
  std::unique_ptr<coach::KeptFrames> kept_;  // this stay's frames, for the coach
  std::unique_ptr<coach::KeepingSocket> kept_socket_;
  std::unique_ptr<HandReview> review_;  // the coach after each hand
  std::unique_ptr<TickLoop> loop_;
  std::unique_ptr<Connection> connection_;
  std::unique_ptr<LobbyLink> lobby_link_;
  std::unique_ptr<Reconnector> reconnector_;
  SingleInstance instance_;
};

}  // namespace tarvo
