#include "ParameterManager.h"

#include <QtCore/QFileInfo>
#include <QtCore/QSettings>

QDir ParameterManager::parameterCacheDir()
{
    const QFileInfo settingsFile(QSettings().fileName());
    return QDir(settingsFile.dir().filePath(settingsFile.completeBaseName() + QStringLiteral("/ParamCache")));
}
