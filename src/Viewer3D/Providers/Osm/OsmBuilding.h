#pragma once

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QMetaType>
#include <QtGui/QVector2D>
#include <QtPositioning/QGeoCoordinate>

#include <memory>

// One building footprint of an OSM file: a way, or a multipolygon merged from its ways.
// points[i] is coordinates[i] in the local frame (x east, y north, metres from the
// parse's reference); likewise innerPoints and innerCoordinates.
struct OsmBuilding
{
    QList<QGeoCoordinate> coordinates;
    QList<QGeoCoordinate> innerCoordinates;
    QList<QVector2D> points;
    QList<QVector2D> innerPoints;
    float height = 0; // metres; 0: not given
    float levels = 0; // storeys; 0: not given
};

// What one parse request produced. Handed from the worker to the main thread whole and
// never changed afterwards, so the two threads share nothing that is written.
struct OsmParseResult
{
    QGeoCoordinate gpsRef;  // origin of the local frame, altitude 0
    QGeoCoordinate bboxMin; // south-west corner of the map area
    QGeoCoordinate bboxMax; // north-east corner
    QMap<quint64, OsmBuilding> buildings; // by OSM id, ascending
};

using OsmParseResultPtr = std::shared_ptr<const OsmParseResult>;
Q_DECLARE_METATYPE(OsmParseResultPtr)
