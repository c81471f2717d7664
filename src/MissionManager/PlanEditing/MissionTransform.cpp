#include "MissionTransform.h"

#include "QmlObjectListModel.h"
#include "VisualMissionItem.h"

#include <QtCore/QtMath>
#include <QtPositioning/QGeoCoordinate>

#include <cmath>

bool MissionTransform::_selects(VisualMissionItem *item, bool takeoffItems, bool landingItems)
{
    return item->specifiesCoordinate() && !item->isStandaloneCoordinate()
        && (takeoffItems || !item->isTakeoffItem()) && (landingItems || !item->isLandCommand())
        && item->coordinate().isValid();
}

void MissionTransform::reposition(QmlObjectListModel *visualItems, const QGeoCoordinate &oldHome,
                                  const QGeoCoordinate &newHome, bool takeoffItems, bool landingItems)
{
    for (int i = 0; i < visualItems->count(); ++i) {
        auto *item = visualItems->value<VisualMissionItem>(i);
        if (!_selects(item, takeoffItems, landingItems)) {
            continue;
        }
        const QGeoCoordinate coordinate = item->coordinate();
        item->setCoordinate(newHome.atDistanceAndAzimuth(oldHome.distanceTo(coordinate), oldHome.azimuthTo(coordinate)));
    }
    visualItems->setDirty(true);
}

void MissionTransform::offset(QmlObjectListModel *visualItems, double eastMeters, double northMeters,
                              double upMeters, bool takeoffItems, bool landingItems)
{
    if (std::abs(eastMeters) > kEpsilon || std::abs(northMeters) > kEpsilon) {
        const double distance = std::sqrt(eastMeters * eastMeters + northMeters * northMeters);
        const double azimuth = distance <= kEpsilon ? 0.0 : qRadiansToDegrees(std::atan2(eastMeters, northMeters));
        for (int i = 0; i < visualItems->count(); ++i) {
            auto *item = visualItems->value<VisualMissionItem>(i);
            if (_selects(item, takeoffItems, landingItems)) {
                item->setCoordinate(item->coordinate().atDistanceAndAzimuth(distance, azimuth, 0));
            }
        }
        visualItems->setDirty(true);
    }
    if (std::abs(upMeters) > kEpsilon) {
        for (int i = 1; i < visualItems->count(); ++i) {
            auto *item = visualItems->value<VisualMissionItem>(i);
            if ((!takeoffItems && item->isTakeoffItem()) || (!landingItems && item->isLandCommand())) {
                continue;
            }
            if ((item->specifiesCoordinate() || item->specifiesAltitudeOnly()) && !qIsNaN(item->editableAlt())) {
                item->applyNewAltitude(item->editableAlt() + upMeters);
            }
        }
        visualItems->setDirty(true);
    }
}

void MissionTransform::rotate(QmlObjectListModel *visualItems, const QGeoCoordinate &home, double degreesCW,
                              bool takeoffItems, bool landingItems)
{
    for (int i = 0; i < visualItems->count(); ++i) {
        auto *item = visualItems->value<VisualMissionItem>(i);
        if (!_selects(item, takeoffItems, landingItems)) {
            continue;
        }
        const QGeoCoordinate coordinate = item->coordinate();
        const double distance = home.distanceTo(coordinate);
        if (distance > kEpsilon) {
            item->setCoordinate(home.atDistanceAndAzimuth(distance, home.azimuthTo(coordinate) + degreesCW));
        }
    }
    visualItems->setDirty(true);
}
