#pragma once

#include "Fact.h"
#include "LandingComplexItem.h"

// A fixed-wing landing: a straight glide at the glide slope onto the landing point.
class FixedWingLandingComplexItem : public LandingComplexItem
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(Fact *valueSetIsDistance READ valueSetIsDistance CONSTANT)
    Q_PROPERTY(Fact *glideSlope READ glideSlope CONSTANT)

public:
    FixedWingLandingComplexItem(PlanMasterController *masterController, bool flyView);
    ~FixedWingLandingComplexItem() override;
    bool countsAsPlanLanding() const override { return true; }

    Fact *valueSetIsDistance() { return &_valueSetIsDistanceFact; }
    Fact *glideSlope() { return &_glideSlopeFact; }


    // For the recognition of a landing sequence among loaded items.
    static bool _isValidLandItem(const MissionItem &missionItem);
    static LandingComplexItem *_createItem(PlanMasterController *masterController, bool flyView);

    static constexpr const char *name = "Fixed Wing Landing";
    static constexpr const char *jsonComplexItemTypeValue = "fwLandingPattern";
    static constexpr const char *settingsGroup = "FixedWingLanding";

    // ComplexMissionItem
    QString patternName() const override;
    bool load(const QJsonObject &complexObject, int sequenceNumber, QString &errorString) override;

    // VisualMissionItem
    void save(QJsonArray &missionItems) override;
    QString mapVisualQML() const override { return QStringLiteral("FWLandingPatternMapVisual.qml"); }

protected slots:
    void _updateFlightPathSegmentsDontCallDirectly() override;
    void _glideSlopeChanged();

protected:
    void _calcGlideSlope() override;
    MissionItem *_createLandItem(int seqNum, bool altRel, double lat, double lon, double alt,
                                 QObject *parent) override;

private:
    Fact _glideSlopeFact;
    Fact _valueSetIsDistanceFact;
};
