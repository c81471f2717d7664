#include "RallyPoint.h"

#include "FactMetaData.h"

namespace {

const QString kRallyPointLongitudeName = QStringLiteral("Longitude");
const QString kRallyPointLatitudeName = QStringLiteral("Latitude");
const QString kRallyPointAltitudeName = QStringLiteral("RelativeAltitude");

} // namespace

// Loaded once and kept for the whole process; held through a pointer so that nothing
// is torn down behind the points still using it at exit.
QMap<QString, FactMetaData *> *RallyPoint::s_rallyPointMetaDataMap = nullptr;

RallyPoint::RallyPoint(const QGeoCoordinate &coordinate, QObject *parent)
    : QObject(parent)
    , _longitudeFact(0, kRallyPointLongitudeName, FactMetaData::valueTypeDouble)
    , _latitudeFact(0, kRallyPointLatitudeName, FactMetaData::valueTypeDouble)
    , _altitudeFact(0, kRallyPointAltitudeName, FactMetaData::valueTypeDouble)
{
    // Before the fact connections exist, so only this call's own signals go out.
    setCoordinate(coordinate);
    _init();
}

RallyPoint::RallyPoint(const RallyPoint &other, QObject *parent)
    : QObject(parent)
    , _longitudeFact(0, kRallyPointLongitudeName, FactMetaData::valueTypeDouble)
    , _latitudeFact(0, kRallyPointLatitudeName, FactMetaData::valueTypeDouble)
    , _altitudeFact(0, kRallyPointAltitudeName, FactMetaData::valueTypeDouble)
{
    _longitudeFact.setRawValue(other._longitudeFact.rawValue());
    _latitudeFact.setRawValue(other._latitudeFact.rawValue());
    _altitudeFact.setRawValue(other._altitudeFact.rawValue());
    _init();
}

void RallyPoint::_loadMetaData()
{
    if (!s_rallyPointMetaDataMap) {
        s_rallyPointMetaDataMap = new QMap<QString, FactMetaData *>(
            FactMetaData::createMapFromJsonFile(QStringLiteral(":/json/RallyPoint.FactMetaData.json"), nullptr));
    }
}

void RallyPoint::_init()
{
    _loadMetaData();
    const QList<QPair<Fact *, QString>> facts{{&_latitudeFact, kRallyPointLatitudeName},
                                              {&_longitudeFact, kRallyPointLongitudeName},
                                              {&_altitudeFact, kRallyPointAltitudeName}};
    for (const auto &[fact, name] : facts) {
        // A Fact without metadata refuses every value, so a missing entry keeps the plain one.
        if (FactMetaData *metaData = s_rallyPointMetaDataMap->value(name)) {
            fact->setMetaData(metaData);
        }
    }

    // The editor's field order, which is not the storage order.
    _textFieldFacts.append(QVariant::fromValue(&_latitudeFact));
    _textFieldFacts.append(QVariant::fromValue(&_longitudeFact));
    _textFieldFacts.append(QVariant::fromValue(&_altitudeFact));

    connect(&_longitudeFact, &Fact::valueChanged, this, &RallyPoint::_sendCoordinateChanged);
    connect(&_latitudeFact, &Fact::valueChanged, this, &RallyPoint::_sendCoordinateChanged);
    connect(&_altitudeFact, &Fact::valueChanged, this, &RallyPoint::_sendCoordinateChanged);
}

QGeoCoordinate RallyPoint::coordinate() const
{
    return QGeoCoordinate(_latitudeFact.rawValue().toDouble(), _longitudeFact.rawValue().toDouble(),
                          _altitudeFact.rawValue().toDouble());
}

void RallyPoint::setCoordinate(const QGeoCoordinate &coordinate)
{
    if (coordinate == this->coordinate()) {
        return;
    }
    _longitudeFact.setRawValue(coordinate.longitude());
    _latitudeFact.setRawValue(coordinate.latitude());
    _altitudeFact.setRawValue(coordinate.altitude());
    emit coordinateChanged(coordinate);
    setDirty(true);
}

void RallyPoint::setDirty(bool dirty)
{
    if (_dirty != dirty) {
        _dirty = dirty;
        emit dirtyChanged(dirty);
    }
}

void RallyPoint::_sendCoordinateChanged()
{
    emit coordinateChanged(coordinate());
}

double RallyPoint::getDefaultFactAltitude()
{
    _loadMetaData();
    const FactMetaData *metaData = s_rallyPointMetaDataMap->value(kRallyPointAltitudeName);
    if (!metaData || !metaData->defaultValueAvailable()) {
        return 0.0;
    }
    return metaData->rawDefaultValue().toDouble();
}

#include "moc_RallyPoint.cpp"
