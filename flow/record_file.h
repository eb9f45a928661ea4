#pragma once
// The score sheets of the hands played at this table, kept in the INI file
// info.lz in the program folder so that an earlier hand can be shown again.
// One section per hand ("juNum:" + n); per score list i its line count and
// its lines. The teardown after leaving the table deletes the file.
//
// The record is a convenience: a write that fails (a full disk, a folder not
// writable) is reported to the caller, and the hand goes on without it.
// A missing file or hand leaves the lists as they are; a damaged file (cut in
// a write, bytes that are not GBK) shows what can be read of it. A file larger
// than a record can be is neither read nor written, and is left as it is.
// Anything else under the name (a link, a pipe) is no record: nothing is
// shown from it, and the next hand's record replaces it without following it.

#include <cstdint>
#include <string>

#include "view/windows/score_sheet.h"

namespace tarvo {

// A hand's section takes about 2.2 KB, 2.4 KB with every amount at its
// widest (twenty digits): 32 MiB holds over 13,000 such hands, far more than
// any stay at a table, and is small enough that a damaged file of that size
// costs a settlement a moment, not seconds. (The 16-bit hand counter would
// allow 32,767 hands, about 80 MB.)
inline constexpr std::uintmax_t kMaxRecordFileBytes = 32u << 20;

// Writes hand n from the eight score lists; an empty file name writes nothing.
// False when the file could not be read or written (it is then unchanged).
bool RecordResult(const std::string& file, int n, const ScoreSheet& sheet);
// The same, saying why it was not written in `whyNot`, to be shown after
// "cannot write the score record FILE".
bool RecordResult(const std::string& file, int n, const ScoreSheet& sheet, std::string& whyNot);
// Fills the eight score lists from hand n; n = 0 does nothing. An empty line
// shows as one space.
void ShowRecord(const std::string& file, int n, ScoreSheet& sheet);

}  // namespace tarvo
