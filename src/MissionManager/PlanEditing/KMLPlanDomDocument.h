#pragma once

#include "KMLDomDocument.h"

#include <QtCore/QList>

class MissionItem;
class QmlObjectListModel;
class Vehicle;

// The KML document of a plan export: the mission's flight path and one placemark per
// positioned item; patterns add their own areas.
class KMLPlanDomDocument : public KMLDomDocument
{
public:
    KMLPlanDomDocument();

    static constexpr const char *kMissionLineStyleName = "MissionLineStyle";
    static constexpr const char *kSurveyPolygonStyleName = "SurveyPolygonStyle";

    void addMission(Vehicle *vehicle, QmlObjectListModel *visualItems, const QList<MissionItem *> &missionItems);

private:
    void _addFlightPath(Vehicle *vehicle, const QList<MissionItem *> &missionItems);
};
