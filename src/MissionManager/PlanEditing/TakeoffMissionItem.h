#pragma once

#include "SimpleMissionItem.h"

#include <QtPositioning/QGeoCoordinate>

class MissionSettingsItem;

// A takeoff command that also keeps the mission's launch position (the planned home of the
// settings item): a multirotor launches where it takes off, fixed wings and VTOLs away from it.
class TakeoffMissionItem : public SimpleMissionItem
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QGeoCoordinate launchCoordinate READ launchCoordinate WRITE _setLaunchCoordinate
                   NOTIFY launchCoordinateChanged)
    Q_PROPERTY(bool launchTakeoffAtSameLocation READ launchTakeoffAtSameLocation WRITE _setLaunchTakeoffAtSameLocation
                   NOTIFY launchTakeoffAtSameLocationChanged)

public:
    // For loading: the caller calls one of the loads next.
    TakeoffMissionItem(PlanMasterController *masterController, bool flyView, MissionSettingsItem *settingsItem,
                       bool forLoad);
    TakeoffMissionItem(MAV_CMD takeoffCommand, PlanMasterController *masterController, bool flyView,
                       MissionSettingsItem *settingsItem);
    TakeoffMissionItem(const MissionItem &missionItem, PlanMasterController *masterController, bool flyView,
                       MissionSettingsItem *settingsItem);
    ~TakeoffMissionItem() override;

    QGeoCoordinate launchCoordinate() const;
    bool launchTakeoffAtSameLocation() const { return _launchTakeoffAtSameLocation; }

    bool isTakeoffItem() const override { return true; }
    // Whatever its sections hold, a takeoff sets no speed or gimbal for what follows.
    double specifiedFlightSpeed() override { return qQNaN(); }
    double specifiedGimbalYaw() override { return qQNaN(); }
    double specifiedGimbalPitch() override { return qQNaN(); }
    void setCoordinate(const QGeoCoordinate &coordinate) override;
    // A takeoff written at latitude and longitude 0 (other tools' files, ArduPilot's downloads)
    // takes off where the vehicle is: it stands at the launch position on the map, in the path
    // and in the statistics, and is saved and sent as it was written.
    QGeoCoordinate coordinate() const override;
    QString mapVisualQML() const override { return QStringLiteral("TakeoffItemMapVisual.qml"); }
    bool load(QTextStream &loadStream) override;
    bool load(const QJsonObject &json, int sequenceNumber, QString &errorString) override;

    // The launch-to-takeoff distance for a fixed wing; exposed for its table of cases.
    static double fixedWingClimbOutDistance(double altitude, bool relativeFrame, double transitionDistance);

signals:
    void launchCoordinateChanged(QGeoCoordinate launchCoordinate);
    void launchTakeoffAtSameLocationChanged(bool launchTakeoffAtSameLocation);

private:
    void _init(bool forLoad);
    void _initLaunchTakeoffAtSameLocation();
    bool _writtenAtZero() const;
    void _setLaunchTakeoffAtSameLocation(bool launchTakeoffAtSameLocation);
    void _setLaunchCoordinate(const QGeoCoordinate &launchCoordinate);

    MissionSettingsItem *_settingsItem = nullptr;
    bool _launchTakeoffAtSameLocation = true;
};
