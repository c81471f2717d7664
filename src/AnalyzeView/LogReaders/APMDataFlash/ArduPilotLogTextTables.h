#pragma once

#include <QtCore/QString>
#include <QtCore/QVariant>

// Display texts for ArduPilot log records: vehicle types, flight modes, ERR and EV codes.
// Translated texts use the context "ArduPilotLogTextTables".
namespace ArduPilotLogTextTables {

// "ArduCopter", "ArduPlane", "ArduRover", "ArduSub" or empty.
QString detectVehicleType(const QString &messageText);
// For a log without the MSG record that names the firmware: what a parameter says of it, or
// empty. `certain` is set for a parameter that names the firmware, cleared for one that only
// belongs to it.
QString vehicleTypeFromParameter(const QString &name, double value, bool &certain);
// The firmware a VER record names: by its firmware string, else by its build type.
QString vehicleTypeFromVersion(const QString &firmwareString, int buildType);

QString modeName(const QVariant &modeValue, const QString &vehicleType);
QString subsystemName(int subsystem);
QString errorCodeText(int subsystem, int code);
QString eventText(int eventId);

} // namespace ArduPilotLogTextTables
