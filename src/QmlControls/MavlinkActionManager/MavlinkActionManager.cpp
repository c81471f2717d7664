#include "MavlinkActionManager.h"

#include "AppMessages.h"
#include "AppSettings.h"
#include "Fact.h"
#include "JsonParsing.h"
#include "QmlObjectListModel.h"
#include "SettingsManager.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtQml/QQmlEngine>

ZVR_LOGGING_CATEGORY(MavlinkActionManagerLog, "QMLControls.MavlinkActionManager")

MavlinkActionManager::MavlinkActionManager(QObject *parent)
    : QObject(parent)
    , _actions(new QmlObjectListModel(this))
{
    QQmlEngine::setObjectOwnership(_actions, QQmlEngine::CppOwnership);
}

MavlinkActionManager::MavlinkActionManager(Fact *actionFileNameFact, QObject *parent)
    : MavlinkActionManager(parent)
{
    setActionFileNameFact(actionFileNameFact);
}

Fact *MavlinkActionManager::actionFileNameFact() const
{
    return _actionFileNameFact.data();
}

void MavlinkActionManager::setActionFileNameFact(Fact *actionFileNameFact)
{
    if (!actionFileNameFact) {
        qCWarning(MavlinkActionManagerLog) << "actions file setting must not be null";
        return;
    }
    if (_actionFileNameFact) {
        disconnect(_actionFileNameFact, nullptr, this, nullptr);
    }
    _actionFileNameFact = actionFileNameFact;
    emit actionFileNameFactChanged();
    connect(_actionFileNameFact, &Fact::rawValueChanged, this, &MavlinkActionManager::_loadActionsFile);
    _loadActionsFile();
}

bool MavlinkActionManager::parseActions(const QJsonObject &root, QList<MavlinkAction::Data> &actions, QString &errorString)
{
    actions.clear();
    QString validateError;
    if (!JsonParsing::validateKeys(root, {{"actions", QJsonValue::Array, true}}, validateError)) {
        errorString = tr("Custom actions file - incorrect format: %1").arg(validateError);
        return false;
    }
    static const QList<JsonParsing::KeyValidateInfo> actionKeys = {
        {"label", QJsonValue::String, true},   {"description", QJsonValue::String, true},
        {"mavCmd", QJsonValue::Double, true},  {"compId", QJsonValue::Double, false},
        {"param1", QJsonValue::Double, false}, {"param2", QJsonValue::Double, false},
        {"param3", QJsonValue::Double, false}, {"param4", QJsonValue::Double, false},
        {"param5", QJsonValue::Double, false}, {"param6", QJsonValue::Double, false},
        {"param7", QJsonValue::Double, false},
    };
    const QJsonArray array = root.value(QStringLiteral("actions")).toArray();
    for (const QJsonValue &value : array) {
        if (!value.isObject()) {
            errorString = tr("Custom actions file - incorrect format: JsonValue not an object");
            actions.clear();
            return false;
        }
        const QJsonObject object = value.toObject();
        if (!JsonParsing::validateKeys(object, actionKeys, validateError)) {
            errorString = tr("Custom actions file - incorrect format: %1").arg(validateError);
            actions.clear();
            return false;
        }
        MavlinkAction::Data data;
        data.label = object.value(QStringLiteral("label")).toString();
        data.description = object.value(QStringLiteral("description")).toString();
        // Fractions are not command or component ids: toInt() gives the default for them.
        data.command = object.value(QStringLiteral("mavCmd")).toInt(0);
        data.componentId = object.value(QStringLiteral("compId")).toInt(1);
        for (int i = 0; i < 7; ++i) {
            data.params[i] = static_cast<float>(object.value(QStringLiteral("param%1").arg(i + 1)).toDouble(0.0));
        }
        actions.append(data);
    }
    return true;
}

void MavlinkActionManager::_loadActionsFile()
{
    _actions->clearAndDeleteContents();
    if (!_actionFileNameFact) {
        return;
    }
    const QString fileName = _actionFileNameFact->rawValue().toString();
    if (fileName.isEmpty()) {
        return;
    }
    QString path = fileName;
    if (QFileInfo(fileName).isRelative()) {
        const QString folder = SettingsManager::instance()->appSettings()->mavlinkActionsSavePath();
        path = QDir(folder).absoluteFilePath(fileName);
    }
    if (!QFileInfo::exists(path)) {
        return;
    }

    int version = 0;
    QString errorString;
    const QJsonObject root = JsonParsing::openInternalZVRJsonFile(path, QStringLiteral("MavlinkActions"), 1, 1, version, errorString);
    if (!errorString.isEmpty()) {
        AppMessages::showAppMessage(tr("Failed to load custom actions file: `%1` error: `%2`").arg(path, errorString));
        return;
    }
    QList<MavlinkAction::Data> actions;
    if (!parseActions(root, actions, errorString)) {
        AppMessages::showAppMessage(errorString);
        return;
    }
    for (const MavlinkAction::Data &data : std::as_const(actions)) {
        auto *action = new MavlinkAction(data, this);
        QQmlEngine::setObjectOwnership(action, QQmlEngine::CppOwnership);
        _actions->append(action);
    }
}

#include "moc_MavlinkActionManager.cpp"
