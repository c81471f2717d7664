#pragma once

#include <QtCore/QString>

// Whether the session bus named in DBUS_SESSION_BUS_ADDRESS answers at all. A bus that
// accepts a connection and then says nothing stalls every library that opens it (the
// joystick library's blocks the main thread for good, the key store waits for its time-out).
namespace SessionBusProbe {

// True when the bus's first Unix socket address answers the authentication greeting
// within timeoutMs, and for addresses this cannot check (TCP, launchd and the like). False
// with the reason when nothing listens there or nothing answers.
bool answers(const QString &address, int timeoutMs, QString *reason = nullptr);

} // namespace SessionBusProbe
