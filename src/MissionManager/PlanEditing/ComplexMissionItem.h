#pragma once

#include "FlightPathSegment.h"
#include "QmlObjectListModel.h"
#include "VisualMissionItem.h"
#include "PlanAltitude.h"

#include <QtCore/QJsonObject>
#include <QtCore/QStringList>

class KMLPlanDomDocument;

// The base of pattern items that expand into many mission items (surveys, scans, landing
// patterns) and of the mission settings item: named presets, the flight path segments with
// their terrain-collision summary, and AMSL figures that follow the planned home.
class ComplexMissionItem : public VisualMissionItem
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QString patternName READ patternName NOTIFY patternNameChanged)
    Q_PROPERTY(double complexDistance READ complexDistance NOTIFY complexDistanceChanged)
    Q_PROPERTY(bool presetsSupported READ presetsSupported CONSTANT)
    Q_PROPERTY(QStringList presetNames READ presetNames NOTIFY presetNamesChanged)
    Q_PROPERTY(bool isIncomplete READ isIncomplete NOTIFY isIncompleteChanged)
    Q_PROPERTY(double minAMSLAltitude READ minAMSLAltitude NOTIFY minAMSLAltitudeChanged)
    Q_PROPERTY(double maxAMSLAltitude READ maxAMSLAltitude NOTIFY maxAMSLAltitudeChanged)
    Q_PROPERTY(bool isSingleItem READ isSingleItem CONSTANT)
    Q_PROPERTY(QmlObjectListModel *flightPathSegments READ flightPathSegments CONSTANT)

public:
    ComplexMissionItem(PlanMasterController *masterController, bool flyView);
    ~ComplexMissionItem() override;

    // The value of "type" of every pattern in a plan file's mission item array.
    static constexpr const char *jsonComplexItemTypeValue = "ComplexItem";
    static constexpr const char *jsonComplexItemTypeKey = "complexItemType";

    // A pattern from a plan file's mission entry, made by the core plugin's factory from its
    // "complexItemType" and loaded; null with the reason when that fails.
    static ComplexMissionItem *createFromJson(const QJsonObject &complexObject, PlanMasterController *masterController,
                                              bool flyView, int sequenceNumber, QString &errorString);

    // True while the pattern cannot yet produce mission items.
    bool isIncomplete() const { return _isIncomplete; }
    void setIsIncomplete(bool isIncomplete);
    bool presetsSupported() { return !presetsSettingsGroup().isEmpty(); }

    virtual QString patternName() const = 0;
    // The summary over the flight path segments; the property and its signal are the base's.
    bool terrainCollision() const override { return _cTerrainCollisionSegments != 0; }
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
    virtual QString presetsSettingsGroup() const { return QString(); }
    virtual void addKMLVisuals(KMLPlanDomDocument &domDocument);
    virtual void applyPreviousAltitudeFrame(PlanAltitude::AltitudeFrame altitudeFrame, double altitude);

    Q_INVOKABLE void deletePreset(const QString &name);

    // The settings store would file a name holding a slash as a subgroup, where it would
    // vanish from the list of presets.
    static bool validPresetName(const QString &name);

signals:
    void patternNameChanged();
    void complexDistanceChanged();
    void greatestDistanceToChanged();
    void presetNamesChanged();
    void isIncompleteChanged();
    void minAMSLAltitudeChanged();
    void maxAMSLAltitudeChanged();

protected slots:
    virtual void _segmentTerrainCollisionChanged(bool terrainCollision);

protected:
    // Stores the pattern's object under the name; false, with a message to the user, when
    // the name is refused.
    bool _savePresetJson(const QString &name, const QJsonObject &presetObject);
    // An empty object when no such preset is stored.
    QJsonObject _loadPresetJson(const QString &name);
    // Appends a segment, owned by this item, whose terrain answers feed the collision summary
    // and the mission's terrain profile.
    void _appendFlightPathSegment(FlightPathSegment::SegmentType segmentType, const QGeoCoordinate &coord1,
                                  double coord1AMSLAlt, const QGeoCoordinate &coord2, double coord2AMSLAlt);
    // A whole new set of segments goes between these two: the old ones are deleted and the
    // collision summary starts again.
    void _beginFlightPathSegmentsRebuild();
    void _endFlightPathSegmentsRebuild();
    // The presets every edition ships and no user may delete.
    virtual QStringList _builtInPresetNames() const;
    // Makes the item's bounding cube the extent of the points (altitudes that are NaN are
    // passed over) and signals when a corner moved.
    void _setBoundingCubeOf(const QList<QGeoCoordinate> &points);

    bool _isIncomplete = true;
    int _cTerrainCollisionSegments = 0;
    QmlObjectListModel _flightPathSegments;

private:
    QString _presetsGroupPath() const;
};
