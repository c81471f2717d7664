#include "TerrainProtocolHandler.h"

#include "LinkInterface.h"
#include "TerrainAtCoordinateQuery.h"
#include "TerrainFactGroup.h"
#include "Vehicle.h"
#include "ZVRIntegerConversion.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QTimer>

#include <algorithm>
#include <cmath>

ZVR_LOGGING_CATEGORY(TerrainProtocolHandlerLog, "Vehicle.TerrainProtocolHandler")

TerrainProtocolHandler::TerrainProtocolHandler(Vehicle *vehicle, TerrainFactGroup *terrainFactGroup, QObject *parent)
    : QObject(parent)
    , _vehicle(vehicle)
    , _terrainFactGroup(terrainFactGroup)
    , _terrainDataSendTimer(new QTimer(this))
{
    _terrainDataSendTimer->setSingleShot(false);
    _terrainDataSendTimer->setInterval(kSendIntervalMSecs);
    connect(_terrainDataSendTimer, &QTimer::timeout, this, &TerrainProtocolHandler::_sendNextTerrainData);
}

void TerrainProtocolHandler::_handleTerrainRequest(const mavlink_message_t &message)
{
    mavlink_terrain_request_t request;
    mavlink_msg_terrain_request_decode(&message, &request);
    if (request.lat == 0 && request.lon == 0) {
        qCDebug(TerrainProtocolHandlerLog) << "Ignoring TERRAIN_REQUEST with lat=0, lon=0";
        return;
    }
    // A new request replaces whatever was left of the previous one.
    _currentTerrainRequest = request;
    _terrainRequestActive = true;
    _sendNextTerrainData();
}

void TerrainProtocolHandler::_handleTerrainReport(const mavlink_message_t &message)
{
    mavlink_terrain_report_t report;
    mavlink_msg_terrain_report_decode(&message, &report);

    if (_terrainFactGroup) {
        _terrainFactGroup->blocksPending()->setRawValue(static_cast<double>(report.pending));
        _terrainFactGroup->blocksLoaded()->setRawValue(static_cast<double>(report.loaded));
    }

    if (TerrainProtocolHandlerLog().isDebugEnabled()) {
        const QGeoCoordinate coordinate(ZVRIntegerConversion::degE7ToDegrees(report.lat), ZVRIntegerConversion::degE7ToDegrees(report.lon));
        QList<double> altitudes;
        bool error = false;
        QString gcsHeight;
        if (TerrainAtCoordinateQuery::getAltitudesForCoordinates({coordinate}, altitudes, error)) {
            if (error) {
                gcsHeight = QStringLiteral("Error");
            } else if (altitudes.isEmpty()) {
                gcsHeight = QStringLiteral("N/A");
            } else {
                gcsHeight = QString::number(altitudes.first());
            }
        } else {
            gcsHeight = QStringLiteral("N/A");
        }
        const QString vehicleHeight = report.spacing == 0 ? QStringLiteral("n/a")
                                                          : QString::number(report.terrain_height);
        qCDebug(TerrainProtocolHandlerLog) << "TERRAIN_REPORT" << coordinate
                                           << QStringLiteral("Vehicle(%1) ZVR(%2)").arg(vehicleHeight, gcsHeight);
    }
}

QGeoCoordinate TerrainProtocolHandler::blockCorner(const QGeoCoordinate &origin, uint16_t gridSpacing, int gridBit)
{
    const double blockSpan = static_cast<double>(kBlockPoints) * gridSpacing;
    return origin.atDistanceAndAzimuth((gridBit % kGridColumns) * blockSpan, 90.0)
        .atDistanceAndAzimuth((gridBit / kGridColumns) * blockSpan, 0.0);
}

QList<QGeoCoordinate> TerrainProtocolHandler::blockPoints(const QGeoCoordinate &corner, uint16_t gridSpacing)
{
    QList<QGeoCoordinate> points;
    points.reserve(kBlockPoints * kBlockPoints);
    for (int row = 0; row < kBlockPoints; ++row) {
        for (int column = 0; column < kBlockPoints; ++column) {
            points.append(corner.atDistanceAndAzimuth(static_cast<double>(column) * gridSpacing, 90.0)
                              .atDistanceAndAzimuth(static_cast<double>(row) * gridSpacing, 0.0));
        }
    }
    return points;
}

void TerrainProtocolHandler::_sendNextTerrainData()
{
    if (!_terrainRequestActive) {
        return;
    }

    int gridBit = -1;
    for (int bit = 0; bit < kGridBits; ++bit) {
        if (_currentTerrainRequest.mask & (1ULL << bit)) {
            gridBit = bit;
            break;
        }
    }
    if (gridBit < 0) {
        // Bits above the 8x7 grid stand for nothing.
        _terrainRequestActive = false;
        return;
    }

    const QGeoCoordinate origin(ZVRIntegerConversion::degE7ToDegrees(_currentTerrainRequest.lat),
                                ZVRIntegerConversion::degE7ToDegrees(_currentTerrainRequest.lon));
    const QGeoCoordinate corner = blockCorner(origin, _currentTerrainRequest.grid_spacing, gridBit);
    const QList<QGeoCoordinate> points = blockPoints(corner, _currentTerrainRequest.grid_spacing);

    QList<double> heights;
    bool error = false;
    if (TerrainAtCoordinateQuery::getAltitudesForCoordinates(points, heights, error)) {
        _currentTerrainRequest.mask &= ~(1ULL << gridBit);
        if (error || heights.size() != points.size()) {
            qCDebug(TerrainProtocolHandlerLog) << "terrain data unavailable for gridBit" << gridBit;
        } else {
            _sendTerrainData(heights, static_cast<uint8_t>(gridBit));
        }
    }
    // Otherwise a tile is not held yet: the same block is tried on the next tick.

    _terrainDataSendTimer->start();
}

void TerrainProtocolHandler::_sendTerrainData(const QList<double> &heights, uint8_t gridBit)
{
    const std::shared_ptr<LinkInterface> link = _vehicle->primaryLink();
    if (!link) {
        return;
    }

    int16_t data[16];
    for (int i = 0; i < 16; ++i) {
        // Truncation toward zero; heights beyond int16 cannot be sent and are clamped.
        const double h = std::trunc(heights.at(i));
        data[i] = static_cast<int16_t>(std::clamp(h, -32768.0, 32767.0));
    }

    _vehicle->sendMessageOnLink(
        link.get(), [&](uint8_t systemId, uint8_t ourComponentId, uint8_t channel, mavlink_message_t *out) {
            mavlink_msg_terrain_data_pack_chan(systemId, ourComponentId, channel, out, _currentTerrainRequest.lat,
                                               _currentTerrainRequest.lon, _currentTerrainRequest.grid_spacing, gridBit,
                                               data);
        });
}

#include "moc_TerrainProtocolHandler.cpp"
