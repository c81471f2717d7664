#include "ArduPilotLogTextTables.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QHash>

namespace {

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
    {1, QT_TR_NOOP("Main")}, {2, QT_TR_NOOP("Radio")}, {3, QT_TR_NOOP("Compass")}, {4, QT_TR_NOOP("Optflow")},
    {5, QT_TR_NOOP("Radio Failsafe")}, {6, QT_TR_NOOP("Battery Failsafe")}, {7, QT_TR_NOOP("GPS Failsafe")},
    {8, QT_TR_NOOP("GCS Failsafe")}, {9, QT_TR_NOOP("Fence Failsafe")}, {10, QT_TR_NOOP("Flight mode")},
    {11, QT_TR_NOOP("GPS")}, {12, QT_TR_NOOP("Crash Check")}, {13, QT_TR_NOOP("Flip")}, {14, QT_TR_NOOP("Autotune")},
    {15, QT_TR_NOOP("Parachute")}, {16, QT_TR_NOOP("EKF Check")}, {17, QT_TR_NOOP("EKF Failsafe")},
    {18, QT_TR_NOOP("Barometer")}, {19, QT_TR_NOOP("CPU Load Watchdog")}, {20, QT_TR_NOOP("ADSB Failsafe")},
    {21, QT_TR_NOOP("Terrain Data")}, {22, QT_TR_NOOP("Navigation")}, {23, QT_TR_NOOP("Terrain Failsafe")},
    {24, QT_TR_NOOP("EKF Primary")}, {25, QT_TR_NOOP("Thrust Loss Check")}, {26, QT_TR_NOOP("Sensor Failsafe")},
    {27, QT_TR_NOOP("Leak Failsafe")}, {28, QT_TR_NOOP("Pilot Input")}, {29, QT_TR_NOOP("Vibration Failsafe")},
    {30, QT_TR_NOOP("Internal Error")}, {31, QT_TR_NOOP("Deadreckon Failsafe")}};

const Entry kEvents[] = {
    {10, QT_TR_NOOP("Armed")}, {11, QT_TR_NOOP("Disarmed")}, {15, QT_TR_NOOP("Auto Armed")},
    {17, QT_TR_NOOP("Land Complete Maybe")}, {18, QT_TR_NOOP("Land Complete")}, {19, QT_TR_NOOP("Lost GPS")},
    {21, QT_TR_NOOP("Flip Start")}, {22, QT_TR_NOOP("Flip End")}, {25, QT_TR_NOOP("Set Home")},
    {26, QT_TR_NOOP("Simple Mode Enabled")}, {27, QT_TR_NOOP("Simple Mode Disabled")}, {28, QT_TR_NOOP("Not Landed")},
    {29, QT_TR_NOOP("Super Simple Mode Enabled")}, {30, QT_TR_NOOP("AutoTune Initialised")},
    {31, QT_TR_NOOP("AutoTune Off")}, {32, QT_TR_NOOP("AutoTune Restart")}, {33, QT_TR_NOOP("AutoTune Success")},
    {34, QT_TR_NOOP("AutoTune Failed")}, {35, QT_TR_NOOP("AutoTune Reached Limit")},
    {36, QT_TR_NOOP("AutoTune Pilot Testing")}, {37, QT_TR_NOOP("AutoTune Saved Gains")}, {38, QT_TR_NOOP("Save Trim")},
    {39, QT_TR_NOOP("Save Waypoint Add")}, {41, QT_TR_NOOP("Fence Enabled")}, {42, QT_TR_NOOP("Fence Disabled")},
    {43, QT_TR_NOOP("Acro Trainer Off")}, {44, QT_TR_NOOP("Acro Trainer Leveling")},
    {45, QT_TR_NOOP("Acro Trainer Limited")}, {46, QT_TR_NOOP("Gripper Grab")}, {47, QT_TR_NOOP("Gripper Release")},
    {49, QT_TR_NOOP("Parachute Disabled")}, {50, QT_TR_NOOP("Parachute Enabled")},
    {51, QT_TR_NOOP("Parachute Released")}, {52, QT_TR_NOOP("Landing Gear Deployed")},
    {53, QT_TR_NOOP("Landing Gear Retracted")}, {54, QT_TR_NOOP("Motors Emergency Stopped")},
    {55, QT_TR_NOOP("Motors Emergency Stop Cleared")}, {56, QT_TR_NOOP("Motors Interlock Disabled")},
    {57, QT_TR_NOOP("Motors Interlock Enabled")}, {58, QT_TR_NOOP("Rotor Runup Complete")},
    {59, QT_TR_NOOP("Rotor Speed Below Critical")}, {60, QT_TR_NOOP("EKF Altitude Reset")},
    {61, QT_TR_NOOP("Land Cancelled By Pilot")}, {62, QT_TR_NOOP("EKF Yaw Reset")},
    {63, QT_TR_NOOP("ADSB Avoidance Enabled")}, {64, QT_TR_NOOP("ADSB Avoidance Disabled")},
    {65, QT_TR_NOOP("Proximity Avoidance Enabled")}, {66, QT_TR_NOOP("Proximity Avoidance Disabled")},
    {67, QT_TR_NOOP("GPS Primary Changed")}, {71, QT_TR_NOOP("ZigZag Store A")}, {72, QT_TR_NOOP("ZigZag Store B")},
    {73, QT_TR_NOOP("Land Repo Active")}, {74, QT_TR_NOOP("Standby Enabled")}, {75, QT_TR_NOOP("Standby Disabled")},
    {76, QT_TR_NOOP("Fence Alt Max Enabled")}, {77, QT_TR_NOOP("Fence Alt Max Disabled")},
    {78, QT_TR_NOOP("Fence Circle Enabled")}, {79, QT_TR_NOOP("Fence Circle Disabled")},
    {80, QT_TR_NOOP("Fence Alt Min Enabled")}, {81, QT_TR_NOOP("Fence Alt Min Disabled")},
    {82, QT_TR_NOOP("Fence Polygon Enabled")}, {83, QT_TR_NOOP("Fence Polygon Disabled")},
    {85, QT_TR_NOOP("EK3 Source Set: Primary")}, {86, QT_TR_NOOP("EK3 Source Set: Secondary")},
    {87, QT_TR_NOOP("EK3 Source Set: Tertiary")}, {90, QT_TR_NOOP("Airspeed Primary Changed")},
    {163, QT_TR_NOOP("Surfaced")}, {164, QT_TR_NOOP("Not Surfaced")}, {165, QT_TR_NOOP("Bottomed")},
    {166, QT_TR_NOOP("Not Bottomed")}};

const char *failsafeCode(int code)
{
    switch (code) {
    case 0: return QT_TR_NOOP("Failsafe Resolved");
    case 1: return QT_TR_NOOP("Failsafe Triggered");
    default: return nullptr;
    }
}

const char *errorCode(int subsystem, int code)
{
    switch (subsystem) {
    case 1: return code == 1 ? QT_TR_NOOP("INS delay") : nullptr;
    case 2:
        return code == 0 ? QT_TR_NOOP("Errors Resolved") : code == 2 ? QT_TR_NOOP("Late Frame") : nullptr;
    case 3: {
        static const Entry e[] = {{0, QT_TR_NOOP("Errors Resolved")}, {1, QT_TR_NOOP("Failed to initialise")},
                                  {4, QT_TR_NOOP("Unhealthy")}};
        return lookup(std::begin(e), std::end(e), code);
    }
    case 5: case 6: case 7: case 8: case 17: case 19: case 23: case 26: case 27: case 28: case 31:
        return failsafeCode(code);
    case 9: {
        static const Entry e[] = {{0, QT_TR_NOOP("Failsafe Resolved")}, {1, QT_TR_NOOP("Altitude fence breach")},
                                  {2, QT_TR_NOOP("Circular fence breach")},
                                  {3, QT_TR_NOOP("Altitude and circular fence breach")},
                                  {4, QT_TR_NOOP("Polygon fence breach")}};
        return lookup(std::begin(e), std::end(e), code);
    }
    case 10: return code == 0 ? QT_TR_NOOP("Flight mode change failure") : nullptr;
    case 11:
        return code == 0 ? QT_TR_NOOP("Glitch cleared") : code == 2 ? QT_TR_NOOP("GPS glitch occurred") : nullptr;
    case 12:
        return code == 1 ? QT_TR_NOOP("Crash into ground detected")
             : code == 2 ? QT_TR_NOOP("Loss of control detected") : nullptr;
    case 13: return code == 2 ? QT_TR_NOOP("Flip abandoned") : nullptr;
    case 15:
        return code == 2 ? QT_TR_NOOP("Parachute not deployed (too low)")
             : code == 3 ? QT_TR_NOOP("Parachute not deployed (landed)") : nullptr;
    case 16: return code == 0 ? QT_TR_NOOP("Variance cleared") : code == 2 ? QT_TR_NOOP("Bad variance") : nullptr;
    case 18: {
        static const Entry e[] = {{0, QT_TR_NOOP("Errors Resolved")}, {2, QT_TR_NOOP("Baro glitch")},
                                  {3, QT_TR_NOOP("Bad depth")}, {4, QT_TR_NOOP("Unhealthy")}};
        return lookup(std::begin(e), std::end(e), code);
    }
    case 20: {
        static const Entry e[] = {{0, QT_TR_NOOP("Failsafe Resolved")}, {1, QT_TR_NOOP("No action report only")},
                                  {2, QT_TR_NOOP("Avoid by climb/descend")}, {3, QT_TR_NOOP("Avoid by horizontal move")},
                                  {4, QT_TR_NOOP("Avoid perpendicular move")}, {5, QT_TR_NOOP("RTL invoked")}};
        return lookup(std::begin(e), std::end(e), code);
    }
    case 21: return code == 2 ? QT_TR_NOOP("Missing terrain data") : nullptr;
    case 22: {
        static const Entry e[] = {{2, QT_TR_NOOP("Failed to set destination")}, {3, QT_TR_NOOP("RTL restarted")},
                                  {4, QT_TR_NOOP("Circle initialisation failed")},
                                  {5, QT_TR_NOOP("Destination outside fence")},
                                  {6, QT_TR_NOOP("RTL missing rangefinder")}};
        return lookup(std::begin(e), std::end(e), code);
    }
    case 24:
        return code == 0 ? QT_TR_NOOP("1st EKF became primary")
             : code == 1 ? QT_TR_NOOP("2nd EKF became primary") : nullptr;
    case 25:
        return code == 0 ? QT_TR_NOOP("Thrust restored") : code == 1 ? QT_TR_NOOP("Thrust loss detected") : nullptr;
    case 29:
        return code == 0 ? QT_TR_NOOP("Excessive vibration compensation de-activated")
             : code == 1 ? QT_TR_NOOP("Excessive vibration compensation activated") : nullptr;
    case 30: return code == 1 ? QT_TR_NOOP("Internal errors detected") : nullptr;
    default: return nullptr;
    }
}

} // namespace

namespace ArduPilotLogTextTables {

QString detectVehicleType(const QString &messageText)
{
    const QString lower = messageText.toLower();
    static const char *const names[][2] = {{"arducopter", "ArduCopter"}, {"arduplane", "ArduPlane"},
                                           {"ardurover", "ArduRover"}, {"ardusub", "ArduSub"}};
    for (const auto &name : names) {
        if (lower.contains(QLatin1String(name[0]))) {
            return QString::fromLatin1(name[1]);
        }
    }
    return QString();
}

QString modeName(const QVariant &modeValue, const QString &vehicleType, const char *context)
{
    const QString text = modeValue.toString();
    bool ok = false;
    const int number = text.toInt(&ok);
    if (!ok) {
        return text.isEmpty() ? QCoreApplication::translate(context, "Unknown") : text;
    }
    const QHash<int, QString> *table = nullptr;
    if (vehicleType == QLatin1String("ArduCopter")) {
        table = &copterModes();
    } else if (vehicleType == QLatin1String("ArduPlane")) {
        table = &planeModes();
    }
    if (table) {
        if (const auto it = table->constFind(number); it != table->constEnd()) {
            return *it;
        }
    }
    return QStringLiteral("Mode %1").arg(number);
}

QString subsystemName(int subsystem, const char *context)
{
    if (const char *text = lookup(std::begin(kSubsystems), std::end(kSubsystems), subsystem)) {
        return QCoreApplication::translate(context, text);
    }
    return QCoreApplication::translate(context, "Subsystem %1").arg(subsystem);
}

QString errorCodeText(int subsystem, int code, const char *context)
{
    if (const char *text = errorCode(subsystem, code)) {
        return QCoreApplication::translate(context, text);
    }
    return QCoreApplication::translate(context, "Code %1").arg(code);
}

QString eventText(int eventId, const char *context)
{
    if (const char *text = lookup(std::begin(kEvents), std::end(kEvents), eventId)) {
        return QCoreApplication::translate(context, text);
    }
    return QCoreApplication::translate(context, "Event %1").arg(eventId);
}

} // namespace ArduPilotLogTextTables
