#pragma once
// The client's replay mode: a diagnostic log played back in the table
// window, with a control strip. Nothing is connected or written: no game
// socket, no lobby link, no instance socket, no record, log or settings file.

#include <QString>
#include <memory>

#include "replay/replay_controls.h"
#include "replay/replay_session.h"
#include "replay/replayed_table.h"
#include "view/windows/review_list.h"
#include "widgets/picture_cache.h"
#include "widgets/review_window.h"
#include "widgets/table_window.h"

namespace tarvo {

class ReplayClient {
 public:
  // Opens the windows on the log at `path`, at `position` (frames played);
  // the log's own problems show in the status line, and on standard error.
  // The coach's review of the log opens beside it when it has lines.
  explicit ReplayClient(const QString& path, size_t position = 0);
  ~ReplayClient();

  TableWindow& Window() { return *window_; }
  ReplayControls& Controls() { return *controls_; }
  ReviewList& Review() { return review_; }

 private:
  void PumpEvents(int milliseconds);
  // Paused at `position` frames played, the controls and the table showing it.
  void MoveTo(size_t position);

  std::unique_ptr<ReplayedTable> table_;
  PictureCache pictures_;
  std::unique_ptr<TableWindow> window_;
  std::unique_ptr<ReplaySession> session_;
  std::unique_ptr<ReplayControls> controls_;
  ReviewList review_;
  std::unique_ptr<ReviewWindow> review_window_;
};

}  // namespace tarvo
