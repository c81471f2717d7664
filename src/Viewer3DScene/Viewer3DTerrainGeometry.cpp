#include "Viewer3DTerrainGeometry.h"

#include "Fact.h"
#include "SettingsManager.h"
#include "Viewer3DSettings.h"
#include "ZVRGeo.h"

#include <QtCore/QtMath>

#include <algorithm>
#include <cmath>
#include <cstring>

ZVR_LOGGING_CATEGORY(Viewer3DTerrainGeometryLog, "Viewer3d.Viewer3DTerrainGeometry")

namespace {

// Web-Mercator's latitude limit, where its y runs off to infinity.
constexpr double kMercatorMaxLatitude = 85.05112878;

QVector3D normalised(const QVector3D &vector)
{
    const float length = vector.length();
    return length > 1e-6f ? vector / length : QVector3D();
}

} // namespace

Viewer3DTerrainGeometry::Viewer3DTerrainGeometry(QQuick3DObject *parent)
    : QQuick3DGeometry(parent)
{
    // Synced as soon as the view shows, before any ground arrives.
    _clearGeometry();
    // Another building map means another region: drop the ground until the texture reports it.
    connect(SettingsManager::instance()->viewer3DSettings()->osmFilePath(), &Fact::rawValueChanged, this,
            &Viewer3DTerrainGeometry::_reset);
    connect(this, &Viewer3DTerrainGeometry::refCoordinateChanged, this, &Viewer3DTerrainGeometry::updateEarthData);
}

void Viewer3DTerrainGeometry::setSectorCount(int count)
{
    if (count == _sectorCount) {
        return;
    }
    _sectorCount = count;
    emit sectorCountChanged();
}

void Viewer3DTerrainGeometry::setStackCount(int count)
{
    if (count == _stackCount) {
        return;
    }
    _stackCount = count;
    emit stackCountChanged();
}

void Viewer3DTerrainGeometry::setRoiMin(const QGeoCoordinate &coordinate)
{
    if (coordinate == _roiMin) {
        return;
    }
    _roiMin = coordinate;
    emit roiMinChanged();
}

void Viewer3DTerrainGeometry::setRoiMax(const QGeoCoordinate &coordinate)
{
    if (coordinate == _roiMax) {
        return;
    }
    _roiMax = coordinate;
    emit roiMaxChanged();
}

void Viewer3DTerrainGeometry::setRefCoordinate(const QGeoCoordinate &coordinate)
{
    if (coordinate == _refCoordinate) {
        return;
    }
    _refCoordinate = coordinate;
    emit refCoordinateChanged();
}

void Viewer3DTerrainGeometry::_clearGeometry()
{
    clear();
    // Qt Quick 3D 6.4 divides by the stride when it syncs an empty geometry: keep it set.
    setStride(kStride);
}

void Viewer3DTerrainGeometry::_reset()
{
    _clearGeometry();
    setSectorCount(0);
    setStackCount(0);
    _positions.clear();
    _texCoords.clear();
    _normals.clear();
    update();
}

void Viewer3DTerrainGeometry::_addVertex(const GridPoint &point, const QVector3D &normal)
{
    _positions.append(point.position);
    _normals.append(normal);
    _texCoords.append(QVector2D((point.mercator.x() - _uvMin.x()) / (_uvMax.x() - _uvMin.x()),
                                (point.mercator.y() - _uvMin.y()) / (_uvMax.y() - _uvMin.y())));
}

bool Viewer3DTerrainGeometry::_buildTerrain()
{
    _positions.clear();
    _texCoords.clear();
    _normals.clear();
    if (_sectorCount == 0 || _stackCount == 0) {
        return false;
    }

    const int sectors = _sectorCount;
    const int stacks = _stackCount;
    const float latitudeStep = std::abs(float(_roiMax.latitude()) - float(_roiMin.latitude())) / float(stacks);
    const float longitudeStep = std::abs(float(_roiMax.longitude()) - float(_roiMin.longitude())) / float(sectors);

    // One geodetic conversion per grid point; the triangles share them.
    QList<GridPoint> grid;
    QList<float> rowLatitudes;
    _uvMin = QVector2D(10, 10);
    _uvMax = QVector2D(-10, -10);
    if (sectors > 0 && stacks > 0) {
        grid.reserve((stacks + 1) * (sectors + 1));
        for (int row = 0; row <= stacks; ++row) {
            const float latitude = float(_roiMax.latitude()) - float(row) * latitudeStep;
            rowLatitudes.append(latitude);
            float v = 0;
            if (std::abs(latitude) < kMercatorMaxLatitude) {
                const float sinLatitude = std::sin(latitude * 0.017453292f);
                v = 0.5f - float(std::log((1 + sinLatitude) / (1 - sinLatitude)) / (4 * M_PI));
            } else {
                // Past Mercator's limit the rows are spaced evenly.
                v = (float(_roiMax.latitude()) - latitude) / 180.0f;
            }
            for (int column = 0; column <= sectors; ++column) {
                const float longitude = float(_roiMin.longitude()) + float(column) * longitudeStep;
                const QVector3D enu = ZVRGeo::convertGpsToEnu(QGeoCoordinate(latitude, longitude, 0), _refCoordinate);
                const float u = (longitude + 180.0f) / 360.0f;
                grid.append({QVector3D(enu.x(), enu.y(), 0), QVector2D(u, v)});
                _uvMin = QVector2D(std::min(_uvMin.x(), u), std::min(_uvMin.y(), v));
                _uvMax = QVector2D(std::max(_uvMax.x(), u), std::max(_uvMax.y(), v));
            }
        }
    }

    const auto point = [&](int row, int column) -> const GridPoint & { return grid.at(row * (sectors + 1) + column); };
    for (int row = 0; row < stacks && !grid.isEmpty(); ++row) {
        const float latitude = rowLatitudes.at(row);
        for (int column = 0; column < sectors; ++column) {
            const GridPoint &a = point(row, column);
            const GridPoint &b = point(row, column + 1);
            const GridPoint &c = point(row + 1, column);
            const GridPoint &d = point(row + 1, column + 1);
            if (latitude < 90) {
                const QVector3D normal =
                    normalised(QVector3D::crossProduct(c.position - a.position, b.position - a.position));
                _addVertex(a, normal);
                _addVertex(c, normal);
                _addVertex(b, normal);
            }
            if (latitude > -90) {
                const QVector3D normal =
                    normalised(QVector3D::crossProduct(c.position - b.position, d.position - b.position));
                _addVertex(b, normal);
                _addVertex(c, normal);
                _addVertex(d, normal);
            }
        }
    }
    return true;
}

void Viewer3DTerrainGeometry::updateEarthData()
{
    _clearGeometry();
    if (!_buildTerrain()) {
        qCDebug(Viewer3DTerrainGeometryLog) << "buildTerrain returned false (sector/stack count likely 0)";
        update();
        return;
    }

    const qsizetype vertexCount = _positions.size();
    QByteArray vertexData(vertexCount * kStride, Qt::Uninitialized);
    char *out = vertexData.data();
    for (qsizetype i = 0; i < vertexCount; ++i) {
        const float values[8] = {_positions[i].x(), _positions[i].y(), _positions[i].z(), _normals[i].x(),
                                 _normals[i].y(),   _normals[i].z(),   _texCoords[i].x(), _texCoords[i].y()};
        std::memcpy(out + i * kStride, values, sizeof(values));
    }
    qCDebug(Viewer3DTerrainGeometryLog) << "Terrain built:" << vertexCount << "vertices," << _sectorCount
                                        << "sectors," << _stackCount << "stacks";

    setVertexData(vertexData);
    setStride(kStride);
    // Without bounds the view culls the ground as soon as the scene's origin leaves the screen.
    QVector3D low = _positions.constFirst();
    QVector3D high = low;
    for (const QVector3D &position : std::as_const(_positions)) {
        low = QVector3D(std::min(low.x(), position.x()), std::min(low.y(), position.y()), std::min(low.z(), position.z()));
        high = QVector3D(std::max(high.x(), position.x()), std::max(high.y(), position.y()),
                         std::max(high.z(), position.z()));
    }
    setBounds(low, high);
    setPrimitiveType(QQuick3DGeometry::PrimitiveType::Triangles);
    addAttribute(QQuick3DGeometry::Attribute::PositionSemantic, 0, QQuick3DGeometry::Attribute::F32Type);
    addAttribute(QQuick3DGeometry::Attribute::NormalSemantic, 12, QQuick3DGeometry::Attribute::F32Type);
    addAttribute(QQuick3DGeometry::Attribute::TexCoord0Semantic, 24, QQuick3DGeometry::Attribute::F32Type);
    update();
}

#include "moc_Viewer3DTerrainGeometry.cpp"
