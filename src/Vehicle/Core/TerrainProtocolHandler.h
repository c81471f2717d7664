#pragma once

#include <QtCore/QObject>
#include <QtPositioning/QGeoCoordinate>

#include <mavlink.h>

class QTimer;
class TerrainFactGroup;
class Vehicle;

// The ground station's side of the MAVLink terrain protocol for one vehicle: answers
// TERRAIN_REQUEST block by block with TERRAIN_DATA from the terrain tiles already held,
// one block per 83 ms, and puts TERRAIN_REPORT progress into the "terrain" fact group.
class TerrainProtocolHandler : public QObject
{
    Q_OBJECT

public:
    TerrainProtocolHandler(Vehicle *vehicle, TerrainFactGroup *terrainFactGroup, QObject *parent = nullptr);

    void _handleTerrainRequest(const mavlink_message_t &message);
    void _handleTerrainReport(const mavlink_message_t &message);

    bool requestActive() const { return _terrainRequestActive; }

    static constexpr int kSendIntervalMSecs = 83;
    static constexpr int kGridColumns = 8;
    static constexpr int kGridRows = 7;
    static constexpr int kGridBits = kGridColumns * kGridRows;
    static constexpr int kBlockPoints = 4;

    // South-west corner of the block of the given mask bit in a grid that starts at origin.
    static QGeoCoordinate blockCorner(const QGeoCoordinate &origin, uint16_t gridSpacing, int gridBit);
    // The 16 points of a block, row by row northwards, each row eastwards.
    static QList<QGeoCoordinate> blockPoints(const QGeoCoordinate &corner, uint16_t gridSpacing);

private slots:
    void _sendNextTerrainData();

private:
    void _sendTerrainData(const QList<double> &heights, uint8_t gridBit);

    Vehicle *_vehicle = nullptr;
    TerrainFactGroup *_terrainFactGroup = nullptr;
    QTimer *_terrainDataSendTimer = nullptr;
    bool _terrainRequestActive = false;
    mavlink_terrain_request_t _currentTerrainRequest{};
};
