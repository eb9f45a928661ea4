#pragma once

#include <QString>

#include "server/accounts.h"

namespace tarvo::server {

// Reads a JSON array of players; false with a reason when it cannot.
bool LoadPlayers(const QString& path, Accounts& into, QString* error);

}  // namespace tarvo::server
