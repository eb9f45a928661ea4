/*
 * Builds the replay's control strip and wires each button, the position bar and a playback timer
 * to the replay session. Every action calls the session first. It then calls Moved, which lets the
 * table repaint through onMoved, or only Sync when just the speed or the play state changed. Sync
 * reads everything back from the session, so the widgets keep no state of their own beyond a drag
 * in progress.
 */
#include "replay/replay_controls.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>

#include "replay/replay_session.h"

namespace tarvo {

ReplayControls::ReplayControls(ReplaySession& session, QWidget* parent)
    : QWidget(parent),
      session_(session),
      play_(new QPushButton(this)),
      step_(new QPushButton(QStringLiteral("Step"), this)),
      next_hand_(new QPushButton(QStringLiteral("Next hand"), this)),
      slower_(new QPushButton(QStringLiteral("Slower"), this)),
      faster_(new QPushButton(QStringLiteral("Faster"), this)),
      bar_(new QSlider(Qt::Horizontal, this)),
      status_(new QLabel(this)),
      timer_(new QTimer(this)) {
  // The shortcuts act through their buttons, so a button that Sync disables also disables its key.
  play_->setShortcut(Qt::Key_Space);
  step_->setShortcut(Qt::Key_Right);
  next_hand_->setShortcut(Qt::Key_N);
  slower_->setShortcut(Qt::Key_Minus);
  faster_->setShortcut(Qt::Key_Plus);
  // The buttons take no keyboard focus, so clicking one leaves the focus where it was.
  for (QPushButton* b : {play_, step_, next_hand_, slower_, faster_})
    b->setFocusPolicy(Qt::NoFocus);
  status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  status_->setWordWrap(true);
  // Room for the position and a stop message wrapped once, before either shows.
  status_->setMinimumHeight(status_->fontMetrics().lineSpacing() * 3);
  status_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {play_, step_, next_hand_, slower_, faster_}) buttons->addWidget(b);
  buttons->addWidget(bar_, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(status_);

  connect(play_, &QPushButton::clicked, this, [this] {
    session_.TogglePlay();
    Sync();
  });
  // Stepping and jumping pause first, so the timer does not play on past the frame the user chose.
  connect(step_, &QPushButton::clicked, this, [this] {
    session_.Pause();
    session_.Step();
    Moved();
  });
  connect(next_hand_, &QPushButton::clicked, this, [this] {
    session_.Pause();
    session_.StepToNextHand();
    Moved();
  });
  connect(slower_, &QPushButton::clicked, this, [this] {
    session_.Slower();
    Sync();
  });
  connect(faster_, &QPushButton::clicked, this, [this] {
    session_.Faster();
    Sync();
  });
  // Dragging seeks once, on release; clicks and keys on the bar seek at once.
  connect(bar_, &QSlider::sliderReleased, this, [this] {
    session_.SeekTo(static_cast<size_t>(bar_->value()));
    Moved();
  });
  // Sync sets the bar's range and value itself; syncing_ keeps those changes from seeking back
  // into the session. While the slider is held, the seek waits for its release.
  connect(bar_, &QSlider::valueChanged, this, [this](int value) {
    if (syncing_ || bar_->isSliderDown()) return;
    session_.SeekTo(static_cast<size_t>(value));
    Moved();
  });
  connect(timer_, &QTimer::timeout, this, [this] { Beat(); });
  Sync();
}

// Advance plays nothing while paused or at the end. Sync then stops the timer once the session is
// no longer playing.
void ReplayControls::Beat() {
  if (session_.Advance())
    Moved();
  else
    Sync();
}

void ReplayControls::Moved() {
  if (onMoved) onMoved();
  Sync();
}

void ReplayControls::Sync() {
  syncing_ = true;
  play_->setText(session_.Playing() ? QStringLiteral("Pause") : QStringLiteral("Play"));
  play_->setEnabled(session_.Playing() || !session_.AtEnd());
  step_->setEnabled(!session_.AtEnd());
  // HandAt counts the deals already played, so the button stays enabled while any deal lies ahead.
  next_hand_->setEnabled(session_.HandAt() < session_.Hands());
  slower_->setEnabled(!session_.AtSlowest());
  faster_->setEnabled(!session_.AtFastest());
  // The range is set again on every sync because the session shortens when a frame stops the
  // replay.
  bar_->setRange(0, static_cast<int>(session_.Length()));
  // A held slider keeps the user's place until it is released.
  if (!bar_->isSliderDown()) bar_->setValue(static_cast<int>(session_.Position()));
  status_->setText(QString::fromStdString(session_.Status()));
  if (session_.Playing()) {
    // The interval is set on every sync, so a speed change takes effect during playback.
    timer_->setInterval(session_.IntervalMs());
    if (!timer_->isActive()) timer_->start();
  } else {
    timer_->stop();
  }
  syncing_ = false;
}

}  // namespace tarvo
