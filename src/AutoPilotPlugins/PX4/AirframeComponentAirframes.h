#pragma once

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>

// The process-wide PX4 airframe catalogue: airframe types (a group name with a picture) and
// the airframes of each type with their SYS_AUTOSTART numbers.
class AirframeComponentAirframes
{
public:
    struct FrameEntry
    {
        QString name;
        int autostartId = 0;
    };

    struct TypeEntry
    {
        QString name;
        QString imageResource;
        QList<FrameEntry *> rgAirframeInfo;
    };

    // Adds one airframe; a group seen before keeps its first picture.
    static void insert(const QString &group, const QString &image, const QString &name, int autostartId);
    // Quadrotor x, Standard Plane and Standard VTOL first, then the rest by name.
    static QList<TypeEntry *> sortedTypes();
    // Empties the catalogue (a load that failed part way).
    static void clear();

    static QMap<QString, TypeEntry *> rgAirframeTypes;
};
