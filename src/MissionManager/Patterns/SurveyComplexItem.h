#pragma once

#include "TransectStyleComplexItem.h"

#include <QtCore/QLineF>
#include <QtCore/QPointF>

// A survey of a polygon: evenly spaced parallel transects flown as a lawn-mower pattern.
class SurveyComplexItem : public TransectStyleComplexItem
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(Fact *gridAngle READ gridAngle CONSTANT)
    Q_PROPERTY(Fact *flyAlternateTransects READ flyAlternateTransects CONSTANT)
    Q_PROPERTY(Fact *splitConcavePolygons READ splitConcavePolygons CONSTANT)
    Q_PROPERTY(QGeoCoordinate centerCoordinate READ centerCoordinate WRITE setCenterCoordinate)

public:
    SurveyComplexItem(PlanMasterController *masterController, bool flyView, const QString &kmlOrShpFile);

    static constexpr const char *jsonComplexItemTypeValue = "survey";
    static constexpr const char *settingsGroup = "Survey";
    static constexpr const char *metaDataFile = ":/json/Survey.SettingsGroup.json";
    static constexpr int jsonVersion = 5;
    static constexpr int kMaxTransects = 1000;
    static constexpr int kMaxHoverPointsPerTransect = 1000;

    Fact *gridAngle() const;
    Fact *flyAlternateTransects() const;
    Fact *splitConcavePolygons() const;
    QGeoCoordinate centerCoordinate() const { return _surveyAreaPolygon.center(); }
    void setCenterCoordinate(const QGeoCoordinate &coordinate) { _surveyAreaPolygon.setCenter(coordinate); }
    int entryLocation() const { return _entryLocation; }

    Q_INVOKABLE void rotateEntryPoint();

    // TransectStyleComplexItem
    bool isSurveyItem() const override { return true; }
    bool isMappingPattern() const override { return true; }
    bool keepsMappingCameraSettings() const override { return true; }
    bool specifiesCoordinate() const override { return true; }
    QString commandDescription() const override { return tr("Survey"); }
    QString commandName() const override { return tr("Survey"); }
    QString abbreviation() const override { return tr("S"); }
    void save(QJsonArray &missionItems) override;
    QString mapVisualQML() const override { return QStringLiteral("SurveyMapVisual.qml"); }
    double additionalTimeDelay() const override;
    QString patternName() const override { return tr("Survey"); }
    bool load(const QJsonObject &complexObject, int sequenceNumber, QString &errorString) override;
    void loadPreset(const QString &name) override;
    void savePreset(const QString &name) override;
    QString presetsSettingsGroup() const override { return QString::fromLatin1(settingsGroup); }
    void applyPreviousAltitudeFrame(PlanAltitude::AltitudeFrame altitudeFrame, double altitude) override;
    double timeBetweenShots() override;

signals:
    void refly90DegreesChanged(bool refly90Degrees);

private slots:
    void _updateWizardMode();
    void _rebuildTransectsPhase1() override;
    void _recalcCameraShots() override;

private:
    QJsonObject _saveObject();
    bool _loadV4V5(const QJsonObject &complexObject, int sequenceNumber, QString &errorString, int version,
                   bool forPresets);
    bool _loadV3(const QJsonObject &complexObject, int sequenceNumber, QString &errorString);
    void _rebuildTransectsPhase1WorkerSinglePolygon(bool refly);
    void _adjustTransectsToEntryPointLocation(QList<QList<QGeoCoordinate>> &transects) const;
    static QPointF _rotatePoint(const QPointF &point, const QPointF &origin, double angle);
    static bool _clipLineToPolygon(const QLineF &line, const QList<QPointF> &polygon, QLineF &clipped);
    static void _reverseTransectOrder(QList<QList<QGeoCoordinate>> &transects);
    static void _reverseInternalTransectPoints(QList<QList<QGeoCoordinate>> &transects);

    QMap<QString, FactMetaData *> _metaDataMap;
    SettingsFact *_gridAngleFact = nullptr;
    SettingsFact *_flyAlternateTransectsFact = nullptr;
    SettingsFact *_splitConcavePolygonsFact = nullptr;
    int _entryLocation = 0;
};
