#pragma once

#include <QtCore/QList>
#include <QtQml/qqmlregistration.h>

#include <mavlink.h>

#include "QmlObjectListModel.h"

class FactGroup;
class FactGroupWithId;

// One FactGroupWithId per id (one battery, one ESC), created from the first message
// that carries the id, kept in ascending id order and attached to the vehicle.
// The vehicle is taken as the FactGroup it is, so any FactGroup subclass can host them.
class FactGroupListModel : public QmlObjectListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")

public:
    explicit FactGroupListModel(const QString &factGroupNamePrefix, QObject *parent = nullptr);

    void handleMessageForFactGroupCreation(FactGroup *vehicle, const mavlink_message_t &message);
    // The ids a group is made from.
    virtual QList<uint32_t> creationMessageIds() const { return {}; }

protected:
    virtual bool _shouldHandleMessage(const mavlink_message_t &message, QList<uint32_t> &ids) const = 0;
    virtual FactGroupWithId *_createFactGroupWithId(uint32_t id) = 0;

    FactGroupWithId *_findOrAddFactGroupById(FactGroup *vehicle, uint32_t id);

private:
    const QString _factGroupNamePrefix;
};
