#include "TransformPositionController.h"

#include "Fact.h"
#include "FactMetaData.h"
#include "MultiVehicleManager.h"
#include "Vehicle.h"
#include "ZVRGeo.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QMap>

ZVR_LOGGING_CATEGORY(TransformPositionControllerLog, "QMLControls.TransformPositionController")

namespace {

const QMap<QString, FactMetaData *> &s_transformPositionMetaData()
{
    // Read once per process and shared by every controller.
    static auto *owner = new QObject;
    static const QMap<QString, FactMetaData *> map = FactMetaData::createMapFromJsonFile(
        QStringLiteral(":/json/TransformPositionController.FactMetaData.json"), owner);
    return map;
}

Fact *s_transformPositionFact(const char *name, FactMetaData::ValueType_t type, QObject *parent)
{
    const QString factName = QString::fromLatin1(name);
    auto *fact = new Fact(0, factName, type, parent);
    if (FactMetaData *metaData = s_transformPositionMetaData().value(factName)) {
        fact->setMetaData(metaData);
    } else {
        qCWarning(TransformPositionControllerLog) << "no metadata for" << factName;
    }
    return fact;
}

} // namespace

TransformPositionController::TransformPositionController(QObject *parent)
    : QObject(parent)
    , _latitudeFact(s_transformPositionFact("Latitude", FactMetaData::valueTypeDouble, this))
    , _longitudeFact(s_transformPositionFact("Longitude", FactMetaData::valueTypeDouble, this))
    , _zoneFact(s_transformPositionFact("Zone", FactMetaData::valueTypeUint8, this))
    , _hemisphereFact(s_transformPositionFact("Hemisphere", FactMetaData::valueTypeUint8, this))
    , _eastingFact(s_transformPositionFact("Easting", FactMetaData::valueTypeDouble, this))
    , _northingFact(s_transformPositionFact("Northing", FactMetaData::valueTypeDouble, this))
    , _mgrsFact(s_transformPositionFact("MGRS", FactMetaData::valueTypeString, this))
    , _offsetEastFact(s_transformPositionFact("OffsetEast", FactMetaData::valueTypeDouble, this))
    , _offsetNorthFact(s_transformPositionFact("OffsetNorth", FactMetaData::valueTypeDouble, this))
    , _offsetUpFact(s_transformPositionFact("OffsetUp", FactMetaData::valueTypeDouble, this))
    , _rotateDegreesCWFact(s_transformPositionFact("RotateDegreesCW", FactMetaData::valueTypeDouble, this))
{
}

void TransformPositionController::setCoordinate(const QGeoCoordinate &coordinate)
{
    if (!coordinate.isValid()) {
        qCWarning(TransformPositionControllerLog) << "Attempt to set invalid coordinate";
        return;
    }
    if (coordinate == _coordinate) {
        return;
    }
    const bool wasValid = _coordinate.isValid();
    _coordinate = coordinate;
    if (wasValid) {
        emit coordinateChanged(_coordinate);
    }
}

void TransformPositionController::initValues()
{
    if (!_coordinate.isValid()) {
        return;
    }

    _latitudeFact->setRawValue(_coordinate.latitude());
    _longitudeFact->setRawValue(_coordinate.longitude());

    double easting = 0.0;
    double northing = 0.0;
    const int zone = ZVRGeo::convertGeoToUTM(_coordinate, easting, northing);
    // Polar positions have no UTM zone: the UTM fields keep what they showed.
    if (zone >= 1 && zone <= 60) {
        _zoneFact->setRawValue(zone);
        _hemisphereFact->setRawValue(_coordinate.latitude() < 0 ? 1 : 0);
        _eastingFact->setRawValue(easting);
        _northingFact->setRawValue(northing);
    }

    const QString mgrs = ZVRGeo::convertGeoToMGRS(_coordinate);
    if (!mgrs.isEmpty()) {
        _mgrsFact->setRawValue(mgrs);
    }
}

void TransformPositionController::setFromGeo()
{
    // A copy keeps the altitude.
    QGeoCoordinate coordinate = _coordinate;
    coordinate.setLatitude(_latitudeFact->rawValue().toDouble());
    coordinate.setLongitude(_longitudeFact->rawValue().toDouble());
    setCoordinate(coordinate);
}

void TransformPositionController::setFromUTM()
{
    const double easting = _eastingFact->rawValue().toDouble();
    const double northing = _northingFact->rawValue().toDouble();
    const int zone = _zoneFact->rawValue().toInt();
    const bool south = _hemisphereFact->rawValue().toInt() == 1;
    qCDebug(TransformPositionControllerLog) << "setFromUTM easting:" << easting << "northing:" << northing << "zone:" << zone
                                            << "south:" << south;

    QGeoCoordinate result;
    if (ZVRGeo::convertUTMToGeo(easting, northing, zone, south, result)) {
        qCDebug(TransformPositionControllerLog) << "setFromUTM result:" << result;
        setCoordinate(result);
    } else {
        initValues();
    }
}

void TransformPositionController::setFromMGRS()
{
    QGeoCoordinate result;
    if (ZVRGeo::convertMGRSToGeo(_mgrsFact->rawValue().toString(), result)) {
        setCoordinate(result);
    } else {
        initValues();
    }
}

void TransformPositionController::setFromVehicle()
{
    Vehicle *vehicle = MultiVehicleManager::instance()->activeVehicle();
    if (!vehicle) {
        qCWarning(TransformPositionControllerLog) << "Cannot set coordinate from vehicle: no active vehicle";
        return;
    }
    setCoordinate(vehicle->coordinate());
}

#include "moc_TransformPositionController.cpp"
