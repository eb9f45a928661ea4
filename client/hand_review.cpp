/*
 * Reviews the kept frames when a hand ends and lists that hand's differing turns in a window made
 * on first need; a chosen line writes the reviewed frames and starts a detached replay of this
 * same program at that turn.
 */
#include "client/hand_review.h"

#include <QCoreApplication>
#include <QProcess>
#include <cstdio>

#include "coach/review.h"
#include "coach/review_text.h"
#include "common/terminal_text.h"

namespace tarvo {

HandReview::HandReview(const coach::KeptFrames& kept, QString replayFile, IniFile settings)
    : kept_(kept), replay_file_(std::move(replayFile)), settings_(std::move(settings)) {
  model_.SetAfterHand(AfterHandSettingOn(
      settings_.GetKey(ReviewList::kSettingsSection, ReviewList::kAfterHandKey)));
  // The after-hand switch is saved as "1" or "0" each time it changes.
  model_.onAfterHandChanged = [this](bool on) {
    settings_.WriteKey(ReviewList::kSettingsSection, ReviewList::kAfterHandKey, on ? "1" : "0");
  };
  // The live table goes on: the turn is shown by a replay of its own.
  startReplay = [](const QString& file, size_t position) {
    QProcess::startDetached(
        QCoreApplication::applicationFilePath(),
        {QStringLiteral("--replay"), file, QStringLiteral("--at"), QString::number(position)});
  };
  model_.onChoose = [this](size_t position) {
    if (coach::WriteLog(reviewed_, replay_file_.toStdString()))
      startReplay(replay_file_, position);
    else
      std::fprintf(stderr, "tarvo: cannot write the review's replay file %s\n",
                   TerminalSafe(replay_file_.toStdString()).c_str());
  };
}

HandReview::~HandReview() = default;

void HandReview::HandEnded(bool) {
  if (!model_.AfterHand()) return;
  const coach::LogReview review = coach::ReviewLog(kept_.AsLog());
  // Copied with the review, so a chosen position points into the frames that are written.
  reviewed_ = kept_.AsLog().frames;
  std::vector<coach::ReviewLine> lines;
  for (coach::ReviewLine line : review.lines) {
    // Only lines of the last hand the review counts are kept.
    if (line.hand != review.hands) continue;
    line.hand += kept_.HandsBefore();  // counted over the stay, as a person does
    lines.push_back(std::move(line));
  }
  model_.Fill(coach::ReviewItemsOf(lines));
  // Shown only with lines, and when mayOpen is unset or true.
  model_.Show(!lines.empty() && (!mayOpen || mayOpen()));
  Sync();
}

void HandReview::Sync() {
  if (!window_ && !model_.Visible()) return;
  if (!window_) {
    window_ = std::make_unique<ReviewWindow>(model_);
    // Placed beside the table only when first made.
    if (table) window_->PlaceBeside(*table);
  }
  window_->Sync();
}

}  // namespace tarvo
