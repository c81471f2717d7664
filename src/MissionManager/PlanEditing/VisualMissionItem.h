#pragma once

#include <QtCore/QJsonArray>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtCore/QtNumeric>
#include <QtPositioning/QGeoCoordinate>
#include <QtQml/qqmlregistration.h>

class FlightPathSegment;
class MissionController;
class MissionItem;
class PlanMasterController;
class QmlObjectListModel;
class TerrainAtCoordinateQuery;
class Vehicle;
class ZVRGeoBoundingCube;
struct MissionFlightStatus_t;

// The base of every editable item of a plan: what the mission controller and the flight
// status calculation ask of all items alike, and the terrain height under the item, kept
// current by one debounced query.
class VisualMissionItem : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_MOC_INCLUDE("PlanMasterController.h")
    Q_MOC_INCLUDE("QmlObjectListModel.h")
    Q_MOC_INCLUDE("ZVRGeoBoundingCube.h")

public:
    enum ReadyForSaveState {
        ReadyForSave = 0,
        NotReadyForSaveTerrain = 1,
        NotReadyForSaveData = 2,
    };
    Q_ENUM(ReadyForSaveState)

private:
    Q_PROPERTY(bool homePosition READ homePosition CONSTANT)
    Q_PROPERTY(QGeoCoordinate coordinate READ coordinate WRITE setCoordinate NOTIFY coordinateChanged)
    Q_PROPERTY(double amslEntryAlt READ amslEntryAlt NOTIFY amslEntryAltChanged)
    Q_PROPERTY(double terrainAltitude READ terrainAltitude NOTIFY terrainAltitudeChanged)
    Q_PROPERTY(bool terrainQueryFailed READ terrainQueryFailed NOTIFY terrainQueryFailedChanged)
    Q_PROPERTY(QGeoCoordinate entryCoordinate READ entryCoordinate NOTIFY entryCoordinateChanged)
    Q_PROPERTY(QGeoCoordinate exitCoordinate READ exitCoordinate NOTIFY exitCoordinateChanged)
    Q_PROPERTY(double amslExitAlt READ amslExitAlt NOTIFY amslExitAltChanged)
    Q_PROPERTY(bool exitCoordinateSameAsEntry READ exitCoordinateSameAsEntry NOTIFY exitCoordinateSameAsEntryChanged)
    Q_PROPERTY(QString commandDescription READ commandDescription NOTIFY commandDescriptionChanged)
    Q_PROPERTY(QString commandName READ commandName NOTIFY commandNameChanged)
    Q_PROPERTY(QString abbreviation READ abbreviation NOTIFY abbreviationChanged)
    Q_PROPERTY(bool dirty READ dirty WRITE setDirty NOTIFY dirtyChanged)
    Q_PROPERTY(bool isCurrentItem READ isCurrentItem WRITE setIsCurrentItem NOTIFY isCurrentItemChanged)
    Q_PROPERTY(bool hasCurrentChildItem READ hasCurrentChildItem WRITE setHasCurrentChildItem
                   NOTIFY hasCurrentChildItemChanged)
    Q_PROPERTY(int sequenceNumber READ sequenceNumber WRITE setSequenceNumber NOTIFY sequenceNumberChanged)
    Q_PROPERTY(int lastSequenceNumber READ lastSequenceNumber NOTIFY lastSequenceNumberChanged)
    Q_PROPERTY(bool specifiesCoordinate READ specifiesCoordinate NOTIFY specifiesCoordinateChanged)
    Q_PROPERTY(bool isStandaloneCoordinate READ isStandaloneCoordinate NOTIFY isStandaloneCoordinateChanged)
    Q_PROPERTY(bool specifiesAltitudeOnly READ specifiesAltitudeOnly NOTIFY specifiesAltitudeOnlyChanged)
    Q_PROPERTY(bool isSimpleItem READ isSimpleItem NOTIFY isSimpleItemChanged)
    Q_PROPERTY(bool isTakeoffItem READ isTakeoffItem NOTIFY isTakeoffItemChanged)
    Q_PROPERTY(bool isLandCommand READ isLandCommand NOTIFY isLandCommandChanged)
    Q_PROPERTY(bool isSurveyItem READ isSurveyItem CONSTANT)
    Q_PROPERTY(QString editorQml MEMBER _editorQml CONSTANT)
    Q_PROPERTY(QString mapVisualQML READ mapVisualQML CONSTANT)
    Q_PROPERTY(double specifiedFlightSpeed READ specifiedFlightSpeed NOTIFY specifiedFlightSpeedChanged)
    Q_PROPERTY(double specifiedGimbalYaw READ specifiedGimbalYaw NOTIFY specifiedGimbalYawChanged)
    Q_PROPERTY(double specifiedGimbalPitch READ specifiedGimbalPitch NOTIFY specifiedGimbalPitchChanged)
    Q_PROPERTY(double specifiedVehicleYaw READ specifiedVehicleYaw NOTIFY specifiedVehicleYawChanged)
    Q_PROPERTY(double missionGimbalYaw READ missionGimbalYaw NOTIFY missionGimbalYawChanged)
    Q_PROPERTY(double missionVehicleYaw READ missionVehicleYaw NOTIFY missionVehicleYawChanged)
    Q_PROPERTY(bool flyView READ flyView CONSTANT)
    Q_PROPERTY(bool wizardMode READ wizardMode WRITE setWizardMode NOTIFY wizardModeChanged)
    Q_PROPERTY(int previousVTOLMode READ previousVTOLMode WRITE setPreviousVTOLMode NOTIFY previousVTOLModeChanged)
    Q_PROPERTY(PlanMasterController *masterController READ masterController CONSTANT)
    Q_PROPERTY(ReadyForSaveState readyForSaveState READ readyForSaveState NOTIFY readyForSaveStateChanged)
    Q_PROPERTY(VisualMissionItem *parentItem READ parentItem WRITE setParentItem NOTIFY parentItemChanged)
    Q_PROPERTY(QmlObjectListModel *childItems READ childItems CONSTANT)
    Q_PROPERTY(ZVRGeoBoundingCube *boundingCube READ boundingCube NOTIFY boundingCubeChanged)
    Q_PROPERTY(double altDifference READ altDifference WRITE setAltDifference NOTIFY altDifferenceChanged)
    Q_PROPERTY(double altPercent READ altPercent WRITE setAltPercent NOTIFY altPercentChanged)
    Q_PROPERTY(double terrainPercent READ terrainPercent WRITE setTerrainPercent NOTIFY terrainPercentChanged)
    Q_PROPERTY(bool terrainCollision READ terrainCollision WRITE setTerrainCollision NOTIFY terrainCollisionChanged)
    Q_PROPERTY(double azimuth READ azimuth WRITE setAzimuth NOTIFY azimuthChanged)
    Q_PROPERTY(double distance READ distance WRITE setDistance NOTIFY distanceChanged)
    Q_PROPERTY(double distanceFromStart READ distanceFromStart WRITE setDistanceFromStart
                   NOTIFY distanceFromStartChanged)

public:
    VisualMissionItem(PlanMasterController *masterController, bool flyView);
    ~VisualMissionItem() override;

    bool homePosition() const { return _homePosition; }
    double terrainAltitude() const { return _terrainAltitude; }
    bool terrainQueryFailed() const { return _terrainQueryFailed; }
    bool isCurrentItem() const { return _isCurrentItem; }
    bool hasCurrentChildItem() const { return _hasCurrentChildItem; }
    double missionGimbalYaw() const { return _missionGimbalYaw; }
    double missionVehicleYaw() const { return _missionVehicleYaw; }
    bool flyView() const { return _flyView; }
    bool wizardMode() const { return _wizardMode; }
    int previousVTOLMode() const { return _previousVTOLMode; }
    PlanMasterController *masterController() const { return _masterController; }
    MissionController *missionController() const { return _missionController; }
    Vehicle *controllerVehicle() const { return _controllerVehicle; }
    FlightPathSegment *flightPathSegment() const { return _flightPathSegment; }
    VisualMissionItem *parentItem() const { return _parentItem; }
    QmlObjectListModel *childItems() const { return _childItems; }
    QString editorQml() const { return _editorQml; }
    double altDifference() const { return _altDifference; }
    double altPercent() const { return _altPercent; }
    double terrainPercent() const { return _terrainPercent; }
    // Patterns summarise their segments instead.
    virtual bool terrainCollision() const { return _terrainCollision; }
    double azimuth() const { return _azimuth; }
    double distance() const { return _distance; }
    double distanceFromStart() const { return _distanceFromStart; }

    void setIsCurrentItem(bool isCurrentItem);
    void setHasCurrentChildItem(bool hasCurrentChildItem);
    void setWizardMode(bool wizardMode);
    void setPreviousVTOLMode(int previousVTOLMode);
    void setParentItem(VisualMissionItem *parentItem);
    void setFlightPathSegment(FlightPathSegment *segment) { _flightPathSegment = segment; }
    void setAltDifference(double altDifference);
    void setAltPercent(double altPercent);
    void setTerrainPercent(double terrainPercent);
    void setTerrainCollision(bool terrainCollision);
    void setAzimuth(double azimuth);
    void setDistance(double distance);
    void setDistanceFromStart(double distanceFromStart);
    void setMissionVehicleYaw(double missionVehicleYaw);

    virtual bool dirty() const = 0;
    virtual bool isSimpleItem() const = 0;
    virtual bool isTakeoffItem() const { return false; }
    virtual bool isLandCommand() const { return false; }
    virtual bool isSurveyItem() const { return false; }
    // What plan editing asks of an item in place of its class. A mapping pattern turns on the
    // plan's survey camera mode and a straight-down gimbal when inserted.
    virtual bool isMappingPattern() const { return false; }
    // While one of these is in the plan, the mapping camera settings it brought stay.
    virtual bool keepsMappingCameraSettings() const { return false; }
    // A new one of these opens in its wizard.
    virtual bool opensInWizardWhenInserted() const { return true; }
    // Stands for the plan's landing, so no other landing may be inserted after it.
    virtual bool countsAsPlanLanding() const { return false; }
    virtual bool isStandaloneCoordinate() const = 0;
    virtual bool specifiesCoordinate() const = 0;
    virtual bool specifiesAltitudeOnly() const = 0;
    virtual QString commandDescription() const = 0;
    virtual QString commandName() const = 0;
    virtual QString abbreviation() const = 0;
    virtual QGeoCoordinate coordinate() const = 0;
    virtual QGeoCoordinate entryCoordinate() const = 0;
    virtual QGeoCoordinate exitCoordinate() const = 0;
    // The altitude as the editor shows it.
    virtual double editableAlt() const = 0;
    virtual double amslEntryAlt() const = 0;
    virtual double amslExitAlt() const = 0;
    virtual int sequenceNumber() const = 0;
    virtual double specifiedFlightSpeed() = 0;
    virtual double specifiedGimbalYaw() = 0;
    virtual double specifiedGimbalPitch() = 0;
    virtual double specifiedVehicleYaw() { return qQNaN(); }
    virtual ZVRGeoBoundingCube *boundingCube() { return _boundingCube; }
    // Called with the flight state in force before the item.
    virtual void setMissionFlightStatus(MissionFlightStatus_t &missionFlightStatus);
    virtual bool exitCoordinateSameAsEntry() const = 0;
    virtual void setDirty(bool dirty) = 0;
    virtual void setCoordinate(const QGeoCoordinate &coordinate) = 0;
    virtual void setSequenceNumber(int sequenceNumber) = 0;
    virtual int lastSequenceNumber() const = 0;
    virtual ReadyForSaveState readyForSaveState() const { return ReadyForSave; }
    virtual void save(QJsonArray &missionItems) = 0;
    virtual QString mapVisualQML() const = 0;
    virtual void appendMissionItems(QList<MissionItem *> &items, QObject *missionItemParent) = 0;
    virtual void applyNewAltitude(double newAltitude) = 0;
    // Seconds the item adds to the flight time beyond flying to it.
    virtual double additionalTimeDelay() const = 0;

signals:
    void altDifferenceChanged(double altDifference);
    void altPercentChanged(double altPercent);
    void terrainPercentChanged(double terrainPercent);
    void terrainCollisionChanged(bool terrainCollision);
    void azimuthChanged(double azimuth);
    void commandDescriptionChanged();
    void commandNameChanged();
    void abbreviationChanged();
    void coordinateChanged(QGeoCoordinate coordinate);
    void entryCoordinateChanged(QGeoCoordinate entryCoordinate);
    void exitCoordinateChanged(QGeoCoordinate exitCoordinate);
    void dirtyChanged(bool dirty);
    void distanceChanged(double distance);
    void distanceFromStartChanged(double distanceFromStart);
    void isCurrentItemChanged(bool isCurrentItem);
    void hasCurrentChildItemChanged(bool hasCurrentChildItem);
    void sequenceNumberChanged(int sequenceNumber);
    void isSimpleItemChanged(bool isSimpleItem);
    void isTakeoffItemChanged(bool isTakeoffItem);
    void isLandCommandChanged();
    void specifiesCoordinateChanged();
    void isStandaloneCoordinateChanged();
    void specifiesAltitudeOnlyChanged();
    void specifiedFlightSpeedChanged();
    void specifiedGimbalYawChanged();
    void specifiedGimbalPitchChanged();
    void specifiedVehicleYawChanged();
    void lastSequenceNumberChanged(int sequenceNumber);
    void missionGimbalYawChanged(double missionGimbalYaw);
    void missionVehicleYawChanged(double missionVehicleYaw);
    void terrainAltitudeChanged(double terrainAltitude);
    void terrainQueryFailedChanged(bool terrainQueryFailed);
    void additionalTimeDelayChanged();
    void boundingCubeChanged();
    void readyForSaveStateChanged();
    void wizardModeChanged(bool wizardMode);
    void parentItemChanged(VisualMissionItem *parentItem);
    void amslEntryAltChanged(double alt);
    void amslExitAltChanged(double alt);
    void previousVTOLModeChanged();
    void currentVTOLModeChanged();
    void exitCoordinateSameAsEntryChanged(bool exitCoordinateSameAsEntry);

protected slots:
    void _amslEntryAltChanged();
    void _amslExitAltChanged();

private slots:
    void _updateTerrainAltitude();
    void _reallyUpdateTerrainAltitude();
    void _terrainDataReceived(bool success, QList<double> heights);

protected:
    bool _flyView = false;
    bool _isCurrentItem = false;
    bool _hasCurrentChildItem = false;
    bool _dirty = false;
    bool _homePosition = false;
    bool _wizardMode = false;
    double _terrainAltitude = qQNaN();
    bool _terrainQueryFailed = false;
    double _altDifference = 0.0;
    double _altPercent = 0.0;
    double _terrainPercent = qQNaN();
    bool _terrainCollision = false;
    double _azimuth = 0.0;
    double _distance = 0.0;
    double _distanceFromStart = 0.0;
    QString _editorQml;
    double _missionGimbalYaw = qQNaN();
    double _missionVehicleYaw = qQNaN();
    int _previousVTOLMode = 0;
    PlanMasterController *_masterController = nullptr;
    MissionController *_missionController = nullptr;
    Vehicle *_controllerVehicle = nullptr;
    FlightPathSegment *_flightPathSegment = nullptr;
    VisualMissionItem *_parentItem = nullptr;
    ZVRGeoBoundingCube *_boundingCube = nullptr;
    QmlObjectListModel *_childItems = nullptr;

private:
    QTimer _terrainTimer;
    // Deletes itself after answering; the pointer only says which answer is wanted.
    QPointer<TerrainAtCoordinateQuery> _pendingTerrainQuery;
    double _lastQueryLatitude = 0.0;
    double _lastQueryLongitude = 0.0;
};
