#include "MissionCommandList.h"

#include "JsonParsing.h"
#include "MissionCommandUIInfo.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QJsonArray>

ZVR_LOGGING_CATEGORY(MissionCommandListLog, "MissionManager.MissionCommandList")

MissionCommandList::MissionCommandList(const QString &jsonFilename, bool baseCommandList, QObject *parent)
    : QObject(parent)
{
    _loadMavCmdInfoJson(jsonFilename, baseCommandList);
}

MissionCommandUIInfo *MissionCommandList::uiInfoForCommand(int command) const
{
    return _infoMap.value(command, nullptr);
}

void MissionCommandList::_loadMavCmdInfoJson(const QString &jsonFilename, bool baseCommandList)
{
    if (jsonFilename.isEmpty()) {
        return;
    }
    qCDebug(MissionCommandListLog) << "Loading" << jsonFilename;

    static const QStringList translateKeys = {QStringLiteral("label"), QStringLiteral("enumStrings"),
                                              QStringLiteral("friendlyName"), QStringLiteral("description"),
                                              QStringLiteral("category")};
    static const QStringList arrayIDKeys = {QStringLiteral("rawName"), QStringLiteral("comment")};

    int version = 0;
    QString errorString;
    const QJsonObject json = JsonParsing::openInternalZVRJsonFile(jsonFilename, QStringLiteral("MavCmdInfo"), 1, 1,
                                                                  version, errorString, translateKeys, arrayIDKeys);
    if (!errorString.isEmpty()) {
        qCWarning(MissionCommandListLog) << "Internal Error: " << errorString;
        return;
    }

    const QJsonValue infoValue = json.value(QLatin1String("mavCmdInfo"));
    if (!infoValue.isArray()) {
        qCWarning(MissionCommandListLog) << jsonFilename << "mavCmdInfo not array";
        return;
    }

    const QJsonArray infoArray = infoValue.toArray();
    for (const QJsonValue &element : infoArray) {
        if (!element.isObject()) {
            qCWarning(MissionCommandListLog) << jsonFilename << "mavCmdArray should contain objects";
            return;
        }
        auto *uiInfo = new MissionCommandUIInfo(this);
        QString loadError;
        if (!uiInfo->loadJsonInfo(element.toObject(), baseCommandList, loadError)) {
            uiInfo->deleteLater();
            qCWarning(MissionCommandListLog) << jsonFilename << loadError;
            return;
        }
        // A later object for the same command wins; the earlier stays a child until the list goes.
        _infoMap[uiInfo->command()] = uiInfo;
    }
    _commandIdList = _infoMap.keys();
}

#include "moc_MissionCommandList.cpp"
