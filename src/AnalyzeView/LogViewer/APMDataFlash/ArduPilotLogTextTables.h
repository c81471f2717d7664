#pragma once

#include <QtCore/QString>
#include <QtCore/QVariant>

// Display texts for ArduPilot log records: vehicle types, flight modes, ERR and EV codes.
// Translated texts go through the caller's translation context.
namespace ArduPilotLogTextTables {

// "ArduCopter", "ArduPlane", "ArduRover", "ArduSub" or empty.
QString detectVehicleType(const QString &messageText);

QString modeName(const QVariant &modeValue, const QString &vehicleType, const char *context);
QString subsystemName(int subsystem, const char *context);
QString errorCodeText(int subsystem, int code, const char *context);
QString eventText(int eventId, const char *context);

} // namespace ArduPilotLogTextTables
