#include "ParamFacts.h"

#include "CompInfoParam.h"
#include "ComponentInformationManager.h"
#include "Fact.h"
#include "ZVRLoggingCategory.h"

ZVR_DECLARE_LOGGING_CATEGORY(ParameterManagerVerbose1Log)

ParamFacts::ParamFacts(QObject *owner, int vehicleId, ComponentInformationManager *compInfoManager, Announce announce)
    : _owner(owner)
    , _vehicleId(vehicleId)
    , _compInfoManager(compInfoManager)
    , _announce(std::move(announce))
{
}

Fact *ParamFacts::find(int componentId, const QString &name) const
{
    const auto component = _factsByComponent.constFind(componentId);
    return component == _factsByComponent.constEnd() ? nullptr : component->value(name);
}

Fact *ParamFacts::create(int componentId, const QString &name, FactMetaData::ValueType_t type)
{
    auto *fact = new Fact(componentId, name, type, _owner);
    CompInfoParam *compInfo = _compInfoManager->compInfoParam(static_cast<uint8_t>(componentId));
    fact->setMetaData(compInfo->factMetaDataForName(name, fact->type()));
    _factsByComponent[componentId][name] = fact;
    return fact;
}

Fact *ParamFacts::obtain(int componentId, const QString &name, FactMetaData::ValueType_t type)
{
    if (Fact *fact = find(componentId, name)) {
        return fact;
    }
    qCDebug(ParameterManagerVerbose1Log) << QStringLiteral("V:%1 C:%2").arg(_vehicleId).arg(componentId) << "Adding new fact" << name;
    Fact *fact = create(componentId, name, type);
    _announce(componentId, fact);
    return fact;
}
