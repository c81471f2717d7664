#pragma once

#include "FactGroup.h"

// Submarine telemetry ArduSub sends as named values: camera tilt, tether turns, lights,
// pilot gain, input hold, roll/pitch toggle and the rangefinder.
class APMSubmarineFactGroup : public FactGroup
{
    Q_OBJECT
    Q_PROPERTY(Fact *camTilt READ camTilt CONSTANT)
    Q_PROPERTY(Fact *tetherTurns READ tetherTurns CONSTANT)
    Q_PROPERTY(Fact *lightsLevel1 READ lightsLevel1 CONSTANT)
    Q_PROPERTY(Fact *lightsLevel2 READ lightsLevel2 CONSTANT)
    Q_PROPERTY(Fact *pilotGain READ pilotGain CONSTANT)
    Q_PROPERTY(Fact *inputHold READ inputHold CONSTANT)
    Q_PROPERTY(Fact *rangefinderDistance READ rangefinderDistance CONSTANT)
    Q_PROPERTY(Fact *rangefinderTarget READ rangefinderTarget CONSTANT)

public:
    explicit APMSubmarineFactGroup(QObject *parent = nullptr);

    Fact *camTilt() { return &_camTiltFact; }
    Fact *tetherTurns() { return &_tetherTurnsFact; }
    Fact *lightsLevel1() { return &_lightsLevel1Fact; }
    Fact *lightsLevel2() { return &_lightsLevel2Fact; }
    Fact *pilotGain() { return &_pilotGainFact; }
    Fact *inputHold() { return &_inputHoldFact; }
    Fact *rangefinderDistance() { return &_rangefinderDistanceFact; }
    Fact *rangefinderTarget() { return &_rangefinderTargetFact; }

private:
    Fact _camTiltFact;
    Fact _tetherTurnsFact;
    Fact _lightsLevel1Fact;
    Fact _lightsLevel2Fact;
    Fact _pilotGainFact;
    Fact _inputHoldFact;
    Fact _rollPitchToggleFact;
    Fact _rangefinderDistanceFact;
    Fact _rangefinderTargetFact;
};
