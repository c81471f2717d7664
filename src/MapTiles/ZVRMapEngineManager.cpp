#include "ZVRMapEngineManager.h"

#include "ZVRLoggingCategory.h"

#include <QtCore/QCoreApplication>

ZVR_LOGGING_CATEGORY(ZVRMapEngineManagerLog, "MapTiles.ZVRMapEngineManager")

namespace {
ZVRMapEngineManager *s_mapEngineManager = nullptr;
}

ZVRMapEngineManager *ZVRMapEngineManager::instance()
{
    if (!s_mapEngineManager) {
        s_mapEngineManager = new ZVRMapEngineManager();
        qAddPostRoutine([] {
            delete s_mapEngineManager;
            s_mapEngineManager = nullptr;
        });
    }
    return s_mapEngineManager;
}

ZVRMapEngineManager::ZVRMapEngineManager(QObject *parent)
    : QObject(parent)
{
}

void ZVRMapEngineManager::taskError(ZVRMapTask::TaskType type, const QString &error)
{
    QString task;
    switch (type) {
    case ZVRMapTask::taskFetchTileSets: task = QStringLiteral("Fetch Tile Set"); break;
    case ZVRMapTask::taskCreateTileSet: task = QStringLiteral("Create Tile Set"); break;
    case ZVRMapTask::taskGetTileDownloadList: task = QStringLiteral("Get Tile Download List"); break;
    case ZVRMapTask::taskUpdateTileDownloadState: task = QStringLiteral("Update Tile Download Status"); break;
    case ZVRMapTask::taskDeleteTileSet: task = QStringLiteral("Delete Tile Set"); break;
    case ZVRMapTask::taskReset: task = QStringLiteral("Reset Tile Sets"); break;
    case ZVRMapTask::taskExport: task = QStringLiteral("Export Tile Sets"); break;
    default: task = QStringLiteral("Database Error"); break;
    }
    const QString message = QStringLiteral("Error in task: %1\nError description:\n%2").arg(task, error);
    qCWarning(ZVRMapEngineManagerLog) << message;
    if (message != _errorMessage) {
        _errorMessage = message;
        emit errorMessageChanged();
    }
}
