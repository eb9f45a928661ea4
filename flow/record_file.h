#pragma once
// The score sheets of the hands played at this table, kept in the INI file
// info.lz in the program folder so that an earlier hand can be shown again.
// One section per hand ("juNum:" + n); per score list i its line count and
// its lines. The teardown after leaving the table deletes the file.
//
// The record is a convenience: a write that fails (a full disk, a folder not
// writable) is reported to the caller, and the hand goes on without it.
// A missing file or hand leaves the lists as they are; a damaged file (cut in
// a write, bytes that are not GBK) shows what can be read of it.

#include <string>

#include "view/windows/score_sheet.h"

namespace tarvo {

// Writes hand n from the eight score lists; an empty file name writes nothing.
// False when the file could not be read or written (it is then unchanged).
bool RecordResult(const std::string& file, int n, const ScoreSheet& sheet);
// Fills the eight score lists from hand n; n = 0 does nothing. An empty line
// shows as one space.
void ShowRecord(const std::string& file, int n, ScoreSheet& sheet);

}  // namespace tarvo
