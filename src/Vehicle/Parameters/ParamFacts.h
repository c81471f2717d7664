#pragma once

#include <QtCore/QMap>
#include <QtCore/QString>

#include <functional>

#include "FactMetaData.h"

class ComponentInformationManager;
class Fact;
class QObject;

// The parameters as Facts, by component id and name, both in ascending order. A Fact is made
// once, with its component's metadata and the owner as parent, and lives as long as the owner.
class ParamFacts
{
public:
    using ComponentFacts = QMap<QString, Fact *>;
    // Told of each Fact made by obtain(), before it gets its first value.
    using Announce = std::function<void(int componentId, Fact *fact)>;

    ParamFacts(QObject *owner, int vehicleId, ComponentInformationManager *compInfoManager, Announce announce);

    const QMap<int, ComponentFacts> &byComponent() const { return _factsByComponent; }
    bool hasComponent(int componentId) const { return _factsByComponent.contains(componentId); }
    Fact *find(int componentId, const QString &name) const;

    // Made and stored without being announced: the offline-editing set.
    Fact *create(int componentId, const QString &name, FactMetaData::ValueType_t type);
    // The stored Fact, else one made and announced.
    Fact *obtain(int componentId, const QString &name, FactMetaData::ValueType_t type);

private:
    QObject *_owner = nullptr;
    int _vehicleId = 0;
    ComponentInformationManager *_compInfoManager = nullptr;
    Announce _announce;
    QMap<int, ComponentFacts> _factsByComponent;
};
