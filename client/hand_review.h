#pragma once
// The coach after each hand at a live table. It reviews the frames the client
// keeps (coach/kept_frames.h), so it needs no diagnostic log: after a hand's
// settlement it lists the turns of that hand where the strategy would have
// played differently, and opens its window when there are any and the
// setting is on. Choosing a line writes that hand's frames to a private file
// in the program folder and starts a replay of it at that turn, in a program
// of its own beside the table.

#include <QString>
#include <functional>
#include <memory>

#include "coach/kept_frames.h"
#include "common/ini_file.h"
#include "model/table_events.h"
#include "view/windows/review_list.h"
#include "widgets/review_window.h"

namespace tarvo {

class HandReview : public TableEvents {
 public:
  // `replayFile`: where a chosen line's replay reads the frames from.
  HandReview(const coach::KeptFrames& kept, QString replayFile, IniFile settings);
  ~HandReview() override;

  void HandEnded(bool localWon) override;

  ReviewList& Model() { return model_; }
  ReviewWindow* Window() { return window_.get(); }
  // The window the review opens beside; none in tests.
  QWidget* table = nullptr;
  // Whether the window may open by itself now (not while the table is
  // hidden); the lines are filled all the same.
  std::function<bool()> mayOpen;
  // Starts the replay at a position; replaced in tests.
  std::function<void(const QString& file, size_t position)> startReplay;

 private:
  void Sync();
  const coach::KeptFrames& kept_;
  std::vector<LoggedFrame> reviewed_;  // the frames the listed lines point into
  QString replay_file_;
  IniFile settings_;
  ReviewList model_;
  std::unique_ptr<ReviewWindow> window_;
};

}  // namespace tarvo
