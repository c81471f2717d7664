#pragma once

#include "ConnectedSimulatedVehicle.h"
#include "TestWait.h"

#include "APMParameterMetaData.h"
#include "FirmwarePlugin.h"
#include "FirmwarePluginFactory.h"
#include "FirmwarePluginManager.h"
#include "ParameterManager.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <cstring>

// A simulated vehicle whose parameters carry test metadata: the categories "Standard",
// "Advanced", "Other" and, for the camera's parameters (firmware metadata is the autopilot's
// alone), "Component 100"; groups by name prefix and single names in "Misc".
namespace ParameterEditorTestVehicle {

// Generic autopilots get this plugin: ArduPilot-style metadata from the test's file.
class MetaDataPlugin : public FirmwarePlugin
{
public:
    QString metaDataFile;

    QString _internalParameterMetaDataFile(const Vehicle *) const override { return metaDataFile; }
    ParameterMetaData *_createParameterMetaData() override { return new APMParameterMetaData; }
};

class MetaDataPluginFactory : public FirmwarePluginFactory
{
public:
    FirmwarePlugin *firmwarePluginForAutopilot(MAV_AUTOPILOT autopilotType, MAV_TYPE) override
    {
        return autopilotType == MAV_AUTOPILOT_GENERIC ? &plugin : nullptr;
    }
    QList<ZVRMAVLink::FirmwareClass_t> supportedFirmwareClasses() const override
    {
        return {ZVRMAVLink::FirmwareClassGeneric};
    }

    MetaDataPlugin plugin;
};

// "User" is the category; a name prefix shared by two names is a group, a lone one "Misc".
inline const char *metaDataJson()
{
    return R"json({"Params": {
        "AAA_OTHER": {"DisplayName": "Uncategorised"},
        "AHRS_ORIENT": {"DisplayName": "Board orientation", "User": "Advanced"},
        "AHRS_TRIM": {"DisplayName": "Trim", "Description": "Battery capacity trim", "User": "Advanced"},
        "ARSPD_SOLO": {"DisplayName": "Airspeed", "Description": "Airspeed sensor (pitot)", "User": "Standard"},
        "BATT_ARM_VOLT": {"DisplayName": "Arming voltage", "User": "Standard"},
        "BATT_CAPACITY": {"DisplayName": "Battery capacity", "User": "Standard", "Units": "mAh"},
        "BATT_MONITOR": {"DisplayName": "Battery monitoring", "User": "Standard",
                         "Values": {"0": "Disabled", "4": "Analog Voltage and Current"}},
        "STAT_RUNTIME": {"DisplayName": "Total runtime", "User": "Standard", "ReadOnly": "True"},
        "CAM_DURATION": {"DisplayName": "Duration", "User": "Camera"},
        "CAM_TRIGG": {"DisplayName": "Trigger", "User": "Camera"},
        "ZED_NEW": {"DisplayName": "Late", "User": "Zed"}
    }})json";
}

constexpr int kCameraComponent = 100;

inline QList<SimulatedVehicle::Parameter> autopilotParameters()
{
    return {{QStringLiteral("AAA_OTHER"), MAV_PARAM_TYPE_REAL32, 1.0f},
            {QStringLiteral("AHRS_ORIENT"), MAV_PARAM_TYPE_INT32, 0},
            {QStringLiteral("AHRS_TRIM"), MAV_PARAM_TYPE_REAL32, 0.3f},
            {QStringLiteral("ARSPD_SOLO"), MAV_PARAM_TYPE_REAL32, 2.0f},
            {QStringLiteral("BATT_CAPACITY"), MAV_PARAM_TYPE_REAL32, 5000.0f},
            {QStringLiteral("BATT_MONITOR"), MAV_PARAM_TYPE_INT8, 4},
            {QStringLiteral("STAT_RUNTIME"), MAV_PARAM_TYPE_UINT32, 1234u},
            {QStringLiteral("UNDESCRIBED"), MAV_PARAM_TYPE_REAL32, 7.0f}};
}

inline QList<SimulatedVehicle::Parameter> cameraParameters()
{
    return {{QStringLiteral("BATT_CAPACITY"), MAV_PARAM_TYPE_REAL32, 1000.0f},
            {QStringLiteral("CAM_DURATION"), MAV_PARAM_TYPE_REAL32, 10.0f},
            {QStringLiteral("CAM_TRIGG"), MAV_PARAM_TYPE_INT16, 1}};
}

// One connected vehicle per test process, made the active one.
class TestVehicle
{
public:
    bool connect()
    {
        if (!ConnectedSimulatedVehicle::initServices() || !_dir.isValid()) {
            return false;
        }
        static auto *factory = [] {
            auto *made = new MetaDataPluginFactory;
            FirmwarePluginManager::instance()->addFactories({made});
            return made;
        }();
        QFile file(_dir.filePath(QStringLiteral("metadata.json")));
        if (!file.open(QIODevice::WriteOnly)) {
            return false;
        }
        file.write(metaDataJson());
        file.close();
        factory->plugin.metaDataFile = file.fileName();

        connection.sim.setAutopilot(MAV_AUTOPILOT_GENERIC);
        connection.sim.setComponentParameters(1, autopilotParameters());
        connection.sim.setComponentParameters(kCameraComponent, cameraParameters());
        if (!connection.connect()) {
            return false;
        }
        vehicle = connection.vehicle;
        if (!TestWait::until([this] { return MultiVehicleManager::instance()->activeVehicle() == vehicle; })) {
            return false;
        }
        return TestWait::until([this] {
            return vehicle->parameterManager()->parametersReady()
                   && vehicle->parameterManager()->parameterExists(kCameraComponent, QStringLiteral("CAM_TRIGG"));
        });
    }

    ParameterManager *parameters() const { return vehicle->parameterManager(); }
    Fact *fact(int componentId, const QString &name) const { return parameters()->getParameter(componentId, name); }

    // A PARAM_VALUE outside a list, as a vehicle sends a parameter it has just made.
    void receiveNewParameter(int componentId, const char *name, float value)
    {
        char id[MAVLINK_MSG_PARAM_VALUE_FIELD_PARAM_ID_LEN] = {};
        std::strncpy(id, name, sizeof(id));
        mavlink_message_t message;
        mavlink_msg_param_value_pack_chan(static_cast<uint8_t>(vehicle->id()), static_cast<uint8_t>(componentId),
                                          MAVLINK_COMM_0, &message, id, value, MAV_PARAM_TYPE_REAL32, 1, 65535);
        parameters()->mavlinkMessageReceived(message);
    }

    ConnectedSimulatedVehicle::Connection connection;
    Vehicle *vehicle = nullptr;

private:
    QTemporaryDir _dir;
};

} // namespace ParameterEditorTestVehicle
