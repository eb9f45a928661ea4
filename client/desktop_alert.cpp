/*
 * Reports whether the table window is shown, not minimized and active, and asks for attention with
 * the urgency hint plus, when a session bus is connected, a freedesktop notification.
 */
#include "client/desktop_alert.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QVariantMap>

namespace tarvo {
namespace {

// The Notify expiry, in milliseconds.
constexpr int kNotificationMs = 15000;  // about one turn

}  // namespace

bool DesktopAlert::TableInFront() const {
  return window_.isVisible() && !window_.isMinimized() && window_.isActiveWindow();
}

void DesktopAlert::Alert(const std::string& text) {
  QApplication::alert(&window_);
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return;
  QDBusMessage notify = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.Notifications"),
      QStringLiteral("/org/freedesktop/Notifications"),
      QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
  // app name, replaces id, icon, summary, body, actions, hints, expiry
  notify << QStringLiteral("Tarvo") << 0u << QString() << caption_ << QString::fromStdString(text)
         << QStringList() << QVariantMap() << kNotificationMs;
  // Sent without waiting for a reply; a replaces id of 0 asks for a new notification each time.
  bus.send(notify);
}

}  // namespace tarvo
