#pragma once

#include <QtCore/QtGlobal>

// Milliseconds since the program started. Lives below every component so that the
// application, the firmware plugins and the analyze charts read the same time base.
namespace ZVRAppClock {

qint64 msecsSinceStart();

} // namespace ZVRAppClock
