#include "AppSettings.h"
#include "Fact.h"
#include "LogManager.h"
#include "LogManagerSettings.h"
#include "LogModel.h"
#include "SettingsFact.h"
#include "SettingsManager.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

Q_LOGGING_CATEGORY(SettingsTestLog, "Test.LogManagerSettings")

// The disk log as the settings drive it: enabled at start, the captured history
// first, a new save path, and switching off.
class LogManagerSettingsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void diskLogFollowsSettings();

private:
    static QByteArray _read(const QString &path);

    QTemporaryDir _savePath;
    QTemporaryDir _otherSavePath;
};

QByteArray LogManagerSettingsTest::_read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void LogManagerSettingsTest::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("ZelvaroTest"));
    QCoreApplication::setApplicationName(QStringLiteral("LogManagerSettingsTest"));
    QVERIFY(_savePath.isValid() && _otherSavePath.isValid());

    QSettings settings;
    settings.setValue(QStringLiteral("savePath"), _savePath.path());
    settings.setValue(QStringLiteral("LogManager/diskLoggingEnabled"), true);
    settings.setValue(QStringLiteral("LogManager/diskLoggingMaxFileSizeMB"), 3);
    settings.setValue(QStringLiteral("LogManager/diskLoggingMaxBackupFiles"), 2);
    settings.sync();

    LogManager::installHandler(false);
}

void LogManagerSettingsTest::cleanupTestCase()
{
    delete LogManager::instance();
}

void LogManagerSettingsTest::diskLogFollowsSettings()
{
    LogManager *manager = LogManager::instance();
    qCWarning(SettingsTestLog) << "captured before init";
    QTRY_COMPARE(manager->model()->totalCount(), 1);

    SettingsManager::instance()->init();
    AppSettings *appSettings = SettingsManager::instance()->appSettings();
    LogManagerSettings *logSettings = SettingsManager::instance()->logManagerSettings();
    QVERIFY(QDir(_savePath.filePath(QStringLiteral("Logs"))).exists());

    manager->init();
    QVERIFY(manager->diskLoggingEnabled());
    QCOMPARE(manager->maxFileSize(), 3 * LogManager::kBytesPerMB);
    QCOMPARE(manager->maxBackupFiles(), 2);
    const QString firstLog = _savePath.filePath(QStringLiteral("Logs/AppLog.log"));
    manager->flush();
    QVERIFY(_read(firstLog).contains("[W] Test.LogManagerSettings: captured before init"));

    // A new save path moves the log; the old file keeps what was queued for it.
    QVERIFY(QDir().mkpath(_otherSavePath.filePath(QStringLiteral("Logs"))));
    appSettings->savePath()->setRawValue(_otherSavePath.path());
    const QString secondLog = _otherSavePath.filePath(QStringLiteral("Logs/AppLog.log"));
    QCOMPARE(manager->logDirectory(), _otherSavePath.filePath(QStringLiteral("Logs")));
    qCWarning(SettingsTestLog) << "after the move";
    QTRY_VERIFY(manager->model()->totalCount() == 2);
    manager->flush();
    QVERIFY(_read(secondLog).contains("after the move"));
    QVERIFY(!_read(firstLog).contains("after the move"));

    // Out-of-range values in the settings file are bounded.
    logSettings->diskLoggingMaxBackupFiles()->setRawValue(500);
    QVERIFY(manager->maxBackupFiles() <= 20);

    logSettings->diskLoggingEnabled()->setRawValue(false);
    QVERIFY(!manager->diskLoggingEnabled());
    qCWarning(SettingsTestLog) << "while off";
    QTRY_VERIFY(manager->model()->totalCount() == 3);
    manager->flush();
    QVERIFY(!_read(secondLog).contains("while off"));

    // The time column follows the setting.
    QSignalSpy changed(manager->model(), &QAbstractItemModel::dataChanged);
    appSettings->showAppLogTimestampAsElapsedTime()->setRawValue(false);
    QCOMPARE(changed.count(), 1);
    const QString shown = manager->model()->index(0, LogEntry::TimestampColumn).data().toString();
    QCOMPARE(shown.size(), 12);
    QCOMPARE(shown.at(2), QLatin1Char(':'));
}

QTEST_GUILESS_MAIN(LogManagerSettingsTest)
#include "LogManagerSettingsTest.moc"
