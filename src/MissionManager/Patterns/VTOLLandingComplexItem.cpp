#include "VTOLLandingComplexItem.h"

#include "FactMetaData.h"
#include "MissionItem.h"
#include "PlanViewSettings.h"
#include "SettingsManager.h"
#include "ZVRFuzzyCompare.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QJsonArray>

ZVR_LOGGING_CATEGORY(VTOLLandingComplexItemLog, "Plan.VTOLLandingComplexItem")

namespace {

constexpr int kVTOLLandingJsonVersion = 1;

} // namespace

VTOLLandingComplexItem::VTOLLandingComplexItem(PlanMasterController *masterController, bool flyView)
    : LandingComplexItem(masterController, flyView, settingsGroup,
                         QStringLiteral(":/json/VTOLLandingPattern.FactMetaData.json"))
{
    _editorQml = QStringLiteral("qrc:/qml/Zelvaro/PlanView/VTOLLandingPatternEditor.qml");
    _isIncomplete = false;
    _init();

    // The approach must leave room for the transition to hover.
    FactMetaData *distanceMetaData = _landingDistanceFact.metaData();
    if (distanceMetaData
        && ZVR::fuzzyCompare(_landingDistanceFact.rawValue().toDouble(),
                             distanceMetaData->rawDefaultValue().toDouble())) {
        Fact *transitionDistance = SettingsManager::instance()->planViewSettings()->vtolTransitionDistance();
        distanceMetaData->setRawDefaultValue(transitionDistance->rawValue());
        _landingDistanceFact.setRawValue(transitionDistance->rawValue());
        distanceMetaData->setRawMin(transitionDistance->rawMin());
    }

    _recalcFromHeadingAndDistanceChange();
    setDirty(false);
}

VTOLLandingComplexItem::~VTOLLandingComplexItem() = default;

LandingComplexItem *VTOLLandingComplexItem::_createItem(PlanMasterController *masterController, bool flyView)
{
    return new VTOLLandingComplexItem(masterController, flyView);
}

bool VTOLLandingComplexItem::_isValidLandItem(const MissionItem &missionItem)
{
    // The pattern leaves the yaw unset; ArduPilot, which keeps no NaN, gives it back as 0 (a yaw of
    // 0 from another firmware stays a plain item: the pattern would not give it back).
    return _isLandItemOf(missionItem, MAV_CMD_NAV_VTOL_LAND)
           && (qIsNaN(missionItem.param4()) || missionItem.param4() == 0);
}

QString VTOLLandingComplexItem::patternName() const
{
    return _patternName(tr("VTOL Landing"));
}

MissionItem *VTOLLandingComplexItem::_createLandItem(int seqNum, bool altRel, double lat, double lon, double alt,
                                                     QObject *parent)
{
    return new MissionItem(seqNum, MAV_CMD_NAV_VTOL_LAND, altRel ? MAV_FRAME_GLOBAL_RELATIVE_ALT : MAV_FRAME_GLOBAL,
                           0.0, 0.0, 0.0, qQNaN(), lat, lon, alt, true /* autoContinue */, false /* isCurrentItem */,
                           parent);
}

void VTOLLandingComplexItem::_updateFlightPathSegmentsDontCallDirectly()
{
    _rebuildApproachSegments(false /* glide */);
}

void VTOLLandingComplexItem::save(QJsonArray &missionItems)
{
    missionItems.append(_save(kVTOLLandingJsonVersion, jsonComplexItemTypeValue));
}

bool VTOLLandingComplexItem::load(const QJsonObject &complexObject, int sequenceNumber, QString &errorString)
{
    int version = 0;
    if (!_loadVersion(complexObject, version, errorString)) {
        return false;
    }
    if (version != kVTOLLandingJsonVersion) {
        return _unsupportedVersion(jsonComplexItemTypeValue, version, errorString);
    }
    return _load(complexObject, sequenceNumber, QLatin1String(jsonComplexItemTypeValue),
                 false /* useDeprecatedRelAltKeys */, errorString);
}

#include "moc_VTOLLandingComplexItem.cpp"
