#pragma once

#include "CameraSection.h"
#include "ComplexMissionItem.h"
#include "Fact.h"
#include "SpeedSection.h"

#include <QtCore/QMap>
#include <QtPositioning/QGeoCoordinate>

class FactMetaData;
class QmlObjectListModel;
class Vehicle;

// The head of every mission: the planned home (launch) position and the camera and speed
// settings in force when the mission starts. In the fly view it follows the vehicle's home.
class MissionSettingsItem : public ComplexMissionItem
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(Fact *plannedHomePositionAltitude READ plannedHomePositionAltitude CONSTANT)
    Q_PROPERTY(QObject *cameraSection READ cameraSection CONSTANT)
    Q_PROPERTY(QObject *speedSection READ speedSection CONSTANT)

public:
    MissionSettingsItem(PlanMasterController *masterController, bool flyView);
    ~MissionSettingsItem() override;

    Fact *plannedHomePositionAltitude() { return &_plannedHomePositionAltitudeFact; }
    CameraSection *cameraSection() { return &_cameraSection; }
    SpeedSection *speedSection() { return &_speedSection; }

    // Takes over the camera and speed commands that follow the home item of a loaded mission.
    bool scanForMissionSettings(QmlObjectListModel *visualItems, int scanIndex);

    bool dirty() const override { return _dirty; }
    bool isSimpleItem() const override { return false; }
    bool isStandaloneCoordinate() const override { return false; }
    bool specifiesCoordinate() const override { return true; }
    bool specifiesAltitudeOnly() const override { return false; }
    QString commandDescription() const override { return tr("Initial Camera Settings"); }
    QString commandName() const override { return tr("Initial Camera Settings"); }
    QString abbreviation() const override { return _flyView ? tr("H") : tr("Home"); }
    QGeoCoordinate coordinate() const override { return _plannedHomePositionCoordinate; }
    QGeoCoordinate entryCoordinate() const override { return _plannedHomePositionCoordinate; }
    QGeoCoordinate exitCoordinate() const override { return _plannedHomePositionCoordinate; }
    double editableAlt() const override;
    double amslEntryAlt() const override { return _plannedHomePositionCoordinate.altitude(); }
    double amslExitAlt() const override { return _plannedHomePositionCoordinate.altitude(); }
    int sequenceNumber() const override { return _sequenceNumber; }
    double specifiedFlightSpeed() override { return _speedSection.specifiedFlightSpeed(); }
    double specifiedGimbalYaw() override { return _cameraSection.specifiedGimbalYaw(); }
    double specifiedGimbalPitch() override { return _cameraSection.specifiedGimbalPitch(); }
    bool exitCoordinateSameAsEntry() const override { return true; }
    void setDirty(bool dirty) override;
    void setCoordinate(const QGeoCoordinate &coordinate) override;
    // A home altitude given with the position (a plan or waypoint file's home) stays until the
    // home is moved: the terrain under the home no longer replaces it.
    void setGivenAltitude(double altitude);
    void setSequenceNumber(int sequenceNumber) override;
    int lastSequenceNumber() const override;
    void save(QJsonArray &missionItems) override;
    QString mapVisualQML() const override { return QStringLiteral("HomePositionMapVisual.qml"); }
    void appendMissionItems(QList<MissionItem *> &items, QObject *missionItemParent) override;
    void applyNewAltitude(double newAltitude) override { Q_UNUSED(newAltitude); }
    double additionalTimeDelay() const override { return 0.0; }

    QString patternName() const override { return QString(); }
    bool terrainCollision() const override { return false; }
    double minAMSLAltitude() const override { return _plannedHomePositionCoordinate.altitude(); }
    double maxAMSLAltitude() const override { return _plannedHomePositionCoordinate.altitude(); }
    double complexDistance() const override { return 0.0; }
    // The home position is stored by the plan file itself; nothing to read here.
    bool load(const QJsonObject &complexObject, int sequenceNumber, QString &errorString) override;
    bool isSingleItem() const override { return true; }
    double greatestDistanceTo(const QGeoCoordinate &other) const override;

private slots:
    void _setDirtyAndUpdateLastSequenceNumber();
    void _setDirty();
    void _sectionDirtyChanged(bool dirty);
    void _updateAltitudeInCoordinate(QVariant value);
    void _setHomeAltFromTerrain(double terrainAltitude);
    void _updateFlyViewHomePosition(QGeoCoordinate homePosition);

private:
    Vehicle *_managerVehicle = nullptr;
    QGeoCoordinate _plannedHomePositionCoordinate;
    Fact _plannedHomePositionAltitudeFact;
    bool _altitudeGiven = false;
    int _sequenceNumber = 0;
    CameraSection _cameraSection;
    SpeedSection _speedSection;

    static QMap<QString, FactMetaData *> s_missionSettingsMetaDataMap;
};
