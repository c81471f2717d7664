#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QJsonValue>

// Turns the elevation service's JSON reply (plain or compressed) into the binary
// terrain tile layout that TerrainTile reads.
class TerrainTileCopernicus
{
public:
    // The reply's "data" object once its keys are checked; null on any failure.
    static QJsonValue getJsonFromData(const QByteArray &data);
    // The tile in the binary layout; empty on any failure.
    static QByteArray serializeFromData(const QByteArray &data);
};
