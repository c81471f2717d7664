#pragma once

#include <QtCore/QString>

// The few operating-system services start-up needs before Qt's GUI exists.
// Where a platform has no such service, the call does nothing.
namespace NativeServices {

// Keeps the system from putting the process to sleep while it runs in the
// background (macOS App Nap).
void disableAppNap();

// Blocking native stop alert with the system's default button only.
void showStopAlert(const QString &header, const QString &text);

} // namespace NativeServices
