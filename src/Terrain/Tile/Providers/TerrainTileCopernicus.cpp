#include "TerrainTileCopernicus.h"

#include "JsonParsing.h"
#include "TerrainTile.h"
#include "ZVRCompression.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <algorithm>
#include <cmath>

ZVR_LOGGING_CATEGORY(TerrainTileCopernicusLog, "Terrain.TerrainTileCopernicus")

namespace {

// Whole metres, truncated towards zero; kept inside the 16-bit range so a wild value
// cannot overflow the conversion.
int16_t heightFromJson(const QJsonValue &value)
{
    const double height = std::trunc(value.toDouble());
    if (std::isnan(height)) {
        return 0;
    }
    return static_cast<int16_t>(std::clamp(height, -32768.0, 32767.0));
}

} // namespace

QJsonValue TerrainTileCopernicus::getJsonFromData(const QByteArray &data)
{
    QJsonParseError parseError{};
    const QJsonDocument document = ZVRCompression::parseCompressedJson(data, &parseError, JsonParsing::maxJsonBytes);
    if (parseError.error != QJsonParseError::NoError) {
        qCWarning(TerrainTileCopernicusLog) << "Terrain tile json doc parse error" << parseError.errorString();
        return QJsonValue();
    }
    if (!document.isObject()) {
        qCWarning(TerrainTileCopernicusLog) << "Terrain tile json doc is no object";
        return QJsonValue();
    }
    const QJsonObject root = document.object();

    QString errorString;
    static const QList<JsonParsing::KeyValidateInfo> rootKeys = {
        { "status", QJsonValue::String, true },
        { "data", QJsonValue::Object, true },
    };
    if (!JsonParsing::validateKeys(root, rootKeys, errorString)) {
        qCWarning(TerrainTileCopernicusLog) << "Error in reading json: " << errorString;
        return QJsonValue();
    }
    if (root.value(QStringLiteral("status")).toString() != QStringLiteral("success")) {
        qCWarning(TerrainTileCopernicusLog) << "Invalid terrain tile.";
        return QJsonValue();
    }

    const QJsonObject tileData = root.value(QStringLiteral("data")).toObject();
    static const QList<JsonParsing::KeyValidateInfo> dataKeys = {
        { "bounds", QJsonValue::Object, true },
        { "stats", QJsonValue::Object, true },
        { "carpet", QJsonValue::Array, true },
    };
    if (!JsonParsing::validateKeys(tileData, dataKeys, errorString)) {
        qCWarning(TerrainTileCopernicusLog) << "Error in reading json: " << errorString;
        return QJsonValue();
    }
    return tileData;
}

QByteArray TerrainTileCopernicus::serializeFromData(const QByteArray &data)
{
    const QJsonValue tileValue = getJsonFromData(data);
    if (tileValue.isNull()) {
        return QByteArray();
    }
    const QJsonObject tileData = tileValue.toObject();

    QString errorString;
    const QJsonObject bounds = tileData.value(QStringLiteral("bounds")).toObject();
    static const QList<JsonParsing::KeyValidateInfo> boundsKeys = {
        { "sw", QJsonValue::Array, true },
        { "ne", QJsonValue::Array, true },
    };
    if (!JsonParsing::validateKeys(bounds, boundsKeys, errorString)) {
        qCWarning(TerrainTileCopernicusLog) << "Error in reading json: " << errorString;
        return QByteArray();
    }
    const QJsonArray sw = bounds.value(QStringLiteral("sw")).toArray();
    const QJsonArray ne = bounds.value(QStringLiteral("ne")).toArray();
    if (sw.size() < 2 || ne.size() < 2) {
        qCWarning(TerrainTileCopernicusLog) << "Incomplete bounding location";
        return QByteArray();
    }

    const QJsonObject stats = tileData.value(QStringLiteral("stats")).toObject();
    static const QList<JsonParsing::KeyValidateInfo> statsKeys = {
        { "min", QJsonValue::Double, true },
        { "max", QJsonValue::Double, true },
        { "avg", QJsonValue::Double, true },
    };
    if (!JsonParsing::validateKeys(stats, statsKeys, errorString)) {
        qCWarning(TerrainTileCopernicusLog) << "Error in reading json: " << errorString;
        return QByteArray();
    }

    const QJsonArray carpet = tileData.value(QStringLiteral("carpet")).toArray();
    if (carpet.isEmpty()) {
        qCWarning(TerrainTileCopernicusLog) << "Empty carpet array in terrain data";
        return QByteArray();
    }
    const qsizetype rows = carpet.size();
    const qsizetype columns = carpet.at(0).toArray().size();
    if (columns == 0) {
        qCWarning(TerrainTileCopernicusLog) << "Empty first row in carpet array";
        return QByteArray();
    }
    // The header keeps the sizes in 16 bits: a larger carpet would wrap to a negative size.
    if (rows > TerrainTile::kMaxGridSize || columns > TerrainTile::kMaxGridSize) {
        qCWarning(TerrainTileCopernicusLog) << "Carpet exceeds grid size limits:" << rows << columns;
        return QByteArray();
    }

    TerrainTile::TileInfo_t info;
    info.swLat = sw.at(0).toDouble();
    info.swLon = sw.at(1).toDouble();
    info.neLat = ne.at(0).toDouble();
    info.neLon = ne.at(1).toDouble();
    info.minElevation = static_cast<int16_t>(stats.value(QStringLiteral("min")).toInt());
    info.maxElevation = static_cast<int16_t>(stats.value(QStringLiteral("max")).toInt());
    info.avgElevation = stats.value(QStringLiteral("avg")).toDouble();
    info.gridSizeLat = static_cast<int16_t>(rows);
    info.gridSizeLon = static_cast<int16_t>(columns);

    qCDebug(TerrainTileCopernicusLog) << "Serialize: TileInfo: south west:" << info.swLat << info.swLon;
    qCDebug(TerrainTileCopernicusLog) << "Serialize: TileInfo: north east:" << info.neLat << info.neLon;

    QList<QList<int16_t>> grid;
    grid.reserve(rows);
    for (qsizetype i = 0; i < rows; ++i) {
        const QJsonArray row = carpet.at(i).toArray();
        if (row.size() < columns) {
            qCDebug(TerrainTileCopernicusLog) << "Expected row array of" << columns << ", instead got" << row.size();
            return QByteArray();
        }
        QList<int16_t> heights;
        heights.reserve(columns);
        for (qsizetype j = 0; j < columns; ++j) {
            heights.append(heightFromJson(row.at(j)));
        }
        grid.append(heights);
    }
    return TerrainTile::serialize(info, grid);
}
