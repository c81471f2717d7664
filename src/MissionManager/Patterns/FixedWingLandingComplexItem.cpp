#include "FixedWingLandingComplexItem.h"

#include "FactMetaData.h"
#include "JsonParsing.h"
#include "MissionItem.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QJsonArray>

#include <cmath>

ZVR_LOGGING_CATEGORY(FixedWingLandingComplexItemLog, "Plan.FixedWingLandingComplexItem")

namespace {

constexpr int kFixedWingLandingJsonVersion = 2;
constexpr const char *kFixedWingValueSetIsDistanceKey = "valueSetIsDistance";

} // namespace

FixedWingLandingComplexItem::FixedWingLandingComplexItem(PlanMasterController *masterController, bool flyView)
    : LandingComplexItem(masterController, flyView, settingsGroup,
                         QStringLiteral(":/json/FWLandingPattern.FactMetaData.json"))
    , _glideSlopeFact(settingsGroup, _metaDataMap.value(QStringLiteral("GlideSlope")))
    , _valueSetIsDistanceFact(settingsGroup, _metaDataMap.value(QStringLiteral("ValueSetIsDistance")))
{
    _editorQml = QStringLiteral("qrc:/qml/Zelvaro/PlanView/FWLandingPatternEditor.qml");
    _isIncomplete = false;

    _init();

    connect(&_glideSlopeFact, &Fact::valueChanged, this, &FixedWingLandingComplexItem::_glideSlopeChanged);
    connect(&_valueSetIsDistanceFact, &Fact::valueChanged, this, &FixedWingLandingComplexItem::_setDirty);

    if (_valueSetIsDistanceFact.rawValue().toBool()) {
        _recalcFromHeadingAndDistanceChange();
    } else {
        _glideSlopeChanged();
    }
    setDirty(false);
}

FixedWingLandingComplexItem::~FixedWingLandingComplexItem() = default;

LandingComplexItem *FixedWingLandingComplexItem::_createItem(PlanMasterController *masterController, bool flyView)
{
    return new FixedWingLandingComplexItem(masterController, flyView);
}

bool FixedWingLandingComplexItem::_isValidLandItem(const MissionItem &missionItem)
{
    return _isLandItemOf(missionItem, MAV_CMD_NAV_LAND) && (missionItem.param4() == 0 || missionItem.param4() == 1);
}

QString FixedWingLandingComplexItem::patternName() const
{
    return _patternName(tr("Fixed Wing Landing"));
}

void FixedWingLandingComplexItem::_glideSlopeChanged()
{
    if (_ignoreRecalcSignals) {
        return;
    }
    const double altitudeDifference =
        _finalApproachAltitudeFact.rawValue().toDouble() - _landingAltitudeFact.rawValue().toDouble();
    const double glideSlope = _glideSlopeFact.rawValue().toDouble();
    _landingDistanceFact.setRawValue(altitudeDifference / std::tan(glideSlope * 0.017453292519943295));
}

void FixedWingLandingComplexItem::_calcGlideSlope()
{
    // Not clamped to the metadata range: a landing point above the approach shows as negative.
    const double altitudeDifference =
        _finalApproachAltitudeFact.rawValue().toDouble() - _landingAltitudeFact.rawValue().toDouble();
    const double distance = _landingDistanceFact.rawValue().toDouble();
    _glideSlopeFact.setRawValue(std::atan(altitudeDifference / distance) * 57.29577951308232);
}

MissionItem *FixedWingLandingComplexItem::_createLandItem(int seqNum, bool altRel, double lat, double lon, double alt,
                                                          QObject *parent)
{
    return new MissionItem(seqNum, MAV_CMD_NAV_LAND, altRel ? MAV_FRAME_GLOBAL_RELATIVE_ALT : MAV_FRAME_GLOBAL, 0.0,
                           0.0, 0.0, 0.0, lat, lon, alt, true /* autoContinue */, false /* isCurrentItem */, parent);
}

void FixedWingLandingComplexItem::_updateFlightPathSegmentsDontCallDirectly()
{
    _rebuildApproachSegments(true /* glide */);
}

void FixedWingLandingComplexItem::save(QJsonArray &missionItems)
{
    QJsonObject saveObject = _save(kFixedWingLandingJsonVersion, jsonComplexItemTypeValue);
    saveObject[QLatin1String(kFixedWingValueSetIsDistanceKey)] = _valueSetIsDistanceFact.rawValue().toBool();
    missionItems.append(saveObject);
}

bool FixedWingLandingComplexItem::load(const QJsonObject &complexObject, int sequenceNumber, QString &errorString)
{
    int version = 0;
    if (!_loadVersion(complexObject, version, errorString)) {
        return false;
    }
    if (version == 1) {
        // Older files set the distance and kept separate relative-altitude flags.
        _valueSetIsDistanceFact.setRawValue(true);
        return _load(complexObject, sequenceNumber, QLatin1String(jsonComplexItemTypeValue),
                     true /* useDeprecatedRelAltKeys */, errorString);
    }
    if (version == kFixedWingLandingJsonVersion) {
        const QList<JsonParsing::KeyValidateInfo> keyInfo = {
            {kFixedWingValueSetIsDistanceKey, QJsonValue::Bool, true},
        };
        if (!JsonParsing::validateKeys(complexObject, keyInfo, errorString)) {
            _ignoreRecalcSignals = false;
            return false;
        }
        _valueSetIsDistanceFact.setRawValue(
            complexObject.value(QLatin1String(kFixedWingValueSetIsDistanceKey)).toBool());
        return _load(complexObject, sequenceNumber, QLatin1String(jsonComplexItemTypeValue),
                     false /* useDeprecatedRelAltKeys */, errorString);
    }
    return _unsupportedVersion(jsonComplexItemTypeValue, version, errorString);
}

#include "moc_FixedWingLandingComplexItem.cpp"
