#include "ArduRoverFirmwarePlugin.h"

#include "AppMessages.h"
#include "Vehicle.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>

#include <cmath>

FirmwarePlugin::FirmwareParameterMajorVersionRemap ArduRoverFirmwarePlugin::_remapParamName;

ArduRoverFirmwarePlugin::ArduRoverFirmwarePlugin(QObject *parent)
    : APMFirmwarePlugin(parent)
    , _manualName(tr("Manual"))
    , _holdName(tr("Hold"))
    , _followName(tr("Follow"))
{
    struct Row
    {
        uint32_t customMode;
        const char *name;
        bool canBeSet;
    };
    const QList<Row> table = {
        {0, QT_TR_NOOP("Manual"), true},     {1, QT_TR_NOOP("Acro"), true},    {2, QT_TR_NOOP("Learning"), false},
        {3, QT_TR_NOOP("Steering"), true},   {4, QT_TR_NOOP("Hold"), true},    {5, QT_TR_NOOP("Loiter"), true},
        {6, QT_TR_NOOP("Follow"), true},     {7, QT_TR_NOOP("Simple"), true},  {8, QT_TR_NOOP("Dock"), true},
        {9, QT_TR_NOOP("Circle"), true},     {10, QT_TR_NOOP("Auto"), true},   {11, QT_TR_NOOP("RTL"), true},
        {12, QT_TR_NOOP("Smart RTL"), true}, {15, QT_TR_NOOP("Guided"), true}, {16, QT_TR_NOOP("Initializing"), false},
    };
    _customModeNames.clear();
    for (const Row &row : table) {
        _customModeNames.insert(row.customMode, tr(row.name));
    }

    static FlightModeList modes = [&table] {
        FlightModeList list;
        for (const Row &row : table) {
            FirmwareFlightMode mode;
            mode.modeName = tr(row.name);
            mode.untranslatedName = QString::fromLatin1(row.name);
            mode.standardMode = 0;
            mode.customMode = row.customMode;
            mode.canBeSet = row.canBeSet;
            mode.advanced = true;
            mode.fixedWing = false;
            mode.multiRotor = true;
            list.append(mode);
        }
        return list;
    }();
    updateAvailableFlightModes(modes);

    static const bool remapBuilt = [] {
        FirmwareParameterNameRemap &minor7 = _remapParamName[4][7];
        minor7.insert(QStringLiteral("EK3_FLOW_MAX"), QStringLiteral("EK3_MAX_FLOW"));
        minor7.insert(QStringLiteral("ARMING_SKIPCHK"), QStringLiteral("ARMING_CHECK"));
        return true;
    }();
    Q_UNUSED(remapBuilt);
}

QString ArduRoverFirmwarePlugin::pauseFlightMode() const { return _customModeNames.value(4, _holdName); }
QString ArduRoverFirmwarePlugin::stabilizedFlightMode() const { return _customModeNames.value(0, _manualName); }
QString ArduRoverFirmwarePlugin::followFlightMode() const { return _customModeNames.value(6, _followName); }

void ArduRoverFirmwarePlugin::guidedModeChangeAltitude(Vehicle *vehicle, double altitudeChange, bool pauseVehicle)
{
    // The fly view's Pause comes here with its altitude slider: a rover still holds, and only
    // an altitude it cannot reach is refused.
    if (pauseVehicle) {
        const QPointer<Vehicle> guard(vehicle);
        APMFirmwarePlugin::pauseVehicle(vehicle);
        if (!guard || std::fabs(altitudeChange) < 0.01) {
            return;
        }
    }
    if (QCoreApplication::instance()) {
        AppMessages::showAppMessage(QStringLiteral("Change altitude not supported."));
    }
}

bool ArduRoverFirmwarePlugin::supportsNegativeThrust(Vehicle *vehicle)
{
    Q_UNUSED(vehicle);
    return true;
}

int ArduRoverFirmwarePlugin::remapParamNameHigestMinorVersionNumber(int majorVersionNumber) const
{
    return majorVersionNumber == 4 ? 7 : -1;
}

QString ArduRoverFirmwarePlugin::offlineEditingParamFile(Vehicle *vehicle)
{
    Q_UNUSED(vehicle);
    return QStringLiteral(":/FirmwarePlugin/APM/Rover.OfflineEditing.params");
}

void ArduRoverFirmwarePlugin::updateAvailableFlightModes(FlightModeList &flightModeList)
{
    for (FirmwareFlightMode &mode : flightModeList) {
        mode.fixedWing = false;
        mode.multiRotor = true;
    }
    _updateFlightModeList(flightModeList);
}

uint32_t ArduRoverFirmwarePlugin::_convertToCustomFlightModeEnum(uint32_t val) const
{
    switch (val) {
    case 3:
        return 10;
    case 4:
        return 15;
    case 6:
        return 11;
    case 21:
        return 12;
    default:
        return 0xFFFFFFFF;
    }
}

#include "moc_ArduRoverFirmwarePlugin.cpp"
