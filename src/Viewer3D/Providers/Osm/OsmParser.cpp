#include "OsmParser.h"

#include "Fact.h"
#include "OsmParserThread.h"
#include "PolygonTriangulator.h"
#include "SettingsManager.h"
#include "Viewer3DSettings.h"

#include <array>
#include <vector>

ZVR_LOGGING_CATEGORY(OsmParserLog, "Viewer3d.OsmParser")

OsmParser::OsmParser(QObject *parent)
    : Viewer3DMapProvider(parent)
    , _osmParserWorker(new OsmParserThread)
{
    Fact *levelHeight = SettingsManager::instance()->viewer3DSettings()->buildingLevelHeight();
    _setBuildingLevelHeight(levelHeight->rawValue());
    (void) connect(levelHeight, &Fact::rawValueChanged, this, &OsmParser::_setBuildingLevelHeight);
    (void) connect(_osmParserWorker, &OsmParserThread::fileParsed, this, &OsmParser::_onOsmParserFinished);
}

OsmParser::~OsmParser()
{
    // The worker's destructor stops a parse in progress and waits for its thread.
    delete _osmParserWorker;
}

void OsmParser::_setBuildingLevelHeight(const QVariant &value)
{
    _buildingLevelHeight = value.toFloat();
    emit buildingLevelHeightChanged();
}

void OsmParser::parseOsmFile(const QString &filePath)
{
    _gpsRefSet = false;
    if (_mapLoaded) {
        _mapLoaded = false;
        emit mapChanged();
    }
    resetGpsRef();
    _result.reset();
    _setLoadError(QString());
    _osmParserWorker->requestParse(++_request, filePath);
}

void OsmParser::_setLoadError(const QString &error)
{
    if (_loadError != error) {
        _loadError = error;
        emit loadErrorChanged();
    }
}

void OsmParser::resetGpsRef()
{
    _gpsRef = QGeoCoordinate(0, 0, 0);
    _gpsRefSet = false;
    emit gpsRefChanged(_gpsRef, false);
}

void OsmParser::_onOsmParserFinished(quint64 request, bool isValid, OsmParseResultPtr result, const QString &error)
{
    _answered = request;
    // An older request's answer belongs to a file that is no longer asked for.
    if (request != _request) {
        return;
    }
    if (!isValid || !result) {
        _setLoadError(error);
        return;
    }
    _result = std::move(result);
    if (!_gpsRefSet) {
        _gpsRef = _result->gpsRef;
        _gpsRefSet = true;
        emit gpsRefChanged(_gpsRef, true);
        _mapBoundingBox = qMakePair(_result->bboxMin, _result->bboxMax);
    }
    _mapLoaded = true;
    emit mapChanged();
    qCDebug(OsmParserLog) << _result->buildings.size() << "buildings loaded";
}

QByteArray OsmParser::buildingToMesh() const
{
    QByteArray mesh;
    if (!_result) {
        return mesh;
    }
    mesh.reserve(qsizetype(_result->buildings.size()) * 1000);

    using Vertex = std::array<float, 3>;
    std::vector<Vertex> vertices;
    std::vector<QVector2D> flat;
    PolygonTriangulator triangulator;
    for (const OsmBuilding &building : _result->buildings) {
        float h = 0;
        if (building.height > 0) {
            h = building.height;
        } else if (building.levels > 0) {
            h = building.levels * _buildingLevelHeight;
        } else {
            continue;
        }

        std::vector<PolygonTriangulator::RingView> rings{PolygonTriangulator::view(building.points)};
        if (!building.innerPoints.isEmpty()) {
            rings.push_back(PolygonTriangulator::view(building.innerPoints));
        }
        const std::vector<uint32_t> triangles = triangulator.triangulate(rings);

        flat.assign(building.points.cbegin(), building.points.cend());
        flat.insert(flat.end(), building.innerPoints.cbegin(), building.innerPoints.cend());

        vertices.clear();
        for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
            const QVector2D &p0 = flat[triangles[i]];
            const QVector2D &p1 = flat[triangles[i + 1]];
            const QVector2D &p2 = flat[triangles[i + 2]];
            // Roof as triangulated (counter-clockwise from above), floor the other way round.
            vertices.push_back({p0.x(), p0.y(), h});
            vertices.push_back({p1.x(), p1.y(), h});
            vertices.push_back({p2.x(), p2.y(), h});
            vertices.push_back({p2.x(), p2.y(), 0});
            vertices.push_back({p1.x(), p1.y(), 0});
            vertices.push_back({p0.x(), p0.y(), 0});
        }

        // Every wall with both windings, so it shows from either side.
        const auto walls = [&vertices, h](const QList<QVector2D> &ring, bool forward) {
            const qsizetype n = ring.size();
            for (qsizetype k = 0; k < n; ++k) {
                const QVector2D &from = forward ? ring[k] : ring[(k + 1) % n];
                const QVector2D &to = forward ? ring[(k + 1) % n] : ring[k];
                const Vertex a{from.x(), from.y(), 0};
                const Vertex b{to.x(), to.y(), 0};
                const Vertex c{to.x(), to.y(), h};
                const Vertex d{from.x(), from.y(), h};
                vertices.insert(vertices.end(), {a, b, d, b, c, d});
            }
        };
        walls(building.points, true);
        walls(building.points, false);
        walls(building.innerPoints, true);
        walls(building.innerPoints, false);

        mesh.append(reinterpret_cast<const char *>(vertices.data()), qsizetype(vertices.size() * sizeof(Vertex)));
    }
    return mesh;
}

#include "moc_OsmParser.cpp"
