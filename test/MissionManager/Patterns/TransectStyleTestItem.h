#pragma once

#include "TransectStyleComplexItem.h"

#include "CameraCalc.h"
#include "Fact.h"
#include "MissionItem.h"
#include "TerrainPolyPathQuery.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>

// A transect pattern whose phase 1 is a script the test sets: the engine's whole work on
// transects of the test's choosing, with no grid generation in between.
class TransectStyleTestItem : public TransectStyleComplexItem
{
public:
    using CoordInfo = TransectStyleComplexItem::CoordInfo;
    using Transects = QList<QList<CoordInfo>>;

    explicit TransectStyleTestItem(PlanMasterController *plan, const QString &settingsGroup = QStringLiteral("TestTransect"))
        : TransectStyleComplexItem(plan, false, settingsGroup)
    {
    }

    static constexpr const char *kComplexItemType = "TestTransect";

    // A square area around the first transect point, so readiness sees a valid polygon.
    void setScript(const Transects &transects)
    {
        _script = transects;
        if (_surveyAreaPolygon.count() < 3 && !transects.isEmpty() && !transects.first().isEmpty()) {
            const QGeoCoordinate c = transects.first().first().coord;
            _surveyAreaPolygon.setPath({c.atDistanceAndAzimuth(500, 315), c.atDistanceAndAzimuth(500, 45),
                                        c.atDistanceAndAzimuth(500, 135), c.atDistanceAndAzimuth(500, 225)});
        }
        rebuild();
    }
    void rebuild() { _rebuildTransects(); }

    // Two parallel transects 100 m apart, each turnaround-entry-exit-turnaround, 200 m long.
    static Transects twoTransects(const QGeoCoordinate &origin, bool turnarounds = true)
    {
        Transects result;
        for (int t = 0; t < 2; ++t) {
            const QGeoCoordinate start = origin.atDistanceAndAzimuth(100.0 * t, 90);
            const double heading = t == 0 ? 0.0 : 180.0;
            const QGeoCoordinate from = t == 0 ? start : start.atDistanceAndAzimuth(200, 0);
            QList<CoordInfo> transect;
            if (turnarounds) {
                transect.append({from.atDistanceAndAzimuth(-20, heading), CoordKindTurnaround});
            }
            transect.append({from, CoordKindEntry});
            transect.append({from.atDistanceAndAzimuth(200, heading), CoordKindExit});
            if (turnarounds) {
                transect.append({from.atDistanceAndAzimuth(220, heading), CoordKindTurnaround});
            }
            result.append(transect);
        }
        return result;
    }

    // Read access for the tests.
    const QList<CoordInfo> &flightPath() const { return _flightPathCoordInfo; }
    const Transects &transects() const { return _transects; }
    const QList<MissionItem *> &loadedItems() const { return _loadedMissionItems; }
    const QList<TerrainPathHeightInfo> &pathHeightInfo() const { return _rgPathHeightInfo; }
    TerrainPolyPathQuery *pathHeightQuery() const { return _pathHeightQuery; }
    int terrainTimerInterval() const { return _terrainQueryTimer.interval(); }
    bool terrainTimerActive() const { return _terrainQueryTimer.isActive(); }
    double vehicleSpeed() const { return _vehicleSpeed; }
    void answerPathQuery(bool success, const QList<TerrainPathHeightInfo> &info) { _polyPathTerrainData(success, info); }
    void answerCoordQuery(bool success, const QList<double> &heights) { _missionItemCoordTerrainData(success, heights); }
    void setIgnoreRecalc(bool ignore) { _ignoreRecalc = ignore; }

    // Items built now, owned by the caller's parent.
    QList<MissionItem *> items(QObject *parent)
    {
        QList<MissionItem *> result;
        appendMissionItems(result, parent);
        return result;
    }

    int phase1Calls = 0;

    // TransectStyleComplexItem
    QString patternName() const override { return QStringLiteral("Test transects"); }
    bool specifiesCoordinate() const override { return true; }
    QString mapVisualQML() const override { return QString(); }
    double additionalTimeDelay() const override { return 0.0; }
    double timeBetweenShots() override
    {
        return _vehicleSpeed > 0 ? triggerDistance() / _vehicleSpeed : 0.0;
    }

    void save(QJsonArray &missionItems) override
    {
        QJsonObject object{{"type", "ComplexItem"}, {"complexItemType", kComplexItemType}, {"version", 1}};
        _surveyAreaPolygon.saveToJson(object);
        _save(object);
        missionItems.append(object);
    }
    bool load(const QJsonObject &complexObject, int sequenceNumber, QString &errorString) override
    {
        _ignoreRecalc = true;
        const bool loaded = (!complexObject.contains(ZVRMapPolygon::jsonPolygonKey)
                             || _surveyAreaPolygon.loadFromJson(complexObject, true, errorString))
                            && _load(complexObject, false, errorString);
        _ignoreRecalc = false;
        if (loaded) {
            setSequenceNumber(sequenceNumber);
        }
        return loaded;
    }
    bool loadBlock(const QJsonObject &complexObject, bool forPresets, QString &errorString)
    {
        _ignoreRecalc = true;
        const bool loaded = _load(complexObject, forPresets, errorString);
        _ignoreRecalc = false;
        return loaded;
    }

protected:
    void _rebuildTransectsPhase1() override
    {
        ++phase1Calls;
        _discardLoadedMissionItems();
        _transects = _script;
    }
    void _recalcCameraShots() override
    {
        const double distance = triggerDistance();
        const int shots = distance > 0 ? int(_complexDistance / distance) : 0;
        if (shots != _cameraShots) {
            _cameraShots = shots;
            emit cameraShotsChanged();
        }
    }

private:
    Transects _script;
};
