#pragma once
// The replay's control strip: play and pause, one frame, the next hand,
// slower and faster, a position bar and a status line. A thin face over the
// replay session; the session decides, the strip only asks and shows.

#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;
class QSlider;
class QTimer;

namespace tarvo {

class ReplaySession;

class ReplayControls : public QWidget {
 public:
  explicit ReplayControls(ReplaySession& session, QWidget* parent = nullptr);

  // After every move: the table shows the new position.
  std::function<void()> onMoved;

  // Brings buttons, bar and status up to date with the session.
  void Sync();

  QPushButton* PlayButton() const { return play_; }
  QPushButton* StepButton() const { return step_; }
  QPushButton* NextHandButton() const { return next_hand_; }
  QPushButton* SlowerButton() const { return slower_; }
  QPushButton* FasterButton() const { return faster_; }
  QSlider* PositionBar() const { return bar_; }
  QLabel* StatusLine() const { return status_; }

 private:
  void Moved();
  void Beat();

  ReplaySession& session_;
  QPushButton* play_;
  QPushButton* step_;
  QPushButton* next_hand_;
  QPushButton* slower_;
  QPushButton* faster_;
  QSlider* bar_;
  QLabel* status_;
  QTimer* timer_;
  bool syncing_ = false;
};

}  // namespace tarvo
