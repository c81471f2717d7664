#include "ArduRoverFirmwarePlugin.h"

#include "AppMessages.h"

#include <QtCore/QCoreApplication>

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
        QString name;
        bool canBeSet;
    };
    const QList<Row> table = {
        {0, _manualName, true},      {1, tr("Acro"), true},     {2, tr("Learning"), false},
        {3, tr("Steering"), true},   {4, _holdName, true},      {5, tr("Loiter"), true},
        {6, _followName, true},      {7, tr("Simple"), true},   {8, tr("Dock"), true},
        {9, tr("Circle"), true},     {10, tr("Auto"), true},    {11, tr("RTL"), true},
        {12, tr("Smart RTL"), true}, {15, tr("Guided"), true},  {16, tr("Initializing"), false},
    };
    _customModeNames.clear();
    for (const Row &row : table) {
        _customModeNames.insert(row.customMode, row.name);
    }

    static FlightModeList modes = [&table] {
        FlightModeList list;
        for (const Row &row : table) {
            FirmwareFlightMode mode;
            mode.modeName = row.name;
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
    Q_UNUSED(vehicle);
    Q_UNUSED(altitudeChange);
    Q_UNUSED(pauseVehicle);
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
