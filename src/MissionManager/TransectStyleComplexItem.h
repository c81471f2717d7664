#pragma once

#include "ComplexMissionItem.h"

// The base of patterns flown as parallel transects (surveys, corridor scans); the pattern
// itself arrives with the survey subsystem.
class TransectStyleComplexItem : public ComplexMissionItem
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")

public:
    TransectStyleComplexItem(PlanMasterController *masterController, bool flyView)
        : ComplexMissionItem(masterController, flyView)
    {
    }

    // Seconds between two photos; 0 when the pattern does not time its shots.
    virtual double timeBetweenShots() { return 0.0; }

protected:
    virtual void _rebuildTransectsPhase1() = 0;
    virtual void _recalcCameraShots() = 0;
};
