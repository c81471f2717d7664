#pragma once

#include "ComplexMissionItem.h"

#include <functional>

class Fact;
class MissionItem;
class QmlObjectListModel;

// The base of landing patterns: an approach, an optional loiter and the landing point.
// The patterns arrive with the landing subsystem.
class LandingComplexItem : public ComplexMissionItem
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")

public:
    using IsValidLandItemFunc = std::function<bool(const MissionItem &missionItem)>;
    using CreateItemFunc = std::function<LandingComplexItem *(PlanMasterController *masterController, bool flyView)>;

    LandingComplexItem(PlanMasterController *masterController, bool flyView)
        : ComplexMissionItem(masterController, flyView)
    {
    }

    // Replaces a run of plain items that forms a landing pattern by a pattern item;
    // whether one was found. No pattern is recognised until the patterns exist.
    static bool _scanForItems(QmlObjectListModel *visualItems, bool flyView, PlanMasterController *masterController,
                              const IsValidLandItemFunc &isValidLandItem, const CreateItemFunc &createItem)
    {
        Q_UNUSED(visualItems);
        Q_UNUSED(flyView);
        Q_UNUSED(masterController);
        Q_UNUSED(isValidLandItem);
        Q_UNUSED(createItem);
        return false;
    }

protected:
    virtual void _updateFlightPathSegmentsDontCallDirectly() = 0;
    virtual Fact *finalApproachAltitude() = 0;
    virtual Fact *useDoChangeSpeed() = 0;
    virtual Fact *finalApproachSpeed() = 0;
    virtual Fact *loiterRadius() = 0;
    virtual Fact *loiterClockwise() = 0;
    virtual Fact *landingAltitude() = 0;
    virtual Fact *landingDistance() = 0;
    virtual Fact *landingHeading() = 0;
    virtual Fact *useLoiterToAlt() = 0;
    virtual Fact *stopTakingPhotos() = 0;
    virtual Fact *stopTakingVideo() = 0;
    virtual void _calcGlideSlope() = 0;
    virtual MissionItem *_createLandItem(int seqNum, bool altRel, double lat, double lon, double alt,
                                         QObject *parent) = 0;
};
