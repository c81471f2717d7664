#pragma once

#include <QtCore/QList>
#include <QtCore/QMetaType>

// The height profile of one segment: heights at evenly spaced samples from its start to
// its end, both included.
struct TerrainPathHeightInfo
{
    double distanceBetween = 0;      // metres between consecutive samples
    double finalDistanceBetween = 0; // metres between the last two samples
    QList<double> heights;
};

Q_DECLARE_METATYPE(TerrainPathHeightInfo)
Q_DECLARE_METATYPE(QList<TerrainPathHeightInfo>)
