#pragma once

#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QStringList>

#include <mavlink.h>

#include "ZVRLoggingCategory.h"

ZVR_DECLARE_LOGGING_CATEGORY(SysStatusSensorInfoLog)

// The sensors a vehicle reports in SYS_STATUS, as two parallel lists for QML.
class SysStatusSensorInfo : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList sensorNames READ sensorNames NOTIFY sensorInfoChanged)
    Q_PROPERTY(QStringList sensorStatus READ sensorStatus NOTIFY sensorInfoChanged)

public:
    explicit SysStatusSensorInfo(QObject *parent = nullptr);
    ~SysStatusSensorInfo() override;

    void update(const mavlink_sys_status_t &sysStatus);

    // Enabled and unhealthy first, then enabled and healthy, then disabled.
    QStringList sensorNames() const;
    QStringList sensorStatus() const;

signals:
    void sensorInfoChanged();

private:
    struct SensorInfo {
        bool enabled = false;
        bool healthy = false;
    };

    template<typename Visitor>
    void _visitInDisplayOrder(Visitor visit) const;

    QMap<uint32_t, SensorInfo> _sensorInfoMap;
};
