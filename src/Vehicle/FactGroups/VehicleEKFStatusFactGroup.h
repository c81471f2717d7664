#pragma once

#include "FactGroup.h"

// The EKF's variances and status flags from EKF_STATUS_REPORT.
class VehicleEKFStatusFactGroup : public FactGroup
{
    Q_OBJECT
    Q_PROPERTY(Fact *velocityVariance READ velocityVariance CONSTANT)
    Q_PROPERTY(Fact *posHorizVariance READ posHorizVariance CONSTANT)
    Q_PROPERTY(Fact *posVertVariance READ posVertVariance CONSTANT)
    Q_PROPERTY(Fact *compassVariance READ compassVariance CONSTANT)
    Q_PROPERTY(Fact *terrainAltVariance READ terrainAltVariance CONSTANT)
    Q_PROPERTY(Fact *attitude READ attitude CONSTANT)
    Q_PROPERTY(Fact *velocityHoriz READ velocityHoriz CONSTANT)
    Q_PROPERTY(Fact *velocityVert READ velocityVert CONSTANT)
    Q_PROPERTY(Fact *posHorizRel READ posHorizRel CONSTANT)
    Q_PROPERTY(Fact *posHorizAbs READ posHorizAbs CONSTANT)
    Q_PROPERTY(Fact *posVertAbs READ posVertAbs CONSTANT)
    Q_PROPERTY(Fact *posVertAgl READ posVertAgl CONSTANT)
    Q_PROPERTY(Fact *constPosMode READ constPosMode CONSTANT)
    Q_PROPERTY(Fact *predPosHorizRel READ predPosHorizRel CONSTANT)
    Q_PROPERTY(Fact *predPosHorizAbs READ predPosHorizAbs CONSTANT)
    Q_PROPERTY(Fact *gpsGlitching READ gpsGlitching CONSTANT)
    Q_PROPERTY(Fact *uninitialized READ uninitialized CONSTANT)

public:
    explicit VehicleEKFStatusFactGroup(QObject *parent = nullptr);

    void handleMessage(Vehicle *vehicle, const mavlink_message_t &message) override;
    QList<uint32_t> handledMessageIds() const override { return {MAVLINK_MSG_ID_EKF_STATUS_REPORT}; }

    Fact *velocityVariance() { return &_velocityVarianceFact; }
    Fact *posHorizVariance() { return &_posHorizVarianceFact; }
    Fact *posVertVariance() { return &_posVertVarianceFact; }
    Fact *compassVariance() { return &_compassVarianceFact; }
    Fact *terrainAltVariance() { return &_terrainAltVarianceFact; }
    Fact *attitude() { return &_attitudeFact; }
    Fact *velocityHoriz() { return &_velocityHorizFact; }
    Fact *velocityVert() { return &_velocityVertFact; }
    Fact *posHorizRel() { return &_posHorizRelFact; }
    Fact *posHorizAbs() { return &_posHorizAbsFact; }
    Fact *posVertAbs() { return &_posVertAbsFact; }
    Fact *posVertAgl() { return &_posVertAglFact; }
    Fact *constPosMode() { return &_constPosModeFact; }
    Fact *predPosHorizRel() { return &_predPosHorizRelFact; }
    Fact *predPosHorizAbs() { return &_predPosHorizAbsFact; }
    Fact *gpsGlitching() { return &_gpsGlitchingFact; }
    Fact *uninitialized() { return &_uninitializedFact; }

private:
    Fact _velocityVarianceFact;
    Fact _posHorizVarianceFact;
    Fact _posVertVarianceFact;
    Fact _compassVarianceFact;
    Fact _terrainAltVarianceFact;
    Fact _attitudeFact;
    Fact _velocityHorizFact;
    Fact _velocityVertFact;
    Fact _posHorizRelFact;
    Fact _posHorizAbsFact;
    Fact _posVertAbsFact;
    Fact _posVertAglFact;
    Fact _constPosModeFact;
    Fact _predPosHorizRelFact;
    Fact _predPosHorizAbsFact;
    Fact _gpsGlitchingFact;
    Fact _uninitializedFact;
};
