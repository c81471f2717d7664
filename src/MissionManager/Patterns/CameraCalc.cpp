#include "CameraCalc.h"

#include "CameraMetaData.h"
#include "FactMetaData.h"
#include "JsonParsing.h"
#include "MissionController.h"
#include "PlanMasterController.h"
#include "SettingsFact.h"
#include "Vehicle.h"
#include "ZVRCameraManager.h"
#include "ZVRLoggingCategory.h"

#include <QtQml/QJSEngine>

#include <algorithm>
#include <cmath>

ZVR_LOGGING_CATEGORY(CameraCalcLog, "Plan.CameraCalc")

const QString CameraCalc::kManualCameraName = QStringLiteral("Manual (no camera specs)");
const QString CameraCalc::kCustomCameraName = QStringLiteral("Custom Camera");

namespace {

const char *const kCameraCalcCameraNameName = "CameraName";
const char *const kCameraCalcValueSetIsDistanceName = "ValueSetIsDistance";
const char *const kCameraCalcDistanceToSurfaceName = "DistanceToSurface";
const char *const kCameraCalcImageDensityName = "ImageDensity";
const char *const kCameraCalcFrontalOverlapName = "FrontalOverlap";
const char *const kCameraCalcSideOverlapName = "SideOverlap";
const char *const kCameraCalcAdjustedFootprintSideName = "AdjustedFootprintSide";
const char *const kCameraCalcAdjustedFootprintFrontalName = "AdjustedFootprintFrontal";
const char *const kCameraCalcDistanceModeName = "DistanceMode";
const char *const kCameraCalcVersionName = "version";
// The key of older plan files for the kind of camera description.
const char *const kCameraCalcOpticsTypeName = "CameraSpecType";
const char *const kCameraCalcDistanceRelativeName = "DistanceToSurfaceRelative";

} // namespace

CameraCalc::CameraCalc(PlanMasterController *masterController, const QString &settingsGroup, QObject *parent)
    : CameraOptics(settingsGroup, parent)
    , _metaDataMap(FactMetaData::createMapFromJsonFile(QStringLiteral(":/json/CameraCalc.FactMetaData.json"), this))
{
    if (masterController && masterController->missionController()) {
        _distanceMode = masterController->missionController()->globalAltitudeFrameDefault();
    }
    Vehicle *vehicle = masterController ? masterController->controllerVehicle() : nullptr;
    if (vehicle) {
        _knownCameraList = ZVRCameraManager::cameraList();
    }

    const auto make = [this, &settingsGroup](const char *name) {
        return new SettingsFact(settingsGroup, _metaDataMap.value(QLatin1String(name)), this);
    };
    _cameraNameFact = make(kCameraCalcCameraNameName);
    _valueSetIsDistanceFact = make(kCameraCalcValueSetIsDistanceName);
    _distanceToSurfaceFact = make(kCameraCalcDistanceToSurfaceName);
    _imageDensityFact = make(kCameraCalcImageDensityName);
    _frontalOverlapFact = make(kCameraCalcFrontalOverlapName);
    _sideOverlapFact = make(kCameraCalcSideOverlapName);
    _adjustedFootprintSideFact = make(kCameraCalcAdjustedFootprintSideName);
    _adjustedFootprintFrontalFact = make(kCameraCalcAdjustedFootprintFrontalName);
    QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);

    for (Fact *fact : {static_cast<Fact *>(_valueSetIsDistanceFact), static_cast<Fact *>(_distanceToSurfaceFact),
                       static_cast<Fact *>(_imageDensityFact), static_cast<Fact *>(_frontalOverlapFact),
                       static_cast<Fact *>(_sideOverlapFact), static_cast<Fact *>(_adjustedFootprintSideFact),
                       static_cast<Fact *>(_adjustedFootprintFrontalFact), static_cast<Fact *>(_cameraNameFact)}) {
        connect(fact, &Fact::valueChanged, this, &CameraCalc::_setDirty);
    }
    connect(this, &CameraCalc::distanceModeChanged, this, &CameraCalc::_setDirty);

    connect(_cameraNameFact, &Fact::valueChanged, this, &CameraCalc::_cameraNameChanged);
    connect(_cameraNameFact, &Fact::valueChanged, this, &CameraCalc::isManualCameraChanged);
    connect(_cameraNameFact, &Fact::valueChanged, this, &CameraCalc::isCustomCameraChanged);

    // The orientation lock and trigger interval change no footprint.
    for (Fact *fact : {static_cast<Fact *>(_distanceToSurfaceFact), static_cast<Fact *>(_imageDensityFact),
                       static_cast<Fact *>(_frontalOverlapFact), static_cast<Fact *>(_sideOverlapFact), sensorWidth(),
                       sensorHeight(), imageWidth(), imageHeight(), focalLength(), landscape()}) {
        connect(fact, &Fact::rawValueChanged, this, &CameraCalc::_recalcTriggerDistance);
    }

    _cameraBrandList = {xlatManualCameraName(), xlatCustomCameraName()};
    for (const QVariant &entry : std::as_const(_knownCameraList)) {
        const auto *camera = entry.value<CameraMetaData *>();
        if (camera && !_cameraBrandList.contains(camera->brand())) {
            _cameraBrandList.append(camera->brand());
        }
    }

    _cameraNameChanged();
    _setBrandModelFromCanonicalName(_cameraNameFact->rawValue().toString());

    setDirty(false);
}

CameraCalc::~CameraCalc() = default;

QString CameraCalc::xlatManualCameraName()
{
    return tr("Manual (no camera specs)");
}

QString CameraCalc::xlatCustomCameraName()
{
    return tr("Custom Camera");
}

bool CameraCalc::isManualCamera() const
{
    return _cameraNameFact->rawValue().toString() == kManualCameraName;
}

bool CameraCalc::isCustomCamera() const
{
    return _cameraNameFact->rawValue().toString() == kCustomCameraName;
}

Fact *CameraCalc::cameraName() const { return _cameraNameFact; }
Fact *CameraCalc::valueSetIsDistance() const { return _valueSetIsDistanceFact; }
Fact *CameraCalc::distanceToSurface() const { return _distanceToSurfaceFact; }
Fact *CameraCalc::imageDensity() const { return _imageDensityFact; }
Fact *CameraCalc::frontalOverlap() const { return _frontalOverlapFact; }
Fact *CameraCalc::sideOverlap() const { return _sideOverlapFact; }
Fact *CameraCalc::adjustedFootprintSide() const { return _adjustedFootprintSideFact; }
Fact *CameraCalc::adjustedFootprintFrontal() const { return _adjustedFootprintFrontalFact; }

void CameraCalc::setDistanceMode(PlanAltitude::AltitudeFrame distanceMode)
{
    if (_distanceMode != distanceMode) {
        _distanceMode = distanceMode;
        emit distanceModeChanged(int(distanceMode));
    }
}

template<typename Pred>
const CameraMetaData *CameraCalc::_findKnownCamera(Pred pred) const
{
    for (const QVariant &entry : _knownCameraList) {
        const auto *camera = entry.value<CameraMetaData *>();
        if (camera && pred(*camera)) {
            return camera;
        }
    }
    return nullptr;
}

void CameraCalc::_setDirty()
{
    setDirty(true);
}

void CameraCalc::_cameraNameChanged()
{
    if (_disableRecalc) {
        return;
    }

    const bool manual = isManualCamera();
    if (manual || isCustomCamera()) {
        fixedOrientation()->setRawValue(false);
        minTriggerInterval()->setRawValue(0);
        if (manual && !_valueSetIsDistanceFact->rawValue().toBool()) {
            _valueSetIsDistanceFact->setRawValue(true);
        }
    } else {
        const QString name = _cameraNameFact->rawValue().toString();
        const CameraMetaData *camera =
            _findKnownCamera([&name](const CameraMetaData &c) { return c.canonicalName() == name; });
        if (!camera) {
            // Runs this handler again, as the custom camera.
            _cameraNameFact->setRawValue(kCustomCameraName);
            return;
        }
        _disableRecalc = true;
        sensorWidth()->setRawValue(camera->sensorWidth());
        sensorHeight()->setRawValue(camera->sensorHeight());
        imageWidth()->setRawValue(camera->imageWidth());
        imageHeight()->setRawValue(camera->imageHeight());
        focalLength()->setRawValue(camera->focalLength());
        landscape()->setRawValue(camera->landscape());
        fixedOrientation()->setRawValue(camera->fixedOrientation());
        minTriggerInterval()->setRawValue(camera->minTriggerInterval());
        _disableRecalc = false;
    }

    _recalcTriggerDistance();

    if (!manual && _distanceMode == PlanAltitude::AltitudeFrameAbsolute) {
        setDistanceMode(PlanAltitude::AltitudeFrameRelative);
    }
}

void CameraCalc::_recalcTriggerDistance()
{
    if (_disableRecalc || isManualCamera()) {
        return;
    }
    _disableRecalc = true;

    const double focal = focalLength()->rawValue().toDouble();
    const double sensorW = sensorWidth()->rawValue().toDouble();
    const double sensorH = sensorHeight()->rawValue().toDouble();
    const double imageW = imageWidth()->rawValue().toDouble();
    const double imageH = imageHeight()->rawValue().toDouble();
    double density = _imageDensityFact->rawValue().toDouble();
    // The negated test also refuses NaN.
    if (!(focal > 0.0) || !(sensorW > 0.0) || !(sensorH > 0.0) || !(imageW > 0.0) || !(imageH > 0.0)
        || !(density > 0.0)) {
        _disableRecalc = false;
        return;
    }

    if (_valueSetIsDistanceFact->rawValue().toBool()) {
        const double distance = _distanceToSurfaceFact->rawValue().toDouble();
        _imageDensityFact->setRawValue((sensorW * distance * 100.0) / (imageW * focal));
    } else {
        _distanceToSurfaceFact->setRawValue((imageW * density * focal) / (sensorW * 100.0));
    }

    density = _imageDensityFact->rawValue().toDouble();
    const bool isLandscape = landscape()->rawValue().toBool();
    _imageFootprintSide = (density * (isLandscape ? imageW : imageH)) / 100.0;
    _imageFootprintFrontal = (density * (isLandscape ? imageH : imageW)) / 100.0;

    _adjustedFootprintSideFact->setRawValue(
        _imageFootprintSide * ((100.0 - _sideOverlapFact->rawValue().toDouble()) / 100.0));
    _adjustedFootprintFrontalFact->setRawValue(
        _imageFootprintFrontal * ((100.0 - _frontalOverlapFact->rawValue().toDouble()) / 100.0));

    emit imageFootprintSideChanged(_imageFootprintSide);
    emit imageFootprintFrontalChanged(_imageFootprintFrontal);

    _disableRecalc = false;
}

void CameraCalc::_rebuildCameraModelList()
{
    _cameraModelList.clear();
    for (const QVariant &entry : std::as_const(_knownCameraList)) {
        const auto *camera = entry.value<CameraMetaData *>();
        if (camera && camera->brand() == _cameraBrand) {
            _cameraModelList.append(camera->model());
        }
    }
    emit cameraModelListChanged();
}

void CameraCalc::setCameraBrand(const QString &cameraBrand)
{
    if (cameraBrand == _cameraBrand) {
        return;
    }
    _cameraBrand = cameraBrand;
    _cameraModel.clear();

    // The list shows the translated names of the manual and custom cameras; the name kept
    // is always the canonical one.
    QString cameraName = cameraBrand;
    if (cameraBrand == xlatManualCameraName()) {
        cameraName = kManualCameraName;
    } else if (cameraBrand == xlatCustomCameraName()) {
        cameraName = kCustomCameraName;
    } else if (const CameraMetaData *camera =
                   _findKnownCamera([&cameraBrand](const CameraMetaData &c) { return c.brand() == cameraBrand; })) {
        cameraName = camera->canonicalName();
        _cameraModel = camera->model();
    }

    emit cameraBrandChanged();
    emit cameraModelChanged();
    _rebuildCameraModelList();
    _cameraNameFact->setRawValue(cameraName);
}

void CameraCalc::setCameraModel(const QString &cameraModel)
{
    if (cameraModel == _cameraModel) {
        return;
    }
    _cameraModel = cameraModel;
    emit cameraModelChanged();
    if (const CameraMetaData *camera = _findKnownCamera([this](const CameraMetaData &c) {
            return c.brand() == _cameraBrand && c.model() == _cameraModel;
        })) {
        _cameraNameFact->setRawValue(camera->canonicalName());
    }
}

void CameraCalc::_setBrandModelFromCanonicalName(const QString &cameraName)
{
    _cameraBrand = cameraName;
    _cameraModel.clear();
    _cameraModelList.clear();

    // Shown as the translated entries of the brand list.
    if (cameraName == kManualCameraName) {
        _cameraBrand = xlatManualCameraName();
    } else if (cameraName == kCustomCameraName) {
        _cameraBrand = xlatCustomCameraName();
    } else if (const CameraMetaData *camera = _findKnownCamera(
                   [&cameraName](const CameraMetaData &c) { return c.canonicalName() == cameraName; })) {
        _cameraBrand = camera->brand();
        _cameraModel = camera->model();
    }

    emit cameraBrandChanged();
    emit cameraModelChanged();
    _rebuildCameraModelList();
}

QString CameraCalc::_validCanonicalCameraName(const QString &cameraName) const
{
    if (cameraName == kCustomCameraName || cameraName == kManualCameraName) {
        return cameraName;
    }
    if (cameraName == xlatManualCameraName()) {
        return kManualCameraName;
    }
    if (cameraName == xlatCustomCameraName()) {
        return kCustomCameraName;
    }
    if (const CameraMetaData *camera = _findKnownCamera([&cameraName](const CameraMetaData &c) {
            return c.canonicalName() == cameraName || c.deprecatedTranslatedName() == cameraName;
        })) {
        return camera->canonicalName();
    }
    return kCustomCameraName;
}

void CameraCalc::save(QJsonObject &json) const
{
    json[kCameraCalcVersionName] = kCameraCalcVersion;
    json[kCameraCalcAdjustedFootprintSideName] = _adjustedFootprintSideFact->rawValue().toDouble();
    json[kCameraCalcAdjustedFootprintFrontalName] = _adjustedFootprintFrontalFact->rawValue().toDouble();
    json[kCameraCalcDistanceToSurfaceName] = _distanceToSurfaceFact->rawValue().toDouble();
    json[kCameraCalcDistanceModeName] = int(_distanceMode);
    json[kCameraCalcCameraNameName] = _cameraNameFact->rawValue().toString();

    if (!isManualCamera()) {
        CameraOptics::save(json);
        json[kCameraCalcValueSetIsDistanceName] = _valueSetIsDistanceFact->rawValue().toBool();
        json[kCameraCalcImageDensityName] = _imageDensityFact->rawValue().toDouble();
        json[kCameraCalcFrontalOverlapName] = _frontalOverlapFact->rawValue().toDouble();
        json[kCameraCalcSideOverlapName] = _sideOverlapFact->rawValue().toDouble();
    }
}

bool CameraCalc::load(const QJsonObject &json, bool followTerrainFromOlderFormat, QString &errorString,
                      bool recalcWhileLoading)
{
    QJsonObject v2Json = json;

    const QJsonValue versionValue = v2Json.value(kCameraCalcVersionName);
    const int version = versionValue.toInt(0);
    if (!versionValue.isUndefined() && (!versionValue.isDouble() || version < 0 || version > kCameraCalcVersion
                                        || double(version) != versionValue.toDouble())) {
        errorString = tr("CameraCalc section version %1 not supported").arg(versionValue.toVariant().toString());
        return false;
    }
    if (version < 2) {
        if (version < 1) {
            const int opticsType = v2Json.value(kCameraCalcOpticsTypeName).toInt(0);
            if (opticsType == 0) {
                v2Json[kCameraCalcCameraNameName] = kManualCameraName;
            } else if (opticsType == 1) {
                v2Json[kCameraCalcCameraNameName] = kCustomCameraName;
            }
            v2Json.remove(kCameraCalcOpticsTypeName);
        }
        if (followTerrainFromOlderFormat) {
            v2Json[kCameraCalcDistanceModeName] = int(PlanAltitude::AltitudeFrameCalcAboveTerrain);
        } else {
            v2Json[kCameraCalcDistanceModeName] = int(v2Json.value(kCameraCalcDistanceRelativeName).toBool(false)
                                                          ? PlanAltitude::AltitudeFrameRelative
                                                          : PlanAltitude::AltitudeFrameAbsolute);
        }
        v2Json.remove(kCameraCalcDistanceRelativeName);
    }

    static const QList<JsonParsing::KeyValidateInfo> keyInfo = {
        {kCameraCalcCameraNameName, QJsonValue::String, true},
        {kCameraCalcAdjustedFootprintSideName, QJsonValue::Double, true},
        {kCameraCalcAdjustedFootprintFrontalName, QJsonValue::Double, true},
        {kCameraCalcDistanceToSurfaceName, QJsonValue::Double, true},
        {kCameraCalcDistanceModeName, QJsonValue::Double, true},
    };
    if (!JsonParsing::validateKeys(v2Json, keyInfo, errorString)) {
        return false;
    }
    // Hand-edited files and stored presets could carry values no calculation can use.
    for (auto it = v2Json.constBegin(); it != v2Json.constEnd(); ++it) {
        if (it.value().isDouble() && !std::isfinite(it.value().toDouble())) {
            errorString = tr("CameraCalc: %1 is not a finite number").arg(it.key());
            return false;
        }
    }

    const double distanceMode = v2Json[kCameraCalcDistanceModeName].toDouble();
    if (distanceMode < static_cast<double>(PlanAltitude::AltitudeFrameMixed)
        || distanceMode > static_cast<double>(PlanAltitude::AltitudeFrameNone)
        || distanceMode != std::floor(distanceMode)) {
        errorString = tr("CameraCalc: DistanceMode %1 is not an altitude frame").arg(distanceMode);
        return false;
    }

    _disableRecalc = !recalcWhileLoading;

    const QString cameraName = _validCanonicalCameraName(v2Json[kCameraCalcCameraNameName].toString());
    _cameraNameFact->setRawValue(cameraName);
    setDistanceMode(PlanAltitude::AltitudeFrame(v2Json[kCameraCalcDistanceModeName].toInt()));
    _adjustedFootprintSideFact->setRawValue(v2Json[kCameraCalcAdjustedFootprintSideName].toDouble());
    _adjustedFootprintFrontalFact->setRawValue(v2Json[kCameraCalcAdjustedFootprintFrontalName].toDouble());
    _distanceToSurfaceFact->setRawValue(v2Json[kCameraCalcDistanceToSurfaceName].toDouble());

    if (!isManualCamera()) {
        static const QList<JsonParsing::KeyValidateInfo> cameraKeyInfo = {
            {kCameraCalcValueSetIsDistanceName, QJsonValue::Bool, true},
            {kCameraCalcImageDensityName, QJsonValue::Double, true},
            {kCameraCalcFrontalOverlapName, QJsonValue::Double, true},
            {kCameraCalcSideOverlapName, QJsonValue::Double, true},
        };
        if (!JsonParsing::validateKeys(v2Json, cameraKeyInfo, errorString)) {
            _disableRecalc = false;
            return false;
        }

        _valueSetIsDistanceFact->setRawValue(v2Json[kCameraCalcValueSetIsDistanceName].toBool());
        _frontalOverlapFact->setRawValue(_overlapInRange(_frontalOverlapFact, v2Json[kCameraCalcFrontalOverlapName].toDouble()));
        _sideOverlapFact->setRawValue(_overlapInRange(_sideOverlapFact, v2Json[kCameraCalcSideOverlapName].toDouble()));
        _imageDensityFact->setRawValue(v2Json[kCameraCalcImageDensityName].toDouble());

        if (!CameraOptics::load(v2Json, errorString)) {
            _disableRecalc = false;
            return false;
        }
    }

    _disableRecalc = false;
    _setBrandModelFromCanonicalName(cameraName);
    return true;
}

double CameraCalc::_overlapInRange(const Fact *overlapFact, double overlap)
{
    // Outside the range the spacing or the shot distance turns negative or grows without bound.
    const double min = overlapFact->rawMin().toDouble();
    const double max = overlapFact->rawMax().toDouble();
    const double clamped = std::clamp(overlap, min, max);
    if (clamped != overlap) {
        qCWarning(CameraCalcLog).noquote() << overlapFact->name() << overlap << "is outside" << min << "to" << max
                                 << "and is taken as" << clamped;
    }
    return clamped;
}

void CameraCalc::_setCameraNameFromV3TransectLoad(const QString &cameraName)
{
    _disableRecalc = true;
    _cameraNameFact->setRawValue(cameraName);
    _disableRecalc = false;
    _setBrandModelFromCanonicalName(_validCanonicalCameraName(cameraName));
}

#include "moc_CameraCalc.cpp"
