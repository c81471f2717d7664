#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QJsonValue>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVariantList>
#include <QtPositioning/QGeoCoordinate>

#include "ZVRLoggingCategory.h"

ZVR_DECLARE_LOGGING_CATEGORY(GeoJsonHelperLog)

// Coordinates in plan and geometry files: [latitude, longitude] or
// [latitude, longitude, altitude], each a number or null (NaN).
class GeoJsonHelper
{
    Q_DECLARE_TR_FUNCTIONS(GeoJsonHelper)

public:
    static bool loadGeoCoordinate(const QJsonValue &jsonValue, bool altitudeRequired, QGeoCoordinate &coordinate,
                                  QString &errorString);
    static void saveGeoCoordinate(const QGeoCoordinate &coordinate, bool writeAltitude, QJsonValue &jsonValue);

    // A list of coordinates. The variant form keeps what was read before a faulty entry;
    // the list form leaves its output untouched on failure.
    static bool loadGeoCoordinateArray(const QJsonValue &jsonValue, bool altitudeRequired, QVariantList &coordinates,
                                       QString &errorString);
    static bool loadGeoCoordinateArray(const QJsonValue &jsonValue, bool altitudeRequired,
                                       QList<QGeoCoordinate> &coordinates, QString &errorString);
    static void saveGeoCoordinateArray(const QVariantList &coordinates, bool writeAltitude, QJsonValue &jsonValue);
    static void saveGeoCoordinateArray(const QList<QGeoCoordinate> &coordinates, bool writeAltitude,
                                       QJsonValue &jsonValue);
};
