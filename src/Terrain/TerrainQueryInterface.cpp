#include "TerrainQueryInterface.h"

#include "ZVRLoggingCategory.h"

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

void TerrainQueryInterface::_requestFailed()
{
    switch (_queryKind) {
    case Coordinates:
        emit coordinateHeightsReceived(false, {});
        break;
    default:
        qCWarning(TerrainQueryInterfaceLog) << "Query Mode Not Supported";
        break;
    }
}
