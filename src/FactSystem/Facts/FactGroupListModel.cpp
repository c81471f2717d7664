#include "FactGroupListModel.h"

#include "FactGroup.h"

FactGroupListModel::FactGroupListModel(const QString &factGroupNamePrefix, QObject *parent)
    : QmlObjectListModel(parent)
    , _factGroupNamePrefix(factGroupNamePrefix)
{
}

void FactGroupListModel::handleMessageForFactGroupCreation(FactGroup *vehicle, const mavlink_message_t &message)
{
    QList<uint32_t> ids;
    if (_shouldHandleMessage(message, ids)) {
        for (const uint32_t id : std::as_const(ids)) {
            (void)_findOrAddFactGroupById(vehicle, id);
        }
    }
}

FactGroupWithId *FactGroupListModel::_findOrAddFactGroupById(FactGroup *vehicle, uint32_t id)
{
    const int wantedId = static_cast<int>(id);
    int row = 0;
    for (; row < count(); row++) {
        FactGroupWithId *group = value<FactGroupWithId>(row);
        const int groupId = group->id()->rawValue().toInt();
        if (groupId == wantedId) {
            return group;
        }
        if (groupId > wantedId) {
            break;
        }
    }

    FactGroupWithId *group = _createFactGroupWithId(id);
    // The list owns its groups: they live as long as the model.
    group->setParent(this);
    insert(row, group);
    if (vehicle) {
        vehicle->_addFactGroup(group, _factGroupNamePrefix + QString::number(id));
    }
    return group;
}

#include "moc_FactGroupListModel.cpp"
