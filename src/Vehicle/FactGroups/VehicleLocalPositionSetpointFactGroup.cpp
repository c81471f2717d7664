#include "VehicleLocalPositionSetpointFactGroup.h"

VehicleLocalPositionSetpointFactGroup::VehicleLocalPositionSetpointFactGroup(QObject *parent)
    : FactGroup(100, parent)
    , _xFact(0, QStringLiteral("x"), FactMetaData::valueTypeDouble)
    , _yFact(0, QStringLiteral("y"), FactMetaData::valueTypeDouble)
    , _zFact(0, QStringLiteral("z"), FactMetaData::valueTypeDouble)
    , _vxFact(0, QStringLiteral("vx"), FactMetaData::valueTypeDouble)
    , _vyFact(0, QStringLiteral("vy"), FactMetaData::valueTypeDouble)
    , _vzFact(0, QStringLiteral("vz"), FactMetaData::valueTypeDouble)
{
    for (Fact *fact : {&_xFact, &_yFact, &_zFact, &_vxFact, &_vyFact, &_vzFact}) {
        if (FactMetaData *metaData = fact->metaData()) {
            metaData->setDecimalPlaces(1);
        }
        _addFact(fact, fact->name());
    }
}
