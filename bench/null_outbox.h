#pragma once
// A table's outbox that goes nowhere, for whole hands played in process.

#include <string>

#include "server/table.h"

namespace tarvo::server {

struct NullOutbox : TableOutbox {
  void Send(ConnId, const Frame&) override {}
  void Close(ConnId) override {}
  void Log(const std::string&) override {}
};

}  // namespace tarvo::server
