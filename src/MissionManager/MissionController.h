#pragma once

#include "PlanElementController.h"
#include "ZelvaroQmlGlobal.h"

#include <QtCore/QtNumeric>
#include <QtPositioning/QGeoCoordinate>

class QmlObjectListModel;

// The flight state in force before an item, as the flight status calculation hands it to
// each item in turn. The rest of the statistics arrive with that calculation.
struct MissionFlightStatus_t {
    double currentSpeed = 0.0;
    double gimbalYaw = qQNaN();
    double gimbalPitch = qQNaN();
    int vtolMode = 0;
};

// The mission of a plan: its visual items, the plan-wide altitude frame and planned home,
// where the vehicle is in it and the progress of a transfer. Editing arrives with the plan view.
class MissionController : public PlanElementController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by the plan master controller.")
    Q_MOC_INCLUDE("QmlObjectListModel.h")
    Q_PROPERTY(QmlObjectListModel *visualItems READ visualItems CONSTANT)
    Q_PROPERTY(int currentMissionIndex READ currentMissionIndex NOTIFY currentMissionIndexChanged)
    Q_PROPERTY(int resumeMissionIndex READ resumeMissionIndex NOTIFY resumeMissionIndexChanged)
    Q_PROPERTY(double progressPct READ progressPct NOTIFY progressPctChanged)
    Q_PROPERTY(ZelvaroQmlGlobal::AltitudeFrame globalAltitudeFrame READ globalAltitudeFrame WRITE setGlobalAltitudeFrame
                   NOTIFY globalAltitudeFrameChanged)
    Q_PROPERTY(ZelvaroQmlGlobal::AltitudeFrame globalAltitudeFrameDefault READ globalAltitudeFrameDefault
                   NOTIFY globalAltitudeFrameChanged)
    Q_PROPERTY(QGeoCoordinate plannedHomePosition READ plannedHomePosition NOTIFY plannedHomePositionChanged)
    Q_PROPERTY(QmlObjectListModel *simpleFlightPathSegments READ simpleFlightPathSegments CONSTANT)
    Q_PROPERTY(QmlObjectListModel *directionArrows READ directionArrows CONSTANT)
    Q_PROPERTY(double missionTotalDistance READ missionTotalDistance NOTIFY missionTotalDistanceChanged)
    Q_PROPERTY(double minAMSLAltitude READ minAMSLAltitude NOTIFY minAMSLAltitudeChanged)
    Q_PROPERTY(double maxAMSLAltitude READ maxAMSLAltitude NOTIFY maxAMSLAltitudeChanged)
    Q_PROPERTY(bool multipleLandPatternsAllowed READ multipleLandPatternsAllowed NOTIFY multipleLandPatternsAllowedChanged)

public:
    explicit MissionController(PlanMasterController *masterController, QObject *parent = nullptr);

    QmlObjectListModel *visualItems() const { return _visualItems; }
    int currentMissionIndex() const { return _currentMissionIndex; }
    int resumeMissionIndex() const { return _resumeMissionIndex; }
    double progressPct() const { return _progressPct; }

    ZelvaroQmlGlobal::AltitudeFrame globalAltitudeFrame() const { return _globalAltitudeFrame; }
    // The frame a new item takes: Mixed lets items choose and they start relative.
    ZelvaroQmlGlobal::AltitudeFrame globalAltitudeFrameDefault() const;
    void setGlobalAltitudeFrame(ZelvaroQmlGlobal::AltitudeFrame altitudeFrame);
    // Invalid while the plan has no settings item.
    QGeoCoordinate plannedHomePosition() const { return _plannedHomePosition; }
    void setPlannedHomePosition(const QGeoCoordinate &plannedHomePosition);

    // The legs between simple items, and those of them that carry a direction arrow.
    QmlObjectListModel *simpleFlightPathSegments() const { return _simpleFlightPathSegments; }
    QmlObjectListModel *directionArrows() const { return _directionArrows; }
    // Flight statistics of the mission in metres: its length and the lowest and highest AMSL
    // altitude of its items (NaN while no item gives one). The flight status calculation sets them.
    double missionTotalDistance() const { return _missionTotalDistance; }
    double minAMSLAltitude() const { return _minAMSLAltitude; }
    double maxAMSLAltitude() const { return _maxAMSLAltitude; }
    void setMissionTotalDistance(double missionTotalDistance);
    void setAMSLAltitudeRange(double minAMSLAltitude, double maxAMSLAltitude);

    // PX4 flies only one landing sequence whatever the setting says.
    bool multipleLandPatternsAllowed() const;

    // Builds and uploads a mission that resumes at that item; a plan without items cannot resume.
    Q_INVOKABLE void resumeMission(int resumeIndex);

    void setCurrentMissionIndex(int index);
    void setResumeMissionIndex(int index);
    void setProgressPct(double progressPct);

    void save(QJsonObject &json) override;
    bool load(const QJsonObject &json, QString &errorString) override;
    void loadFromVehicle() override;
    void removeAll() override;
    bool showPlanFromManagerVehicle() override;
    bool supported() const override { return true; }
    bool containsItems() const override;
    bool syncInProgress() const override { return false; }
    bool dirty() const override { return _dirty; }
    void setDirty(bool dirty) override;
    void sendToVehicle() override;
    void removeAllFromVehicle() override;

signals:
    void currentMissionIndexChanged(int currentMissionIndex);
    void resumeMissionIndexChanged();
    void progressPctChanged(double progressPct);
    void newItemsFromVehicle();
    void resumeMissionUploadFail();
    void globalAltitudeFrameChanged();
    void plannedHomePositionChanged(QGeoCoordinate plannedHomePosition);
    void missionTotalDistanceChanged(double missionTotalDistance);
    void minAMSLAltitudeChanged(double minAMSLAltitude);
    void maxAMSLAltitudeChanged(double maxAMSLAltitude);
    // The visual item list was replaced.
    void visualItemsReset();
    // The plan view recomputes the mission's terrain profile: a leg's terrain heights or
    // collision changed, or items have new flight path segments.
    void recalcTerrainProfile();
    void multipleLandPatternsAllowedChanged();
    // Delivered queued to the controller itself and coalesced, so that a burst of item
    // changes recalculates once.
    void _recalcMissionFlightStatusSignal();
    void _recalcFlightPathSegmentsSignal();

private:
    QmlObjectListModel *_visualItems = nullptr;
    int _currentMissionIndex = -1;
    int _resumeMissionIndex = -1;
    double _progressPct = 0.0;
    bool _dirty = false;
    ZelvaroQmlGlobal::AltitudeFrame _globalAltitudeFrame = ZelvaroQmlGlobal::AltitudeFrameRelative;
    QGeoCoordinate _plannedHomePosition;
    QmlObjectListModel *_simpleFlightPathSegments = nullptr;
    QmlObjectListModel *_directionArrows = nullptr;
    double _missionTotalDistance = 0.0;
    double _minAMSLAltitude = qQNaN();
    double _maxAMSLAltitude = qQNaN();
};
