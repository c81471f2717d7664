#pragma once

#include "MissionFlightStatusCalculator.h"
#include "MissionPlanTree.h"
#include "PlanElementController.h"
#include "QmlObjectTreeModel.h"
#include "ZVRGeoBoundingCube.h"
#include "PlanAltitude.h"

#include <QtCore/QPersistentModelIndex>
#include <QtCore/QTimer>
#include <QtCore/QtNumeric>
#include <QtPositioning/QGeoCoordinate>

#include <functional>

class AppSettings;
class FlightPathSegment;
class KMLPlanDomDocument;
class QFile;
class MissionFlightPath;
class MissionItem;
class MissionSettingsItem;
class MissionVehicleSync;
class PlanViewSettings;
class QmlObjectListModel;
class SimpleMissionItem;
class TakeoffMissionItem;
class Vehicle;
class VisualMissionItem;

// The mission of a plan as the plan view edits it: the visual items (the settings item with
// the planned home always first), their insertion, removal, numbering and whole-mission
// transforms, the flight path and statistics that follow every edit, and what the plan view
// may insert after its current item. The parts with a job of their own are its helpers:
// MissionItemInserter, MissionTransform, MissionFlightPath, MissionPlanFile, MissionPlanTree
// and MissionVehicleSync.
class MissionController : public PlanElementController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by the plan master controller.")
    Q_MOC_INCLUDE("QmlObjectListModel.h")
    Q_MOC_INCLUDE("FlightPathSegment.h")
    Q_MOC_INCLUDE("TakeoffMissionItem.h")
    Q_MOC_INCLUDE("VisualMissionItem.h")
    Q_MOC_INCLUDE("Vehicle.h")
    Q_PROPERTY(QmlObjectListModel *visualItems READ visualItems NOTIFY visualItemsReset)
    Q_PROPERTY(QmlObjectListModel *simpleFlightPathSegments READ simpleFlightPathSegments CONSTANT)
    Q_PROPERTY(QmlObjectListModel *directionArrows READ directionArrows CONSTANT)
    Q_PROPERTY(QVariantList complexMissionItems READ complexMissionItems NOTIFY complexMissionItemsChanged)
    Q_PROPERTY(QGeoCoordinate plannedHomePosition READ plannedHomePosition NOTIFY plannedHomePositionChanged)
    Q_PROPERTY(bool homePositionSet READ homePositionSet NOTIFY homePositionSetChanged)
    Q_PROPERTY(QGeoCoordinate previousCoordinate READ previousCoordinate WRITE setPreviousCoordinate
                   NOTIFY planViewStateChanged)
    Q_PROPERTY(FlightPathSegment *splitSegment READ splitSegment WRITE setSplitSegment NOTIFY splitSegmentChanged)
    Q_PROPERTY(double progressPct READ progressPct NOTIFY progressPctChanged)
    Q_PROPERTY(int currentMissionIndex READ currentMissionIndex NOTIFY currentMissionIndexChanged)
    Q_PROPERTY(int resumeMissionIndex READ resumeMissionIndex NOTIFY resumeMissionIndexChanged)
    Q_PROPERTY(int currentPlanViewSeqNum READ currentPlanViewSeqNum NOTIFY planViewStateChanged)
    Q_PROPERTY(int currentPlanViewVIIndex READ currentPlanViewVIIndex NOTIFY planViewStateChanged)
    Q_PROPERTY(VisualMissionItem *currentPlanViewItem READ currentPlanViewItem NOTIFY planViewStateChanged)
    Q_PROPERTY(TakeoffMissionItem *takeoffMissionItem READ takeoffMissionItem NOTIFY takeoffMissionItemChanged)
    Q_PROPERTY(double missionTotalDistance READ missionTotalDistance NOTIFY missionTotalDistanceChanged)
    Q_PROPERTY(double missionPlannedDistance READ missionPlannedDistance NOTIFY missionPlannedDistanceChanged)
    Q_PROPERTY(double missionTime READ missionTime NOTIFY missionTimeChanged)
    Q_PROPERTY(double missionHoverDistance READ missionHoverDistance NOTIFY missionHoverDistanceChanged)
    Q_PROPERTY(double missionCruiseDistance READ missionCruiseDistance NOTIFY missionCruiseDistanceChanged)
    Q_PROPERTY(double missionHoverTime READ missionHoverTime NOTIFY missionHoverTimeChanged)
    Q_PROPERTY(double missionCruiseTime READ missionCruiseTime NOTIFY missionCruiseTimeChanged)
    Q_PROPERTY(double missionMaxTelemetry READ missionMaxTelemetry NOTIFY missionMaxTelemetryChanged)
    Q_PROPERTY(int batteryChangePoint READ batteryChangePoint NOTIFY batteryChangePointChanged)
    Q_PROPERTY(int batteriesRequired READ batteriesRequired NOTIFY batteriesRequiredChanged)
    Q_PROPERTY(ZVRGeoBoundingCube *travelBoundingCube READ travelBoundingCube NOTIFY missionBoundingCubeChanged)
    Q_PROPERTY(bool isInsertTakeoffValid READ isInsertTakeoffValid WRITE setIsInsertTakeoffValid
                   NOTIFY planViewStateChanged)
    Q_PROPERTY(bool isInsertLandValid READ isInsertLandValid WRITE setIsInsertLandValid NOTIFY planViewStateChanged)
    // Why a landing cannot go after the current item; empty while it can.
    Q_PROPERTY(QString insertLandInvalidReason READ insertLandInvalidReason NOTIFY planViewStateChanged)
    Q_PROPERTY(bool isInsertROIValid READ isInsertROIValid WRITE setIsInsertROIValid NOTIFY planViewStateChanged)
    Q_PROPERTY(bool isROIActive READ isROIActive WRITE setIsROIActive NOTIFY planViewStateChanged)
    Q_PROPERTY(bool isROIBeginCurrentItem READ isROIBeginCurrentItem WRITE setIsROIBeginCurrentItem
                   NOTIFY planViewStateChanged)
    Q_PROPERTY(bool flyThroughCommandsAllowed READ flyThroughCommandsAllowed WRITE setFlyThroughCommandsAllowed
                   NOTIFY planViewStateChanged)
    Q_PROPERTY(bool hasLandItem READ hasLandItem WRITE setHasLandItem NOTIFY hasLandItemChanged)
    Q_PROPERTY(bool multipleLandPatternsAllowed READ multipleLandPatternsAllowed NOTIFY multipleLandPatternsAllowedChanged)
    Q_PROPERTY(double minAMSLAltitude READ minAMSLAltitude WRITE setMinAMSLAltitude NOTIFY minAMSLAltitudeChanged)
    Q_PROPERTY(double maxAMSLAltitude READ maxAMSLAltitude WRITE setMaxAMSLAltitude NOTIFY maxAMSLAltitudeChanged)
    Q_PROPERTY(PlanAltitude::AltitudeFrame globalAltitudeFrame READ globalAltitudeFrame WRITE setGlobalAltitudeFrame
                   NOTIFY globalAltitudeFrameChanged)
    Q_PROPERTY(PlanAltitude::AltitudeFrame globalAltitudeFrameDefault READ globalAltitudeFrameDefault
                   NOTIFY globalAltitudeFrameChanged)
    Q_PROPERTY(QmlObjectTreeModel *visualItemsTree READ visualItemsTree CONSTANT)
    Q_PROPERTY(QPersistentModelIndex planFileGroupIndex READ planFileGroupIndex NOTIFY treeGroupIndexesChanged)
    Q_PROPERTY(QPersistentModelIndex defaultsGroupIndex READ defaultsGroupIndex NOTIFY treeGroupIndexesChanged)
    Q_PROPERTY(QPersistentModelIndex missionGroupIndex READ missionGroupIndex NOTIFY treeGroupIndexesChanged)
    Q_PROPERTY(QPersistentModelIndex fenceGroupIndex READ fenceGroupIndex NOTIFY treeGroupIndexesChanged)
    Q_PROPERTY(QPersistentModelIndex rallyGroupIndex READ rallyGroupIndex NOTIFY treeGroupIndexesChanged)
    Q_PROPERTY(QPersistentModelIndex transformGroupIndex READ transformGroupIndex NOTIFY treeGroupIndexesChanged)

public:
    enum SendToVehiclePreCheckState {
        SendToVehiclePreCheckStateOk,
        SendToVehiclePreCheckStateNoActiveVehicle,
        SendToVehiclePreCheckStateFirwmareVehicleMismatch,
        SendToVehiclePreCheckStateActiveMission,
    };
    Q_ENUM(SendToVehiclePreCheckState)

public:
    explicit MissionController(PlanMasterController *masterController, QObject *parent = nullptr);
    ~MissionController() override;

    // The bounding cube follows edits this long after the last one.
    static constexpr int kUpdateTimeoutMsecs = 5000;

    Q_INVOKABLE void removeVisualItem(int viIndex);
    Q_INVOKABLE int visualItemIndexForObject(QObject *object) const;
    Q_INVOKABLE void setHomePosition(QGeoCoordinate coordinate);
    Q_INVOKABLE VisualMissionItem *insertSimpleMissionItem(QGeoCoordinate coordinate, int visualItemIndex,
                                                           bool makeCurrentItem = false);
    Q_INVOKABLE VisualMissionItem *insertTakeoffItem(QGeoCoordinate coordinate, int visualItemIndex,
                                                     bool makeCurrentItem = false);
    Q_INVOKABLE VisualMissionItem *insertLandItem(QGeoCoordinate coordinate, int visualItemIndex,
                                                  bool makeCurrentItem = false);
    Q_INVOKABLE VisualMissionItem *insertROIMissionItem(QGeoCoordinate coordinate, int visualItemIndex,
                                                        bool makeCurrentItem = false);
    Q_INVOKABLE VisualMissionItem *insertCancelROIMissionItem(int visualItemIndex, bool makeCurrentItem = false);
    Q_INVOKABLE VisualMissionItem *insertComplexMissionItem(QString itemName, QGeoCoordinate mapCenterCoordinate,
                                                            int visualItemIndex, bool makeCurrentItem = false);
    Q_INVOKABLE VisualMissionItem *insertComplexMissionItemFromKMLOrSHP(QString itemName, QString file,
                                                                        int visualItemIndex,
                                                                        bool makeCurrentItem = false);
    // Builds and uploads a mission on the vehicle that resumes at that plan sequence number.
    Q_INVOKABLE void resumeMission(int resumeIndex);
    // Whether an upload now would be sensible: a vehicle to send to, not flying the mission,
    // and of the firmware and class the plan was made for.
    Q_INVOKABLE SendToVehiclePreCheckState sendToVehiclePreCheck();
    Q_INVOKABLE void applyDefaultMissionAltitude();
    Q_INVOKABLE void setCurrentPlanViewSeqNum(int sequenceNumber, bool force);
    Q_INVOKABLE void repositionMission(QGeoCoordinate newHome, bool repositionTakeoffItems = true,
                                       bool repositionLandingItems = true);
    Q_INVOKABLE void offsetMission(double eastMeters, double northMeters, double upMeters = 0,
                                   bool offsetTakeoffItems = false, bool offsetLandingItems = false);
    Q_INVOKABLE void rotateMission(double degreesCW, bool rotateTakeoffItems = false,
                                   bool rotateLandingItems = false);

    QmlObjectListModel *visualItems() const { return _visualItems; }
    QmlObjectListModel *simpleFlightPathSegments() const;
    QmlObjectListModel *directionArrows() const;
    QVariantList complexMissionItems() const;
    // The settings item's coordinate. Before start there is none; the value set then stands
    // for it, for items made outside a mission.
    QGeoCoordinate plannedHomePosition() const;
    void setPlannedHomePosition(const QGeoCoordinate &plannedHomePosition);
    bool homePositionSet() const;
    QGeoCoordinate previousCoordinate() const { return _previousCoordinate; }
    void setPreviousCoordinate(const QGeoCoordinate &coordinate);
    FlightPathSegment *splitSegment() const;
    void setSplitSegment(FlightPathSegment *segment);
    double progressPct() const;
    // Plan sequence numbers of what the vehicle flies and where it may resume (fly view only).
    int currentMissionIndex() const;
    int resumeMissionIndex() const;
    int currentPlanViewSeqNum() const { return _currentPlanViewSeqNum; }
    int currentPlanViewVIIndex() const { return _currentPlanViewVIIndex; }
    VisualMissionItem *currentPlanViewItem() const { return _currentPlanViewItem; }
    TakeoffMissionItem *takeoffMissionItem() const { return _takeoffMissionItem; }
    MissionSettingsItem *settingsItem() const { return _settingsItem; }
    const MissionFlightStatus_t &missionFlightStatus() const { return _missionFlightStatus; }
    double missionTotalDistance() const { return _missionFlightStatus.totalDistance; }
    double missionPlannedDistance() const { return _missionFlightStatus.plannedDistance; }
    double missionTime() const { return _missionFlightStatus.totalTime; }
    double missionHoverDistance() const { return _missionFlightStatus.hoverDistance; }
    double missionCruiseDistance() const { return _missionFlightStatus.cruiseDistance; }
    double missionHoverTime() const { return _missionFlightStatus.hoverTime; }
    double missionCruiseTime() const { return _missionFlightStatus.cruiseTime; }
    double missionMaxTelemetry() const { return _missionFlightStatus.maxTelemetry; }
    int batteryChangePoint() const { return _missionFlightStatus.batteryChangePoint; }
    int batteriesRequired() const { return _missionFlightStatus.batteriesRequired; }
    ZVRGeoBoundingCube *travelBoundingCube() { return &_travelBoundingCube; }
    QGeoCoordinate takeoffCoordinate() const { return _takeoffCoordinate; }
    bool isInsertTakeoffValid() const { return _isInsertTakeoffValid; }
    bool isInsertLandValid() const { return _isInsertLandValid; }
    QString insertLandInvalidReason() const { return _isInsertLandValid ? QString() : _insertLandInvalidReason; }
    bool isInsertROIValid() const { return _isInsertROIValid; }
    bool isROIActive() const { return _isROIActive; }
    bool isROIBeginCurrentItem() const { return _isROIBeginCurrentItem; }
    bool flyThroughCommandsAllowed() const { return _flyThroughCommandsAllowed; }
    bool hasLandItem() const { return _hasLandItem; }
    void setIsInsertTakeoffValid(bool valid);
    void setIsInsertLandValid(bool valid);
    void setIsInsertROIValid(bool valid);
    void setIsROIActive(bool active);
    void setIsROIBeginCurrentItem(bool begin);
    void setFlyThroughCommandsAllowed(bool allowed);
    void setHasLandItem(bool hasLandItem);
    // PX4 flies only one landing sequence whatever the setting says.
    bool multipleLandPatternsAllowed() const;
    double minAMSLAltitude() const { return _minAMSLAltitude; }
    double maxAMSLAltitude() const { return _maxAMSLAltitude; }
    void setMinAMSLAltitude(double altitude);
    void setMaxAMSLAltitude(double altitude);
    void setAMSLAltitudeRange(double minAMSLAltitude, double maxAMSLAltitude);
    // For views fed by hand; the flight status calculation sets it otherwise.
    void setMissionTotalDistance(double missionTotalDistance);
    PlanAltitude::AltitudeFrame globalAltitudeFrame() const { return _globalAltitudeFrame; }
    // The frame a new item takes: Mixed lets items choose and they start relative.
    PlanAltitude::AltitudeFrame globalAltitudeFrameDefault() const;
    void setGlobalAltitudeFrame(PlanAltitude::AltitudeFrame altitudeFrame);
    bool vtolTakeoff() const;
    // The segment of the current path from one item to the next, or null.
    FlightPathSegment *flightPathSegment(VisualMissionItem *previous, VisualMissionItem *next) const;
    // Tests shorten the bounding-cube delay.
    void setUpdateTimeoutForTest(int msecs) { _updateTimeoutMsecs = msecs; }

    QmlObjectTreeModel *visualItemsTree() { return _planTree.model(); }
    QPersistentModelIndex planFileGroupIndex() const { return _planTree.planFileGroupIndex(); }
    QPersistentModelIndex defaultsGroupIndex() const { return _planTree.defaultsGroupIndex(); }
    QPersistentModelIndex missionGroupIndex() const { return _planTree.missionGroupIndex(); }
    QPersistentModelIndex fenceGroupIndex() const { return _planTree.fenceGroupIndex(); }
    QPersistentModelIndex rallyGroupIndex() const { return _planTree.rallyGroupIndex(); }
    QPersistentModelIndex transformGroupIndex() const { return _planTree.transformGroupIndex(); }

    void start(bool flyView) override;
    void save(QJsonObject &json) override;
    bool load(const QJsonObject &json, QString &errorString) override;
    // A "<tag> WPL 110" or "ZVR WPL 120" text file, already open for reading; items replaced only on success.
    bool loadTextFile(QFile &file, QString &errorString);
    void addMissionToKML(KMLPlanDomDocument &kmlDoc);
    void loadFromVehicle() override;
    void removeAll() override;
    bool showPlanFromManagerVehicle() override;
    bool supported() const override { return true; }
    bool containsItems() const override;
    bool syncInProgress() const override;
    bool dirty() const override;
    void setDirty(bool dirty) override;
    void sendToVehicle() override;
    void removeAllFromVehicle() override;

    // Replaces the whole list (null: a fresh list with a new settings item); the old list
    // goes one second later, so views still bound to it never see freed items.
    void _setupNewVisualItems(QmlObjectListModel *newVisualItems);
    MissionSettingsItem *_addMissionSettings(QmlObjectListModel *visualItems);
    void _initAllVisualItems();
    void _deinitAllVisualItems();
    int _nextSequenceNumber();
    void _resetMissionFlightStatus();
    void _stopFollowingOfflineSettings();
    // Connects a new item to the recalculations; before it is placed.
    void _initVisualItem(VisualMissionItem *item);
    // Puts a new item at that index (-1: the end) and brings numbering, path and current item up to date.
    void _placeNewItem(VisualMissionItem *item, int visualItemIndex, const QGeoCoordinate &coordinate,
                       bool makeCurrentItem);

    // The flat list the vehicle receives for these items, in order; the plan file and KML
    // writers use it too.
    static void _convertToMissionItems(QmlObjectListModel *visualItems, QList<MissionItem *> &missionItems,
                                       QObject *missionItemParent);
    // Folds runs of plain items back into the landing patterns, settings and sections that
    // made them.
    static void _scanForAdditionalSettings(QmlObjectListModel *visualItems, PlanMasterController *masterController);

signals:
    void visualItemsReset();
    void splitSegmentChanged();
    void newItemsFromVehicle();
    void missionTotalDistanceChanged(double missionTotalDistance);
    void missionPlannedDistanceChanged(double missionPlannedDistance);
    void missionTimeChanged();
    void missionHoverDistanceChanged(double missionHoverDistance);
    void missionHoverTimeChanged();
    void missionCruiseDistanceChanged(double missionCruiseDistance);
    void missionCruiseTimeChanged();
    void missionMaxTelemetryChanged(double missionMaxTelemetry);
    void complexMissionItemsChanged();
    void resumeMissionIndexChanged();
    void resumeMissionReady();
    void resumeMissionUploadFail();
    void batteryChangePointChanged(int batteryChangePoint);
    void batteriesRequiredChanged(int batteriesRequired);
    void plannedHomePositionChanged(QGeoCoordinate plannedHomePosition);
    void homePositionSetChanged();
    void progressPctChanged(double progressPct);
    void currentMissionIndexChanged(int currentMissionIndex);
    void planViewStateChanged();
    void takeoffMissionItemChanged();
    void missionBoundingCubeChanged();
    void hasLandItemChanged();
    void multipleLandPatternsAllowedChanged();
    void minAMSLAltitudeChanged(double minAMSLAltitude);
    void maxAMSLAltitudeChanged(double maxAMSLAltitude);
    // The plan view recomputes the mission's terrain profile: a leg's terrain heights or
    // collision changed, or items have new flight path segments.
    void recalcTerrainProfile();
    // Delivered queued to the controller itself and coalesced, so that a burst of item
    // changes recalculates once.
    void _recalcMissionFlightStatusSignal();
    void _recalcFlightPathSegmentsSignal();
    void globalAltitudeFrameChanged();
    void treeGroupIndexesChanged();

private slots:
    void _itemCommandChanged();
    void _recalcFlightPathSegments();
    void _recalcMissionFlightStatus();
    void _visualItemsDirtyChanged(bool dirty);
    void _updateTimeout();
    void _complexBoundingBoxChanged();
    void _recalcAll();
    void _managerVehicleChanged(Vehicle *managerVehicle);
    void _recalcPlanViewState();

private:
    // The new list replaces the current one and follows the offline settings only while empty.
    void _finishFileLoad(QmlObjectListModel *visualItems);
    void _deinitVisualItem(VisualMissionItem *item);
    void _renumber();
    void _recalcAllWithCoordinate(const QGeoCoordinate &coordinate);
    void _recalcChildItems();
    void _setPlannedHomePositionFromFirstCoordinate(const QGeoCoordinate &clickCoordinate);
    void _restartUpdateTimer();
    void _setFlag(bool &member, bool value, void (MissionController::*notify)());
    void _copyFlightStatus();
    QmlObjectListModel *_rallyPoints() const;

public:
    // Whether a simple item's command starts or ends a region of interest; a NaN mode matches neither.
    static bool beginsROI(SimpleMissionItem *item);
    static bool cancelsROI(SimpleMissionItem *item);

private:
    Vehicle *_controllerVehicle = nullptr;
    QmlObjectListModel *_visualItems = nullptr;
    MissionSettingsItem *_settingsItem = nullptr;
    PlanViewSettings *_planViewSettings = nullptr;
    MissionFlightPath *_flightPath = nullptr;
    MissionVehicleSync *_vehicleSync = nullptr;
    bool _inRecalcSequence = false;
    MissionFlightStatusCalculator _flightStatusCalculator;
    MissionFlightStatus_t _missionFlightStatus;
    AppSettings *_appSettings = nullptr;
    int _currentPlanViewSeqNum = -1;
    int _currentPlanViewVIIndex = -1;
    VisualMissionItem *_currentPlanViewItem = nullptr;
    TakeoffMissionItem *_takeoffMissionItem = nullptr;
    QTimer _updateTimer;
    int _updateTimeoutMsecs = kUpdateTimeoutMsecs;
    ZVRGeoBoundingCube _travelBoundingCube;
    QGeoCoordinate _takeoffCoordinate;
    QGeoCoordinate _previousCoordinate;
    bool _isInsertTakeoffValid = true;
    bool _isInsertLandValid = false;
    QString _insertLandInvalidReason;
    bool _isInsertROIValid = false;
    bool _hasLandItem = false;
    bool _isROIActive = false;
    bool _flyThroughCommandsAllowed = false;
    bool _isROIBeginCurrentItem = false;
    double _minAMSLAltitude = 0.0;
    double _maxAMSLAltitude = 0.0;
    PlanAltitude::AltitudeFrame _globalAltitudeFrame = PlanAltitude::AltitudeFrameRelative;
    MissionPlanTree _planTree;
    QGeoCoordinate _plannedHomePositionBeforeStart;
    QList<QMetaObject::Connection> _settingsItemConnections;
    QList<QMetaObject::Connection> _listConnections;
};
