#include "KMLPlanDomDocument.h"

#include "ComplexMissionItem.h"
#include "FactMetaData.h"
#include "MissionCommandTree.h"
#include "MissionCommandUIInfo.h"
#include "MissionItem.h"
#include "QmlObjectListModel.h"
#include "Vehicle.h"
#include "ZVRPalette.h"

#include <QtCore/QCoreApplication>

KMLPlanDomDocument::KMLPlanDomDocument()
    : KMLDomDocument(QStringLiteral("%1 Plan KML").arg(QCoreApplication::applicationName()))
{
    ZVRPalette palette;
    palette.setColorGroupEnabled(true);
    QDomElement missionLine = addStyle(QLatin1String(kMissionLineStyleName));
    addLineStyle(missionLine, palette.mapMissionTrajectory(), 4, 1.0);
    // The survey area is filled and outlined in the same colour.
    QDomElement surveyPolygon = addStyle(QLatin1String(kSurveyPolygonStyleName));
    addPolyStyle(surveyPolygon, palette.surveyPolygonInterior(), 0.5);
    addLineStyle(surveyPolygon, palette.surveyPolygonInterior(), 1, 0.5);
}

void KMLPlanDomDocument::addMission(Vehicle *vehicle, QmlObjectListModel *visualItems,
                                    const QList<MissionItem *> &missionItems)
{
    _addFlightPath(vehicle, missionItems);
    if (!visualItems) {
        return;
    }
    for (int i = 0; i < visualItems->count(); ++i) {
        if (auto *complexItem = visualItems->value<ComplexMissionItem>(i)) {
            complexItem->addKMLVisuals(*this);
        }
    }
}

void KMLPlanDomDocument::_addFlightPath(Vehicle *vehicle, const QList<MissionItem *> &missionItems)
{
    if (missionItems.isEmpty()) {
        return;
    }

    QDomElement itemFolder = addFolder(QStringLiteral("Items"));

    QDomElement flightPath = createElement(QStringLiteral("Placemark"));
    _rootDocumentElement.appendChild(flightPath);
    addTextElement(flightPath, QStringLiteral("styleUrl"), QStringLiteral("#%1").arg(QLatin1String(kMissionLineStyleName)));
    addTextElement(flightPath, QStringLiteral("name"), QStringLiteral("Flight Path"));
    addTextElement(flightPath, QStringLiteral("visibility"), QStringLiteral("1"));
    addLookAt(flightPath, missionItems.first()->coordinate());

    const QGeoCoordinate home = missionItems.first()->coordinate();
    const QString unitsString = FactMetaData::appSettingsVerticalDistanceUnitsString();
    const auto altitudeText = [&unitsString](double meters) {
        return QStringLiteral("%1 %2").arg(
            QString::number(FactMetaData::metersToAppSettingsVerticalDistanceUnits(meters).toDouble(), 'f', 2),
            unitsString);
    };
    QList<QGeoCoordinate> path;
    for (const MissionItem *item : missionItems) {
        const MissionCommandUIInfo *uiInfo = MissionCommandTree::instance()->getUIInfo(
            vehicle, ZVRMAVLink::VehicleClassGeneric, static_cast<MAV_CMD>(item->command()));
        if (!uiInfo) {
            continue;
        }
        const double altitudeAdjustment = item->frame() == MAV_FRAME_GLOBAL ? 0.0 : home.altitude();

        // A multirotor climbs straight up over home before its first leg.
        if (uiInfo->isTakeoffCommand() && vehicle && vehicle->vehicleType() != MAV_TYPE_FIXED_WING) {
            path.append(QGeoCoordinate(home.latitude(), home.longitude(), item->param7() + altitudeAdjustment));
        }

        if (uiInfo->specifiesCoordinate()) {
            QGeoCoordinate coordinate = item->coordinate();
            coordinate.setAltitude(coordinate.altitude() + altitudeAdjustment);
            if (!uiInfo->isStandaloneCoordinate()) {
                path.append(coordinate);
            }

            QDomElement placemark = createElement(QStringLiteral("Placemark"));
            const bool waypoint = item->command() == MAV_CMD_NAV_WAYPOINT;
            addTextElement(placemark, QStringLiteral("name"),
                           QStringLiteral("%1 %2").arg(QString::number(item->sequenceNumber()),
                                                       waypoint ? QString() : uiInfo->friendlyName()));
            addTextElement(placemark, QStringLiteral("styleUrl"), QStringLiteral("#%1").arg(QStringLiteral("BalloonStyle")));
            QString description = QStringLiteral("Index: %1\n").arg(item->sequenceNumber());
            description += uiInfo->friendlyName() + QLatin1Char('\n');
            description += QStringLiteral("Alt AMSL: %1\n").arg(altitudeText(coordinate.altitude()));
            description += QStringLiteral("Alt Rel: %1\n").arg(altitudeText(coordinate.altitude() - home.altitude()));
            description += QStringLiteral("Lat: %1\n").arg(QString::number(coordinate.latitude(), 'f', 7));
            description += QStringLiteral("Lon: %1\n").arg(QString::number(coordinate.longitude(), 'f', 7));
            addDescription(placemark, description);
            addPoint(placemark, coordinate, QStringLiteral("absolute"), true);
            itemFolder.appendChild(placemark);
        }
    }

    addLineString(flightPath, path, QStringLiteral("absolute"), true, true);
}
