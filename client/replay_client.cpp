/*
 * Builds replay mode around a ReplayedTable: the table window paints its surface, a ReplaySession
 * plays the read log into it, and the control strip drives that session. The review list is filled
 * from the coach's review of the same log, and choosing one of its lines seeks there. The table's
 * own waits go through PumpEvents, scaled by the session's speed.
 */
#include "client/replay_client.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>
#include <cstdio>

#include "client/web_host.h"
#include "coach/review.h"
#include "coach/review_text.h"
#include "widgets/screen_size.h"

namespace tarvo {

ReplayClient::ReplayClient(const QString& path, size_t position) {
  const QSize screen = TableScreenSize();
  table_ = std::make_unique<ReplayedTable>(screen.width(), screen.height(), WebHost());
  window_ = std::make_unique<TableWindow>(table_->Table(), table_->Layout(), pictures_);
  window_->ApplyGeometry();
  const QString caption = QStringLiteral("Tarvo replay: %1").arg(QFileInfo(path).fileName());
  window_->setWindowTitle(caption);
  window_->onCloseClicked = [] { QApplication::quit(); };
  window_->onShutdown = [] { QApplication::quit(); };
  // From here on, every wait the table makes while frames play paints the table and runs the event
  // loop instead of blocking.
  table_->World().pump = [this](int ms) { PumpEvents(ms); };

  FrameLogRead log = ReadFrameLogFile(path.toStdString());
  // The review reads the log before the next line moves it into the session.
  review_.Fill(coach::ReviewItemsOf(coach::ReviewLog(log).lines));
  session_ = std::make_unique<ReplaySession>(std::move(log), *table_);
  if (!session_->StopReason().empty())
    std::fprintf(stderr, "tarvo: %s\n", session_->StopReason().c_str());
  controls_ = std::make_unique<ReplayControls>(*session_);
  controls_->setWindowTitle(caption);
  controls_->onMoved = [this] { window_->Table()->Sync(); };
  controls_->setAttribute(Qt::WA_QuitOnClose, true);

  window_->show();
  window_->Table()->Sync();
  controls_->resize(720, controls_->sizeHint().height());
  // Below the table where the screen has room, else over its lower edge.
  const QRect table = window_->frameGeometry();
  const int below = table.bottom() + 8;
  // Example on a 1080-pixel screen with a 120-pixel strip: a table ending at 700 puts the strip at
  // 708, since 828 fits; a table ending at 980 puts it at 920.
  controls_->move(table.left(), below + controls_->height() < screen.height()
                                    ? below
                                    : screen.height() - controls_->height() - 40);
  controls_->show();
  if (position > 0) MoveTo(position);
  // A chosen line: the table at that turn.
  review_.onChoose = [this](size_t at) { MoveTo(at); };
  review_window_ = std::make_unique<ReviewWindow>(review_);
  review_window_->ShowAfterHandSwitch(false);  // a replay writes no settings
  review_window_->PlaceBeside(*window_);
  review_.Show(!review_.Items().empty());
  review_window_->Sync();
}

ReplayClient::~ReplayClient() = default;

void ReplayClient::MoveTo(size_t position) {
  // Pausing first keeps playback from running on past the position just reached.
  session_->Pause();
  session_->SeekTo(position);
  controls_->Sync();
  window_->Table()->Sync();
}

// The flow's own waits, at the replay's speed, with the table painted.
void ReplayClient::PumpEvents(int milliseconds) {
  window_->Table()->Sync();
  QEventLoop loop;
  // A 500 ms wait at speed 2 lasts 250 ms, with the fraction cut off.
  QTimer::singleShot(static_cast<int>(milliseconds / session_->Speed()), Qt::PreciseTimer, &loop,
                     &QEventLoop::quit);
  loop.exec();
}

}  // namespace tarvo
