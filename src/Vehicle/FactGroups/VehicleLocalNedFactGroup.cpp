#include "VehicleLocalNedFactGroup.h"
#include "ZVRNaN.h"

using ZVR::kNaN;

VehicleLocalNedFactGroup::VehicleLocalNedFactGroup(const QString &metaDataFile, QObject *parent)
    : FactGroup(1000, metaDataFile, parent)
    , _xFact(0, QStringLiteral("x"), FactMetaData::valueTypeDouble)
    , _yFact(0, QStringLiteral("y"), FactMetaData::valueTypeDouble)
    , _zFact(0, QStringLiteral("z"), FactMetaData::valueTypeDouble)
    , _vxFact(0, QStringLiteral("vx"), FactMetaData::valueTypeDouble)
    , _vyFact(0, QStringLiteral("vy"), FactMetaData::valueTypeDouble)
    , _vzFact(0, QStringLiteral("vz"), FactMetaData::valueTypeDouble)
{
    for (Fact *fact : {&_xFact, &_yFact, &_zFact, &_vxFact, &_vyFact, &_vzFact}) {
        _addFact(fact, fact->name());
        fact->setRawValue(kNaN);
    }
}

void VehicleLocalNedFactGroup::_setPositionAndVelocity(float x, float y, float z, float vx, float vy, float vz)
{
    _xFact.setRawValue(x);
    _yFact.setRawValue(y);
    _zFact.setRawValue(z);
    _vxFact.setRawValue(vx);
    _vyFact.setRawValue(vy);
    _vzFact.setRawValue(vz);
    _setTelemetryAvailable(true);
}

#include "moc_VehicleLocalNedFactGroup.cpp"
