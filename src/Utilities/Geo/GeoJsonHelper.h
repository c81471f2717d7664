#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QJsonValue>
#include <QtCore/QString>
#include <QtPositioning/QGeoCoordinate>

// Coordinates in plan and geometry files: [latitude, longitude] or
// [latitude, longitude, altitude], each a number or null (NaN).
class GeoJsonHelper
{
    Q_DECLARE_TR_FUNCTIONS(GeoJsonHelper)

public:
    static bool loadGeoCoordinate(const QJsonValue &jsonValue, bool altitudeRequired, QGeoCoordinate &coordinate,
                                  QString &errorString);
    static void saveGeoCoordinate(const QGeoCoordinate &coordinate, bool writeAltitude, QJsonValue &jsonValue);
};
