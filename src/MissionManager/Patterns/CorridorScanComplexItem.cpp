#include "CorridorScanComplexItem.h"

#include "AppMessages.h"
#include "AppSettings.h"
#include "Fact.h"
#include "FactMetaData.h"
#include "JsonParsing.h"
#include "SettingsFact.h"
#include "SettingsManager.h"
#include "ZVRGeo.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QJsonArray>

#include <algorithm>
#include <climits>
#include <cmath>

ZVR_LOGGING_CATEGORY(CorridorScanComplexItemLog, "Plan.CorridorScanComplexItem")

namespace {
constexpr const char *kCorridorWidthName = "CorridorWidth";
constexpr const char *kCorridorJsonEntryPointKey = "EntryPoint";

// Entry and exit follow the direction of flight when a transect is flown backwards.
void s_corridorReverseTransect(QList<TransectStyleComplexItem::CoordInfo> &transect)
{
    std::reverse(transect.begin(), transect.end());
    for (TransectStyleComplexItem::CoordInfo &info : transect) {
        if (info.coordType == TransectStyleComplexItem::CoordKindEntry) {
            info.coordType = TransectStyleComplexItem::CoordKindExit;
        } else if (info.coordType == TransectStyleComplexItem::CoordKindExit) {
            info.coordType = TransectStyleComplexItem::CoordKindEntry;
        }
    }
}
} // namespace

CorridorScanComplexItem::CorridorScanComplexItem(PlanMasterController *masterController, bool flyView,
                                                 const QString &kmlOrShpFile)
    : TransectStyleComplexItem(masterController, flyView, QString::fromLatin1(settingsGroup))
{
    _metaDataMap = FactMetaData::createMapFromJsonFile(QString::fromLatin1(metaDataFile), this);
    _corridorWidthFact = new SettingsFact(QString::fromLatin1(settingsGroup),
                                          _metaDataMap.value(QLatin1String(kCorridorWidthName)), this);

    _editorQml = QStringLiteral("qrc:/qml/Zelvaro/PlanView/CorridorScanEditor.qml");

    if (_cameraCalc.isManualCamera() || !_cameraCalc.valueSetIsDistance()->rawValue().toBool()) {
        _cameraCalc.distanceToSurface()->setRawValue(
            SettingsManager::instance()->appSettings()->defaultMissionItemAltitude()->rawValue());
    }

    connect(_corridorWidthFact, &Fact::valueChanged, this, &CorridorScanComplexItem::_setDirty);
    connect(&_corridorPolyline, &ZVRMapPolyline::pathChanged, this, &CorridorScanComplexItem::_setDirty);
    connect(&_corridorPolyline, &ZVRMapPolyline::dirtyChanged, this, &CorridorScanComplexItem::_polylineDirtyChanged);
    connect(&_corridorPolyline, &ZVRMapPolyline::pathChanged, this, &CorridorScanComplexItem::_rebuildCorridorPolygon);
    connect(_corridorWidthFact, &Fact::valueChanged, this, &CorridorScanComplexItem::_rebuildCorridorPolygon);
    connect(&_corridorPolyline, &ZVRMapPolyline::isValidChanged, this, &CorridorScanComplexItem::_updateWizardMode);
    connect(&_corridorPolyline, &ZVRMapPolyline::traceModeChanged, this, &CorridorScanComplexItem::_updateWizardMode);

    if (!kmlOrShpFile.isEmpty()) {
        _corridorPolyline.loadKMLOrSHPFile(kmlOrShpFile);
        _corridorPolyline.setDirty(false);
    }
    setDirty(false);
}

Fact *CorridorScanComplexItem::corridorWidth() const { return _corridorWidthFact; }

void CorridorScanComplexItem::_polylineDirtyChanged(bool dirty)
{
    if (dirty) {
        _setDirty();
    }
}

void CorridorScanComplexItem::_updateWizardMode()
{
    if (_corridorPolyline.count() >= 2 && !_corridorPolyline.traceMode() && _wizardMode) {
        setWizardMode(false);
    }
}

void CorridorScanComplexItem::rotateEntryPoint()
{
    _entryPoint += _transects.count() < 2 ? 2 : 1;
    if (_entryPoint > EntryPointStartOppositeEndOppositeSide) {
        _entryPoint = EntryPointDefaultOrder;
    }
    _rebuildTransects();
    // The entry point is saved: a rotation must not be lost on closing.
    _setDirty();
}

void CorridorScanComplexItem::setCoordinate(const QGeoCoordinate &coordinate)
{
    const QGeoCoordinate current = this->coordinate();
    if (!coordinate.isValid() || !current.isValid() || _corridorPolyline.count() < 2) {
        return;
    }
    _corridorPolyline.setPath(ZVRGeo::movedPath(_corridorPolyline.coordinateList(), current, coordinate));
}

double CorridorScanComplexItem::timeBetweenShots()
{
    return _vehicleSpeed == 0 ? 0.0 : triggerDistance() / _vehicleSpeed;
}

void CorridorScanComplexItem::_rebuildCorridorPolygon()
{
    if (_corridorPolyline.count() < 2) {
        _surveyAreaPolygon.clear();
        return;
    }
    const double halfWidth = _corridorWidthFact->rawValue().toDouble() * 0.5;
    const QList<QGeoCoordinate> firstSide = _corridorPolyline.offsetPolyline(halfWidth);
    QList<QGeoCoordinate> secondSide = _corridorPolyline.offsetPolyline(-halfWidth);
    std::reverse(secondSide.begin(), secondSide.end());
    _surveyAreaPolygon.clear();
    _surveyAreaPolygon.appendVertices(firstSide + secondSide);
}

double CorridorScanComplexItem::_calcTransectSpacing() const
{
    const double spacing = _cameraCalc.adjustedFootprintSide()->rawValue().toDouble();
    if (!(spacing > 0.0)) {
        return 0.0;
    }
    const double width = _corridorWidthFact->rawValue().toDouble();
    if (!(width > 0.0)) {
        qCWarning(CorridorScanComplexItemLog) << "Corridor width" << width << "is invalid, skipping transect count cap";
        return spacing;
    }
    const double floor = width / kMaxTransects;
    if (spacing < floor) {
        qCWarning(CorridorScanComplexItemLog) << "Transect spacing" << spacing << "raised to" << floor
                                              << "to limit transect count to" << kMaxTransects;
        return floor;
    }
    return spacing;
}

int CorridorScanComplexItem::_calcTransectCount() const
{
    const double width = _corridorWidthFact->rawValue().toDouble();
    const double spacing = _calcTransectSpacing();
    if (!(width > 0.0) || spacing == 0.0) {
        return 1;
    }
    return int(std::min(std::ceil(width / spacing), double(kMaxTransects)));
}

void CorridorScanComplexItem::_rebuildTransectsPhase1()
{
    if (_ignoreRecalc) {
        return;
    }
    _discardLoadedMissionItems();

    const double spacing = _calcTransectSpacing();
    const double width = _corridorWidthFact->rawValue().toDouble();
    const int count = _calcTransectCount();
    double position = spacing / 2.0;
    if (_corridorPolyline.count() < 2) {
        return;
    }

    const double turnaround = turnAroundDistance()->rawValue().toDouble();
    for (int i = 0; i < count; ++i) {
        const double offset = count == 1 ? 0.0 : width / 2.0 - position;
        const QList<QGeoCoordinate> points = _corridorPolyline.offsetPolyline(offset);
        QList<CoordInfo> transect;
        for (qsizetype p = 0; p < points.count(); ++p) {
            const CoordKind kind = p == 0 ? CoordKindEntry
                                   : p == points.count() - 1 ? CoordKindExit
                                                             : CoordKindInterior;
            transect.append({points[p], kind});
        }
        if (turnaround > 0.0 && points.count() >= 2) {
            QGeoCoordinate before = points[0].atDistanceAndAzimuth(-turnaround, points[0].azimuthTo(points[1]));
            const qsizetype last = points.count() - 1;
            QGeoCoordinate after =
                points[last].atDistanceAndAzimuth(-turnaround, points[last].azimuthTo(points[last - 1]));
            before.setAltitude(qQNaN());
            after.setAltitude(qQNaN());
            transect.prepend({before, CoordKindTurnaround});
            transect.append({after, CoordKindTurnaround});
        }
        _transects.append(transect);
        position += spacing;
    }

    if (_entryPoint == EntryPointStartSameEndOppositeSide || _entryPoint == EntryPointStartOppositeEndOppositeSide) {
        std::reverse(_transects.begin(), _transects.end());
    }
    if (_entryPoint == EntryPointStartOppositeEndSameSide || _entryPoint == EntryPointStartOppositeEndOppositeSide) {
        for (QList<CoordInfo> &transect : _transects) {
            s_corridorReverseTransect(transect);
        }
    }
    for (qsizetype i = 1; i < _transects.count(); i += 2) {
        s_corridorReverseTransect(_transects[i]);
    }
}

void CorridorScanComplexItem::_recalcCameraShots()
{
    const double triggerDistance = this->triggerDistance();
    double shots = 0.0;
    if (triggerDistance == 0.0) {
        shots = 0.0;
    } else if (cameraTriggerInTurnAround()->rawValue().toBool()) {
        shots = std::ceil(_complexDistance / triggerDistance);
    } else {
        // In 64 bits: a tiny trigger distance must not overflow the count.
        shots = std::ceil(_corridorPolyline.length() / triggerDistance) * double(_calcTransectCount());
    }
    _cameraShots = !(shots > 0) ? 0 : shots >= double(INT_MAX) ? INT_MAX : int(qint64(shots));
    emit cameraShotsChanged();
}

// --- Plan file --------------------------------------------------------------------------

QJsonObject CorridorScanComplexItem::_saveObject()
{
    QJsonObject saveObject;
    _save(saveObject);
    saveObject[QLatin1String(JsonParsing::jsonVersionKey)] = jsonVersion;
    saveObject[QStringLiteral("type")] = QLatin1String(ComplexMissionItem::jsonComplexItemTypeValue);
    saveObject[QLatin1String(ComplexMissionItem::jsonComplexItemTypeKey)] = QLatin1String(jsonComplexItemTypeValue);
    saveObject[QLatin1String(kCorridorWidthName)] = _corridorWidthFact->rawValue().toDouble();
    saveObject[QLatin1String(kCorridorJsonEntryPointKey)] = _entryPoint;
    _corridorPolyline.saveToJson(saveObject);
    return saveObject;
}

void CorridorScanComplexItem::save(QJsonArray &missionItems)
{
    missionItems.append(_saveObject());
}

void CorridorScanComplexItem::savePreset(const QString &name)
{
    _savePresetJson(name, _saveObject());
}

void CorridorScanComplexItem::loadPreset(const QString &name)
{
    QString errorString;
    if (!_loadWorker(_loadPresetJson(name), 0, errorString, true)) {
        AppMessages::showAppMessage(
            QStringLiteral("Internal Error: Preset load failed. Name: %1 Error: %2").arg(name, errorString));
    }
    _rebuildTransects();
}

bool CorridorScanComplexItem::load(const QJsonObject &complexObject, int sequenceNumber, QString &errorString)
{
    return _loadWorker(complexObject, sequenceNumber, errorString, false);
}

bool CorridorScanComplexItem::_loadWorker(const QJsonObject &complexObject, int sequenceNumber,
                                          QString &errorString, bool forPresets)
{
    _ignoreRecalc = !forPresets;
    const auto fail = [this] {
        _ignoreRecalc = false;
        return false;
    };

    const QList<JsonParsing::KeyValidateInfo> keyInfo = {
        {JsonParsing::jsonVersionKey, QJsonValue::Double, true},
        {"type", QJsonValue::String, true},
        {ComplexMissionItem::jsonComplexItemTypeKey, QJsonValue::String, true},
        {kCorridorWidthName, QJsonValue::Double, true},
        {kCorridorJsonEntryPointKey, QJsonValue::Double, true},
        {ZVRMapPolyline::jsonPolylineKey, QJsonValue::Array, true},
    };
    if (!JsonParsing::validateKeys(complexObject, keyInfo, errorString)) {
        return fail();
    }
    const QString itemType = complexObject.value(QStringLiteral("type")).toString();
    const QString complexType = complexObject.value(QLatin1String(ComplexMissionItem::jsonComplexItemTypeKey)).toString();
    if (itemType != QLatin1String(ComplexMissionItem::jsonComplexItemTypeValue)
        || complexType != QLatin1String(jsonComplexItemTypeValue)) {
        errorString = tr("%1 does not support loading this complex mission item type: %2:%3")
                          .arg(QCoreApplication::applicationName(), itemType, complexType);
        return fail();
    }
    const int version = complexObject.value(QLatin1String(JsonParsing::jsonVersionKey)).toInt();
    if (version != jsonVersion) {
        errorString = tr("%1 complex item version %2 not supported")
                          .arg(QLatin1String(jsonComplexItemTypeValue))
                          .arg(version);
        return fail();
    }
    if (!forPresets) {
        if (!_corridorPolyline.loadFromJson(complexObject, true, errorString)) {
            return fail();
        }
        setSequenceNumber(sequenceNumber);
    }
    if (!_load(complexObject, forPresets, errorString)) {
        return fail();
    }
    _corridorWidthFact->setRawValue(complexObject.value(QLatin1String(kCorridorWidthName)).toDouble());
    // A damaged file may hold any number; only four entry points exist.
    const int entry = complexObject.value(QLatin1String(kCorridorJsonEntryPointKey)).toInt();
    _entryPoint = ((entry % 4) + 4) % 4;

    _ignoreRecalc = false;
    _recalcComplexDistance();
    if (_cameraShots == 0) {
        _recalcCameraShots();
    }
    return true;
}

#include "moc_CorridorScanComplexItem.cpp"
