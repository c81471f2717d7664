#pragma once

#include "OsmBuilding.h"
#include "Viewer3DMapProvider.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QByteArray>

ZVR_DECLARE_LOGGING_CATEGORY(OsmParserLog)

class OsmParserThread;

// The 3D map from an OSM file: asks its worker to parse, adopts the reference and bounds
// of the latest request's result, and builds one triangle mesh of all buildings (walls,
// roof, floor; 12 bytes a vertex: x east, y north, z up in metres, no index buffer).
// Thread: main thread only; results arrive from the worker through queued signals.
class OsmParser : public Viewer3DMapProvider
{
    Q_OBJECT
    // Why the latest file gave no map, for the user; empty while it loads or loaded.
    Q_PROPERTY(QString loadError READ loadError NOTIFY loadErrorChanged)

public:
    explicit OsmParser(QObject *parent = nullptr);
    ~OsmParser() override;

    bool mapLoaded() const override { return _mapLoaded; }
    QGeoCoordinate gpsRef() const override { return _gpsRef; }
    QPair<QGeoCoordinate, QGeoCoordinate> mapBoundingBox() const override { return _mapBoundingBox; }

    // Asks for a new map; the current one counts as not loaded until the answer.
    void parseOsmFile(const QString &filePath);
    // Gives the reference up: (0, 0, 0) and gpsRefChanged(.., false).
    void resetGpsRef();
    QByteArray buildingToMesh() const;

    QString loadError() const { return _loadError; }
    float buildingLevelHeight() const { return _buildingLevelHeight; }
    int buildingCount() const { return _result ? int(_result->buildings.size()) : 0; }
    // How many parses were asked for so far.
    quint64 requestCount() const { return _request; }
    // The last request the worker answered, whether it parsed or failed; a dropped one gets no answer.
    quint64 answeredRequest() const { return _answered; }

signals:
    void buildingLevelHeightChanged();
    void loadErrorChanged();

private slots:
    void _onOsmParserFinished(quint64 request, bool isValid, OsmParseResultPtr result, const QString &error);

private:
    void _setBuildingLevelHeight(const QVariant &value);
    void _setLoadError(const QString &error);

    OsmParserThread *_osmParserWorker = nullptr;
    OsmParseResultPtr _result; // the latest request's, once it succeeded
    quint64 _request = 0;
    quint64 _answered = 0;
    QString _loadError;
    QGeoCoordinate _gpsRef;
    QPair<QGeoCoordinate, QGeoCoordinate> _mapBoundingBox;
    float _buildingLevelHeight = 3.0f;
    bool _gpsRefSet = false;
    bool _mapLoaded = false;
};
