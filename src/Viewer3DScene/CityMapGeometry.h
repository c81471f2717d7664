#pragma once

#include "Viewer3DMapProvider.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QByteArray>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtQuick3D/QQuick3DGeometry>

ZVR_DECLARE_LOGGING_CATEGORY(CityMapGeometryLog)

class OsmParser;

// The buildings of the 3D view: follows the setting "osmFilePath" and its map provider,
// asks the provider for a parse whenever either changes, and rebuilds the vertex buffer
// (positions only, 12 bytes a vertex, triangles) when the map or the storey height changes.
class CityMapGeometry : public QQuick3DGeometry
{
    Q_OBJECT
    Q_PROPERTY(QString modelName READ modelName WRITE setModelName NOTIFY modelNameChanged)
    Q_PROPERTY(Viewer3DMapProvider *mapProvider READ mapProvider WRITE setMapProvider NOTIFY mapProviderChanged)

public:
    // Bytes a vertex: its position.
    static constexpr int kStride = 12;

    CityMapGeometry();

    QString modelName() const { return _modelName; }
    void setModelName(const QString &name);
    Viewer3DMapProvider *mapProvider() const;
    void setMapProvider(Viewer3DMapProvider *provider);

    QString osmFilePath() const { return _osmFilePath; }

signals:
    void modelNameChanged();
    void osmFilePathChanged();
    void mapProviderChanged();

private slots:
    void _setOsmFilePath(const QVariant &value);
    void _updateViewer();

private:
    void _clearGeometry();
    void _requestParse();

    QString _modelName = QStringLiteral("city_map_default_name");
    QString _osmFilePath;
    QPointer<Viewer3DMapProvider> _mapProvider;
    QPointer<OsmParser> _osmParser;
    QByteArray _vertexData;
};
