#include "SysStatusSensorInfo.h"

#include "ZVRMAVLink.h"

ZVR_LOGGING_CATEGORY(SysStatusSensorInfoLog, "MAVLink.SysStatusSensorInfo")

SysStatusSensorInfo::SysStatusSensorInfo(QObject *parent)
    : QObject(parent)
{
}

SysStatusSensorInfo::~SysStatusSensorInfo() = default;

void SysStatusSensorInfo::update(const mavlink_sys_status_t &sysStatus)
{
    bool changed = false;

    for (int bitPosition = 0; bitPosition < 32; ++bitPosition) {
        const uint32_t bit = 1u << bitPosition;
        const bool present = sysStatus.onboard_control_sensors_present & bit;
        const bool enabled = sysStatus.onboard_control_sensors_enabled & bit;
        const bool healthy = sysStatus.onboard_control_sensors_health & bit;

        auto it = _sensorInfoMap.find(bit);
        if (present) {
            if (it == _sensorInfoMap.end()) {
                _sensorInfoMap.insert(bit, SensorInfo{enabled, healthy});
                changed = true;
            } else {
                if (it->enabled != enabled) {
                    it->enabled = enabled;
                    changed = true;
                }
                if (it->healthy != healthy) {
                    it->healthy = healthy;
                    changed = true;
                }
            }
        } else if (it != _sensorInfoMap.end()) {
            _sensorInfoMap.erase(it);
            changed = true;
        }
    }

    if (changed) {
        emit sensorInfoChanged();
    }
}

template<typename Visitor>
void SysStatusSensorInfo::_visitInDisplayOrder(Visitor visit) const
{
    enum Group { Unhealthy, Healthy, Disabled };
    for (int group = Unhealthy; group <= Disabled; ++group) {
        for (auto it = _sensorInfoMap.constBegin(); it != _sensorInfoMap.constEnd(); ++it) {
            const Group sensorGroup = !it->enabled ? Disabled : (it->healthy ? Healthy : Unhealthy);
            if (sensorGroup == group) {
                visit(it.key(), sensorGroup);
            }
        }
    }
}

QStringList SysStatusSensorInfo::sensorNames() const
{
    QStringList names;
    _visitInDisplayOrder([&names](uint32_t bit, int) {
        names.append(ZVRMAVLink::mavSysStatusSensorToString(static_cast<MAV_SYS_STATUS_SENSOR>(bit)));
    });
    return names;
}

QStringList SysStatusSensorInfo::sensorStatus() const
{
    QStringList states;
    _visitInDisplayOrder([&states](uint32_t, int group) {
        switch (group) {
        case 0: states.append(tr("Error")); break;
        case 1: states.append(tr("Normal")); break;
        default: states.append(tr("Disabled")); break;
        }
    });
    return states;
}

#include "moc_SysStatusSensorInfo.cpp"
