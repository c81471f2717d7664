#include "TerrainQueryInterface.h"

#include "ZVRLoggingCategory.h"

#include <limits>

ZVR_LOGGING_CATEGORY(TerrainQueryInterfaceLog, "Terrain.TerrainQueryInterface")

TerrainQueryInterface::TerrainQueryInterface(QObject *parent)
    : QObject(parent)
{
    qCDebug(TerrainQueryInterfaceLog) << this;
}

TerrainQueryInterface::~TerrainQueryInterface()
{
    qCDebug(TerrainQueryInterfaceLog) << this;
}

void TerrainQueryInterface::requestCoordinateHeights(const QList<QGeoCoordinate> &coordinates)
{
    Q_UNUSED(coordinates);
    qCWarning(TerrainQueryInterfaceLog) << "Not Supported";
}

void TerrainQueryInterface::requestPathHeights(const QGeoCoordinate &fromCoord, const QGeoCoordinate &toCoord)
{
    Q_UNUSED(fromCoord);
    Q_UNUSED(toCoord);
    qCWarning(TerrainQueryInterfaceLog) << "Not Supported";
}

void TerrainQueryInterface::requestCarpetHeights(const QGeoCoordinate &southWest, const QGeoCoordinate &northEast,
                                                 bool minMaxOnly)
{
    Q_UNUSED(southWest);
    Q_UNUSED(northEast);
    Q_UNUSED(minMaxOnly);
    qCWarning(TerrainQueryInterfaceLog) << "Not Supported";
}

void TerrainQueryInterface::signalCarpetHeights(bool success, double minHeight, double maxHeight,
                                                const QList<QList<double>> &carpet)
{
    emit carpetHeightsReceived(success, minHeight, maxHeight, carpet);
}

void TerrainQueryInterface::_requestFailed()
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    switch (_queryKind) {
    case Coordinates:
        emit coordinateHeightsReceived(false, {});
        break;
    case Path:
        emit pathHeightsReceived(false, nan, nan, {});
        break;
    case Carpet:
        emit carpetHeightsReceived(false, nan, nan, {});
        break;
    case None:
        qCWarning(TerrainQueryInterfaceLog) << "Query Mode Not Supported";
        break;
    }
}

#include "moc_TerrainQueryInterface.cpp"
