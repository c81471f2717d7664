#include "MissionCommandUIInfo.h"

#include "JsonParsing.h"
#include "MissionCmdParamInfo.h"
#include "ZVRLoggingCategory.h"

ZVR_LOGGING_CATEGORY(MissionCommandsLog, "Plan.MissionCommands")

namespace {

const QString kCategoryKey = QStringLiteral("category");
const QString kDescriptionKey = QStringLiteral("description");
const QString kFriendlyEditKey = QStringLiteral("friendlyEdit");
const QString kFriendlyNameKey = QStringLiteral("friendlyName");
const QString kIdKey = QStringLiteral("id");
const QString kRawNameKey = QStringLiteral("rawName");
const QString kStandaloneCoordinateKey = QStringLiteral("standaloneCoordinate");
const QString kSpecifiesCoordinateKey = QStringLiteral("specifiesCoordinate");
const QString kSpecifiesAltitudeOnlyKey = QStringLiteral("specifiesAltitudeOnly");
const QString kIsLandCommandKey = QStringLiteral("isLandCommand");
const QString kIsTakeoffCommandKey = QStringLiteral("isTakeoffCommand");
const QString kIsLoiterCommandKey = QStringLiteral("isLoiterCommand");
const QString kParamRemoveKey = QStringLiteral("paramRemove");
const QString kCommentKey = QStringLiteral("comment");

const QStringList &infoKeys()
{
    static const QStringList keys = {
        kCategoryKey, kDescriptionKey, kFriendlyEditKey, kFriendlyNameKey, kRawNameKey,
        kStandaloneCoordinateKey, kSpecifiesCoordinateKey, kSpecifiesAltitudeOnlyKey,
        kIsLandCommandKey, kIsTakeoffCommandKey, kIsLoiterCommandKey,
    };
    return keys;
}

QString paramKey(int param) { return QStringLiteral("param%1").arg(param); }

} // namespace

MissionCommandUIInfo::MissionCommandUIInfo(QObject *parent)
    : QObject(parent)
{
}

MissionCommandUIInfo &MissionCommandUIInfo::operator=(const MissionCommandUIInfo &other)
{
    _command = other._command;
    _infoMap = other._infoMap;
    _paramRemoveList = other._paramRemoveList;
    for (auto it = other._paramInfoMap.constBegin(); it != other._paramInfoMap.constEnd(); ++it) {
        auto *paramInfo = new MissionCmdParamInfo(this);
        *paramInfo = *it.value();
        _paramInfoMap[it.key()] = paramInfo;
    }
    return *this;
}

QString MissionCommandUIInfo::category() const
{
    return _infoAvailable(kCategoryKey) ? _infoValue(kCategoryKey).toString() : tr("Advanced");
}

QString MissionCommandUIInfo::description() const { return _infoValue(kDescriptionKey).toString(); }
bool MissionCommandUIInfo::friendlyEdit() const { return _infoValue(kFriendlyEditKey).toBool(); }
QString MissionCommandUIInfo::friendlyName() const { return _infoValue(kFriendlyNameKey).toString(); }
QString MissionCommandUIInfo::rawName() const { return _infoValue(kRawNameKey).toString(); }
bool MissionCommandUIInfo::isStandaloneCoordinate() const { return _infoValue(kStandaloneCoordinateKey).toBool(); }
bool MissionCommandUIInfo::specifiesCoordinate() const { return _infoValue(kSpecifiesCoordinateKey).toBool(); }
bool MissionCommandUIInfo::specifiesAltitudeOnly() const { return _infoValue(kSpecifiesAltitudeOnlyKey).toBool(); }
bool MissionCommandUIInfo::isLandCommand() const { return _infoValue(kIsLandCommandKey).toBool(); }
bool MissionCommandUIInfo::isTakeoffCommand() const { return _infoValue(kIsTakeoffCommandKey).toBool(); }
bool MissionCommandUIInfo::isLoiterCommand() const { return _infoValue(kIsLoiterCommandKey).toBool(); }

QString MissionCommandUIInfo::_prefixedLoadError(const QString &message) const
{
    return QStringLiteral("%1 %2").arg(rawName(), message);
}

MissionCmdParamInfo *MissionCommandUIInfo::paramInfoForIndex(int index, bool &shown) const
{
    MissionCmdParamInfo *paramInfo = _paramInfoMap.value(index, nullptr);
    shown = paramInfo && !_paramRemoveList.contains(index);
    return paramInfo;
}

void MissionCommandUIInfo::_overrideInfo(MissionCommandUIInfo *uiInfo)
{
    for (auto it = uiInfo->_infoMap.constBegin(); it != uiInfo->_infoMap.constEnd(); ++it) {
        _infoMap[it.key()] = it.value();
    }
    for (int param : std::as_const(uiInfo->_paramRemoveList)) {
        if (!_paramRemoveList.contains(param)) {
            _paramRemoveList.append(param);
        }
    }
    for (auto it = uiInfo->_paramInfoMap.constBegin(); it != uiInfo->_paramInfoMap.constEnd(); ++it) {
        _paramRemoveList.removeOne(it.key());
        // The override file's list outlives every merged copy, so its object is shared, not copied.
        _paramInfoMap[it.key()] = it.value();
    }
}

bool MissionCommandUIInfo::loadJsonInfo(const QJsonObject &jsonObject, bool requireFullObject, QString &errorString)
{
    static const QStringList commandKeys = {
        kIdKey, kRawNameKey, kFriendlyNameKey, kDescriptionKey, kStandaloneCoordinateKey,
        kSpecifiesCoordinateKey, kFriendlyEditKey, paramKey(1), paramKey(2), paramKey(3), paramKey(4),
        paramKey(5), paramKey(6), paramKey(7), kParamRemoveKey, kCategoryKey, kSpecifiesAltitudeOnlyKey,
        kIsLandCommandKey, kIsTakeoffCommandKey, kIsLoiterCommandKey,
    };
    static const QList<QJsonValue::Type> commandTypes = {
        QJsonValue::Double, QJsonValue::String, QJsonValue::String, QJsonValue::String, QJsonValue::Bool,
        QJsonValue::Bool, QJsonValue::Bool, QJsonValue::Object, QJsonValue::Object, QJsonValue::Object,
        QJsonValue::Object, QJsonValue::Object, QJsonValue::Object, QJsonValue::Object, QJsonValue::String,
        QJsonValue::String, QJsonValue::Bool, QJsonValue::Bool, QJsonValue::Bool, QJsonValue::Bool,
    };

    QString internalError;
    for (auto it = jsonObject.constBegin(); it != jsonObject.constEnd(); ++it) {
        if (!commandKeys.contains(it.key()) && it.key() != kCommentKey) {
            errorString = _prefixedLoadError(QStringLiteral("Unknown key: %1").arg(it.key()));
            return false;
        }
    }

    QStringList requiredKeys = {kIdKey};
    if (requireFullObject) {
        requiredKeys.append(kRawNameKey);
    }
    if (!JsonParsing::validateRequiredKeys(jsonObject, requiredKeys, internalError)) {
        errorString = _prefixedLoadError(internalError);
        return false;
    }
    if (!requireFullObject && (jsonObject.contains(kRawNameKey) || jsonObject.contains(kFriendlyNameKey))) {
        errorString = _prefixedLoadError(QStringLiteral("Only the full object should specify rawName or friendlyName"));
        return false;
    }
    if (!JsonParsing::validateKeyTypes(jsonObject, commandKeys, commandTypes, internalError)) {
        errorString = _prefixedLoadError(internalError);
        return false;
    }

    _command = jsonObject.value(kIdKey).toInt(0);

    for (const QString &key : infoKeys()) {
        if (jsonObject.contains(key)) {
            _infoMap[key] = jsonObject.value(key).toVariant();
        }
    }

    if (jsonObject.contains(kParamRemoveKey)) {
        // Empty pieces count as parameter 0, so "1,,4" hides 1, 0 and 4.
        for (const QString &piece : jsonObject.value(kParamRemoveKey).toString().split(QLatin1Char(','))) {
            _paramRemoveList.append(piece.toInt());
        }
    }

    if (requireFullObject) {
        if (!_infoAvailable(kCategoryKey)) {
            // The categories a file gives are translated as it is read; the default likewise.
            _setInfoValue(kCategoryKey, tr("Advanced"));
        }
        if (!_infoAvailable(kFriendlyNameKey)) {
            _setInfoValue(kFriendlyNameKey, _infoValue(kRawNameKey));
        }
        if (!_infoAvailable(kDescriptionKey)) {
            _setInfoValue(kDescriptionKey, QString());
        }
        for (const QString &key : {kStandaloneCoordinateKey, kSpecifiesCoordinateKey, kIsLandCommandKey,
                                   kIsTakeoffCommandKey, kIsLoiterCommandKey, kFriendlyEditKey}) {
            if (!_infoAvailable(key)) {
                _setInfoValue(key, false);
            }
        }
        if (friendlyEdit() && rawName() == friendlyName()) {
            errorString = _prefixedLoadError(QStringLiteral("Missing friendlyName for friendly edit"));
            return false;
        }
    }

    if (MissionCommandsLog().isDebugEnabled()) {
        QString debugOutput;
        for (auto it = _infoMap.constBegin(); it != _infoMap.constEnd(); ++it) {
            debugOutput.append(QStringLiteral("MavCmdInfo %1: %2 ").arg(it.key(), it.value().toString()));
        }
        qCDebug(MissionCommandsLog) << debugOutput;
    }

    for (int param = 1; param <= 7; ++param) {
        const QString key = paramKey(param);
        if (!jsonObject.contains(key)) {
            continue;
        }
        // A described parameter is edited through its label, whatever the object says.
        _setInfoValue(kFriendlyEditKey, true);

        auto *paramInfo = new MissionCmdParamInfo(this);
        bool prefixError = true;
        if (!paramInfo->loadJson(jsonObject.value(key).toObject(), param, internalError, prefixError)) {
            delete paramInfo;
            errorString = prefixError ? _prefixedLoadError(internalError) : internalError;
            return false;
        }
        qCDebug(MissionCommandsLog) << "Param" << paramInfo->label() << paramInfo->defaultValue()
                                    << paramInfo->decimalPlaces() << paramInfo->param() << paramInfo->units()
                                    << paramInfo->enumStrings() << paramInfo->enumValues()
                                    << (paramInfo->nanUnchanged() ? "true" : "false")
                                    << (paramInfo->advanced() ? "true" : "false") << paramInfo->min()
                                    << paramInfo->max() << paramInfo->userMin() << paramInfo->userMax();
        _paramInfoMap[param] = paramInfo;
    }
    return true;
}

#include "moc_MissionCommandUIInfo.cpp"
