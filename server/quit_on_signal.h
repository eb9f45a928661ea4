#pragma once
// SIGINT and SIGTERM end the event loop, so the server shuts down cleanly
// (sockets closed, memory handed back) instead of being killed.

namespace tarvo::server {

void QuitOnSignals();

}  // namespace tarvo::server
