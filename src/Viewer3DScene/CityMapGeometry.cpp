#include "CityMapGeometry.h"

#include "Fact.h"
#include "OsmParser.h"
#include "SettingsManager.h"
#include "Viewer3DMapProvider.h"
#include "Viewer3DSettings.h"

#include <algorithm>
#include <cstring>

ZVR_LOGGING_CATEGORY(CityMapGeometryLog, "Viewer3d.CityMapGeometry")

CityMapGeometry::CityMapGeometry()
    : QQuick3DGeometry(nullptr)
{
    Fact *path = SettingsManager::instance()->viewer3DSettings()->osmFilePath();
    _setOsmFilePath(path->rawValue());
    (void) connect(path, &Fact::rawValueChanged, this, &CityMapGeometry::_setOsmFilePath);
}

void CityMapGeometry::setModelName(const QString &name)
{
    if (name == _modelName) {
        return;
    }
    _modelName = name;
    emit modelNameChanged();
}

Viewer3DMapProvider *CityMapGeometry::mapProvider() const
{
    return _mapProvider.data();
}

void CityMapGeometry::setMapProvider(Viewer3DMapProvider *provider)
{
    if (provider == _mapProvider) {
        return;
    }
    if (_osmParser) {
        (void) disconnect(_osmParser.data(), &OsmParser::buildingLevelHeightChanged, this, &CityMapGeometry::_updateViewer);
    }
    if (_mapProvider) {
        (void) disconnect(_mapProvider.data(), &Viewer3DMapProvider::mapChanged, this, &CityMapGeometry::_updateViewer);
    }
    _mapProvider = provider;
    _osmParser = qobject_cast<OsmParser *>(provider);
    if (_osmParser) {
        (void) connect(_osmParser.data(), &OsmParser::buildingLevelHeightChanged, this, &CityMapGeometry::_updateViewer);
    }
    if (_mapProvider) {
        (void) connect(_mapProvider.data(), &Viewer3DMapProvider::mapChanged, this, &CityMapGeometry::_updateViewer);
    }
    emit mapProviderChanged();
    _requestParse();
}

void CityMapGeometry::_clearGeometry()
{
    clear();
    // Qt Quick 3D 6.4 divides by the stride when it syncs an empty geometry: keep it set.
    setStride(kStride);
}

void CityMapGeometry::_setOsmFilePath(const QVariant &value)
{
    _clearGeometry();
    _vertexData.clear();
    update();
    _osmFilePath = value.toString();
    qCDebug(CityMapGeometryLog) << "OSM file path set to:" << _osmFilePath;
    emit osmFilePathChanged();
    _requestParse();
}

void CityMapGeometry::_requestParse()
{
    if (_osmParser) {
        _osmParser->parseOsmFile(_osmFilePath);
    }
}

void CityMapGeometry::_updateViewer()
{
    _clearGeometry();
    if (!_osmParser) {
        qCDebug(CityMapGeometryLog) << "updateViewer: no OSM parser set";
        return;
    }
    if (!_mapProvider->mapLoaded()) {
        return;
    }
    _vertexData = _osmParser->buildingToMesh();
    qCDebug(CityMapGeometryLog) << "Building mesh generated:" << _vertexData.size() << "bytes";
    if (_vertexData.size() >= kStride) {
        setVertexData(_vertexData);
        setStride(kStride);
        // Without bounds the view culls the buildings as soon as the scene's origin leaves the screen.
        const qsizetype vertexCount = _vertexData.size() / kStride;
        float low[3];
        float high[3];
        std::memcpy(low, _vertexData.constData(), sizeof(low));
        std::memcpy(high, low, sizeof(high));
        for (qsizetype i = 1; i < vertexCount; ++i) {
            float position[3];
            std::memcpy(position, _vertexData.constData() + i * kStride, sizeof(position));
            for (int axis = 0; axis < 3; ++axis) {
                low[axis] = std::min(low[axis], position[axis]);
                high[axis] = std::max(high[axis], position[axis]);
            }
        }
        setBounds(QVector3D(low[0], low[1], low[2]), QVector3D(high[0], high[1], high[2]));
        setPrimitiveType(QQuick3DGeometry::PrimitiveType::Triangles);
        addAttribute(QQuick3DGeometry::Attribute::PositionSemantic, 0, QQuick3DGeometry::Attribute::F32Type);
    }
    update();
}

#include "moc_CityMapGeometry.cpp"
