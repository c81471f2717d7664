#pragma once

#include "Fact.h"
#include "LandingComplexItem.h"

#include <QtCore/QMap>

class FactMetaData;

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

    Fact *finalApproachAltitude() override { return &_finalApproachAltitudeFact; }
    Fact *useDoChangeSpeed() override { return &_useDoChangeSpeedFact; }
    Fact *finalApproachSpeed() override { return &_finalApproachSpeedFact; }
    Fact *loiterRadius() override { return &_loiterRadiusFact; }
    Fact *loiterClockwise() override { return &_loiterClockwiseFact; }
    Fact *landingAltitude() override { return &_landingAltitudeFact; }
    Fact *landingDistance() override { return &_landingDistanceFact; }
    Fact *landingHeading() override { return &_landingHeadingFact; }
    Fact *useLoiterToAlt() override { return &_useLoiterToAltFact; }
    Fact *stopTakingPhotos() override { return &_stopTakingPhotosFact; }
    Fact *stopTakingVideo() override { return &_stopTakingVideoFact; }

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
    QMap<QString, FactMetaData *> _metaDataMap;

    Fact _landingDistanceFact;
    Fact _finalApproachAltitudeFact;
    Fact _useDoChangeSpeedFact;
    Fact _finalApproachSpeedFact;
    Fact _loiterRadiusFact;
    Fact _loiterClockwiseFact;
    Fact _landingHeadingFact;
    Fact _landingAltitudeFact;
    Fact _glideSlopeFact;
    Fact _useLoiterToAltFact;
    Fact _stopTakingPhotosFact;
    Fact _stopTakingVideoFact;
    Fact _valueSetIsDistanceFact;
};
