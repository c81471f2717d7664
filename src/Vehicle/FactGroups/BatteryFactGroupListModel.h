#pragma once

#include <QtQml/qqmlregistration.h>

#include "FactGroupListModel.h"

// The vehicle's batteries ("battery<id>"), one group per BATTERY_STATUS id; the
// high-latency messages speak of battery 0.
class BatteryFactGroupListModel : public FactGroupListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")

public:
    explicit BatteryFactGroupListModel(QObject *parent = nullptr);

    QList<uint32_t> creationMessageIds() const override { return {MAVLINK_MSG_ID_BATTERY_STATUS, MAVLINK_MSG_ID_HIGH_LATENCY, MAVLINK_MSG_ID_HIGH_LATENCY2}; }

protected:
    bool _shouldHandleMessage(const mavlink_message_t &message, QList<uint32_t> &ids) const override;
    FactGroupWithId *_createFactGroupWithId(uint32_t id) override;
};
