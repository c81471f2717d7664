#include "FlightPathSegment.h"

#include <cmath>

#include "TerrainPathQuery.h"
#include "ZVRFuzzyCompare.h"
#include "ZVRLoggingCategory.h"

ZVR_LOGGING_CATEGORY(FlightPathSegmentLog, "Plan.FlightPathSegment")

namespace {

// Legs of these kinds are not tested for their first or last stretch.
constexpr double kFlightPathSegmentEndClearance = 10.0;

} // namespace

FlightPathSegment::FlightPathSegment(SegmentType segmentType, const QGeoCoordinate &coord1, double coord1AMSLAlt,
                                     const QGeoCoordinate &coord2, double coord2AMSLAlt, bool queryTerrainData,
                                     QObject *parent, PathRequestHandler requestPath)
    : QObject(parent)
    , _coord1(coord1)
    , _coord2(coord2)
    , _coord1AMSLAlt(coord1AMSLAlt)
    , _coord2AMSLAlt(coord2AMSLAlt)
    , _queryTerrainData(queryTerrainData)
    , _segmentType(segmentType)
    , _requestPath(std::move(requestPath))
{
    _delayedTerrainPathQueryTimer.setSingleShot(true);
    _delayedTerrainPathQueryTimer.setInterval(200);
    connect(&_delayedTerrainPathQueryTimer, &QTimer::timeout, this, &FlightPathSegment::_sendTerrainPathQuery);

    _updateTotalDistance();

    qCDebug(FlightPathSegmentLog) << this << "new" << coord1 << coord2 << coord1AMSLAlt << coord2AMSLAlt
                                  << _totalDistance;

    _sendTerrainPathQuery();
}

void FlightPathSegment::setCoordinate1(const QGeoCoordinate &coordinate)
{
    if (_coord1 != coordinate) {
        _coord1 = coordinate;
        emit coordinate1Changed(_coord1);
        _delayedTerrainPathQueryTimer.start();
        _updateTotalDistance();
    }
}

void FlightPathSegment::setCoordinate2(const QGeoCoordinate &coordinate)
{
    if (_coord2 != coordinate) {
        _coord2 = coordinate;
        emit coordinate2Changed(_coord2);
        _delayedTerrainPathQueryTimer.start();
        _updateTotalDistance();
    }
}

void FlightPathSegment::setCoord1AMSLAlt(double alt)
{
    if (!ZVR::fuzzyCompare(alt, _coord1AMSLAlt)) {
        _coord1AMSLAlt = alt;
        emit coord1AMSLAltChanged();
        _updateTerrainCollision();
    }
}

void FlightPathSegment::setCoord2AMSLAlt(double alt)
{
    if (!ZVR::fuzzyCompare(alt, _coord2AMSLAlt)) {
        _coord2AMSLAlt = alt;
        emit coord2AMSLAltChanged();
        _updateTerrainCollision();
    }
}

void FlightPathSegment::setSpecialVisual(bool specialVisual)
{
    if (_specialVisual != specialVisual) {
        _specialVisual = specialVisual;
        emit specialVisualChanged(_specialVisual);
    }
}

void FlightPathSegment::_sendTerrainPathQuery()
{
    if (!_queryTerrainData || !_coord1.isValid() || !_coord2.isValid()) {
        return;
    }

    // A superseded query still answers and deletes itself; only its answer is dropped.
    if (_currentTerrainPathQuery) {
        disconnect(_currentTerrainPathQuery, &TerrainPathQuery::terrainDataReceived, this,
                   &FlightPathSegment::_terrainDataReceived);
        _currentTerrainPathQuery = nullptr;
    }

    _amslTerrainHeights.clear();
    _distanceBetween = 0;
    _finalDistanceBetween = 0;
    emit distanceBetweenChanged(0);
    emit finalDistanceBetweenChanged(0);
    emit amslTerrainHeightsChanged();

    // The answer may arrive inside the request when the tiles are held, so the query is
    // current before it is asked.
    auto *query = new TerrainPathQuery(true /* autoDelete */);
    _currentTerrainPathQuery = query;
    connect(query, &TerrainPathQuery::terrainDataReceived, this, &FlightPathSegment::_terrainDataReceived);
    if (_requestPath) {
        _requestPath(query, _coord1, _coord2);
    } else {
        query->requestData(_coord1, _coord2);
    }
}

void FlightPathSegment::_terrainDataReceived(bool success, const TerrainPathHeightInfo &pathHeightInfo)
{
    if (success) {
        if (!ZVR::fuzzyCompare(pathHeightInfo.distanceBetween, _distanceBetween)) {
            _distanceBetween = pathHeightInfo.distanceBetween;
            emit distanceBetweenChanged(_distanceBetween);
        }
        if (!ZVR::fuzzyCompare(pathHeightInfo.finalDistanceBetween, _finalDistanceBetween)) {
            _finalDistanceBetween = pathHeightInfo.finalDistanceBetween;
            emit finalDistanceBetweenChanged(_finalDistanceBetween);
        }
        _amslTerrainHeights.clear();
        for (const double height : pathHeightInfo.heights) {
            _amslTerrainHeights.append(QVariant::fromValue(height));
        }
        emit amslTerrainHeightsChanged();
    }

    if (_currentTerrainPathQuery) {
        _currentTerrainPathQuery->deleteLater();
        _currentTerrainPathQuery = nullptr;
    }
    _updateTerrainCollision();
}

void FlightPathSegment::_updateTotalDistance()
{
    double newTotalDistance = 0;
    if (_coord1.isValid() && _coord2.isValid()) {
        newTotalDistance = _coord1.distanceTo(_coord2);
    }
    if (!ZVR::fuzzyCompare(newTotalDistance, _totalDistance)) {
        _totalDistance = newTotalDistance;
        emit totalDistanceChanged(_totalDistance);
    }
}

void FlightPathSegment::_updateTerrainCollision()
{
    bool newTerrainCollision = false;

    if (_segmentType != SegmentTypeTerrainFrame && !_amslTerrainHeights.isEmpty()) {
        const qsizetype count = _amslTerrainHeights.count();
        // The samples are spaced on the ellipsoid and the leg's length on a sphere: the line runs
        // over the samples' own length, so it reaches the second altitude at the last sample.
        const double walked = count < 2 ? 0 : _distanceBetween * double(count - 2) + _finalDistanceBetween;
        const double climb = _coord2AMSLAlt - _coord1AMSLAlt;
        double distance = 0;
        for (qsizetype i = 0; i < count; i++) {
            const bool skipped =
                (_segmentType == SegmentTypeTakeoff && distance < kFlightPathSegmentEndClearance)
                || (_segmentType == SegmentTypeLand && distance > _totalDistance - kFlightPathSegmentEndClearance);
            if (!skipped) {
                const double along = walked > 0 ? (i == count - 1 ? 1.0 : distance / walked) : distance / _totalDistance;
                const double lineAlt = std::fma(climb, along, _coord1AMSLAlt);
                if (_amslTerrainHeights[i].toDouble() > lineAlt) {
                    newTerrainCollision = true;
                    break;
                }
            }
            distance += (i == count - 2) ? _finalDistanceBetween : _distanceBetween;
        }
    }

    qCDebug(FlightPathSegmentLog) << this << "_updateTerrainCollision new:old" << newTerrainCollision
                                  << _terrainCollision;

    if (newTerrainCollision != _terrainCollision) {
        _terrainCollision = newTerrainCollision;
        emit terrainCollisionChanged(_terrainCollision);
    }
}

#include "moc_FlightPathSegment.cpp"
