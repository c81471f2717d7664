#include "VehicleSetpointFactGroup.h"

VehicleSetpointFactGroup::VehicleSetpointFactGroup(QObject *parent)
    : FactGroup(100, parent)
    , _yawFact(0, QStringLiteral("yaw"), FactMetaData::valueTypeDouble)
{
    for (Fact *fact : {&_yawFact}) {
        if (FactMetaData *metaData = fact->metaData()) {
            metaData->setDecimalPlaces(1);
        }
        _addFact(fact, fact->name());
    }
}
