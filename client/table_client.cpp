#include "client/table_client.h"

#include <malloc.h>

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QTime>
#include <QTimer>
#include <cstdio>
#include <random>

#include "chat/quick_reply_file.h"
#include "client/first_paint.h"
#include "client/web_host.h"
#include "flow/hidden_state.h"
#include "flow/record_file.h"
#include "link/link_names.h"
#include "link/socket_folder.h"
#include "packaging/install_layout.h"
#include "protocol/login_frame.h"
#include "widgets/screen_size.h"

namespace tarvo {
namespace {

constexpr int kLatestSoundStartMs = 1000;
constexpr int kTidyAfterFirstFrameMs = 1000;
// A live instance answers at once; this only bounds a busy one.
constexpr int kInstanceProbeMs = 2000;

}  // namespace

TableClient::TableClient() : web_host_(WebHost()) { DefineTableSurface(surface_); }

TableClient::~TableClient() { CloseAll(); }

QString TableClient::ProgramFolder() {
  const QString home = qEnvironmentVariable("TARVO_HOME");
  return home.isEmpty() ? QCoreApplication::applicationDirPath() : QDir(home).absolutePath();
}

// A field the table cannot use: the lobby gets the screen back, the program
// ends without a message box, saying why on standard error.
void TableClient::FailStartup(const std::string& why) {
  std::fprintf(stderr,
               "tarvo: the lobby's command line cannot be used: %s.\n"
               "tarvo: the lobby starts the table with 13 fields, each ended by \"$\".\n",
               why.c_str());
  LobbyWindow lobby(socket_folder_, QString::fromStdString(params_.LobbyWindowTitle()));
  if (lobby.Exists()) lobby.Restore();
  process_.End(kExitBadCommandLine);
}

// A start-up that ends with a message box: the message goes to standard error
// as well (once, when the box is written there anyway).
void TableClient::EndStartup(int status, const std::string& message) {
  std::fprintf(stderr, "tarvo: %s\n", message.c_str());
  if (!DesktopNotifier::Quiet()) notifier_.Notice(message, kWarningTitle);
  process_.End(status);
}

std::string TableClient::ClaimSingleInstance() {
  const QString name = SocketPath(socket_folder_, TableInstanceName(ProgramFolder()));
  const InstanceClaim claim = instance_.Claim(name, kInstanceProbeMs);
  if (claim == InstanceClaim::Held) return {};
  if (claim == InstanceClaim::AlreadyRunning) return kAlreadyRunning;
  return QStringLiteral("cannot serve the instance socket %1: %2")
      .arg(name, instance_.Error())
      .toStdString();
}

void TableClient::Start(const QString& commandLine) {
  process_.closeAll = [this] { CloseAll(); };
  process_.onTerminate = [this] { return TerminateStatus(); };
  // Steps 1-2: one table per program folder, its socket in the user's own folder.
  const SocketFolder folder = UserSocketFolder();
  if (!folder.Usable()) EndStartup(kExitCannotRunHere, folder.error.toStdString());
  socket_folder_ = folder.path;
  if (const std::string refused = ClaimSingleInstance(); !refused.empty())
    EndStartup(kExitCannotRunHere, refused);
  // Step 3: the diagnostic log.
  if (FrameLog::RequestedByEnvironment())
    log_.Open(QDir(ProgramFolder()).filePath("log.txt").toStdString());
  // Steps 4-7: state, layout, pictures.
  state_.ShortTurns = state_.WindowHidden = false;
  state_.TurnSeconds = state_.SavedTurnSeconds;
  const QSize screen = TableScreenSize();
  ApplyScreenSize(screen.width(), screen.height(), surface_, layout_);
  tasks_.AllOff();
  state_.MayPlay = state_.LoginPending = state_.AutoOn = false;
  state_.SilenceTicks = state_.BlinkCount = 0;
  state_.TableCleared = false;
  tables_ = BuildPictureTables(layout_.ScaleX);
  LayoutBeforeShow(surface_, layout_, tables_);
  // The kept sound choices and cloth, then the music.
  settings_ = std::make_unique<TableSettings>(sound_, surface_, IniFile(SettingsFilePath()),
                                              layout_.ScaleX == 1.0f);
  settings_->Restore();
  // The first frame's pictures decode beside the rest of the start; the
  // sound waits for the frame.
  pictures_.DecodeAhead(surface_.ShownPictures(), qGuiApp->devicePixelRatio());
  sound_.WaitForStartUp();

  // Step 8: the lobby's fields.
  const std::string line = commandLine.trimmed().toStdString();
  if (line.empty()) EndStartup(kExitBadCommandLine, kNeedsLobby);
  ParsedParams parsed = ParseLobbyCommandLine(line);
  params_ = parsed.params;
  if (parsed.error != ParamsError::None)
    FailStartup("the " + parsed.detail + " is missing or not a whole number in range");
  state_.Spectating = params_.spectating;
  state_.Seats[0].playerName = params_.account;
  Element& location = surface_.At(Ui::LocationText);
  if (layout_.Reduced()) location.fontSize = 10;
  if (QString::fromStdString(params_.location).size() > 10) location.fontSize -= 2;
  location.caption = params_.location;

  lobby_ = std::make_unique<LobbyWindow>(socket_folder_,
                                         QString::fromStdString(params_.LobbyWindowTitle()));
  lobby_->Exists();  // opens the link and keeps it
  Wire();

  // Step 9-11.
  core_->view.SysmsgClear(MessageList::Upper);
  core_->view.SysmsgAdd(MessageList::Upper, kConnectingLine);
  timers_.SetTickTimer(true);
  link_->DirectData = true;
  state_.RobotMode = params_.robotMode;
  if (params_.robotMode) {
    window_->setWindowTitle(QString::fromStdString(params_.tableCaption));
    state_.TurnSeconds = 25;
    state_.ShortTurns = true;
  }
  // Step 12: the login frame.
  std::string reason;
  std::optional<Frame> login = BuildLoginFrame(params_.account, params_.ticket, &reason);
  if (!login) FailStartup(reason);
  connection_->SetLoginFrame(*login);
  // Step 13-17.
  connection_->Open();
  window_->show();
  StartSoundAfterFirstFrame();
  TidyAfterFirstFrame();
  LayoutAfterShow(surface_, layout_, tables_);
  state_.Seats[0].seatMask = 0;
  state_.Reconnected = false;
  lobby_->onMessage = [this](uint32_t m) {
    lobby_link_->OnLobbyMessage(m);
    Sync();
  };
  // A lobby that ends without ending its table (killed, crashed) leaves a
  // table nobody can go back from: leave it as by the exit button; with no
  // lobby to restore, the program then ends. Queued, so that it never runs
  // inside a wait of the link itself.
  lobby_->onGone = [this] {
    QTimer::singleShot(0, [this] {
      std::fprintf(stderr, "tarvo: the lobby is gone; leaving the table\n");
      core_->flow.Leave().ConfirmExit();
    });
  };
  Sync();
}

void TableClient::Stop(int signo) { process_.End(kExitSignalBase + signo); }

// What an ending from inside the table returns: a start that never got to the
// table is a failure, and says why.
int TableClient::TerminateStatus() {
  if (link_ && link_->Failed()) return kExitStreamOverflow;  // the link said why
  if (reached_table_ || state_.LoggedIn) return kExitNormal;
  const auto& lines = surface_.At(MessageList::Upper).items;
  std::fprintf(
      stderr, "tarvo: ended before the game server at %s:%u accepted the login%s%s\n",
      params_.serverHost.c_str(), static_cast<unsigned>(params_.serverPort),
      lines.empty() ? "" : "; the table's last line: ", lines.empty() ? "" : lines.back().c_str());
  return kExitTableNotReached;
}

void TableClient::CloseAll() {
  if (closed_) return;
  closed_ = true;
  sound_.Shutdown();
  timers_.SetTickTimer(false);
  timers_.SetKeepAliveTimer(false);
  timers_.SetReconnectTimer(false);
  socket_.onData = nullptr;
  socket_.onPeerClosed = nullptr;
  socket_.Close();  // what is queued goes out first
  if (lobby_) lobby_->Close();
  log_.Close();
  instance_.Release();  // removes the socket file
}

// Opening the audio output and the music costs the first frame about 20 ms
// with a sound server; a window that is never painted (started minimised)
// gets its sound after a second all the same.
void TableClient::StartSoundAfterFirstFrame() {
  auto start = [this] {
    if (sound_.WaitingForStartUp()) sound_.StartUp();
  };
  AfterFirstPaint(window_->Table(), start);
  QTimer::singleShot(kLatestSoundStartMs, window_.get(), start);
}

// Once the table has stood a moment: the first frame's pictures go to the
// format they are kept in, and the memory the start freed (decoding on a
// thread of its own, opening the sound) goes back from the allocator's arenas.
void TableClient::TidyAfterFirstFrame() {
  AfterFirstPaint(window_->Table(), [this] {
    QTimer::singleShot(kTidyAfterFirstFrameMs, window_.get(), [this] {
      pictures_.Compact();
      malloc_trim(0);
    });
  });
}

void TableClient::Wire() {
  link_ = std::make_unique<FrameLink>(tasks_, *lobby_, process_);
  link_->SetLog(&log_);
  link_->SetNotifier(&notifier_);
  window_ = std::make_unique<TableWindow>(surface_, layout_, pictures_);
  window_->ApplyGeometry();
  hover_ = std::make_unique<HoverFeedback>(surface_, tables_, layout_.buttons, state_);
  advert_ = std::make_unique<AdvertPanel>(surface_);

  WireGame();
  // The coach keeps what passes between the tick loop and the table's edges.
  kept_ = std::make_unique<coach::KeptFrames>(core_->dispatcher);
  kept_socket_ = std::make_unique<coach::KeepingSocket>(socket_, *kept_);
  review_ = std::make_unique<HandReview>(*kept_, QDir(ProgramFolder()).filePath("review.txt"),
                                         IniFile(SettingsFilePath()));
  review_->table = window_.get();
  review_->mayOpen = [this] { return !state_.WindowHidden; };
  if (!params_.robotMode) events_.Add(*review_);  // nobody to coach in automatic play
  loop_ = std::make_unique<TickLoop>(
      state_, tasks_, *link_,
      TickPorts{*kept_socket_, *lobby_, process_, timers_, *kept_, core_->view, core_->flow});
  connection_ = std::make_unique<Connection>(
      state_, tasks_, *link_, *loop_, params_,
      ConnectionPorts{socket_, *lobby_, timers_, core_->view, notifier_});
  lobby_link_ = std::make_unique<LobbyLink>(state_, tasks_, *link_, *connection_, socket_, *lobby_,
                                            core_->flow);
  reconnector_ =
      std::make_unique<Reconnector>(state_, *connection_, socket_, timers_, core_->flow, *windows_);
  core_->table.onLoadReconnectWindow = [this] { reconnector_->Begin(); };

  // What wakes a resting tick besides a task switched on.
  socket_.onData = [this](std::span<const uint8_t> bytes) {
    link_->OnDataArrival(bytes);
    timers_.WakeTick();
  };
  socket_.onPeerClosed = [this] { connection_->OnPeerClosed(); };
  socket_.onStateChanged = [this] { timers_.WakeTick(); };
  timers_.onTick = [this] {
    loop_->Tick();
    Sync();
  };
  QObject::connect(&timers_.keepAlive, &QTimer::timeout, [this] { loop_->KeepAliveTick(); });
  QObject::connect(&timers_.reconnect, &QTimer::timeout, [this] {
    reconnector_->OnCountTick();
    Sync();
  });
  window_->onRestored = [this] {
    lobby_->Minimize();
    if (!lobby_->Exists()) process_.Terminate();
    EndHiddenState(state_);
  };
  window_->onShutdown = [this] { process_.Terminate(); };
}

void TableClient::WireGame() {
  windows_ = std::make_unique<TableWindows>(*window_, *lobby_, pictures_, state_, tables_,
                                            layout_.Reduced());
  windows_->webHost = web_host_;
  windows_->AttachSettings(*settings_, layout_.ScaleX == 1.0f);
  settings_->onCloth = [this] { window_->Table()->Sync(); };
  windows_->leave = [this] { core_->flow.Leave().ConfirmExit(); };
  hover_->openInfo = [this](int v) { windows_->OpenPlayerCard(v); };
  hover_->closeInfo = [this] { windows_->ClosePlayerCard(); };
  const std::string caption =
      params_.tableCaption.empty() ? TableWindow::kCaption : params_.tableCaption;
  desktop_alert_ = std::make_unique<DesktopAlert>(*window_, QString::fromStdString(caption));
  turn_alert_ = std::make_unique<TurnAlert>(state_, *desktop_alert_);
  events_.Add(sound_);
  events_.Add(*turn_alert_);
  core_ = std::make_unique<TableCore>(
      TableParts{state_, tasks_, *link_, surface_, layout_, tables_},
      TableCorePorts{socket_, *lobby_, process_, timers_, notifier_, *this, *windows_, events_},
      TableCoreSettings{web_host_,
                        [this] {
                          window_->showMinimized();
                          RestoreLobbyOrEnd(*lobby_, process_);
                        },
                        QDir(ProgramFolder()).filePath("info.lz").toStdString()});
  core_->view.minimize = [this] { window_->showMinimized(); };
  core_->view.minimized = [this] { return window_->isMinimized(); };
  GameFlow& flow = core_->flow;
  flow.Leave().sendLeaveNow = [this] { connection_->SendLeaveNow(); };
  windows_->Models().otherExit.onOk = [this] { core_->flow.Leave().ConfirmOtherExit(); };
  windows_->showRecord = [this](int hand) {
    ShowRecord(core_->context.recordFile, hand, windows_->Models().score);
  };
  std::mt19937 random(static_cast<uint32_t>(QTime::currentTime().msecsSinceStartOfDay()));
  flow.Seats().random = [random]() mutable {
    return std::uniform_real_distribution<double>(0.0, 1.0)(random);
  };
  input_ = std::make_unique<TableInput>(flow, *hover_, *windows_, *windows_);
  settings_->onPlay = [this](const PlayPreferences& play) {
    turn_alert_->on = play.turnAlert;
    input_->Keyboard().SetOn(play.keyboardPlay);
  };
  settings_->onPlay(settings_->Play());
  flow.Timeout().pressHideKey = [this] { input_->Keys().PressHideKey(KeyTarget::Table); };
  window_->Table()->SetEvents(input_.get());
  windows_->AttachChat(
      flow.History(), *link_,
      QuickReplyFileToRead(
          QDir(ProgramFolder()).filePath("chat.txt").toStdString(),
          install::FindLayout(QCoreApplication::applicationDirPath().toStdString()).quickReplies));
  input_->SetChatClicks(windows_.get());
  window_->Table()->onChatKey = [this](int vk) {
    input_->Keys().KeyDown(KeyTarget::ChatLine, vk);
    windows_->ChatKey(vk);
  };
  window_->Table()->onChatTextChanged = [this] { windows_->ChatTextChanged(); };
  window_->onCloseClicked = [this] { input_->Menu().Press(Menu::Exit); };
}

void TableClient::Navigate(const std::string& url) {
  if (advert_->Navigate(url)) AdView().Navigate(QUrl(QString::fromStdString(url)));
  Sync();
}

// Made when the first page is asked for: a table without an advertisement
// never builds the view, and the first frame does not wait for it.
AdvertView& TableClient::AdView() {
  if (ad_view_) return *ad_view_;
  ad_view_ = MakeAdvertView(window_->Table());
  ad_view_->onPageComplete = [this] {
    advert_->OnPageComplete();
    Sync();
  };
  ad_view_->onNavigationError = [this] {
    advert_->OnNavigationError();
    Sync();
  };
  window_->Table()->SetAdView(ad_view_->Widget());
  return *ad_view_;
}

}  // namespace tarvo
