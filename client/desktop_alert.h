#pragma once
// The desktop's ways of asking for attention: QApplication::alert (the window
// manager's urgency hint) and, where the session bus has a notification
// server, one notification titled with the table's caption. Without a bus or
// a server the notification is left out quietly; nothing waits for a reply.

#include <QString>
#include <QWidget>

#include "flow/turn_alert.h"

namespace tarvo {

class DesktopAlert : public AttentionPort {
 public:
  DesktopAlert(QWidget& window, QString caption) : window_(window), caption_(std::move(caption)) {}

  bool TableInFront() const override;
  void Alert(const std::string& text) override;

 private:
  QWidget& window_;
  QString caption_;
};

}  // namespace tarvo
