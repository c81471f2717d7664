#pragma once

#include "TransectStyleComplexItem.h"
#include "ZVRMapPolyline.h"

// A scan along a polyline: parallel offset copies of it, spread over the corridor width.
class CorridorScanComplexItem : public TransectStyleComplexItem
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(ZVRMapPolyline *corridorPolyline READ corridorPolyline CONSTANT)
    Q_PROPERTY(Fact *corridorWidth READ corridorWidth CONSTANT)

public:
    CorridorScanComplexItem(PlanMasterController *masterController, bool flyView, const QString &kmlOrShpFile);

    enum EntryPointLocation {
        EntryPointDefaultOrder = 0,
        EntryPointStartSameEndOppositeSide = 1,
        EntryPointStartOppositeEndSameSide = 2,
        EntryPointStartOppositeEndOppositeSide = 3,
    };
    Q_ENUM(EntryPointLocation)

    static constexpr const char *jsonComplexItemTypeValue = "CorridorScan";
    static constexpr const char *settingsGroup = "CorridorScan";
    static constexpr const char *metaDataFile = ":/json/CorridorScan.SettingsGroup.json";
    static constexpr int jsonVersion = 2;
    static constexpr int kMaxTransects = 1000;

    ZVRMapPolyline *corridorPolyline() { return &_corridorPolyline; }
    Fact *corridorWidth() const;
    int entryPoint() const { return _entryPoint; }

    Q_INVOKABLE void rotateEntryPoint();

    // TransectStyleComplexItem
    bool specifiesCoordinate() const override { return _corridorPolyline.count() > 1; }
    bool isMappingPattern() const override { return true; }
    bool keepsMappingCameraSettings() const override { return true; }
    QString commandDescription() const override { return tr("Corridor Scan"); }
    QString commandName() const override { return tr("Corridor Scan"); }
    QString abbreviation() const override { return tr("C"); }
    void setCoordinate(const QGeoCoordinate &coordinate) override;
    void save(QJsonArray &missionItems) override;
    QString mapVisualQML() const override { return QStringLiteral("CorridorScanMapVisual.qml"); }
    double additionalTimeDelay() const override { return 0.0; }
    QString patternName() const override { return tr("Corridor Scan"); }
    bool load(const QJsonObject &complexObject, int sequenceNumber, QString &errorString) override;
    void loadPreset(const QString &name) override;
    void savePreset(const QString &name) override;
    QString presetsSettingsGroup() const override { return QString::fromLatin1(settingsGroup); }
    double timeBetweenShots() override;

private slots:
    void _polylineDirtyChanged(bool dirty);
    void _rebuildCorridorPolygon();
    void _updateWizardMode();
    void _rebuildTransectsPhase1() override;
    void _recalcCameraShots() override;

private:
    QJsonObject _saveObject();
    bool _loadWorker(const QJsonObject &complexObject, int sequenceNumber, QString &errorString, bool forPresets);
    double _calcTransectSpacing() const;
    int _calcTransectCount() const;

    ZVRMapPolyline _corridorPolyline;
    QMap<QString, FactMetaData *> _metaDataMap;
    SettingsFact *_corridorWidthFact = nullptr;
    int _entryPoint = EntryPointDefaultOrder;
};
