#pragma once

#include <QtCore/QString>
#include <QtCore/QVariant>

// Display texts for ArduPilot log records: vehicle types, flight modes, ERR and EV codes.
// Translated texts use the context "ArduPilotLogTextTables".
namespace ArduPilotLogTextTables {

// "ArduCopter", "ArduPlane", "ArduRover", "ArduSub" or empty.
QString detectVehicleType(const QString &messageText);

QString modeName(const QVariant &modeValue, const QString &vehicleType);
QString subsystemName(int subsystem);
QString errorCodeText(int subsystem, int code);
QString eventText(int eventId);

} // namespace ArduPilotLogTextTables
