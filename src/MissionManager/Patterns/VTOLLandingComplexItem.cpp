#include "VTOLLandingComplexItem.h"

#include "FactMetaData.h"
#include "JsonParsing.h"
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
    : LandingComplexItem(masterController, flyView)
    , _metaDataMap(FactMetaData::createMapFromJsonFile(QStringLiteral(":/json/VTOLLandingPattern.FactMetaData.json"),
                                                       this))
    , _landingDistanceFact(settingsGroup, _metaDataMap.value(QStringLiteral("LandingDistance")))
    , _finalApproachAltitudeFact(settingsGroup, _metaDataMap.value(QStringLiteral("FinalApproachAltitude")))
    , _useDoChangeSpeedFact(settingsGroup, _metaDataMap.value(QStringLiteral("UseDoChangeSpeed")))
    , _finalApproachSpeedFact(settingsGroup, _metaDataMap.value(QStringLiteral("FinalApproachSpeed")))
    , _loiterRadiusFact(settingsGroup, _metaDataMap.value(QStringLiteral("LoiterRadius")))
    , _loiterClockwiseFact(settingsGroup, _metaDataMap.value(QStringLiteral("LoiterClockwise")))
    , _landingHeadingFact(settingsGroup, _metaDataMap.value(QStringLiteral("LandingHeading")))
    , _landingAltitudeFact(settingsGroup, _metaDataMap.value(QStringLiteral("LandingAltitude")))
    , _useLoiterToAltFact(settingsGroup, _metaDataMap.value(QStringLiteral("UseLoiterToAlt")))
    , _stopTakingPhotosFact(settingsGroup, _metaDataMap.value(QStringLiteral("StopTakingPhotos")))
    , _stopTakingVideoFact(settingsGroup, _metaDataMap.value(QStringLiteral("StopTakingVideo")))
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
    return missionItem.command() == MAV_CMD_NAV_VTOL_LAND
           && (missionItem.frame() == MAV_FRAME_GLOBAL_RELATIVE_ALT || missionItem.frame() == MAV_FRAME_GLOBAL)
           && missionItem.param1() == 0 && missionItem.param2() == 0 && missionItem.param3() == 0
           && qIsNaN(missionItem.param4());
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
    const double entryAlt = amslEntryAlt();
    const double exitAlt = amslExitAlt();

    _beginFlightPathSegmentsRebuild();
    if (_useLoiterToAltFact.rawValue().toBool()) {
        _appendFlightPathSegment(FlightPathSegment::SegmentTypeGeneric, _finalApproachCoordinate, entryAlt,
                                 _slopeStartCoordinate, entryAlt);
        _appendFlightPathSegment(FlightPathSegment::SegmentTypeGeneric, _slopeStartCoordinate, entryAlt,
                                 _landingCoordinate, entryAlt);
    } else {
        _appendFlightPathSegment(FlightPathSegment::SegmentTypeGeneric, _finalApproachCoordinate, entryAlt,
                                 _landingCoordinate, entryAlt);
    }
    // The vertical descent over the landing point.
    _appendFlightPathSegment(FlightPathSegment::SegmentTypeLand, _landingCoordinate, entryAlt, _landingCoordinate,
                             exitAlt);
    _endFlightPathSegmentsRebuild();
}

void VTOLLandingComplexItem::save(QJsonArray &missionItems)
{
    QJsonObject saveObject = _save();
    saveObject[QLatin1String(JsonParsing::jsonVersionKey)] = kVTOLLandingJsonVersion;
    saveObject[QStringLiteral("type")] = QLatin1String(ComplexMissionItem::jsonComplexItemTypeValue);
    saveObject[QLatin1String(ComplexMissionItem::jsonComplexItemTypeKey)] = QLatin1String(jsonComplexItemTypeValue);
    missionItems.append(saveObject);
}

bool VTOLLandingComplexItem::load(const QJsonObject &complexObject, int sequenceNumber, QString &errorString)
{
    const QList<JsonParsing::KeyValidateInfo> versionKeyInfo = {
        {JsonParsing::jsonVersionKey, QJsonValue::Double, true},
    };
    if (!JsonParsing::validateKeys(complexObject, versionKeyInfo, errorString)) {
        return false;
    }
    const int version = complexObject.value(QLatin1String(JsonParsing::jsonVersionKey)).toInt();
    if (version == kVTOLLandingJsonVersion) {
        return _load(complexObject, sequenceNumber, QLatin1String(jsonComplexItemTypeValue),
                     false /* useDeprecatedRelAltKeys */, errorString);
    }
    errorString =
        tr("%1 complex item version %2 not supported").arg(QLatin1String(jsonComplexItemTypeValue)).arg(version);
    _ignoreRecalcSignals = false;
    return false;
}

#include "moc_VTOLLandingComplexItem.cpp"
