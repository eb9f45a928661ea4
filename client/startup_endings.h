#pragma once
// How the client ends when it cannot start or go on: the messages a person
// sees and the exit statuses a lobby or a script reads.

namespace tarvo {

inline constexpr const char* kAlreadyRunning = "Tarvo已经运行！";
inline constexpr const char* kNeedsLobby = "本游戏需从游戏大厅中启动！";
inline constexpr const char* kWarningTitle = "警告";

inline constexpr int kExitNormal = 0;
inline constexpr int kExitTableNotReached = 1;  // login refused, or no connection before it
inline constexpr int kExitBadCommandLine = 2;   // no command line, or a field that is not usable
inline constexpr int kExitCannotRunHere = 3;    // another instance, or no safe socket folder
// The game stream could not be followed: frames far faster than any game, or
// a proxy's answer longer than its buffer.
inline constexpr int kExitStreamOverflow = 4;
inline constexpr int kExitSignalBase = 128;  // stopped by a signal: 128 + its number

}  // namespace tarvo
