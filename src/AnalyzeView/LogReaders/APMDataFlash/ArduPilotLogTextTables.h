#pragma once

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtCore/QVariantList>

#include <functional>
#include <vector>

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

// Flight-mode names by firmware ("ArduSub") and mode number, for the firmware without a table
// here; the log viewer hands in those of the firmware plugins.
using ModeTables = QHash<QString, QHash<int, QString>>;

QString modeName(const QVariant &modeValue, const QString &vehicleType, const ModeTables &moreModes = {});
QString subsystemName(int subsystem);
QString errorCodeText(int subsystem, int code);
QString eventText(int eventId);

// For a log whose MSG record never names the firmware: what its parameters and VER record say of
// it, and the MODE records named by number for want of it, to be named once the log is read.
class VehicleInference
{
public:
    void noteParameter(const QString &name, double value);
    void noteVersion(const QString &firmwareString, int buildType);
    // A mode named while no firmware was known and the index of its event (-1 for none); the
    // number returned gives the index of its segment once that is appended.
    int noteUnnamedMode(const QVariant &mode, int event);
    void noteSegment(int unnamedMode, int segment);
    // Once the log is read: when no MSG named the firmware and the other records did, the vehicle
    // type is set; the modes met before it was known (before the banner, or without one) are
    // renamed, their events described by `describe` from the mode's name.
    void nameModes(QString &vehicleType, QVariantList &events, QVariantList &segments,
                   const std::function<QString(const QString &)> &describe, const ModeTables &moreModes = {}) const;

private:
    void note(const QString &vehicle, bool certain);

    struct UnnamedMode
    {
        QVariant value;
        int event = -1;
        int segment = -1;
    };
    std::vector<UnnamedMode> _modes;
    QString _vehicle;
    bool _certain = false;
};

} // namespace ArduPilotLogTextTables
