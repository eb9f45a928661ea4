/*
 * Prints the review of one log file: review lines to out, then a summary and any early-end note to
 * err. The path and every message pass through TerminalSafe before printing.
 */
#include "coach/review_command.h"

#include "coach/review.h"
#include "coach/review_text.h"
#include "common/terminal_text.h"

namespace tarvo::coach {

bool PrintLogReview(const std::string& path, std::FILE* out, std::FILE* err) {
  const FrameLogRead log = ReadFrameLogFile(path);
  const std::string name = TerminalSafe(path);
  // A log with no replayable frames is refused, giving its own stop reason when it has one and a
  // generic reason otherwise.
  if (ReplayedFramesOf(log).empty()) {
    const std::string why = log.stop.empty() ? "it holds no frames a table received" : log.stop;
    std::fprintf(err, "tarvo: cannot review %s: %s\n", name.c_str(), TerminalSafe(why).c_str());
    return false;
  }
  const LogReview review = ReviewLog(log);
  for (const ReviewLine& line : review.lines) std::fprintf(out, "%s\n", LineText(line).c_str());
  std::fprintf(err, "tarvo: %s: %d hands, %d turns of yours, %zu where the strategy differs\n",
               name.c_str(), review.hands, review.turns, review.lines.size());
  if (!review.stop.empty()) std::fprintf(err, "tarvo: %s\n", TerminalSafe(review.stop).c_str());
  return true;
}

}  // namespace tarvo::coach
