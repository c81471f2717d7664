#pragma once

#include "CameraCalc.h"
#include "ComplexMissionItem.h"
#include "ZVRMapPolygon.h"

#include <QtCore/QMap>

class Fact;
class FactMetaData;
class SettingsFact;

// Layers of rings around a structure's outline, flown at the camera's distance from it with
// the camera yawed towards the structure.
class StructureScanComplexItem : public ComplexMissionItem
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_MOC_INCLUDE("Fact.h")
    Q_PROPERTY(CameraCalc *cameraCalc READ cameraCalc CONSTANT)
    Q_PROPERTY(Fact *entranceAlt READ entranceAlt CONSTANT)
    Q_PROPERTY(Fact *structureHeight READ structureHeight CONSTANT)
    Q_PROPERTY(Fact *scanBottomAlt READ scanBottomAlt CONSTANT)
    Q_PROPERTY(Fact *layers READ layers CONSTANT)
    Q_PROPERTY(Fact *gimbalPitch READ gimbalPitch CONSTANT)
    Q_PROPERTY(Fact *startFromTop READ startFromTop CONSTANT)
    Q_PROPERTY(double bottomFlightAlt READ bottomFlightAlt NOTIFY bottomFlightAltChanged)
    Q_PROPERTY(double topFlightAlt READ topFlightAlt NOTIFY topFlightAltChanged)
    Q_PROPERTY(int cameraShots READ cameraShots NOTIFY cameraShotsChanged)
    Q_PROPERTY(double timeBetweenShots READ timeBetweenShots NOTIFY timeBetweenShotsChanged)
    Q_PROPERTY(ZVRMapPolygon *structurePolygon READ structurePolygon CONSTANT)
    Q_PROPERTY(ZVRMapPolygon *flightPolygon READ flightPolygon CONSTANT)

public:
    StructureScanComplexItem(PlanMasterController *masterController, bool flyView, const QString &kmlOrShpFile);

    static constexpr const char *name = "Structure Scan";
    static constexpr const char *jsonComplexItemTypeValue = "StructureScan";
    static constexpr const char *settingsGroup = "StructureScan";
    static constexpr const char *metaDataFile = ":/json/StructureScan.SettingsGroup.json";
    static constexpr int jsonVersion = 3;
    // A near-zero layer height must not turn into millions of mission items.
    static constexpr int kMaxLayers = 1000;

    CameraCalc *cameraCalc() { return &_cameraCalc; }
    Fact *entranceAlt() const;
    Fact *structureHeight() const;
    Fact *scanBottomAlt() const;
    Fact *layers() const;
    Fact *gimbalPitch() const;
    Fact *startFromTop() const;
    ZVRMapPolygon *structurePolygon() { return &_structurePolygon; }
    ZVRMapPolygon *flightPolygon() { return &_flightPolygon; }
    int entryVertex() const { return _entryVertex; }

    double bottomFlightAlt() const;
    double topFlightAlt() const;
    int cameraShots() const { return _cameraShots; }
    double timeBetweenShots() const;

    Q_INVOKABLE void rotateEntryPoint();

    // The number of layers the heights and the layer height give: at least 1, at most kMaxLayers.
    static int layerCount(double structureHeight, double scanBottomAlt, double layerHeight);

    // VisualMissionItem
    bool dirty() const override { return _dirty; }
    bool isSimpleItem() const override { return false; }
    bool isMappingPattern() const override { return true; }
    bool isStandaloneCoordinate() const override { return false; }
    bool specifiesCoordinate() const override { return true; }
    bool specifiesAltitudeOnly() const override { return false; }
    QString commandDescription() const override { return tr("Structure Scan"); }
    QString commandName() const override { return tr("Structure Scan"); }
    QString abbreviation() const override { return QStringLiteral("S"); }
    QGeoCoordinate coordinate() const override;
    QGeoCoordinate entryCoordinate() const override { return coordinate(); }
    QGeoCoordinate exitCoordinate() const override { return coordinate(); }
    double editableAlt() const override;
    double amslEntryAlt() const override;
    double amslExitAlt() const override { return amslEntryAlt(); }
    int sequenceNumber() const override { return _sequenceNumber; }
    double specifiedFlightSpeed() override { return qQNaN(); }
    double specifiedGimbalYaw() override { return qQNaN(); }
    double specifiedGimbalPitch() override { return qQNaN(); }
    void setMissionFlightStatus(MissionFlightStatus_t &missionFlightStatus) override;
    bool exitCoordinateSameAsEntry() const override { return true; }
    void setDirty(bool dirty) override;
    void setCoordinate(const QGeoCoordinate &coordinate) override;
    void setSequenceNumber(int sequenceNumber) override;
    int lastSequenceNumber() const override;
    ReadyForSaveState readyForSaveState() const override;
    void save(QJsonArray &missionItems) override;
    QString mapVisualQML() const override { return QStringLiteral("StructureScanMapVisual.qml"); }
    void appendMissionItems(QList<MissionItem *> &items, QObject *missionItemParent) override;
    void applyNewAltitude(double newAltitude) override;
    double additionalTimeDelay() const override { return 0.0; }

    // ComplexMissionItem
    QString patternName() const override { return tr("Structure Scan"); }
    double minAMSLAltitude() const override;
    double maxAMSLAltitude() const override;
    double complexDistance() const override { return _scanDistance; }
    bool load(const QJsonObject &complexObject, int sequenceNumber, QString &errorString) override;
    double greatestDistanceTo(const QGeoCoordinate &other) const override;

signals:
    void cameraShotsChanged(int cameraShots);
    void timeBetweenShotsChanged();
    void bottomFlightAltChanged();
    void topFlightAltChanged();
    void _updateFlightPathSegmentsSignal();

protected slots:
    void _segmentTerrainCollisionChanged(bool terrainCollision) override;

private slots:
    void _setDirty();
    void _polygonDirtyChanged(bool dirty);
    void _flightPathChanged();
    void _clearInternal();
    void _updateCoordinateAltitudes();
    void _rebuildFlightPolygon();
    void _recalcCameraShots();
    void _recalcLayerInfo();
    void _updateLastSequenceNumber();
    void _updateGimbalPitch();
    void _signalTopBottomAltChanged();
    void _recalcScanDistance();
    void _updateWizardMode();
    void _updateFlightPathSegmentsDontCallDirectly();

private:
    double _layerHeight() const;
    int _layerCountValue() const;
    // Relative to home, in flight order.
    double _layerAltitude(int layer) const;
    double _homeAltitude() const;
    double _flightPerimeter() const;

    QMap<QString, FactMetaData *> _metaDataMap;
    int _sequenceNumber = 0;
    ZVRMapPolygon _structurePolygon;
    ZVRMapPolygon _flightPolygon;
    int _entryVertex = 0;
    double _scanDistance = 0.0;
    int _cameraShots = 0;
    double _vehicleSpeed = 0.0;
    CameraCalc _cameraCalc;
    SettingsFact *_scanBottomAltFact = nullptr;
    SettingsFact *_structureHeightFact = nullptr;
    SettingsFact *_layersFact = nullptr;
    SettingsFact *_gimbalPitchFact = nullptr;
    SettingsFact *_startFromTopFact = nullptr;
    SettingsFact *_entranceAltFact = nullptr;
};
