#pragma once
// `tarvo --review LOGFILE`: the review of a diagnostic log as text, one line
// per local turn the strategy would have played differently, most costly
// first. A summary and any early end of the log go to `err`.

#include <cstdio>
#include <string>

namespace tarvo::coach {

// False, with a message on `err`, when the file holds no table to review:
// missing, unreadable, or not a diagnostic log.
bool PrintLogReview(const std::string& path, std::FILE* out, std::FILE* err);

}  // namespace tarvo::coach
