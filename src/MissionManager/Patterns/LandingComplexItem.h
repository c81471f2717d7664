#pragma once

#include "ComplexMissionItem.h"
#include "Fact.h"

#include <QtCore/QMap>
#include <QtPositioning/QGeoCoordinate>

#include <functional>

class FactMetaData;
class MissionItem;
class QmlObjectListModel;

// The base of landing patterns: a landing point, an approach heading and distance, and an
// optional loiter down to the approach altitude. The final approach, slope start and landing
// coordinates are kept consistent whichever of them or of the facts the user changes.
class LandingComplexItem : public ComplexMissionItem
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_MOC_INCLUDE("Fact.h")
    Q_PROPERTY(Fact *finalApproachAltitude READ finalApproachAltitude CONSTANT)
    Q_PROPERTY(Fact *useDoChangeSpeed READ useDoChangeSpeed CONSTANT)
    Q_PROPERTY(Fact *finalApproachSpeed READ finalApproachSpeed CONSTANT)
    Q_PROPERTY(Fact *loiterRadius READ loiterRadius CONSTANT)
    Q_PROPERTY(Fact *landingAltitude READ landingAltitude CONSTANT)
    Q_PROPERTY(Fact *landingHeading READ landingHeading CONSTANT)
    Q_PROPERTY(Fact *landingDistance READ landingDistance CONSTANT)
    Q_PROPERTY(Fact *loiterClockwise READ loiterClockwise CONSTANT)
    Q_PROPERTY(Fact *useLoiterToAlt READ useLoiterToAlt CONSTANT)
    Q_PROPERTY(Fact *stopTakingPhotos READ stopTakingPhotos CONSTANT)
    Q_PROPERTY(Fact *stopTakingVideo READ stopTakingVideo CONSTANT)
    Q_PROPERTY(QGeoCoordinate finalApproachCoordinate READ finalApproachCoordinate WRITE setFinalApproachCoordinate
                   NOTIFY finalApproachCoordinateChanged)
    Q_PROPERTY(QGeoCoordinate slopeStartCoordinate READ slopeStartCoordinate NOTIFY slopeStartCoordinateChanged)
    Q_PROPERTY(QGeoCoordinate landingCoordinate READ landingCoordinate WRITE setLandingCoordinate
                   NOTIFY landingCoordinateChanged)
    Q_PROPERTY(bool altitudesAreRelative READ altitudesAreRelative WRITE setAltitudesAreRelative
                   NOTIFY altitudesAreRelativeChanged)
    Q_PROPERTY(bool landingCoordSet READ landingCoordSet NOTIFY landingCoordSetChanged)

public:
    using IsValidLandItemFunc = std::function<bool(const MissionItem &missionItem)>;
    using CreateItemFunc = std::function<LandingComplexItem *(PlanMasterController *masterController, bool flyView)>;

    // The pattern's facts keep their values in its settings group and read their metadata
    // from its file.
    LandingComplexItem(PlanMasterController *masterController, bool flyView, const char *settingsGroup,
                       const QString &metaDataFile);

    Fact *finalApproachAltitude() { return &_finalApproachAltitudeFact; }
    Fact *useDoChangeSpeed() { return &_useDoChangeSpeedFact; }
    Fact *finalApproachSpeed() { return &_finalApproachSpeedFact; }
    Fact *loiterRadius() { return &_loiterRadiusFact; }
    Fact *loiterClockwise() { return &_loiterClockwiseFact; }
    Fact *landingAltitude() { return &_landingAltitudeFact; }
    Fact *landingDistance() { return &_landingDistanceFact; }
    Fact *landingHeading() { return &_landingHeadingFact; }
    Fact *useLoiterToAlt() { return &_useLoiterToAltFact; }
    Fact *stopTakingPhotos() { return &_stopTakingPhotosFact; }
    Fact *stopTakingVideo() { return &_stopTakingVideoFact; }

    QGeoCoordinate finalApproachCoordinate() const { return _finalApproachCoordinate; }
    QGeoCoordinate slopeStartCoordinate() const { return _slopeStartCoordinate; }
    QGeoCoordinate landingCoordinate() const { return _landingCoordinate; }
    bool altitudesAreRelative() const { return _altitudesAreRelative; }
    bool landingCoordSet() const { return _landingCoordSet; }

    void setFinalApproachCoordinate(const QGeoCoordinate &coordinate);
    void setLandingCoordinate(const QGeoCoordinate &coordinate);
    void setAltitudesAreRelative(bool altitudesAreRelative);

    // Points the approach along the takeoff's climb-out, when the mission has a placed takeoff.
    Q_INVOKABLE void setLandingHeadingToTakeoffHeading();

    // Replaces every run of plain items that forms a landing sequence by a pattern item made
    // by createItem; whether at least one was found.
    static bool _scanForItems(QmlObjectListModel *visualItems, bool flyView, PlanMasterController *masterController,
                              const IsValidLandItemFunc &isValidLandItem, const CreateItemFunc &createItem);

    // ComplexMissionItem
    double complexDistance() const override;
    double greatestDistanceTo(const QGeoCoordinate &other) const override;
    double minAMSLAltitude() const override { return amslExitAlt(); }
    double maxAMSLAltitude() const override { return amslEntryAlt(); }

    // VisualMissionItem
    bool dirty() const override { return _dirty; }
    void setDirty(bool dirty) override;
    bool isSimpleItem() const override { return false; }
    bool isStandaloneCoordinate() const override { return false; }
    bool specifiesCoordinate() const override { return true; }
    bool specifiesAltitudeOnly() const override { return false; }
    bool isLandCommand() const override { return true; }
    QString commandDescription() const override { return tr("Landing Pattern"); }
    QString commandName() const override { return tr("Landing Pattern"); }
    QString abbreviation() const override { return QStringLiteral("L"); }
    QGeoCoordinate coordinate() const override { return _landingCoordinate; }
    QGeoCoordinate entryCoordinate() const override { return _finalApproachCoordinate; }
    QGeoCoordinate exitCoordinate() const override { return _landingCoordinate; }
    double editableAlt() const override;
    double amslEntryAlt() const override;
    double amslExitAlt() const override;
    int sequenceNumber() const override { return _sequenceNumber; }
    void setSequenceNumber(int sequenceNumber) override;
    int lastSequenceNumber() const override;
    double specifiedFlightSpeed() override { return qQNaN(); }
    double specifiedGimbalYaw() override { return qQNaN(); }
    double specifiedGimbalPitch() override { return qQNaN(); }
    double specifiedVehicleYaw() override { return qQNaN(); }
    double additionalTimeDelay() const override { return 0.0; }
    bool exitCoordinateSameAsEntry() const override { return false; }
    void setCoordinate(const QGeoCoordinate &coordinate) override;
    void applyNewAltitude(double newAltitude) override;
    ReadyForSaveState readyForSaveState() const override;
    void appendMissionItems(QList<MissionItem *> &items, QObject *missionItemParent) override;

signals:
    void finalApproachCoordinateChanged(QGeoCoordinate coordinate);
    void slopeStartCoordinateChanged(QGeoCoordinate coordinate);
    void landingCoordinateChanged(QGeoCoordinate coordinate);
    void landingCoordSetChanged(bool landingCoordSet);
    void altitudesAreRelativeChanged(bool altitudesAreRelative);
    // Queued and coalesced: a burst of changes rebuilds the segments once.
    void _updateFlightPathSegmentsSignal();

protected slots:
    virtual void _updateFlightPathSegmentsDontCallDirectly() = 0;
    void _recalcFromHeadingAndDistanceChange();
    void _recalcFromCoordinateChange();
    void _setDirty();
    void _recalcFromRadiusChange();
    void _recalcFromApproachModeChange();
    void _signalLastSequenceNumberChanged();
    void _updateFinalApproachCoodinateAltitudeFromFact();
    void _updateLandingCoodinateAltitudeFromFact();

protected:
    virtual void _calcGlideSlope() = 0;
    virtual MissionItem *_createLandItem(int seqNum, bool altRel, double lat, double lon, double alt,
                                         QObject *parent) = 0;

    // Called by each pattern's constructor once its facts exist.
    void _init();
    // The keys every landing pattern writes, with the pattern's version and complex item type.
    QJsonObject _save(int version, const char *jsonComplexItemTypeValue);
    // The object's version; false with errorString set when it has none.
    bool _loadVersion(const QJsonObject &complexObject, int &version, QString &errorString);
    bool _load(const QJsonObject &complexObject, int sequenceNumber, const QString &jsonComplexItemTypeValue,
               bool useDeprecatedRelAltKeys, QString &errorString);
    // Refuses a version the pattern does not read; always false.
    bool _unsupportedVersion(const char *jsonComplexItemTypeValue, int version, QString &errorString);
    // Whether a mission item is a pattern's landing with the given land command: a plain
    // position frame and the first three parameters zero; the pattern checks the fourth.
    static bool _isLandItemOf(const MissionItem &missionItem, int landCommand);
    // The approach to the landing point: one straight leg, or the loiter's leg and then the
    // slope. A glide descends along the last leg; otherwise the approach is flown level and a
    // vertical descent over the landing point follows.
    void _rebuildApproachSegments(bool glide);
    // The display name when this is the mission's first landing pattern.
    QString _patternName(const QString &displayName) const;
    // True when the manager vehicle runs ArduPilot.
    bool _managerIsArduPilot() const;
    // The extent of the approach, the loiter circle and the landing point, for the map's fit.
    void _updateBoundingCube();

    // Before the facts, which are made from it.
    QMap<QString, FactMetaData *> _metaDataMap;
    Fact _landingDistanceFact;
    Fact _finalApproachAltitudeFact;
    Fact _useDoChangeSpeedFact;
    Fact _finalApproachSpeedFact;
    Fact _loiterRadiusFact;
    Fact _loiterClockwiseFact;
    Fact _landingHeadingFact;
    Fact _landingAltitudeFact;
    Fact _useLoiterToAltFact;
    Fact _stopTakingPhotosFact;
    Fact _stopTakingVideoFact;

    int _sequenceNumber = 0;
    bool _dirty = false;
    QGeoCoordinate _finalApproachCoordinate;
    QGeoCoordinate _slopeStartCoordinate;
    QGeoCoordinate _landingCoordinate;
    bool _landingCoordSet = false;
    bool _ignoreRecalcSignals = false;
    bool _altitudesAreRelative = true;

    static constexpr const char *jsonDeprecatedLandingCoordinateKey = "loiterCoordinate";
    static constexpr const char *jsonFinalApproachCoordinateKey = "landingApproachCoordinate";
    static constexpr const char *jsonLandingCoordinateKey = "landCoordinate";
    static constexpr const char *jsonUseDoChangeSpeedKey = "useDoChangeSpeed";
    static constexpr const char *jsonFinalApproachSpeedKey = "finalApproachSpeed";
    static constexpr const char *jsonLoiterRadiusKey = "loiterRadius";
    static constexpr const char *jsonLoiterClockwiseKey = "loiterClockwise";
    static constexpr const char *jsonUseLoiterToAltKey = "useLoiterToAlt";
    static constexpr const char *jsonStopTakingPhotosKey = "stopTakingPhotos";
    static constexpr const char *jsonStopTakingVideoKey = "stopVideoPhotos";
    static constexpr const char *jsonAltitudesAreRelativeKey = "altitudesAreRelative";
    static constexpr const char *jsonDeprecatedLoiterAltitudeRelativeKey = "loiterAltitudeRelative";
    static constexpr const char *jsonDeprecatedLandingAltitudeRelativeKey = "landAltitudeRelative";
};
