#include "ComplexMissionItem.h"

ComplexMissionItem::ComplexMissionItem(PlanMasterController *masterController, bool flyView)
    : VisualMissionItem(masterController, flyView)
{
}

ComplexMissionItem::~ComplexMissionItem() = default;

void ComplexMissionItem::setIsIncomplete(bool isIncomplete)
{
    if (_isIncomplete != isIncomplete) {
        _isIncomplete = isIncomplete;
        emit isIncompleteChanged();
    }
}

// Presets are stored per class; the store arrives with the survey patterns.
void ComplexMissionItem::loadPreset(const QString &name)
{
    Q_UNUSED(name);
}

void ComplexMissionItem::savePreset(const QString &name)
{
    Q_UNUSED(name);
}

QStringList ComplexMissionItem::presetNames()
{
    return {};
}

void ComplexMissionItem::addKMLVisuals(KMLPlanDomDocument &domDocument)
{
    Q_UNUSED(domDocument);
}

void ComplexMissionItem::applyPreviousAltitudeFrame(ZelvaroQmlGlobal::AltitudeFrame altitudeFrame, double altitude)
{
    Q_UNUSED(altitudeFrame);
    Q_UNUSED(altitude);
}

void ComplexMissionItem::_segmentTerrainCollisionChanged(bool terrainCollision)
{
    _cTerrainCollisionSegments += terrainCollision ? 1 : -1;
    emit terrainCollisionChanged(_cTerrainCollisionSegments != 0);
}
