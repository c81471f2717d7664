#pragma once

#include <QtCore/QJsonObject>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtQml/qqmlregistration.h>

#include <map>
#include <memory>

#include "FlightPathSegment.h"

class GeoFenceController;
class MissionController;
class MultiVehicleManager;
class QmlObjectListModel;
class QTemporaryDir;
class RallyPointController;
class Vehicle;
class ZVRCompressionJob;

// One plan: its mission, geofence and rally points, the offline vehicle the plan is edited
// for, and the vehicle whose plan managers it talks to. Chains the three elements' transfers
// and keeps the plan's unsaved / not uploaded state, its file name and its templates.
class PlanMasterController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("GeoFenceController.h")
    Q_MOC_INCLUDE("MissionController.h")
    Q_MOC_INCLUDE("QmlObjectListModel.h")
    Q_MOC_INCLUDE("RallyPointController.h")
    Q_MOC_INCLUDE("Vehicle.h")
    Q_PROPERTY(bool flyView READ flyView WRITE setFlyView NOTIFY flyViewChanged)
    Q_PROPERTY(Vehicle *controllerVehicle READ controllerVehicle CONSTANT)
    Q_PROPERTY(Vehicle *managerVehicle READ managerVehicle NOTIFY managerVehicleChanged)
    Q_PROPERTY(MissionController *missionController READ missionController CONSTANT)
    Q_PROPERTY(GeoFenceController *geoFenceController READ geoFenceController CONSTANT)
    Q_PROPERTY(RallyPointController *rallyPointController READ rallyPointController CONSTANT)
    Q_PROPERTY(bool offline READ offline NOTIFY offlineChanged)
    Q_PROPERTY(bool containsItems READ containsItems NOTIFY containsItemsChanged)
    Q_PROPERTY(bool showCreateFromTemplate READ showCreateFromTemplate NOTIFY showCreateFromTemplateChanged)
    Q_PROPERTY(bool syncInProgress READ syncInProgress NOTIFY syncInProgressChanged)
    Q_PROPERTY(bool dirtyForSave READ dirtyForSave NOTIFY dirtyForSaveChanged)
    Q_PROPERTY(bool dirtyForUpload READ dirtyForUpload NOTIFY dirtyForUploadChanged)
    Q_PROPERTY(QString fileExtension READ fileExtension CONSTANT)
    Q_PROPERTY(QString kmlFileExtension READ kmlFileExtension CONSTANT)
    Q_PROPERTY(QString currentPlanFile READ currentPlanFile NOTIFY currentPlanFileChanged)
    Q_PROPERTY(QString currentPlanFileName READ currentPlanFileName WRITE setCurrentPlanFileName NOTIFY
                   currentPlanFileNameChanged)
    Q_PROPERTY(QString originalPlanFileName READ originalPlanFileName NOTIFY originalPlanFileNameChanged)
    Q_PROPERTY(bool planFileRenamed READ planFileRenamed NOTIFY planFileRenamedChanged)
    Q_PROPERTY(QStringList loadNameFilters READ loadNameFilters CONSTANT)
    Q_PROPERTY(QStringList saveNameFilters READ saveNameFilters CONSTANT)
    Q_PROPERTY(QStringList openNameFilters READ openNameFilters CONSTANT)
    Q_PROPERTY(QmlObjectListModel *planCreators READ planCreators NOTIFY planCreatorsChanged)
    Q_PROPERTY(bool userSelectedManualCreation READ userSelectedManualCreation WRITE setUserSelectedManualCreation
                   NOTIFY userSelectedManualCreationChanged)

public:
    explicit PlanMasterController(QObject *parent = nullptr);
    ~PlanMasterController() override;

    static constexpr const char *kPlanFileExtension = "plan";
    static constexpr const char *kKmlFileExtension = "kml";

    MissionController *missionController() const { return _missionController; }
    GeoFenceController *geoFenceController() const { return _geoFenceController; }
    RallyPointController *rallyPointController() const { return _rallyPointController; }
    // The offline-editing vehicle of this plan; items take their catalogue and speeds from it.
    Vehicle *controllerVehicle() const { return _controllerVehicle; }
    // The active vehicle, or the controller vehicle when none is active.
    Vehicle *managerVehicle() const;
    bool offline() const { return _offline; }
    bool flyView() const { return _flyView; }
    void setFlyView(bool flyView);

    // How the plan's flight path segments send their terrain queries; empty sends them to
    // the terrain service. Tests hand one that keeps or answers the queries.
    void setTerrainPathRequester(FlightPathSegment::PathRequestHandler requester);
    // What a segment of this plan is made with: it asks the requester set at the time.
    FlightPathSegment::PathRequestHandler segmentPathRequester();

    bool containsItems() const;
    bool showCreateFromTemplate() const;
    bool syncInProgress() const;
    bool dirtyForSave() const { return _dirtyForSave; }
    bool dirtyForUpload() const { return _dirtyForUpload; }
    QString fileExtension() const { return QString::fromLatin1(kPlanFileExtension); }
    QString kmlFileExtension() const { return QString::fromLatin1(kKmlFileExtension); }
    QString currentPlanFile() const { return _currentPlanFile; }
    QString currentPlanFileName() const { return _currentPlanFileName; }
    // Trimmed, without a ".plan" ending and without characters no file name may hold.
    void setCurrentPlanFileName(const QString &name);
    QString originalPlanFileName() const { return _originalPlanFileName; }
    bool planFileRenamed() const;
    // Where a plan saved under the current name goes: beside the current file, or in the
    // "Missions" folder.
    QString resolvedPlanFilePath() const;
    QmlObjectListModel *planCreators() const { return _planCreators; }
    bool userSelectedManualCreation() const { return _userSelectedManualCreation; }
    void setUserSelectedManualCreation(bool userSelectedManualCreation);

    // Follows the active vehicle from now on.
    Q_INVOKABLE void start();
    // Shows the plan of one vehicle, whichever is active.
    Q_INVOKABLE void startStaticActiveVehicle(Vehicle *vehicle, bool deleteWhenSendCompleted = false);
    Q_INVOKABLE int readyForSaveState() const;
    // Replaces the plan by the manager vehicle's.
    Q_INVOKABLE void showPlanFromManagerVehicle();
    // Mission, then geofence, then rally points; elements the vehicle lacks are skipped.
    Q_INVOKABLE void loadFromVehicle();
    Q_INVOKABLE void sendToVehicle();
    Q_INVOKABLE bool resolvedPlanFileExists() const;
    // Empties the plan: mission, geofence and rally points, all left clean.
    Q_INVOKABLE void removeAll();
    Q_INVOKABLE void removeAllFromVehicle();

    // Plan files: ".plan" JSON (compressed too), "WPL" waypoint text, archives, KML.
    Q_INVOKABLE void loadFromFile(const QString &filename);
    // Extraction runs in the background; the first plan file inside is loaded when it ends.
    Q_INVOKABLE void loadFromArchive(const QString &archivePath);
    Q_INVOKABLE bool saveToCurrent();
    Q_INVOKABLE bool saveToFile(const QString &filename);
    Q_INVOKABLE bool saveWithCurrentName();
    Q_INVOKABLE void saveToKml(const QString &filename);
    // What the plan view's Open accepts: a plan or waypoint file, or an archive holding a plan,
    // told apart by content so a renamed archive still opens.
    Q_INVOKABLE void openFile(const QString &filename);
    QStringList loadNameFilters() const;
    QStringList saveNameFilters() const;
    // The load filters with one for the archives openFile() takes.
    QStringList openNameFilters() const;
    // The plan as its file holds it.
    QJsonObject saveToJson();

    // Loads the file into a temporary fly-view controller and uploads it to the vehicle; the
    // controller deletes itself when the upload ends or when nothing is sent. The vehicles'
    // sendPlan, as the application lists it in their services (VehicleServices::sendPlan).
    static void sendPlanToVehicle(Vehicle *vehicle, const QString &filename);
    // Controllers alive in this process; a temporary one left behind shows here.
    static int instanceCount();
    // Byte cap of an archive's extraction; 0 is the default cap. Tests set a small one.
    void setArchiveMaxBytes(qint64 maxBytes) { _archiveMaxBytes = maxBytes; }

signals:
    void flyViewChanged();
    void containsItemsChanged();
    void showCreateFromTemplateChanged();
    void syncInProgressChanged();
    void dirtyForSaveChanged(bool dirtyForSave);
    void dirtyForUploadChanged(bool dirtyForUpload);
    void offlineChanged(bool offlineEditing);
    void currentPlanFileChanged();
    void currentPlanFileNameChanged();
    void originalPlanFileNameChanged();
    void planFileRenamedChanged();
    void planCreatorsChanged(QmlObjectListModel *planCreators);
    void managerVehicleChanged(Vehicle *managerVehicle);
    void promptForPlanUsageOnVehicleChange();
    void userSelectedManualCreationChanged();

private slots:
    void _activeVehicleChanged(Vehicle *activeVehicle);
    void _loadMissionComplete();
    void _loadGeoFenceComplete();
    void _loadRallyPointsComplete();
    void _sendMissionComplete();
    void _sendGeoFenceComplete();
    void _sendRallyPointsComplete();
    void _updateOverallDirty();
    void _updateShowCreateFromTemplate();
    void _updatePlanCreatorsList();
    void _handleExtractionFinished(bool success);

private:
    // True when the plan was replaced; on failure the user was told and the plan is as before.
    bool _loadFromFile(const QString &filename);
    bool _loadFromJson(const QJsonObject &json, QString &errorString);
    void _setPlanFileNamesAfterLoad(const QString &loadedFile);
    void _showPlanFromManagerVehicleStep();
    // The plan's vehicle takes the firmware and type of the vehicle the plan belongs to.
    void _takeManagerVehicleTypes();
    void _startElements(bool flyView);
    void _setDirtyForSave(bool dirty);
    void _setDirtyForUpload(bool dirty);
    void _clearPlanFileNames();
    void _announceShowCreateFromTemplate();
    // Whether the manager vehicle's primary link can carry a transfer; tells the user when
    // it is a high-latency link.
    bool _transferLinkUsable(const QString &highLatencyMessage) const;

    MultiVehicleManager *_multiVehicleManager = nullptr;
    Vehicle *_controllerVehicle = nullptr;
    QPointer<Vehicle> _managerVehicle;
    MissionController *_missionController = nullptr;
    GeoFenceController *_geoFenceController = nullptr;
    RallyPointController *_rallyPointController = nullptr;
    QList<QMetaObject::Connection> _managerConnections;
    bool _flyView = true;
    bool _offline = true;
    bool _elementsStarted = false;
    bool _followingActiveVehicle = false;
    bool _loadGeoFence = false;
    bool _loadRallyPoints = false;
    bool _sendGeoFence = false;
    bool _sendRallyPoints = false;
    // The show-from-vehicle step found the initial plan request still running: the
    // vehicle's own initial download is what this controller waits for.
    bool _waitingForInitialPlan = false;
    // Some element's upload of the running chain reported an error.
    bool _sendError = false;
    // This controller's own chain waits for the rally download / upload to end.
    bool _awaitingRallyLoad = false;
    bool _awaitingRallySend = false;
    bool _deleteWhenSendCompleted = false;
    bool _dirtyForSave = false;
    bool _dirtyForUpload = false;
    bool _previousShowCreateFromTemplate = true;
    bool _removingAll = false;
    bool _userSelectedManualCreation = false;
    QString _currentPlanFile;
    QString _currentPlanFileName;
    QString _originalPlanFileName;
    QmlObjectListModel *_planCreators = nullptr;
    int _planCreatorsVehicleClass = -1;
    // One private folder per running archive load, removed when its extraction ends.
    std::map<ZVRCompressionJob *, std::unique_ptr<QTemporaryDir>> _extractions;
    qint64 _archiveMaxBytes = 0;
    FlightPathSegment::PathRequestHandler _terrainPathRequester;
};
