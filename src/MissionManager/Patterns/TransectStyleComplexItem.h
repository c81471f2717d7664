#pragma once

#include "CameraCalc.h"
#include "ComplexMissionItem.h"
#include "TerrainPathQuery.h"
#include "ZVRMapPolygon.h"

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtCore/QVariantList>

#include <mavlink.h>

class Fact;
class FactMetaData;
class MissionItem;
class SettingsFact;
class TerrainAtCoordinateQuery;
class TerrainPolyPathQuery;

// The common engine of the camera patterns flown as parallel transects (surveys, corridor
// scans). A subclass only supplies the transects; the engine turns them into the flight
// path, altitudes in every frame, terrain following, mission items and the plan-file block.
class TransectStyleComplexItem : public ComplexMissionItem
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_MOC_INCLUDE("Fact.h")
    Q_PROPERTY(ZVRMapPolygon *surveyAreaPolygon READ surveyAreaPolygon CONSTANT)
    Q_PROPERTY(CameraCalc *cameraCalc READ cameraCalc CONSTANT)
    Q_PROPERTY(Fact *turnAroundDistance READ turnAroundDistance CONSTANT)
    Q_PROPERTY(Fact *cameraTriggerInTurnAround READ cameraTriggerInTurnAround CONSTANT)
    Q_PROPERTY(Fact *hoverAndCapture READ hoverAndCapture CONSTANT)
    Q_PROPERTY(Fact *refly90Degrees READ refly90Degrees CONSTANT)
    Q_PROPERTY(int cameraShots READ cameraShots NOTIFY cameraShotsChanged)
    Q_PROPERTY(double timeBetweenShots READ timeBetweenShots NOTIFY timeBetweenShotsChanged)
    Q_PROPERTY(double coveredArea READ coveredArea NOTIFY coveredAreaChanged)
    Q_PROPERTY(bool hoverAndCaptureAllowed READ hoverAndCaptureAllowed CONSTANT)
    Q_PROPERTY(QVariantList visualTransectPoints READ visualTransectPoints NOTIFY visualTransectPointsChanged)
    Q_PROPERTY(Fact *terrainAdjustTolerance READ terrainAdjustTolerance CONSTANT)
    Q_PROPERTY(Fact *terrainAdjustMaxDescentRate READ terrainAdjustMaxDescentRate CONSTANT)
    Q_PROPERTY(Fact *terrainAdjustMaxClimbRate READ terrainAdjustMaxClimbRate CONSTANT)

public:
    TransectStyleComplexItem(PlanMasterController *masterController, bool flyView, const QString &settingsGroup);
    ~TransectStyleComplexItem() override;

    enum CoordKind {
        CoordKindInterior = 0,     // a plain point inside a transect (corridor bends)
        CoordKindHoverTrigger = 1, // hover and take a photo here
        CoordKindTerrainAdded = 2, // added along a leg to follow the ground
        CoordKindEntry = 3,        // the transect enters the area: triggering starts
        CoordKindExit = 4,         // the transect leaves the area: triggering stops
        CoordKindTurnaround = 5,   // outside the area, before an entry or after an exit
    };
    Q_ENUM(CoordKind)

    struct CoordInfo
    {
        QGeoCoordinate coord;
        CoordKind coordType = CoordKindInterior;
    };

    static constexpr const char *jsonTransectStyleComplexItemKey = "TransectStyleComplexItem";
    static constexpr const char *settingsGroupMetaDataFile = ":/json/TransectStyle.SettingsGroup.json";
    static constexpr int kTerrainQueryDelayMs = 1000;

    // The application has no unit-test mode: tests shorten the burst delay of the terrain
    // query here. Read by each item at construction.
    static void setTerrainQueryDelayMs(int delayMs);

    ZVRMapPolygon *surveyAreaPolygon() { return &_surveyAreaPolygon; }
    CameraCalc *cameraCalc() { return &_cameraCalc; }
    Fact *turnAroundDistance() const;
    Fact *cameraTriggerInTurnAround() const;
    Fact *hoverAndCapture() const;
    Fact *refly90Degrees() const;
    Fact *terrainAdjustTolerance() const;
    Fact *terrainAdjustMaxClimbRate() const;
    Fact *terrainAdjustMaxDescentRate() const;

    int cameraShots() const { return _cameraShots; }
    double coveredArea() const { return _surveyAreaPolygon.area(); }
    bool hoverAndCaptureAllowed() const;
    QVariantList visualTransectPoints() const { return _visualTransectPoints; }
    bool cameraTriggers() const;
    double triggerDistance() const;

    // Seconds between shots at the current vehicle speed; 0 when the pattern does not time them.
    virtual double timeBetweenShots() { return 0.0; }

    // VisualMissionItem / ComplexMissionItem
    bool dirty() const override { return _dirty; }
    bool isSimpleItem() const override { return false; }
    bool isTakeoffItem() const override { return false; }
    bool isLandCommand() const override { return false; }
    bool isSurveyItem() const override { return false; }
    bool isStandaloneCoordinate() const override { return false; }
    bool specifiesAltitudeOnly() const override { return false; }
    QString commandDescription() const override { return tr("Transect"); }
    QString commandName() const override { return tr("Transect"); }
    QString abbreviation() const override { return tr("T"); }
    QGeoCoordinate coordinate() const override { return _entryCoordinate; }
    QGeoCoordinate entryCoordinate() const override { return _entryCoordinate; }
    QGeoCoordinate exitCoordinate() const override { return _exitCoordinate; }
    double editableAlt() const override;
    double amslEntryAlt() const override;
    double amslExitAlt() const override;
    int sequenceNumber() const override { return _sequenceNumber; }
    double specifiedFlightSpeed() override { return qQNaN(); }
    double specifiedGimbalYaw() override { return qQNaN(); }
    double specifiedGimbalPitch() override { return qQNaN(); }
    void setMissionFlightStatus(MissionFlightStatus_t &missionFlightStatus) override;
    bool exitCoordinateSameAsEntry() const override { return false; }
    void setDirty(bool dirty) override;
    void setCoordinate(const QGeoCoordinate &coordinate) override;
    void setSequenceNumber(int sequenceNumber) override;
    int lastSequenceNumber() const override;
    ReadyForSaveState readyForSaveState() const override;
    void appendMissionItems(QList<MissionItem *> &items, QObject *missionItemParent) override;
    void applyNewAltitude(double newAltitude) override;
    double minAMSLAltitude() const override;
    double maxAMSLAltitude() const override;
    double complexDistance() const override { return _complexDistance; }
    double greatestDistanceTo(const QGeoCoordinate &other) const override;
    void addKMLVisuals(KMLPlanDomDocument &domDocument) override;

signals:
    void cameraShotsChanged();
    void timeBetweenShotsChanged();
    void visualTransectPointsChanged();
    void coveredAreaChanged();
    void _updateFlightPathSegmentsSignal();

protected slots:
    void _setDirty();
    void _setIfDirty(bool dirty);
    void _updateCoordinateAltitudes();
    void _polyPathTerrainData(bool success, QList<TerrainPathQuery::PathHeightInfo_t> rgPathHeightInfo);
    void _missionItemCoordTerrainData(bool success, QList<double> heights);
    void _rebuildTransects();
    void _segmentTerrainCollisionChanged(bool terrainCollision) override;

private slots:
    void _reallyQueryTransectsPathHeightInfo();
    void _handleHoverAndCaptureEnabled(QVariant enabled);
    void _updateFlightPathSegmentsDontCallDirectly();
    void _distanceModeChanged(int distanceMode);

protected:
    virtual void _rebuildTransectsPhase1() = 0;
    virtual void _recalcCameraShots() = 0;

    // The common block of the pattern's plan-file object.
    void _save(QJsonObject &complexObject);
    bool _load(const QJsonObject &complexObject, bool forPresets, QString &errorString);

    // Phase 1 calls this first: a rebuilt pattern flies generated items from then on.
    void _discardLoadedMissionItems();
    void _queryMissionItemCoordHeights();
    void _adjustForAvailableTerrainData();
    // A loader that keeps the stored items recalculates their distance itself.
    void _recalcComplexDistance();

    // Phase-1 output and what the engine derives from it.
    QList<QList<CoordInfo>> _transects;
    QList<CoordInfo> _flightPathCoordInfo;
    QList<TerrainPathHeightInfo> _rgPathHeightInfo;
    QList<QGeoCoordinate> _rgFlyThroughMissionItemCoords;
    QList<double> _rgFlyThroughMissionItemCoordsTerrainHeights;
    QList<MissionItem *> _loadedMissionItems;
    QObject *_loadedMissionItemsParent = nullptr;
    QVariantList _visualTransectPoints;
    QGeoCoordinate _entryCoordinate;
    QGeoCoordinate _exitCoordinate;
    int _sequenceNumber = 0;
    double _complexDistance = qQNaN();
    int _cameraShots = 0;
    double _vehicleSpeed = 5.0;
    double _minAMSLAltitude = qQNaN();
    double _maxAMSLAltitude = qQNaN();
    bool _ignoreRecalc = false;

    ZVRMapPolygon _surveyAreaPolygon;
    CameraCalc _cameraCalc;
    QTimer _terrainQueryTimer;
    // Each deletes itself after answering; the pointer says only which answer is wanted.
    QPointer<TerrainPolyPathQuery> _pathHeightQuery;
    QPointer<TerrainAtCoordinateQuery> _coordHeightQuery;

private:
    struct BuildFlags
    {
        bool triggerInTurnarounds = false;
        bool hasTurnarounds = false;
        bool triggerAtEnds = false;
        bool useConditionGate = false;
    };

    BuildFlags _buildFlags() const;
    bool _hasTurnaround() const;
    bool _conditionGateSupported() const;
    bool _hoverAndCaptureEnabled() const;
    MAV_FRAME _positionalFrame() const;
    int _itemCountForPoint(const BuildFlags &flags, int index, int count) const;
    // A loaded item whose command flies to its coordinate.
    bool _isFlyThroughItem(const MissionItem *item) const;
    const MissionItem *_firstFlyThroughLoadedItem(bool fromEnd) const;
    double _terrainFrameEndAlt(PlanAltitude::AltitudeFrame mode, bool last) const;

    void _appendLoadedMissionItems(QList<MissionItem *> &items, QObject *missionItemParent);
    void _buildAndAppendMissionItems(QList<MissionItem *> &items, QObject *missionItemParent);
    void _appendWaypointItem(QList<MissionItem *> &items, QObject *parent, int &seqNum, MAV_FRAME frame,
                             double holdTime, const QGeoCoordinate &coord, double altitude);
    void _appendPhotoCaptureItem(QList<MissionItem *> &items, QObject *parent, int &seqNum);
    void _appendConditionGateItem(QList<MissionItem *> &items, QObject *parent, int &seqNum, MAV_FRAME frame,
                                  const QGeoCoordinate &coord, double altitude);
    void _appendTriggerDistanceItem(QList<MissionItem *> &items, QObject *parent, int &seqNum,
                                    double triggerDistance);
    void _appendGateOrWaypoint(QList<MissionItem *> &items, QObject *parent, int &seqNum, const BuildFlags &flags,
                               MAV_FRAME frame, const QGeoCoordinate &coord, double altitude);

    void _dropTerrainQueries();
    void _updateBoundingCube();
    void _buildFlightPathCoordInfoFromPathHeightInfoForCalcAboveTerrain();
    void _buildFlightPathCoordInfoFromPathHeightInfoForTerrainFrame();
    void _buildFlightPathCoordInfoFromMissionItems();
    void _adjustForMaxRates();
    void _adjustForTolerance();
    int _transectPointCount() const;

    QMap<QString, FactMetaData *> _metaDataMap;
    SettingsFact *_turnAroundDistanceFact = nullptr;
    SettingsFact *_cameraTriggerInTurnAroundFact = nullptr;
    SettingsFact *_hoverAndCaptureFact = nullptr;
    SettingsFact *_refly90DegreesFact = nullptr;
    SettingsFact *_terrainAdjustToleranceFact = nullptr;
    SettingsFact *_terrainAdjustMaxClimbRateFact = nullptr;
    SettingsFact *_terrainAdjustMaxDescentRateFact = nullptr;

};
