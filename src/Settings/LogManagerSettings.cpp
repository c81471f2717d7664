#include "LogManagerSettings.h"

#include "AppSettings.h"
#include "LogManager.h"
#include "SettingsManager.h"

#include <QtCore/QPointer>

LogManagerSettings::LogManagerSettings(QObject *parent)
    : SettingsGroup(QStringLiteral("LogManager"), QStringLiteral("LogManager"), parent)
{
}

DECLARE_SETTINGSFACT(LogManagerSettings, diskLoggingEnabled)
DECLARE_SETTINGSFACT(LogManagerSettings, diskLoggingMaxFileSizeMB)
DECLARE_SETTINGSFACT(LogManagerSettings, diskLoggingMaxBackupFiles)
DECLARE_SETTINGSFACT(LogManagerSettings, saveFormat)

void LogManagerSettings::connectLogManager(LogManager &manager)
{
    SettingsManager *settingsManager = SettingsManager::instance();
    AppSettings *appSettings = settingsManager->appSettings();
    LogManagerSettings *logSettings = settingsManager->logManagerSettings();
    LogManager *logManager = &manager;

    const auto updateLogDirectory = [logManager, appSettings]() {
        logManager->_setLogDirectory(appSettings->_childSavePath("Logs"));
    };
    updateLogDirectory();
    (void) connect(appSettings, &AppSettings::savePathsChanged, logManager, updateLogDirectory);

    // Values come from the settings file and are bounded here, where they enter.
    Fact *enabledFact = logSettings->diskLoggingEnabled();
    const auto applyEnabled = [logManager, enabledFact]() { logManager->setDiskLoggingEnabled(enabledFact->rawValue().toBool()); };
    applyEnabled();
    (void) connect(enabledFact, &Fact::rawValueChanged, logManager, applyEnabled);

    Fact *sizeFact = logSettings->diskLoggingMaxFileSizeMB();
    const auto applySize = [logManager, sizeFact]() {
        logManager->setMaxFileSize(qBound<qint64>(LogManager::kMinFileSizeMB, sizeFact->rawValue().toLongLong(),
                                                  LogManager::kMaxFileSizeMB)
                                   * LogManager::kBytesPerMB);
    };
    applySize();
    (void) connect(sizeFact, &Fact::rawValueChanged, logManager, applySize);

    Fact *backupsFact = logSettings->diskLoggingMaxBackupFiles();
    const auto applyBackups = [logManager, backupsFact]() {
        logManager->setMaxBackupFiles(qBound(0, backupsFact->rawValue().toInt(), LogManager::kMaxBackupFilesLimit));
    };
    applyBackups();
    (void) connect(backupsFact, &Fact::rawValueChanged, logManager, applyBackups);

    Fact *elapsedFact = appSettings->showAppLogTimestampAsElapsedTime();
    LogModel *model = logManager->model();
    model->setElapsedTimeSource([fact = QPointer<Fact>(elapsedFact)]() { return !fact || fact->rawValue().toBool(); });
    (void) connect(elapsedFact, &Fact::rawValueChanged, model, &LogModel::refreshTimestampColumn);
}

#include "moc_LogManagerSettings.cpp"
