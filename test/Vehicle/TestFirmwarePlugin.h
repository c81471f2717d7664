#pragma once

#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtPositioning/QGeoCoordinate>

#include "FirmwarePlugin.h"
#include "FirmwarePluginFactory.h"
#include "FirmwarePluginManager.h"
#include "ParameterMetaData.h"

// Firmware metadata that describes every parameter as "Firmware <name>", but those whose
// names begin with "UNDESCRIBED", which get the plain default.
class TestParameterMetaData : public ParameterMetaData
{
    Q_OBJECT

protected:
    void parseParameterJson(const QJsonObject &) override {}
    FactMetaData *_lookupMetaData(const QString &name, FactMetaData::ValueType_t type) override
    {
        if (name.startsWith(QLatin1String("UNDESCRIBED"))) {
            return nullptr;
        }
        auto *metaData = new FactMetaData(type, name, this);
        metaData->setShortDescription(QStringLiteral("Firmware %1").arg(name));
        return metaData;
    }
};

// A firmware plugin whose answers a test sets: capabilities, the mode-change path, the
// missions' home item, and which mode names it can set. It records the guided actions
// handed to it. Vehicles with autopilot kAutopilot get it.
class TestFirmwarePlugin : public FirmwarePlugin
{
    Q_OBJECT

public:
    static constexpr MAV_AUTOPILOT kAutopilot = MAV_AUTOPILOT_OPENPILOT;

    static TestFirmwarePlugin *instance();

    // Restores the defaults: no capabilities, SET_MODE, no home item, no settable modes.
    void reset()
    {
        capabilities = 0;
        doSetMode = false;
        homeItem = false;
        settableModes.clear();
        calls.clear();
        gotoResult = true;
        parameterMetaData = false;
        parameterMetaDataLoads = 0;
    }

    int capabilities = 0;
    bool doSetMode = false;
    bool homeItem = false;
    // Name -> (base mode, custom mode) that setFlightMode answers; others are refused.
    QMap<QString, QPair<uint8_t, uint32_t>> settableModes;
    bool gotoResult = true;
    QStringList calls;
    // true: loadParameterMetaData gives a TestParameterMetaData; every load is counted.
    bool parameterMetaData = false;
    int parameterMetaDataLoads = 0;

    ParameterMetaData *_createParameterMetaData() override
    {
        ++parameterMetaDataLoads;
        return parameterMetaData ? new TestParameterMetaData : nullptr;
    }

    bool isCapable(const Vehicle *, FirmwareCapabilities capability) override { return capabilities & capability; }
    bool supportsDoSetModeCommand() const override { return doSetMode; }
    bool sendHomePositionToVehicle() const override { return homeItem; }
    bool setFlightMode(const QString &flightMode, uint8_t *baseMode, uint32_t *customMode) override
    {
        if (!settableModes.contains(flightMode)) {
            return FirmwarePlugin::setFlightMode(flightMode, baseMode, customMode);
        }
        *baseMode = settableModes.value(flightMode).first;
        *customMode = settableModes.value(flightMode).second;
        return true;
    }
    void guidedModeRTL(Vehicle *, bool smartRTL) override { calls << QStringLiteral("rtl %1").arg(smartRTL); }
    void guidedModeLand(Vehicle *) override { calls << QStringLiteral("land"); }
    void guidedModeTakeoff(Vehicle *, double altitude) override { calls << QStringLiteral("takeoff %1").arg(altitude); }
    void guidedModeChangeAltitude(Vehicle *, double change, bool pause) override
    {
        calls << QStringLiteral("altitude %1 %2").arg(change).arg(pause);
    }
    void guidedModeChangeGroundSpeedMetersSecond(Vehicle *, double speed) override
    {
        calls << QStringLiteral("groundspeed %1").arg(speed);
    }
    void guidedModeChangeEquivalentAirspeedMetersSecond(Vehicle *, double speed) override
    {
        calls << QStringLiteral("airspeed %1").arg(speed);
    }
    void guidedModeChangeHeading(Vehicle *, const QGeoCoordinate &coord) override
    {
        calls << QStringLiteral("heading %1").arg(coord.latitude());
    }
    void pauseVehicle(Vehicle *) override { calls << QStringLiteral("pause"); }
    bool guidedModeGotoLocation(Vehicle *, const QGeoCoordinate &coord, double radius) override
    {
        calls << QStringLiteral("goto %1 %2").arg(coord.latitude(), 0, 'f', 6).arg(radius);
        return gotoResult;
    }

};

class TestFirmwarePluginFactory : public FirmwarePluginFactory
{
    Q_OBJECT

public:
    FirmwarePlugin *firmwarePluginForAutopilot(MAV_AUTOPILOT autopilotType, MAV_TYPE) override
    {
        return autopilotType == TestFirmwarePlugin::kAutopilot ? TestFirmwarePlugin::instance() : nullptr;
    }
    QList<ZVRMAVLink::FirmwareClass_t> supportedFirmwareClasses() const override
    {
        return {static_cast<ZVRMAVLink::FirmwareClass_t>(TestFirmwarePlugin::kAutopilot)};
    }
};

inline TestFirmwarePlugin *TestFirmwarePlugin::instance()
{
    // Handed to the plugin manager on first use; both live until the process ends, like the
    // real ones.
    static TestFirmwarePluginFactory *factory = [] {
        auto *made = new TestFirmwarePluginFactory;
        FirmwarePluginManager::instance()->addFactories({made});
        return made;
    }();
    static TestFirmwarePlugin *plugin = new TestFirmwarePlugin;
    Q_UNUSED(factory);
    return plugin;
}
