#include "MissionItem.h"
#include "ZVRNaN.h"

#include "GeoJsonHelper.h"
#include "JsonParsing.h"

#include <QtCore/QJsonArray>
#include <QtCore/QMetaMethod>
#include <QtCore/QRegularExpression>

#include <cmath>
#include <limits>
#include <utility>

namespace {

constexpr const char *kTypeKey = "type";
constexpr const char *kFrameKey = "frame";
constexpr const char *kCommandKey = "command";
constexpr const char *kAutoContinueKey = "autoContinue";
constexpr const char *kDoJumpIdKey = "doJumpId";
constexpr const char *kParamsKey = "params";
constexpr const char *kCoordinateKey = "coordinate";
constexpr const char *kSimpleItemType = "SimpleItem";

using ZVR::kNaN;

// The whole number a JSON value holds, 0 when it is none in int range (a plain toInt()).
int jsonInt(const QJsonValue &value)
{
    return value.toInt();
}

} // namespace

MissionItem::MissionItem(QObject *parent)
    : QObject(parent)
    , _autoContinueFact(0, QStringLiteral("AutoContinue"), FactMetaData::valueTypeUint32, this)
    , _commandFact(0, QString(), FactMetaData::valueTypeUint32, this)
    , _frameFact(0, QString(), FactMetaData::valueTypeUint32, this)
    , _param1Fact(0, QStringLiteral("Param1:"), FactMetaData::valueTypeDouble, this)
    , _param2Fact(0, QStringLiteral("Param2:"), FactMetaData::valueTypeDouble, this)
    , _param3Fact(0, QStringLiteral("Param3:"), FactMetaData::valueTypeDouble, this)
    , _param4Fact(0, QStringLiteral("Param4:"), FactMetaData::valueTypeDouble, this)
    , _param5Fact(0, QStringLiteral("Latitude:"), FactMetaData::valueTypeDouble, this)
    , _param6Fact(0, QStringLiteral("Longitude:"), FactMetaData::valueTypeDouble, this)
    , _param7Fact(0, QStringLiteral("Altitude:"), FactMetaData::valueTypeDouble, this)
{
    _commandFact.setRawValue(int(MAV_CMD_NAV_WAYPOINT));
    _frameFact.setRawValue(int(MAV_FRAME_GLOBAL_RELATIVE_ALT));
    setAutoContinue(true);
}

MissionItem::MissionItem(int sequenceNumber, MAV_CMD command, MAV_FRAME frame, double param1, double param2,
                         double param3, double param4, double param5, double param6, double param7, bool autoContinue,
                         bool isCurrentItem, QObject *parent)
    : QObject(parent)
    , _sequenceNumber(sequenceNumber)
    , _isCurrentItem(isCurrentItem)
    , _autoContinueFact(this)
    , _commandFact(0, QString(), FactMetaData::valueTypeUint32, this)
    , _frameFact(0, QString(), FactMetaData::valueTypeUint32, this)
    , _param1Fact(0, QStringLiteral("Param1:"), FactMetaData::valueTypeDouble, this)
    , _param2Fact(0, QStringLiteral("Param2:"), FactMetaData::valueTypeDouble, this)
    , _param3Fact(0, QStringLiteral("Param3:"), FactMetaData::valueTypeDouble, this)
    , _param4Fact(0, QStringLiteral("Param4:"), FactMetaData::valueTypeDouble, this)
    , _param5Fact(0, QStringLiteral("Lat/X:"), FactMetaData::valueTypeDouble, this)
    , _param6Fact(0, QStringLiteral("Lon/Y:"), FactMetaData::valueTypeDouble, this)
    , _param7Fact(0, QStringLiteral("Alt/Z:"), FactMetaData::valueTypeDouble, this)
{
    // Nobody can listen yet, so the command and frame go straight to their final values.
    _commandFact.setRawValue(int(command));
    _frameFact.setRawValue(int(frame));
    setAutoContinue(autoContinue);
    _param1Fact.setRawValue(param1);
    _param2Fact.setRawValue(param2);
    _param3Fact.setRawValue(param3);
    _param4Fact.setRawValue(param4);
    _param5Fact.setRawValue(param5);
    _param6Fact.setRawValue(param6);
    _param7Fact.setRawValue(param7);
}

MissionItem::MissionItem(const MissionItem &other, QObject *parent)
    : MissionItem(0, MAV_CMD_NAV_WAYPOINT, MAV_FRAME_GLOBAL_RELATIVE_ALT, 0, 0, 0, 0, 0, 0, 0, true, false, parent)
{
    _doJumpId = other._doJumpId;
    setCommand(other.command());
    setFrame(other.frame());
    setSequenceNumber(other.sequenceNumber());
    setAutoContinue(other.autoContinue());
    setIsCurrentItem(other.isCurrentItem());
    setParam1(other.param1());
    setParam2(other.param2());
    setParam3(other.param3());
    setParam4(other.param4());
    setParam5(other.param5());
    setParam6(other.param6());
    setParam7(other.param7());
}

MissionItem::~MissionItem() = default;

void MissionItem::connectNotify(const QMetaMethod &signal)
{
    if (signal == QMetaMethod::fromSignal(&MissionItem::specifiedGimbalPitchChanged)
        || signal == QMetaMethod::fromSignal(&MissionItem::specifiedFlightSpeedChanged)
        || signal == QMetaMethod::fromSignal(&MissionItem::specifiedGimbalYawChanged)) {
        _connectParams();
    }
}

void MissionItem::_connectParams()
{
    // Watched from the first listener on: most items are built to be sent or saved and
    // dropped, and three connections cost more than the rest of such an item.
    if (std::exchange(_paramsConnected, true)) {
        return;
    }
    connect(&_param1Fact, &Fact::rawValueChanged, this, &MissionItem::_param1Changed);
    connect(&_param2Fact, &Fact::rawValueChanged, this, &MissionItem::_param2Changed);
    connect(&_param3Fact, &Fact::rawValueChanged, this, &MissionItem::_param3Changed);
}

void MissionItem::setCommand(MAV_CMD command)
{
    if (_commandFact.rawValue().toInt() != int(command)) {
        _commandFact.setRawValue(int(command));
    }
}

void MissionItem::setFrame(MAV_FRAME frame)
{
    if (_frameFact.rawValue().toInt() != int(frame)) {
        _frameFact.setRawValue(int(frame));
    }
}

void MissionItem::setAutoContinue(bool autoContinue)
{
    if (_autoContinueFact.rawValue().toBool() != autoContinue) {
        _autoContinueFact.setRawValue(autoContinue);
    }
}

void MissionItem::_setDouble(Fact &fact, double value)
{
    // Exact compare on purpose: NaN never equals, so it is always written.
    if (!(fact.rawValue().toDouble() == value)) {
        fact.setRawValue(value);
    }
}

void MissionItem::setParam1(double param) { _setDouble(_param1Fact, param); }
void MissionItem::setParam2(double param) { _setDouble(_param2Fact, param); }
void MissionItem::setParam3(double param) { _setDouble(_param3Fact, param); }
void MissionItem::setParam4(double param) { _setDouble(_param4Fact, param); }
void MissionItem::setParam5(double param) { _setDouble(_param5Fact, param); }
void MissionItem::setParam6(double param) { _setDouble(_param6Fact, param); }
void MissionItem::setParam7(double param) { _setDouble(_param7Fact, param); }

void MissionItem::setSequenceNumber(int sequenceNumber)
{
    if (_sequenceNumber != sequenceNumber) {
        _sequenceNumber = sequenceNumber;
        emit sequenceNumberChanged(_sequenceNumber);
    }
}

void MissionItem::setIsCurrentItem(bool isCurrentItem)
{
    if (_isCurrentItem != isCurrentItem) {
        _isCurrentItem = isCurrentItem;
        emit isCurrentItemChanged(_isCurrentItem);
    }
}

QGeoCoordinate MissionItem::coordinate() const
{
    if (!std::isfinite(param5()) || !std::isfinite(param6())) {
        return QGeoCoordinate();
    }
    return QGeoCoordinate(param5(), param6(), param7());
}

double MissionItem::specifiedFlightSpeed() const
{
    if (command() == MAV_CMD_DO_CHANGE_SPEED && param2() > 0) {
        return param2();
    }
    return kNaN;
}

double MissionItem::specifiedGimbalYaw() const
{
    if (command() == MAV_CMD_DO_MOUNT_CONTROL && _param7Fact.rawValue().toInt() == MAV_MOUNT_MODE_MAVLINK_TARGETING) {
        return param3();
    }
    return kNaN;
}

double MissionItem::specifiedGimbalPitch() const
{
    if (command() == MAV_CMD_DO_MOUNT_CONTROL && _param7Fact.rawValue().toInt() == MAV_MOUNT_MODE_MAVLINK_TARGETING) {
        return param1();
    }
    return kNaN;
}

void MissionItem::_param1Changed(QVariant value)
{
    Q_UNUSED(value);
    const double pitch = specifiedGimbalPitch();
    if (!std::isnan(pitch)) {
        emit specifiedGimbalPitchChanged(pitch);
    }
}

void MissionItem::_param2Changed(QVariant value)
{
    Q_UNUSED(value);
    const double speed = specifiedFlightSpeed();
    if (!std::isnan(speed)) {
        emit specifiedFlightSpeedChanged(speed);
    }
}

void MissionItem::_param3Changed(QVariant value)
{
    Q_UNUSED(value);
    const double yaw = specifiedGimbalYaw();
    if (!std::isnan(yaw)) {
        emit specifiedGimbalYawChanged(yaw);
    }
}

void MissionItem::save(QJsonObject &json) const
{
    json[kTypeKey] = QLatin1String(kSimpleItemType);
    json[kFrameKey] = int(frame());
    json[kCommandKey] = int(command());
    json[kAutoContinueKey] = autoContinue();
    json[kDoJumpIdKey] = sequenceNumber();
    // Qt writes non-finite doubles as null; load reads null back as NaN.
    json[kParamsKey] = QJsonArray{param1(), param2(), param3(), param4(), param5(), param6(), param7()};
}

bool MissionItem::load(const QJsonObject &json, int sequenceNumber, QString &errorString)
{
    QJsonObject object = json;

    if (!object.contains(kParamsKey)) {
        const QList<JsonParsing::KeyValidateInfo> oldKeys = {
            {kTypeKey, QJsonValue::String, true},
            {"param1", QJsonValue::Double, true},
            {"param2", QJsonValue::Double, true},
            {"param3", QJsonValue::Double, true},
            {"param4", QJsonValue::Double, true},
        };
        if (!JsonParsing::validateKeys(object, oldKeys, errorString)) {
            return false;
        }
        if (object[kTypeKey].toString() == QLatin1String("missionItem")) {
            object[kTypeKey] = QLatin1String(kSimpleItemType);
        }
        QJsonArray params;
        for (const char *key : {"param1", "param2", "param3", "param4"}) {
            params.append(object[key].toDouble());
            object.remove(QLatin1String(key));
        }
        object[kParamsKey] = params;
    }

    if (object.contains(kCoordinateKey)) {
        const QList<JsonParsing::KeyValidateInfo> coordinateKeys = {{kCoordinateKey, QJsonValue::Array, true}};
        if (!JsonParsing::validateKeys(object, coordinateKeys, errorString)) {
            return false;
        }
        QGeoCoordinate coordinate;
        if (!GeoJsonHelper::loadGeoCoordinate(object[kCoordinateKey], true, coordinate, errorString)) {
            return false;
        }
        QJsonArray params = object[kParamsKey].toArray();
        params.append(coordinate.latitude());
        params.append(coordinate.longitude());
        params.append(coordinate.altitude());
        object[kParamsKey] = params;
        object.remove(QLatin1String(kCoordinateKey));
    }

    const QList<JsonParsing::KeyValidateInfo> keys = {
        {kTypeKey, QJsonValue::String, true},          {kFrameKey, QJsonValue::Double, true},
        {kCommandKey, QJsonValue::Double, true},       {kParamsKey, QJsonValue::Array, true},
        {kAutoContinueKey, QJsonValue::Bool, true},    {kDoJumpIdKey, QJsonValue::Double, false},
    };
    if (!JsonParsing::validateKeys(object, keys, errorString)) {
        return false;
    }

    const QString type = object[kTypeKey].toString();
    if (type != QLatin1String(kSimpleItemType)) {
        errorString = tr("Type found: %1 must be: %2").arg(type, QLatin1String(kSimpleItemType));
        return false;
    }

    const QJsonArray params = object[kParamsKey].toArray();
    if (params.count() != 7) {
        errorString = tr("%1 key must contains 7 values").arg(QLatin1String(kParamsKey));
        return false;
    }
    for (int i = 0; i < 4; i++) {
        const QJsonValue::Type paramType = params[i].type();
        if (paramType != QJsonValue::Double && paramType != QJsonValue::Null) {
            errorString = tr("Param %1 incorrect type %2, must be double or null").arg(i + 1).arg(int(paramType));
            return false;
        }
    }

    setCommand(static_cast<MAV_CMD>(jsonInt(object[kCommandKey])));
    setFrame(static_cast<MAV_FRAME>(jsonInt(object[kFrameKey])));
    _doJumpId = -1;
    if (object.contains(kDoJumpIdKey)) {
        _doJumpId = jsonInt(object[kDoJumpIdKey]);
    }
    setIsCurrentItem(false);
    setSequenceNumber(sequenceNumber);
    setAutoContinue(object[kAutoContinueKey].toBool());
    setParam1(JsonParsing::possibleNaNJsonValue(params[0]));
    setParam2(JsonParsing::possibleNaNJsonValue(params[1]));
    setParam3(JsonParsing::possibleNaNJsonValue(params[2]));
    setParam4(JsonParsing::possibleNaNJsonValue(params[3]));
    setParam5(JsonParsing::possibleNaNJsonValue(params[4]));
    setParam6(JsonParsing::possibleNaNJsonValue(params[5]));
    setParam7(JsonParsing::possibleNaNJsonValue(params[6]));
    return true;
}

bool MissionItem::load(QTextStream &loadStream)
{
    const QString line = loadStream.readLine();
    QStringList fields = line.split(QLatin1Char('\t'));
    if (fields.count() != 12) {
        // Other tools align the columns with blanks, or runs of blanks and tabs.
        static const QRegularExpression blanks(QStringLiteral("[ \t]+"));
        fields = line.trimmed().split(blanks, Qt::SkipEmptyParts);
    }
    if (fields.count() != 12) {
        return false;
    }
    const auto intField = [&fields](int index) { return fields[index].toInt(nullptr, 10); };
    const auto doubleField = [&fields](int index) { return fields[index].toDouble(); };

    setCommand(static_cast<MAV_CMD>(intField(3)));
    setSequenceNumber(intField(0));
    setIsCurrentItem(intField(1) == 1);
    setFrame(static_cast<MAV_FRAME>(intField(2)));
    setParam1(doubleField(4));
    setParam2(doubleField(5));
    setParam3(doubleField(6));
    setParam4(doubleField(7));
    setParam5(doubleField(8));
    setParam6(doubleField(9));
    setParam7(doubleField(10));
    setAutoContinue(intField(11) == 1);
    return true;
}

#include "moc_MissionItem.cpp"
