// The desktop side of the turn alert: when the table window counts as in
// front, and the notification over a private session bus (or none without one).

#include "client/desktop_alert.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QProcess>
#include <QTest>

namespace tarvo {
namespace {

bool WithoutBus() { return qEnvironmentVariableIsSet("TARVO_TEST_NO_BUS"); }

// The table counts as in front only while it is shown, active and not minimised; each activation
// is waited for with qWaitForWindowActive because the window system activates windows
// asynchronously, and an immediate check could still see the old state.
TEST(DesktopAttention, InFrontOnlyShownUnminimisedAndActive) {
  QWidget table, other;
  DesktopAlert alert(table, QStringLiteral("Room 1"));
  EXPECT_FALSE(alert.TableInFront()) << "hidden";
  table.show();
  table.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&table));
  EXPECT_TRUE(alert.TableInFront());
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  EXPECT_FALSE(alert.TableInFront()) << "inactive";
  table.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&table));
  // The table is made active again before minimising, so the last check fails only because the
  // window is minimised and not because it is inactive.
  table.showMinimized();
  QTRY_VERIFY(table.isMinimized());
  EXPECT_FALSE(alert.TableInFront()) << "minimised";
}

// Alert must return without a session bus, and the final check confirms that no bus connection was
// available when it ran.
TEST(DesktopAttention, WithoutASessionBusItAsksQuietly) {
  if (!WithoutBus()) GTEST_SKIP() << "runs in the program started without a session bus";
  QWidget table;
  DesktopAlert alert(table, QStringLiteral("Room 1"));
  alert.Alert(kTurnAlertText);  // returns, says nothing, throws nothing
  EXPECT_FALSE(QDBusConnection::sessionBus().isConnected());
}

// A notification server on a bus of the test's own.
struct NotificationServer : QDBusVirtualObject {
  // The argument list of each Notify call, in the order the calls arrived.
  QList<QVariantList> calls;
  QString introspect(const QString&) const override { return {}; }
  // Only Notify is answered; any other member returns false, so the bus library treats it as
  // unhandled. The reply carries a uint notification id, the type the Notifications interface
  // returns from Notify.
  bool handleMessage(const QDBusMessage& m, const QDBusConnection& bus) override {
    if (m.member() != QLatin1String("Notify")) return false;
    calls.append(m.arguments());
    bus.send(m.createReply(QVariantList{QVariant::fromValue(1u)}));
    return true;
  }
};

// A private dbus-daemon prints its address on its first stdout line (--print-address=1). That
// address is put into DBUS_SESSION_BUS_ADDRESS so the alert's session bus reaches this daemon.
TEST(DesktopAttention, NotifiesOverTheSessionBusWithTheTableCaption) {
  if (WithoutBus()) GTEST_SKIP() << "this program runs without a session bus";
  QProcess daemon;
  daemon.start(QStringLiteral("dbus-daemon"),
               {QStringLiteral("--session"), QStringLiteral("--nofork"),
                QStringLiteral("--print-address=1")});
  if (!daemon.waitForStarted(5000)) GTEST_SKIP() << "no dbus-daemon here";
  ASSERT_TRUE(daemon.waitForReadyRead(5000));
  const QByteArray address = daemon.readLine().trimmed();
  qputenv("DBUS_SESSION_BUS_ADDRESS", address);
  {
    // A separate named connection acts as the notification server and owns
    // org.freedesktop.Notifications; the alert speaks as another client on the same daemon.
    QDBusConnection server = QDBusConnection::connectToBus(QString::fromUtf8(address), "server");
    ASSERT_TRUE(server.isConnected());
    NotificationServer notifications;
    ASSERT_TRUE(server.registerVirtualObject(QStringLiteral("/org/freedesktop/Notifications"),
                                             &notifications));
    ASSERT_TRUE(server.registerService(QStringLiteral("org.freedesktop.Notifications")));

    QWidget table;
    DesktopAlert alert(table, QStringLiteral("Room 1"));
    alert.Alert(kForkAlertText);
    // QTRY_COMPARE keeps processing events until the call has travelled through the daemon to the
    // server object.
    QTRY_COMPARE(notifications.calls.size(), 1);
    const QVariantList& args = notifications.calls[0];
    // Notify takes eight arguments: app name, replaces id, icon, summary, body, actions, hints and
    // expiry. That is why index 3 is the summary and index 4 is the body.
    ASSERT_EQ(args.size(), 8);
    EXPECT_EQ(args[3].toString(), QStringLiteral("Room 1")) << "the summary is the caption";
    EXPECT_EQ(args[4].toString(), QString::fromUtf8(kForkAlertText));
    // The object is unregistered inside the scope, before the notifications object it points to is
    // destroyed.
    server.unregisterObject(QStringLiteral("/org/freedesktop/Notifications"));
  }
  // The named connection is dropped once the local handle is gone. The daemon is then killed and
  // waited for so that no process is left behind.
  QDBusConnection::disconnectFromBus("server");
  daemon.kill();
  daemon.waitForFinished();
}

}  // namespace
}  // namespace tarvo
