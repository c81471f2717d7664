#include "ArduPilotLogTextTables.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QHash>

namespace {

// One context for the tables, whichever parser shows them.
constexpr const char *kContext = "ArduPilotLogTextTables";

struct Entry
{
    int key;
    const char *text;
};

const QHash<int, QString> &copterModes()
{
    static const QHash<int, QString> modes = [] {
        static const Entry entries[] = {
            {0, "Stabilize"}, {1, "Acro"}, {2, "AltHold"}, {3, "Auto"}, {4, "Guided"}, {5, "Loiter"},
            {6, "RTL"}, {7, "Circle"}, {9, "Land"}, {11, "Drift"}, {13, "Sport"}, {14, "Flip"},
            {15, "AutoTune"}, {16, "PosHold"}, {17, "Brake"}, {18, "Throw"}, {19, "Avoid_ADSB"},
            {20, "Guided_NoGPS"}, {21, "Smart_RTL"}, {22, "FlowHold"}, {23, "Follow"}, {24, "ZigZag"},
            {25, "SystemID"}, {26, "Heli_Autorotate"}, {27, "Auto RTL"}, {28, "Turtle"}};
        QHash<int, QString> table;
        for (const Entry &e : entries) {
            table.insert(e.key, QString::fromLatin1(e.text));
        }
        return table;
    }();
    return modes;
}

const QHash<int, QString> &planeModes()
{
    static const QHash<int, QString> modes = [] {
        static const Entry entries[] = {
            {0, "Manual"}, {1, "CIRCLE"}, {2, "STABILIZE"}, {3, "TRAINING"}, {4, "ACRO"}, {5, "FBWA"},
            {6, "FBWB"}, {7, "CRUISE"}, {8, "AUTOTUNE"}, {10, "Auto"}, {11, "RTL"}, {12, "Loiter"},
            {13, "TAKEOFF"}, {14, "AVOID_ADSB"}, {15, "Guided"}, {17, "QSTABILIZE"}, {18, "QHOVER"},
            {19, "QLOITER"}, {20, "QLAND"}, {21, "QRTL"}, {22, "QAUTOTUNE"}, {23, "QACRO"},
            {24, "THERMAL"}, {25, "Loiter to QLand"}, {26, "AUTOLAND"}};
        QHash<int, QString> table;
        for (const Entry &e : entries) {
            table.insert(e.key, QString::fromLatin1(e.text));
        }
        return table;
    }();
    return modes;
}

const char *lookup(const Entry *begin, const Entry *end, int key)
{
    for (const Entry *e = begin; e != end; ++e) {
        if (e->key == key) {
            return e->text;
        }
    }
    return nullptr;
}

const Entry kSubsystems[] = {
    {1, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Main")}, {2, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Radio")}, {3, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Compass")}, {4, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Optflow")},
    {5, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Radio Failsafe")}, {6, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Battery Failsafe")}, {7, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "GPS Failsafe")},
    {8, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "GCS Failsafe")}, {9, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Fence Failsafe")}, {10, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Flight mode")},
    {11, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "GPS")}, {12, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Crash Check")}, {13, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Flip")}, {14, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Autotune")},
    {15, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Parachute")}, {16, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "EKF Check")}, {17, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "EKF Failsafe")},
    {18, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Barometer")}, {19, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "CPU Load Watchdog")}, {20, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "ADSB Failsafe")},
    {21, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Terrain Data")}, {22, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Navigation")}, {23, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Terrain Failsafe")},
    {24, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "EKF Primary")}, {25, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Thrust Loss Check")}, {26, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Sensor Failsafe")},
    {27, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Leak Failsafe")}, {28, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Pilot Input")}, {29, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Vibration Failsafe")},
    {30, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Internal Error")}, {31, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Deadreckon Failsafe")}};

const Entry kEvents[] = {
    {10, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Armed")}, {11, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Disarmed")}, {15, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Auto Armed")},
    {17, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Land Complete Maybe")}, {18, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Land Complete")}, {19, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Lost GPS")},
    {21, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Flip Start")}, {22, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Flip End")}, {25, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Set Home")},
    {26, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Simple Mode Enabled")}, {27, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Simple Mode Disabled")}, {28, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Not Landed")},
    {29, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Super Simple Mode Enabled")}, {30, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "AutoTune Initialised")},
    {31, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "AutoTune Off")}, {32, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "AutoTune Restart")}, {33, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "AutoTune Success")},
    {34, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "AutoTune Failed")}, {35, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "AutoTune Reached Limit")},
    {36, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "AutoTune Pilot Testing")}, {37, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "AutoTune Saved Gains")}, {38, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Save Trim")},
    {39, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Save Waypoint Add")}, {41, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Fence Enabled")}, {42, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Fence Disabled")},
    {43, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Acro Trainer Off")}, {44, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Acro Trainer Leveling")},
    {45, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Acro Trainer Limited")}, {46, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Gripper Grab")}, {47, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Gripper Release")},
    {49, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Parachute Disabled")}, {50, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Parachute Enabled")},
    {51, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Parachute Released")}, {52, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Landing Gear Deployed")},
    {53, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Landing Gear Retracted")}, {54, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Motors Emergency Stopped")},
    {55, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Motors Emergency Stop Cleared")}, {56, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Motors Interlock Disabled")},
    {57, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Motors Interlock Enabled")}, {58, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Rotor Runup Complete")},
    {59, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Rotor Speed Below Critical")}, {60, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "EKF Altitude Reset")},
    {61, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Land Cancelled By Pilot")}, {62, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "EKF Yaw Reset")},
    {63, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "ADSB Avoidance Enabled")}, {64, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "ADSB Avoidance Disabled")},
    {65, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Proximity Avoidance Enabled")}, {66, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Proximity Avoidance Disabled")},
    {67, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "GPS Primary Changed")}, {71, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "ZigZag Store A")}, {72, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "ZigZag Store B")},
    {73, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Land Repo Active")}, {74, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Standby Enabled")}, {75, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Standby Disabled")},
    {76, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Fence Alt Max Enabled")}, {77, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Fence Alt Max Disabled")},
    {78, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Fence Circle Enabled")}, {79, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Fence Circle Disabled")},
    {80, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Fence Alt Min Enabled")}, {81, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Fence Alt Min Disabled")},
    {82, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Fence Polygon Enabled")}, {83, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Fence Polygon Disabled")},
    {85, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "EK3 Source Set: Primary")}, {86, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "EK3 Source Set: Secondary")},
    {87, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "EK3 Source Set: Tertiary")}, {90, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Airspeed Primary Changed")},
    {163, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Surfaced")}, {164, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Not Surfaced")}, {165, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Bottomed")},
    {166, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Not Bottomed")}};

const char *failsafeCode(int code)
{
    switch (code) {
    case 0: return QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Failsafe Resolved");
    case 1: return QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Failsafe Triggered");
    default: return nullptr;
    }
}

const char *errorCode(int subsystem, int code)
{
    switch (subsystem) {
    case 1: return code == 1 ? QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "INS delay") : nullptr;
    case 2:
        return code == 0 ? QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Errors Resolved") : code == 2 ? QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Late Frame") : nullptr;
    case 3: {
        static const Entry e[] = {{0, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Errors Resolved")}, {1, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Failed to initialise")},
                                  {4, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Unhealthy")}};
        return lookup(std::begin(e), std::end(e), code);
    }
    case 5: case 6: case 7: case 8: case 17: case 19: case 23: case 26: case 27: case 28: case 31:
        return failsafeCode(code);
    case 9: {
        static const Entry e[] = {{0, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Failsafe Resolved")}, {1, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Altitude fence breach")},
                                  {2, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Circular fence breach")},
                                  {3, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Altitude and circular fence breach")},
                                  {4, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Polygon fence breach")}};
        return lookup(std::begin(e), std::end(e), code);
    }
    case 10: return code == 0 ? QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Flight mode change failure") : nullptr;
    case 11:
        return code == 0 ? QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Glitch cleared") : code == 2 ? QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "GPS glitch occurred") : nullptr;
    case 12:
        return code == 1 ? QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Crash into ground detected")
             : code == 2 ? QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Loss of control detected") : nullptr;
    case 13: return code == 2 ? QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Flip abandoned") : nullptr;
    case 15:
        return code == 2 ? QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Parachute not deployed (too low)")
             : code == 3 ? QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Parachute not deployed (landed)") : nullptr;
    case 16: return code == 0 ? QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Variance cleared") : code == 2 ? QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Bad variance") : nullptr;
    case 18: {
        static const Entry e[] = {{0, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Errors Resolved")}, {2, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Baro glitch")},
                                  {3, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Bad depth")}, {4, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Unhealthy")}};
        return lookup(std::begin(e), std::end(e), code);
    }
    case 20: {
        static const Entry e[] = {{0, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Failsafe Resolved")}, {1, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "No action report only")},
                                  {2, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Avoid by climb/descend")}, {3, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Avoid by horizontal move")},
                                  {4, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Avoid perpendicular move")}, {5, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "RTL invoked")}};
        return lookup(std::begin(e), std::end(e), code);
    }
    case 21: return code == 2 ? QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Missing terrain data") : nullptr;
    case 22: {
        static const Entry e[] = {{2, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Failed to set destination")}, {3, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "RTL restarted")},
                                  {4, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Circle initialisation failed")},
                                  {5, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Destination outside fence")},
                                  {6, QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "RTL missing rangefinder")}};
        return lookup(std::begin(e), std::end(e), code);
    }
    case 24:
        return code == 0 ? QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "1st EKF became primary")
             : code == 1 ? QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "2nd EKF became primary") : nullptr;
    case 25:
        return code == 0 ? QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Thrust restored") : code == 1 ? QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Thrust loss detected") : nullptr;
    case 29:
        return code == 0 ? QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Excessive vibration compensation de-activated")
             : code == 1 ? QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Excessive vibration compensation activated") : nullptr;
    case 30: return code == 1 ? QT_TRANSLATE_NOOP("ArduPilotLogTextTables", "Internal errors detected") : nullptr;
    default: return nullptr;
    }
}

} // namespace

namespace ArduPilotLogTextTables {

QString detectVehicleType(const QString &messageText)
{
    const QString lower = messageText.toLower();
    // Older firmware announced itself as "APM:Copter V3.2" and the like.
    static const char *const names[][2] = {{"arducopter", "ArduCopter"}, {"arduplane", "ArduPlane"},
                                           {"ardurover", "ArduRover"}, {"ardusub", "ArduSub"},
                                           {"apm:copter", "ArduCopter"}, {"apm:plane", "ArduPlane"},
                                           {"apm:rover", "ArduRover"}, {"apm:sub", "ArduSub"}};
    for (const auto &name : names) {
        if (lower.contains(QLatin1String(name[0]))) {
            return QString::fromLatin1(name[1]);
        }
    }
    return QString();
}

QString vehicleTypeFromParameter(const QString &name, double value, bool &certain)
{
    certain = name == QLatin1String("SYSID_SW_TYPE"); // older firmware states it for the ground station
    if (certain) {
        switch (int(value)) {
        case 0: return QStringLiteral("ArduPlane");
        case 10: return QStringLiteral("ArduCopter");
        case 20: return QStringLiteral("ArduRover");
        case 40: return QStringLiteral("ArduSub");
        default: certain = false; return QString();
        }
    }
    // Parameters only one firmware has: the plane's energy controller and its quadplane switch,
    // the copter's take-off climb and the multirotor frame classes (the rover's are 1 to 3), the sub's.
    if (name.startsWith(QLatin1String("TECS_")) || name == QLatin1String("Q_ENABLE")) {
        return QStringLiteral("ArduPlane");
    }
    if (name == QLatin1String("PILOT_TKOFF_ALT") || (name == QLatin1String("FRAME_CLASS") && value >= 4)) {
        return QStringLiteral("ArduCopter");
    }
    // The sub's frame and surface depth, and its joystick gains, instead of a frame class.
    if (name == QLatin1String("FRAME_CONFIG") || name == QLatin1String("SURFACE_DEPTH") || name.startsWith(QLatin1String("JS_"))) {
        return QStringLiteral("ArduSub");
    }
    return QString();
}

QString vehicleTypeFromVersion(const QString &firmwareString, int buildType)
{
    if (const QString named = detectVehicleType(firmwareString); !named.isEmpty()) {
        return named;
    }
    switch (buildType) {
    case 1: return QStringLiteral("ArduRover");
    case 2: return QStringLiteral("ArduCopter");
    case 3: return QStringLiteral("ArduPlane");
    case 7: return QStringLiteral("ArduSub");
    default: return QString();
    }
}

void VehicleInference::note(const QString &vehicle, bool certain)
{
    if (!vehicle.isEmpty() && (_vehicle.isEmpty() || (certain && !_certain))) {
        _vehicle = vehicle;
        _certain = certain;
    }
}

void VehicleInference::noteParameter(const QString &name, double value)
{
    bool certain = false;
    const QString vehicle = vehicleTypeFromParameter(name, value, certain);
    note(vehicle, certain);
}

void VehicleInference::noteVersion(const QString &firmwareString, int buildType)
{
    note(vehicleTypeFromVersion(firmwareString, buildType), true);
}

int VehicleInference::noteUnnamedMode(const QVariant &mode, int event)
{
    _modes.push_back({mode, event, -1});
    return int(_modes.size()) - 1;
}

void VehicleInference::noteSegment(int unnamedMode, int segment)
{
    if (unnamedMode >= 0 && size_t(unnamedMode) < _modes.size()) {
        _modes[size_t(unnamedMode)].segment = segment;
    }
}

void VehicleInference::nameModes(QString &vehicleType, QVariantList &events, QVariantList &segments,
                                 const std::function<QString(const QString &)> &describe, const ModeTables &moreModes) const
{
    if (vehicleType.isEmpty()) {
        vehicleType = _vehicle;
    }
    if (vehicleType.isEmpty()) {
        return;
    }
    for (const UnnamedMode &mode : _modes) {
        const QString name = modeName(mode.value, vehicleType, moreModes);
        if (mode.event >= 0 && mode.event < events.size()) {
            QVariantMap event = events.at(mode.event).toMap();
            event.insert(QStringLiteral("description"), describe(name));
            events[mode.event] = event;
        }
        if (mode.segment >= 0 && mode.segment < segments.size()) {
            QVariantMap segment = segments.at(mode.segment).toMap();
            segment.insert(QStringLiteral("mode"), name);
            segments[mode.segment] = segment;
        }
    }
}

QString modeName(const QVariant &modeValue, const QString &vehicleType, const ModeTables &moreModes)
{
    const QString text = modeValue.toString();
    bool ok = false;
    const int number = text.toInt(&ok);
    if (!ok) {
        return text.isEmpty() ? QCoreApplication::translate(kContext, "Unknown") : text;
    }
    const QHash<int, QString> *table = nullptr;
    if (vehicleType == QLatin1String("ArduCopter")) {
        table = &copterModes();
    } else if (vehicleType == QLatin1String("ArduPlane")) {
        table = &planeModes();
    } else if (const auto more = moreModes.constFind(vehicleType); more != moreModes.constEnd()) {
        table = &*more;
    }
    if (table) {
        if (const auto it = table->constFind(number); it != table->constEnd()) {
            return *it;
        }
    }
    return QStringLiteral("Mode %1").arg(number);
}

QString subsystemName(int subsystem)
{
    if (const char *text = lookup(std::begin(kSubsystems), std::end(kSubsystems), subsystem)) {
        return QCoreApplication::translate(kContext, text);
    }
    return QCoreApplication::translate(kContext, "Subsystem %1").arg(subsystem);
}

QString errorCodeText(int subsystem, int code)
{
    if (const char *text = errorCode(subsystem, code)) {
        return QCoreApplication::translate(kContext, text);
    }
    return QCoreApplication::translate(kContext, "Code %1").arg(code);
}

QString eventText(int eventId)
{
    if (const char *text = lookup(std::begin(kEvents), std::end(kEvents), eventId)) {
        return QCoreApplication::translate(kContext, text);
    }
    return QCoreApplication::translate(kContext, "Event %1").arg(eventId);
}

} // namespace ArduPilotLogTextTables
