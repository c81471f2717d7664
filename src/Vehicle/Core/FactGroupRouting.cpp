#include "FactGroupRouting.h"

#include "FactGroup.h"
#include "FactGroupListModel.h"
#include "VehicleMessageRouter.h"

FactGroupRouting::FactGroupRouting(VehicleMessageRouter *router, FactGroup *host, Vehicle *vehicle,
                                   const QList<FactGroupListModel *> &lists)
    : QObject(host)
    , _router(router)
    , _host(host)
    , _vehicle(vehicle)
{
    constexpr auto stage = VehicleMessageRouter::Stage::Telemetry;
    for (FactGroupListModel *list : lists) {
        for (const uint32_t messageId : list->creationMessageIds()) {
            _router->subscribe(messageId, list, [this, list](LinkInterface *, const mavlink_message_t &message) {
                const qsizetype known = _subscribed.size();
                list->handleMessageForFactGroupCreation(_host, message);
                for (qsizetype i = known; i < _subscribed.size(); ++i) {
                    if (FactGroup *group = _subscribed.at(i)) {
                        group->handleMessage(_vehicle, message);
                    }
                }
            }, stage);
        }
    }
    _subscribeNewGroups();
    connect(host, &FactGroup::factGroupNamesChanged, this, &FactGroupRouting::_subscribeNewGroups);
    for (const uint32_t messageId : host->handledMessageIds()) {
        _router->subscribe(messageId, this, [this](LinkInterface *, const mavlink_message_t &message) {
            _host->handleMessage(_vehicle, message);
        }, stage);
    }
}

void FactGroupRouting::_subscribeNewGroups()
{
    const QList<FactGroup *> groups = _host->factGroups();
    for (FactGroup *group : groups) {
        if (_subscribed.contains(group)) {
            continue;
        }
        _subscribed.append(group);
        for (const uint32_t messageId : group->handledMessageIds()) {
            _router->subscribe(messageId, group, [this, group](LinkInterface *, const mavlink_message_t &message) {
                group->handleMessage(_vehicle, message);
            }, VehicleMessageRouter::Stage::Telemetry);
        }
    }
}
