#include "TerrainQueryCoordinator.h"
#include "ZVRNaN.h"

#include "AppMessages.h"
#include "MavCommandQueue.h"
#include "TerrainAtCoordinateQuery.h"
#include "TerrainTileManager.h"
#include "Vehicle.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QCoreApplication>

#include <cmath>
#include <limits>
#include <utility>

ZVR_LOGGING_CATEGORY(TerrainQueryCoordinatorLog, "Vehicle.TerrainQueryCoordinator")

namespace {

using ZVR::kNaN;
using ZVR::kNaNf;

} // namespace

TerrainQueryCoordinator::TerrainQueryCoordinator(Vehicle *vehicle)
    : QObject(vehicle)
    , _vehicle(vehicle)
    , _altAboveTerrainLastRelAlt(kNaNf)
{
    _altAboveTerrainQueryTimer.start();
}

void TerrainQueryCoordinator::_startQuery(QPointer<TerrainAtCoordinateQuery> &query, const QGeoCoordinate &coord,
                                          ReceivedSlot slot)
{
    if (query) {
        // The old query still answers and deletes itself, but to nobody.
        disconnect(query.data(), &TerrainAtCoordinateQuery::terrainDataReceived, this, nullptr);
        query.clear();
    }
    query = new TerrainAtCoordinateQuery(true, nullptr);
    connect(query.data(), &TerrainAtCoordinateQuery::terrainDataReceived, this, slot);
    query->requestData({coord});
}

double TerrainQueryCoordinator::_factValue(const char *name) const
{
    const Fact *fact = _vehicle->getFact(QString::fromLatin1(name));
    return fact ? fact->rawValue().toDouble() : std::numeric_limits<double>::quiet_NaN();
}

void TerrainQueryCoordinator::doSetHomeWithTerrain(const QGeoCoordinate &coord)
{
    if (!coord.isValid()) {
        return;
    }
    _setHomeCoord = coord;
    _startQuery(_setHomeQuery, coord, &TerrainQueryCoordinator::_doSetHomeTerrainReceived);
}

void TerrainQueryCoordinator::_doSetHomeTerrainReceived(bool success, QList<double> heights)
{
    if (success && !heights.isEmpty()) {
        const double height = heights.first();
        if (!_setHomeCoord.isValid()) {
            qCDebug(TerrainQueryCoordinatorLog) << "_doSetHomeTerrainReceived: cached home coordinate not valid";
        } else if (!(height >= kMinHomeAltitude && height <= kMaxHomeAltitude)) {
            qCDebug(TerrainQueryCoordinatorLog) << "_doSetHomeTerrainReceived: elevation data out of limits";
        } else if (_vehicle->mavCommandQueue()) {
            _vehicle->sendCommand(VehicleCommand::commandLong(MAV_CMD_DO_SET_HOME)
                                      .params(0, 0, 0, kNaNf, _setHomeCoord.latitude(), _setHomeCoord.longitude(),
                                              height));
        }
    } else {
        // The usual cause, a missing elevation service, is said with the setting that mends it.
        const QString problem = TerrainTileManager::elevationServiceProblem();
        AppMessages::showAppMessage(problem.isEmpty()
                                        ? tr("Set Home failed, terrain data not available for selected coordinate")
                                        : tr("Set Home failed: %1").arg(problem));
    }
    _setHomeQuery.clear();
    _setHomeCoord = QGeoCoordinate();
}

void TerrainQueryCoordinator::followGroundStationHome(const QGeoCoordinate &coord)
{
    if (!coord.isValid()) {
        return;
    }
    _followHomeCoord = coord;
    _startQuery(_followHomeQuery, coord, &TerrainQueryCoordinator::_followHomeTerrainReceived);
}

void TerrainQueryCoordinator::_followHomeTerrainReceived(bool success, QList<double> heights)
{
    const QGeoCoordinate coord = std::exchange(_followHomeCoord, QGeoCoordinate());
    _followHomeQuery.clear();
    const double height = success && !heights.isEmpty() ? heights.first() : kNaN;
    if (height >= kMinHomeAltitude && height <= kMaxHomeAltitude) {
        _followHomeFailureShown = false;
        _vehicle->sendCommand(VehicleCommand::commandLong(MAV_CMD_DO_SET_HOME)
                                  .params(0, 0, 0, 0, coord.latitude(), coord.longitude(), height)
                                  .quiet());
        return;
    }
    qCDebug(TerrainQueryCoordinatorLog) << "_followHomeTerrainReceived: no terrain height for" << coord << heights;
    if (std::exchange(_followHomeFailureShown, true)) {
        return;
    }
    const QString problem = success ? QString() : TerrainTileManager::elevationServiceProblem();
    AppMessages::showAppMessage(
        problem.isEmpty()
            ? tr("Home does not follow the ground station: its position has no altitude, and the terrain height there "
                 "is not known.")
            : tr("Home does not follow the ground station: its position has no altitude. %1").arg(problem));
}

void TerrainQueryCoordinator::roiWithTerrain(const QGeoCoordinate &coord)
{
    if (!coord.isValid()) {
        return;
    }
    _roiCoord = coord;
    _startQuery(_roiQuery, coord, &TerrainQueryCoordinator::_roiTerrainReceived);
}

void TerrainQueryCoordinator::_roiTerrainReceived(bool success, QList<double> heights)
{
    _roiQuery.clear();
    if (!_roiCoord.isValid()) {
        return;
    }

    double altitude;
    if (success && !heights.isEmpty()) {
        altitude = heights.first();
    } else {
        qCDebug(TerrainQueryCoordinatorLog) << "_roiTerrainReceived: terrain query failed, falling back to home altitude";
        const QGeoCoordinate home = _vehicle->homePosition();
        altitude = home.isValid() ? home.altitude() : std::numeric_limits<double>::quiet_NaN();
    }
    qCDebug(TerrainQueryCoordinatorLog) << "roiWithTerrain: lat" << _roiCoord.latitude() << "lon"
                                        << _roiCoord.longitude() << "terrainAltAMSL" << altitude << "success"
                                        << success;
    sendROICommand(_roiCoord, MAV_FRAME_GLOBAL, static_cast<float>(altitude));
    _roiCoord = QGeoCoordinate();
}

void TerrainQueryCoordinator::sendROICommand(const QGeoCoordinate &coord, MAV_FRAME frame, float altitude)
{
    if (!_vehicle->mavCommandQueue()) {
        return;
    }
    _vehicle->sendCommand(VehicleCommand::commandIntWhenSupported(MAV_CMD_DO_SET_ROI_LOCATION, frame)
                              .params(kNaNf, kNaNf, kNaNf, kNaNf, coord.latitude(), coord.longitude(), altitude));
}

void TerrainQueryCoordinator::updateAltAboveTerrain()
{
    if (_altAboveTerrainQueryTimer.elapsed() < kAltAboveTerrainQueryMinIntervalMSecs) {
        return;
    }
    const QGeoCoordinate coordinate = _vehicle->coordinate();
    if (!coordinate.isValid()) {
        return;
    }
    const float relativeAltitude = static_cast<float>(_factValue("altitudeRelative"));
    if (_altAboveTerrainLastCoord.isValid() && !std::isnan(_altAboveTerrainLastRelAlt)) {
        if (_altAboveTerrainLastCoord.distanceTo(coordinate) < kAltAboveTerrainMinMoveMeters
            && std::fabs(relativeAltitude - _altAboveTerrainLastRelAlt) < kAltAboveTerrainMinAltChangeMeters) {
            return;
        }
    }

    _altAboveTerrainLastCoord = coordinate;
    _altAboveTerrainLastRelAlt = relativeAltitude;
    _startQuery(_altAboveTerrainQuery, coordinate, &TerrainQueryCoordinator::_altitudeAboveTerrainReceived);
    _altAboveTerrainQueryTimer.restart();
}

void TerrainQueryCoordinator::_altitudeAboveTerrainReceived(bool success, QList<double> heights)
{
    if (success && !heights.isEmpty()) {
        if (Fact *fact = _vehicle->getFact(QStringLiteral("altitudeAboveTerr"))) {
            fact->setRawValue(_factValue("altitudeAMSL") - heights.first());
        }
    } else {
        qCDebug(TerrainQueryCoordinatorLog) << "_altitudeAboveTerrainReceived: terrain data not available";
    }
    _altAboveTerrainQuery.clear();
}

#include "moc_TerrainQueryCoordinator.cpp"
