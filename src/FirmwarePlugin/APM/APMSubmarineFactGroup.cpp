#include "APMSubmarineFactGroup.h"

#include <limits>

APMSubmarineFactGroup::APMSubmarineFactGroup(QObject *parent)
    : FactGroup(300, QStringLiteral(":/json/Vehicle/SubmarineFact.json"), parent)
    , _camTiltFact(0, QStringLiteral("cameraTilt"), FactMetaData::valueTypeDouble)
    , _tetherTurnsFact(0, QStringLiteral("tetherTurns"), FactMetaData::valueTypeDouble)
    , _lightsLevel1Fact(0, QStringLiteral("lights1"), FactMetaData::valueTypeDouble)
    , _lightsLevel2Fact(0, QStringLiteral("lights2"), FactMetaData::valueTypeDouble)
    , _pilotGainFact(0, QStringLiteral("pilotGain"), FactMetaData::valueTypeDouble)
    , _inputHoldFact(0, QStringLiteral("inputHold"), FactMetaData::valueTypeDouble)
    , _rollPitchToggleFact(0, QStringLiteral("rollPitchToggle"), FactMetaData::valueTypeDouble)
    , _rangefinderDistanceFact(0, QStringLiteral("rangefinderDistance"), FactMetaData::valueTypeDouble)
    , _rangefinderTargetFact(0, QStringLiteral("rangefinderTarget"), FactMetaData::valueTypeDouble)
{
    _addFact(&_camTiltFact, QStringLiteral("cameraTilt"));
    _addFact(&_tetherTurnsFact, QStringLiteral("tetherTurns"));
    _addFact(&_lightsLevel1Fact, QStringLiteral("lights1"));
    _addFact(&_lightsLevel2Fact, QStringLiteral("lights2"));
    _addFact(&_pilotGainFact, QStringLiteral("pilotGain"));
    _addFact(&_inputHoldFact, QStringLiteral("inputHold"));
    _addFact(&_rollPitchToggleFact, QStringLiteral("rollPitchToggle"));
    _addFact(&_rangefinderDistanceFact, QStringLiteral("rangefinderDistance"));
    _addFact(&_rangefinderTargetFact, QStringLiteral("rangefinderTarget"));

    // Not available until the vehicle says otherwise; the toggle has its own "Unavailable".
    const float notAvailable = std::numeric_limits<float>::quiet_NaN();
    for (Fact *fact : {&_camTiltFact, &_tetherTurnsFact, &_lightsLevel1Fact, &_lightsLevel2Fact, &_pilotGainFact,
                       &_inputHoldFact, &_rangefinderDistanceFact, &_rangefinderTargetFact}) {
        fact->setRawValue(notAvailable);
    }
    _rollPitchToggleFact.setRawValue(2);
}

#include "moc_APMSubmarineFactGroup.cpp"
