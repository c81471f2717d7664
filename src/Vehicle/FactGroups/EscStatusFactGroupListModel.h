#pragma once

#include <QtQml/qqmlregistration.h>

#include "FactGroupListModel.h"

// The vehicle's ESCs ("escStatus<index>"); each ESC_INFO or ESC_STATUS names four from its index on.
class EscStatusFactGroupListModel : public FactGroupListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")

public:
    explicit EscStatusFactGroupListModel(QObject *parent = nullptr);

    QList<uint32_t> creationMessageIds() const override { return {MAVLINK_MSG_ID_ESC_INFO, MAVLINK_MSG_ID_ESC_STATUS}; }

protected:
    bool _shouldHandleMessage(const mavlink_message_t &message, QList<uint32_t> &ids) const override;
    FactGroupWithId *_createFactGroupWithId(uint32_t id) override;
};
