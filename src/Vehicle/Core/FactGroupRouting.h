#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>

class FactGroup;
class FactGroupListModel;
class Vehicle;
class VehicleMessageRouter;

// Subscribes a host's fact groups to the router by the ids each handles, in the router's
// telemetry stage: the lists that make groups from a message first, then every group in name
// order, then the host's own facts. A group added later subscribes when it is added; one made
// by the message being handled gets that message from its list's entry, since its own entry
// came after the router's turn.
class FactGroupRouting : public QObject
{
public:
    FactGroupRouting(VehicleMessageRouter *router, FactGroup *host, Vehicle *vehicle,
                     const QList<FactGroupListModel *> &lists);

private:
    void _subscribeNewGroups();

    VehicleMessageRouter *_router = nullptr;
    FactGroup *_host = nullptr;
    Vehicle *_vehicle = nullptr;
    QList<QPointer<FactGroup>> _subscribed;
};
