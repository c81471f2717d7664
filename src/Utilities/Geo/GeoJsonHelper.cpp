#include "GeoJsonHelper.h"

#include <QtCore/QJsonArray>

#include <limits>

ZVR_LOGGING_CATEGORY(GeoJsonHelperLog, "Utilities.GeoJsonHelper")

namespace {

double numberOrNaN(const QJsonValue &value)
{
    return value.isNull() ? std::numeric_limits<double>::quiet_NaN() : value.toDouble();
}

} // namespace

bool GeoJsonHelper::loadGeoCoordinate(const QJsonValue &jsonValue, bool altitudeRequired, QGeoCoordinate &coordinate,
                                      QString &errorString)
{
    if (!jsonValue.isArray()) {
        errorString = tr("value for coordinate is not array");
        return false;
    }
    const QJsonArray array = jsonValue.toArray();
    const int expected = altitudeRequired ? 3 : 2;
    if (array.count() != expected) {
        errorString = tr("Coordinate array must contain %1 values").arg(expected);
        return false;
    }
    for (const QJsonValue &value : array) {
        if (value.type() != QJsonValue::Double && value.type() != QJsonValue::Null) {
            errorString = tr("Coordinate array may only contain double values, found: %1").arg(int(value.type()));
            return false;
        }
    }
    coordinate = QGeoCoordinate();
    coordinate.setLatitude(numberOrNaN(array[0]));
    coordinate.setLongitude(numberOrNaN(array[1]));
    if (altitudeRequired) {
        coordinate.setAltitude(numberOrNaN(array[2]));
    }
    return true;
}

void GeoJsonHelper::saveGeoCoordinate(const QGeoCoordinate &coordinate, bool writeAltitude, QJsonValue &jsonValue)
{
    QJsonArray array{coordinate.latitude(), coordinate.longitude()};
    if (writeAltitude) {
        array.append(coordinate.altitude());
    }
    jsonValue = array;
}

bool GeoJsonHelper::loadGeoCoordinateArray(const QJsonValue &jsonValue, bool altitudeRequired,
                                           QVariantList &coordinates, QString &errorString)
{
    if (!jsonValue.isArray()) {
        errorString = tr("value for coordinate array is not array");
        return false;
    }
    coordinates.clear();
    const QJsonArray array = jsonValue.toArray();
    for (const QJsonValue &value : array) {
        QGeoCoordinate coordinate;
        if (!loadGeoCoordinate(value, altitudeRequired, coordinate, errorString)) {
            return false;
        }
        coordinates.append(QVariant::fromValue(coordinate));
    }
    return true;
}

bool GeoJsonHelper::loadGeoCoordinateArray(const QJsonValue &jsonValue, bool altitudeRequired,
                                           QList<QGeoCoordinate> &coordinates, QString &errorString)
{
    QVariantList read;
    if (!loadGeoCoordinateArray(jsonValue, altitudeRequired, read, errorString)) {
        return false;
    }
    coordinates.clear();
    coordinates.reserve(read.count());
    for (const QVariant &value : std::as_const(read)) {
        coordinates.append(value.value<QGeoCoordinate>());
    }
    return true;
}

void GeoJsonHelper::saveGeoCoordinateArray(const QVariantList &coordinates, bool writeAltitude, QJsonValue &jsonValue)
{
    QJsonArray array;
    for (const QVariant &value : coordinates) {
        QJsonValue coordinate;
        saveGeoCoordinate(value.value<QGeoCoordinate>(), writeAltitude, coordinate);
        array.append(coordinate);
    }
    jsonValue = array;
}

void GeoJsonHelper::saveGeoCoordinateArray(const QList<QGeoCoordinate> &coordinates, bool writeAltitude,
                                           QJsonValue &jsonValue)
{
    QJsonArray array;
    for (const QGeoCoordinate &value : coordinates) {
        QJsonValue coordinate;
        saveGeoCoordinate(value, writeAltitude, coordinate);
        array.append(coordinate);
    }
    jsonValue = array;
}
