#pragma once

#include "FactGroup.h"

// Position and velocity in the local NED frame, in metres and metres per second: what the
// vehicle reports it is at and what it aims for share these facts and differ only in their
// message and metadata file.
class VehicleLocalNedFactGroup : public FactGroup
{
    Q_OBJECT
    Q_PROPERTY(Fact *x READ x CONSTANT)
    Q_PROPERTY(Fact *y READ y CONSTANT)
    Q_PROPERTY(Fact *z READ z CONSTANT)
    Q_PROPERTY(Fact *vx READ vx CONSTANT)
    Q_PROPERTY(Fact *vy READ vy CONSTANT)
    Q_PROPERTY(Fact *vz READ vz CONSTANT)

public:
    Fact *x() { return &_xFact; }
    Fact *y() { return &_yFact; }
    Fact *z() { return &_zFact; }
    Fact *vx() { return &_vxFact; }
    Fact *vy() { return &_vyFact; }
    Fact *vz() { return &_vzFact; }

protected:
    VehicleLocalNedFactGroup(const QString &metaDataFile, QObject *parent);

    // Sets the six facts from one message and marks the telemetry as heard.
    void _setPositionAndVelocity(float x, float y, float z, float vx, float vy, float vz);

private:
    Fact _xFact;
    Fact _yFact;
    Fact _zFact;
    Fact _vxFact;
    Fact _vyFact;
    Fact _vzFact;
};
