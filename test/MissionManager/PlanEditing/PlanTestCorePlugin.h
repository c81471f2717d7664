#pragma once

#include "BrantelModCorePlugin.h"
#include "ComplexMissionItem.h"
#include "MissionController.h"
#include "PlanMasterController.h"
#include "SimpleMissionItem.h"
#include "ZVRCorePlugin.h"
#include "ZVRGeoBoundingCube.h"

#include <QtCore/QtNumeric>

// A pattern item of fixed shape for plan-editing tests: a square of side 100 m centred on its
// coordinate, flown from its south-west to its north-east corner at a set altitude above home,
// with a pattern length the test chooses. The core plugin makes it under kName.
class PlanTestPattern : public ComplexMissionItem
{
    Q_OBJECT

public:
    static constexpr const char *kName = "Test Pattern";
    static constexpr double kHalfSide = 50.0;

    PlanTestPattern(PlanMasterController *masterController, bool flyView)
        : ComplexMissionItem(masterController, flyView)
    {
        _isIncomplete = false;
    }

    // Makes the core plugin offer the pattern, once per process.
    static void registerWithCorePlugin()
    {
        ZVRCorePlugin *corePlugin = BrantelModCorePlugin::instance();
        ZVRCorePlugin::PlanPatternKinds kinds = corePlugin->planPatterns();
        kinds.items.append({{QString::fromLatin1(kName)},
                            [](PlanMasterController *controller, bool flyView, const QString &) -> ComplexMissionItem * {
                                return new PlanTestPattern(controller, flyView);
                            }});
        corePlugin->setPlanPatterns(kinds);
    }

    void setPatternDistance(double distance)
    {
        _patternDistance = distance;
        emit complexDistanceChanged();
    }
    void setRelativeAltitude(double altitude)
    {
        _relativeAltitude = altitude;
        emit amslEntryAltChanged(amslEntryAlt());
        emit amslExitAltChanged(amslExitAlt());
    }
    void setIncomplete(bool incomplete) { setIsIncomplete(incomplete); }

    QString patternName() const override { return QString::fromLatin1(kName); }
    double minAMSLAltitude() const override { return amslEntryAlt(); }
    double maxAMSLAltitude() const override { return amslEntryAlt(); }
    double complexDistance() const override { return _patternDistance; }
    bool load(const QJsonObject &, int, QString &) override { return true; }
    double greatestDistanceTo(const QGeoCoordinate &other) const override
    {
        return qMax(other.distanceTo(entryCoordinate()), other.distanceTo(exitCoordinate()));
    }
    bool dirty() const override { return _dirty; }
    bool isSimpleItem() const override { return false; }
    bool isStandaloneCoordinate() const override { return false; }
    bool specifiesCoordinate() const override { return true; }
    bool specifiesAltitudeOnly() const override { return false; }
    QString commandDescription() const override { return patternName(); }
    QString commandName() const override { return patternName(); }
    QString abbreviation() const override { return patternName(); }
    QGeoCoordinate coordinate() const override { return _center; }
    QGeoCoordinate entryCoordinate() const override { return _corner(225.0); }
    QGeoCoordinate exitCoordinate() const override { return _corner(45.0); }
    double editableAlt() const override { return _relativeAltitude; }
    double amslEntryAlt() const override
    {
        return missionController()->plannedHomePosition().altitude() + _relativeAltitude;
    }
    double amslExitAlt() const override { return amslEntryAlt(); }
    int sequenceNumber() const override { return _sequenceNumber; }
    double specifiedFlightSpeed() override { return qQNaN(); }
    double specifiedGimbalYaw() override { return qQNaN(); }
    double specifiedGimbalPitch() override { return qQNaN(); }
    bool exitCoordinateSameAsEntry() const override { return false; }
    void setDirty(bool dirty) override
    {
        if (_dirty != dirty) {
            _dirty = dirty;
            emit dirtyChanged(dirty);
        }
    }
    void setCoordinate(const QGeoCoordinate &coordinate) override
    {
        if (_center == coordinate) {
            return;
        }
        _center = coordinate;
        _boundingCube->pointNW = _corner(315.0);
        _boundingCube->pointSE = _corner(135.0);
        if (_center.isValid()) {
            _boundingCube->pointNW.setAltitude(amslEntryAlt());
            _boundingCube->pointSE.setAltitude(amslEntryAlt());
        }
        emit coordinateChanged(coordinate);
        emit entryCoordinateChanged(entryCoordinate());
        emit exitCoordinateChanged(exitCoordinate());
        emit boundingCubeChanged();
    }
    void setSequenceNumber(int sequenceNumber) override
    {
        if (_sequenceNumber != sequenceNumber) {
            _sequenceNumber = sequenceNumber;
            emit sequenceNumberChanged(sequenceNumber);
            emit lastSequenceNumberChanged(lastSequenceNumber());
        }
    }
    // A pattern stands for several mission items: three here.
    int lastSequenceNumber() const override { return _sequenceNumber + 2; }
    void save(QJsonArray &) override {}
    QString mapVisualQML() const override { return QString(); }
    void appendMissionItems(QList<MissionItem *> &, QObject *) override {}
    void applyNewAltitude(double altitude) override { setRelativeAltitude(altitude); }
    double additionalTimeDelay() const override { return 0.0; }

private:
    QGeoCoordinate _corner(double azimuth) const
    {
        return _center.isValid() ? _center.atDistanceAndAzimuth(kHalfSide * M_SQRT2, azimuth) : QGeoCoordinate();
    }

    QGeoCoordinate _center;
    double _patternDistance = 0.0;
    double _relativeAltitude = 50.0;
    int _sequenceNumber = 0;
    bool _dirty = false;
};

// Builds a mission from letters, each coordinate item 100 m further north of home:
// W waypoint, F waypoint in the terrain frame, T takeoff, R the vehicle's landing (return to
// launch for most), L land, I region of interest, N cancel region of interest, P an
// incomplete test pattern. Returns false on a letter it does not know.
inline bool planTestBuildMission(MissionController *mission, const QGeoCoordinate &home, const QString &letters)
{
    int step = 0;
    for (const QChar letter : letters) {
        const QGeoCoordinate next = home.atDistanceAndAzimuth(100.0 * ++step, 0);
        switch (letter.toLatin1()) {
        case 'W':
            mission->insertSimpleMissionItem(next, -1);
            break;
        case 'F':
            qobject_cast<SimpleMissionItem *>(mission->insertSimpleMissionItem(next, -1))
                ->setAltitudeFrame(PlanAltitude::AltitudeFrameTerrain);
            break;
        case 'T':
            mission->insertTakeoffItem(next, -1);
            break;
        case 'R':
            mission->insertLandItem(next, -1);
            break;
        case 'L':
            qobject_cast<SimpleMissionItem *>(mission->insertSimpleMissionItem(next, -1))->setCommand(MAV_CMD_NAV_LAND);
            break;
        case 'I':
            mission->insertROIMissionItem(next, -1);
            break;
        case 'N':
            mission->insertCancelROIMissionItem(-1);
            break;
        case 'P':
            qobject_cast<PlanTestPattern *>(
                mission->insertComplexMissionItem(QString::fromLatin1(PlanTestPattern::kName), next, -1))
                ->setIncomplete(true);
            break;
        default:
            return false;
        }
    }
    return true;
}
