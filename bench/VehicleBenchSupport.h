#pragma once

#include "MultiVehicleManager.h"
#include "ParameterManager.h"
#include "SettingsManager.h"
#include "Vehicle.h"

#include <QtCore/QByteArray>
#include <QtCore/QStandardPaths>

#include <algorithm>
#include <cstring>

#include <mavlink.h>

// The offline editing vehicle with settings that are never saved: a vehicle without a link
// for benchmarks that feed it parameters. Null when it cannot be had.
inline Vehicle *benchOfflineVehicle()
{
    QStandardPaths::setTestModeEnabled(true);
    SettingsManager::instance()->init();
    SettingsManager::instance()->appSettings()->disableAllPersistence()->setRawValue(true);
    MultiVehicleManager::instance()->init();
    return MultiVehicleManager::instance()->offlineEditingVehicle();
}

// One PARAM_VALUE as the vehicle would send it; `value` is the field's raw float (an INT32's bytes for INT32).
inline void feedParamValue(Vehicle *vehicle, int componentId, const QByteArray &name, float value, uint8_t type,
                           int count, int index)
{
    char id[MAVLINK_MSG_PARAM_VALUE_FIELD_PARAM_ID_LEN] = {};
    std::memcpy(id, name.constData(), std::min(sizeof(id), static_cast<size_t>(name.size())));
    mavlink_message_t message;
    mavlink_msg_param_value_pack_chan(1, static_cast<uint8_t>(componentId), 0, &message, id, value, type,
                                      static_cast<uint16_t>(count), static_cast<uint16_t>(index));
    vehicle->parameterManager()->mavlinkMessageReceived(message);
}
