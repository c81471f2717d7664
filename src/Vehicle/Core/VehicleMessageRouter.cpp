#include "VehicleMessageRouter.h"

#include <algorithm>

VehicleMessageRouter::VehicleMessageRouter(QObject *parent)
    : QObject(parent)
{
}

void VehicleMessageRouter::subscribe(uint32_t messageId, QObject *owner, Handler handler, Stage stage)
{
    Q_ASSERT(owner);
    if (!owner || !handler) {
        return;
    }
    if (!_owners.contains(owner)) {
        _owners.insert(owner);
        connect(owner, &QObject::destroyed, this, [this, owner] { unsubscribe(owner); });
    }
    QList<Entry> &entries = _subscribers[messageId];
    const auto later = std::find_if(entries.begin(), entries.end(), [stage](const Entry &entry) { return entry.stage > stage; });
    entries.insert(later, Entry{owner, stage, owner, std::move(handler)});
}

void VehicleMessageRouter::unsubscribe(QObject *owner)
{
    if (!_owners.remove(owner)) {
        return;
    }
    for (auto it = _subscribers.begin(); it != _subscribers.end();) {
        it->removeIf([owner](const Entry &entry) { return entry.owner == owner; });
        it = it->isEmpty() ? _subscribers.erase(it) : std::next(it);
    }
    // Only the destroyed() connection to this owner, not the owner's other connections.
    disconnect(owner, &QObject::destroyed, this, nullptr);
}

void VehicleMessageRouter::dispatch(LinkInterface *link, const mavlink_message_t &message) const
{
    const auto it = _subscribers.constFind(message.msgid);
    if (it == _subscribers.constEnd()) {
        return;
    }
    // A shared copy: a handler may subscribe or go away while the list is walked.
    const QList<Entry> entries = *it;
    for (const Entry &entry : entries) {
        if (entry.alive) {
            entry.handler(link, message);
        }
    }
}

int VehicleMessageRouter::subscriberCount(uint32_t messageId) const
{
    const auto it = _subscribers.constFind(messageId);
    return it == _subscribers.constEnd() ? 0 : static_cast<int>(it->size());
}

#include "moc_VehicleMessageRouter.cpp"
