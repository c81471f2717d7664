#include "TerrainProfile.h"

#include "AppMessages.h"
#include "ComplexMissionItem.h"
#include "FlightMapSettings.h"
#include "FlightPathSegment.h"
#include "MissionController.h"
#include "QmlObjectListModel.h"
#include "SettingsManager.h"
#include "TerrainTileManager.h"
#include "VisualMissionItem.h"
#include "ZVRLoggingCategory.h"

#include <QtCharts/QXYSeries>
#include <QtCore/QMetaMethod>

#include <cmath>
#include <limits>

ZVR_LOGGING_CATEGORY(TerrainProfileLog, "Terrain.TerrainProfile")

namespace {

constexpr double kTerrainProfileNaN = std::numeric_limits<double>::quiet_NaN();

// The smaller (or larger) of two values, a NaN side ignored.
double s_terrainProfileMin(double a, double b)
{
    return std::isnan(a) ? b : (std::isnan(b) ? a : std::min(a, b));
}

double s_terrainProfileMax(double a, double b)
{
    return std::isnan(a) ? b : (std::isnan(b) ? a : std::max(a, b));
}

// The distance of each sample from the leg's start: the last interval is the final one.
QList<double> s_terrainProfileSampleDistances(const FlightPathSegment *segment, qsizetype count)
{
    QList<double> distances;
    distances.reserve(count);
    double distance = 0.0;
    for (qsizetype i = 0; i < count; i++) {
        distances.append(distance);
        distance += (i == count - 2) ? segment->finalDistanceBetween() : segment->distanceBetween();
    }
    return distances;
}

} // namespace

TerrainProfile::TerrainProfile(QQuickItem *parent)
    : QQuickItem(parent)
{
    (void) connect(this, &QQuickItem::heightChanged, this, &TerrainProfile::_updateProfile);
    (void) connect(this, &TerrainProfile::_updateSignal, this, &TerrainProfile::_updateProfile, Qt::QueuedConnection);
    (void) AppMessages::addCompressedSignal(QMetaMethod::fromSignal(&TerrainProfile::_updateSignal));
    if (FlightMapSettings *settings = SettingsManager::instance()->flightMapSettings()) {
        for (SettingsFact *fact : {settings->elevationServiceUrl(), settings->elevationMapProvider()}) {
            (void) connect(fact, &Fact::rawValueChanged, this, &TerrainProfile::_updateTerrainUnavailableReason);
        }
    }
    _updateTerrainUnavailableReason();
}

void TerrainProfile::_updateTerrainUnavailableReason()
{
    const QString reason = TerrainTileManager::elevationServiceProblem();
    if (reason != _terrainUnavailableReason) {
        _terrainUnavailableReason = reason;
        emit terrainUnavailableReasonChanged();
    }
}

void TerrainProfile::componentComplete()
{
    QQuickItem::componentComplete();
}

void TerrainProfile::setMissionController(MissionController *missionController)
{
    if (missionController == _missionController) {
        return;
    }
    // The panel sets its controller once; a replaced one no longer drives the profile.
    if (_missionController) {
        _missionController->disconnect(this);
        disconnect(this, &TerrainProfile::visibleWidthChanged, this, &TerrainProfile::_updateSignal);
    }

    _missionController = missionController;
    _visualItems = missionController ? missionController->visualItems() : nullptr;
    emit missionControllerChanged();

    if (!missionController) {
        return;
    }
    (void) connect(missionController, &MissionController::visualItemsReset, this, &TerrainProfile::_newVisualItems);
    (void) connect(this, &TerrainProfile::visibleWidthChanged, this, &TerrainProfile::_updateSignal, Qt::QueuedConnection);
    (void) connect(missionController, &MissionController::recalcTerrainProfile, this, &TerrainProfile::_updateSignal,
                   Qt::QueuedConnection);
    emit _updateSignal();
}

void TerrainProfile::_newVisualItems()
{
    _visualItems = _missionController ? _missionController->visualItems() : nullptr;
    emit _updateSignal();
}

QList<TerrainProfile::Step> TerrainProfile::steps(QmlObjectListModel *visualItems)
{
    QList<Step> result;
    if (!visualItems) {
        return result;
    }
    for (int i = 0; i < visualItems->count(); i++) {
        auto *item = qobject_cast<VisualMissionItem *>(visualItems->get(i));
        if (!item) {
            continue;
        }
        if (auto *complexItem = qobject_cast<ComplexMissionItem *>(item)) {
            QmlObjectListModel *segments = complexItem->flightPathSegments();
            if (segments->count() == 0) {
                result.append({nullptr, complexItem->complexDistance()});
            }
            for (int j = 0; j < segments->count(); j++) {
                if (auto *segment = qobject_cast<FlightPathSegment *>(segments->get(j))) {
                    result.append({segment, 0.0});
                }
            }
        }
        if (const FlightPathSegment *segment = item->flightPathSegment()) {
            result.append({segment, 0.0});
        }
    }
    return result;
}

void TerrainProfile::amslRange(double missionMin, double missionMax, double terrainMin, double terrainMax,
                               double &minAMSLAlt, double &maxAMSLAlt)
{
    minAMSLAlt = s_terrainProfileMin(missionMin, terrainMin);
    maxAMSLAlt = s_terrainProfileMax(missionMax, terrainMax);

    const double margin = (maxAMSLAlt - minAMSLAlt) * 0.1;
    maxAMSLAlt += margin;
    if (minAMSLAlt > 0) {
        minAMSLAlt = std::max(0.0, minAMSLAlt - margin);
    }
}

void TerrainProfile::_updateProfile()
{
    if (!_missionController || !_visualItems) {
        return;
    }

    double terrainMin = kTerrainProfileNaN;
    double terrainMax = kTerrainProfileNaN;
    int flightSegments = 0;
    int terrainPoints = 0;
    int missingSegments = 0;
    int collisionSegments = 0;
    const QList<Step> profileSteps = steps(_visualItems);
    for (const Step &step : profileSteps) {
        if (!step.segment) {
            continue;
        }
        flightSegments++;
        const QVariantList heights = step.segment->amslTerrainHeights();
        terrainPoints += heights.count();
        if (heights.isEmpty()) {
            missingSegments++;
        }
        if (step.segment->terrainCollision()) {
            collisionSegments++;
        }
        for (const QVariant &height : heights) {
            const double value = height.toDouble();
            if (!std::isnan(value)) {
                terrainMin = s_terrainProfileMin(terrainMin, value);
                terrainMax = s_terrainProfileMax(terrainMax, value);
            }
        }
    }

    amslRange(_missionController->minAMSLAltitude(), _missionController->maxAMSLAltitude(), terrainMin, terrainMax,
              _minAMSLAlt, _maxAMSLAlt);

    const double totalDistance = _missionController->missionTotalDistance();
    _pixelsPerMeter = totalDistance > 0 ? _visibleWidth / totalDistance : 0.0;

    qCDebug(TerrainProfileLog) << "_updateProfile flightSegments:" << flightSegments << "terrainPoints:" << terrainPoints
                               << "missingSegments:" << missingSegments << "collisionSegments:" << collisionSegments
                               << "min:" << _minAMSLAlt << "max:" << _maxAMSLAlt;

    setImplicitWidth(_visibleWidth);
    setWidth(implicitWidth());

    emit pixelsPerMeterChanged();
    emit minAMSLAltChanged();
    emit maxAMSLAltChanged();
    emit profileChanged();
}

TerrainProfile::SeriesPoints TerrainProfile::seriesPoints(const QList<Step> &steps, double minAMSLAlt,
                                                          double horizontalScale, double verticalScale)
{
    SeriesPoints points;
    const auto point = [horizontalScale, verticalScale](double x, double y) {
        return QPointF(x * horizontalScale, y * verticalScale);
    };
    const auto gapAt = [&point](QList<QPointF> &list, double x) {
        if (!list.isEmpty()) {
            list.append(point(x, kTerrainProfileNaN));
        }
    };

    double x = 0.0;
    for (const Step &step : steps) {
        const FlightPathSegment *segment = step.segment;
        if (!segment) {
            x += step.skipDistance;
            continue;
        }

        const QVariantList heights = segment->amslTerrainHeights();
        const QList<double> distances = s_terrainProfileSampleDistances(segment, heights.count());
        const double coord1Alt = segment->coord1AMSLAlt();
        const double coord2Alt = segment->coord2AMSLAlt();
        const double totalDistance = segment->totalDistance();

        // Terrain.
        if (heights.isEmpty()) {
            if (!points.terrain.isEmpty()) {
                points.terrain.append(QPointF(kTerrainProfileNaN, kTerrainProfileNaN));
            }
        } else {
            for (qsizetype i = 0; i < heights.count(); i++) {
                points.terrain.append(point(x + distances[i], heights[i].toDouble()));
            }
        }

        // Flight path.
        if (std::isnan(coord1Alt)) {
            gapAt(points.flight, x);
        } else if (segment->segmentType() == FlightPathSegment::SegmentTypeTerrainFrame) {
            if (heights.isEmpty() || std::isnan(coord2Alt)) {
                gapAt(points.flight, x);
            } else {
                // Altitudes follow the terrain at the clearance of the leg's start.
                const double clearance = coord1Alt - heights[0].toDouble();
                for (qsizetype i = 0; i < heights.count(); i++) {
                    points.flight.append(point(x + distances[i], clearance + heights[i].toDouble()));
                }
            }
        } else if (!std::isnan(coord2Alt)) {
            points.flight.append(point(x, coord1Alt));
            points.flight.append(point(x + totalDistance, coord2Alt));
        } else {
            gapAt(points.flight, x);
        }

        // Stretches without terrain, along the bottom of the chart.
        if (heights.isEmpty()) {
            gapAt(points.missing, x);
            points.missing.append(point(x, minAMSLAlt));
            points.missing.append(point(x + totalDistance, minAMSLAlt));
        }

        // The colliding leg over the flight line.
        if (segment->terrainCollision()) {
            gapAt(points.collision, x);
            points.collision.append(point(x, coord1Alt));
            points.collision.append(point(x + totalDistance, coord2Alt));
        }

        x += totalDistance;
    }
    return points;
}

void TerrainProfile::updateSeries(QXYSeries *terrainSeries, QXYSeries *flightSeries, QXYSeries *missingSeries,
                                  QXYSeries *collisionSeries)
{
    if (!_missionController || !_visualItems) {
        return;
    }

    const SeriesPoints points = seriesPoints(steps(_visualItems), _minAMSLAlt, _horizontalScale, _verticalScale);

    const auto fill = [](QXYSeries *series, const QList<QPointF> &list) {
        if (series) {
            series->clear();
            series->append(list);
        }
    };
    fill(terrainSeries, points.terrain);
    fill(flightSeries, points.flight);
    fill(missingSeries, points.missing);
    fill(collisionSeries, points.collision);

    qCDebug(TerrainProfileLog) << QStringLiteral("updateSeries terrainPoints:%1 flightPoints:%2 missingPoints:%3 collisionPoints:%4")
                                      .arg(points.terrain.count())
                                      .arg(points.flight.count())
                                      .arg(points.missing.count())
                                      .arg(points.collision.count());
}

QList<QList<QPointF>> TerrainProfile::stretches(const QList<QPointF> &points)
{
    QList<QList<QPointF>> result;
    QList<QPointF> current;
    for (const QPointF &point : points) {
        if (std::isnan(point.x()) || std::isnan(point.y())) {
            if (!current.isEmpty()) {
                result.append(current);
                current.clear();
            }
            continue;
        }
        current.append(point);
    }
    if (!current.isEmpty()) {
        result.append(current);
    }
    return result;
}

QVariantList TerrainProfile::seriesStretches()
{
    QVariantList result;
    if (!_missionController || !_visualItems) {
        return result;
    }
    const SeriesPoints points = seriesPoints(steps(_visualItems), _minAMSLAlt, _horizontalScale, _verticalScale);
    for (const QList<QPointF> *series : {&points.terrain, &points.flight, &points.missing, &points.collision}) {
        QVariantList seriesList;
        for (const QList<QPointF> &stretch : stretches(*series)) {
            QVariantList stretchList;
            for (const QPointF &point : stretch) {
                stretchList.append(point);
            }
            seriesList.append(QVariant(stretchList));
        }
        result.append(QVariant(seriesList));
    }
    return result;
}

#include "moc_TerrainProfile.cpp"
