#pragma once

#include "QmlObjectListModel.h"
#include "VisualMissionItem.h"
#include "ZelvaroQmlGlobal.h"

#include <QtCore/QJsonObject>
#include <QtCore/QStringList>

class KMLPlanDomDocument;

// The base of pattern items that expand into many mission items (surveys, scans, landing
// patterns) and of the mission settings item.
class ComplexMissionItem : public VisualMissionItem
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QString patternName READ patternName CONSTANT)
    Q_PROPERTY(double complexDistance READ complexDistance NOTIFY complexDistanceChanged)
    Q_PROPERTY(bool presetsSupported READ presetsSupported CONSTANT)
    Q_PROPERTY(QStringList presetNames READ presetNames NOTIFY presetNamesChanged)
    Q_PROPERTY(bool isIncomplete READ isIncomplete NOTIFY isIncompleteChanged)
    Q_PROPERTY(double minAMSLAltitude READ minAMSLAltitude NOTIFY minAMSLAltitudeChanged)
    Q_PROPERTY(double maxAMSLAltitude READ maxAMSLAltitude NOTIFY maxAMSLAltitudeChanged)
    Q_PROPERTY(QmlObjectListModel *flightPathSegments READ flightPathSegments CONSTANT)

public:
    ComplexMissionItem(PlanMasterController *masterController, bool flyView);
    ~ComplexMissionItem() override;

    // True while the pattern cannot yet produce mission items.
    bool isIncomplete() const { return _isIncomplete; }
    void setIsIncomplete(bool isIncomplete);
    bool presetsSupported() { return !presetsGroupName().isEmpty(); }

    virtual QString patternName() const = 0;
    virtual bool terrainCollision() const { return _cTerrainCollisionSegments != 0; }
    virtual double minAMSLAltitude() const = 0;
    virtual double maxAMSLAltitude() const = 0;
    // The flight path length of the pattern in metres.
    virtual double complexDistance() const = 0;
    // The legs inside the pattern in flight order; the item owns them.
    QmlObjectListModel *flightPathSegments() { return &_flightPathSegments; }
    virtual bool load(const QJsonObject &complexObject, int sequenceNumber, QString &errorString) = 0;
    virtual bool isSingleItem() const { return false; }
    Q_INVOKABLE virtual void loadPreset(const QString &name);
    Q_INVOKABLE virtual void savePreset(const QString &name);
    // The greatest distance in metres from the coordinate to any point of the pattern.
    virtual double greatestDistanceTo(const QGeoCoordinate &other) const = 0;
    virtual QStringList presetNames();
    // The settings group of the class's presets; empty when it has none.
    virtual QString presetsGroupName() const { return QString(); }
    virtual void addKMLVisuals(KMLPlanDomDocument &domDocument);
    virtual void applyPreviousAltitudeFrame(ZelvaroQmlGlobal::AltitudeFrame altitudeFrame, double altitude);

signals:
    void complexDistanceChanged();
    void greatestDistanceToChanged();
    void minAMSLAltitudeChanged();
    void maxAMSLAltitudeChanged();
    void isIncompleteChanged();
    void presetNamesChanged();

protected slots:
    virtual void _segmentTerrainCollisionChanged(bool terrainCollision);

protected:
    bool _isIncomplete = true;
    int _cTerrainCollisionSegments = 0;
    QmlObjectListModel _flightPathSegments;
};
