#include "CredentialStore.h"
#include "SettingsManager.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

// Without a usable save path no override file is read, from the working directory
// least of all, and nothing is created there.
class SettingsNoSavePathTest : public QObject
{
    Q_OBJECT

private slots:
    void overridesNotReadFromWorkingDirectory();

private:
    QTemporaryDir _dir;
};

void SettingsNoSavePathTest::overridesNotReadFromWorkingDirectory()
{
    QVERIFY(_dir.isValid());
    QCoreApplication::setApplicationName(QStringLiteral("SettingsNoSavePathTest"));
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, _dir.filePath(QStringLiteral("config")));
    CredentialStore::instance()->setKeychainEnabled(false);

    // A save path below a plain file can never be created.
    QFile blocker(_dir.filePath(QStringLiteral("blocker")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QSettings().setValue(QStringLiteral("savePath"), _dir.filePath(QStringLiteral("blocker/save")));

    const QString working = _dir.filePath(QStringLiteral("working"));
    QVERIFY(QDir().mkpath(working));
    QFile planted(working + QStringLiteral("/planted.settings"));
    QVERIFY(planted.open(QIODevice::WriteOnly));
    planted.write(R"J({ "fileType": "Settings", "version": 1, "groups": {
        "LogManager": { "diskLoggingMaxFileSizeMB": { "default": 42 } } } })J");
    planted.close();
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(working));

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("No usable save path"));
    SettingsManager::instance()->init();
    QCOMPARE(SettingsManager::instance()->logManagerSettings()->diskLoggingMaxFileSizeMB()->rawDefaultValue().toUInt(), 10u);
    QCOMPARE(SettingsManager::instance()->appSettings()->settingsSavePath(), QString());

    SettingsManager::instance()->appSettings()->savePath()->setRawValue(QString());
    QVERIFY(QDir::setCurrent(previous));
    QCOMPARE(QDir(working).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList({ "planted.settings" }));
}

QTEST_GUILESS_MAIN(SettingsNoSavePathTest)
#include "SettingsNoSavePathTest.moc"
