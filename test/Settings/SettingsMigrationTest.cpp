#include "AutoConnectSettings.h"
#include "MavlinkActionsSettings.h"
#include "MavlinkSettings.h"
#include "RemoteIDSettings.h"
#include "SettingsManager.h"
#include "SettingsTestSupport.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

// Settings of earlier versions are moved once by the owning group's constructor; a
// second start finds nothing left to move and changes nothing.
class SettingsMigrationTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void autoConnectFromLinkManager();
    void autoConnectLetterCase();
    void mavlinkHeartbeat_data();
    void mavlinkHeartbeat();
    void mavlinkSystemId();
    void remoteIDOperator_data();
    void remoteIDOperator();
    void flyViewCustomActionsRetired();

private:
    std::unique_ptr<FreshSettings> _settings;
};

void SettingsMigrationTest::initTestCase()
{
    QCoreApplication::setApplicationName(QStringLiteral("SettingsMigrationTest"));
    QVERIFY(SettingsManager::instance());
}

void SettingsMigrationTest::init()
{
    _settings = std::make_unique<FreshSettings>();
    QVERIFY(_settings->isValid());
}

void SettingsMigrationTest::cleanup()
{
    _settings.reset();
}

void SettingsMigrationTest::autoConnectFromLinkManager()
{
    {
        QSettings settings;
        settings.setValue(QStringLiteral("LinkManager/autoConnectUDP"), false);
        settings.setValue(QStringLiteral("LinkManager/udpListenPort"), 14600);
        settings.setValue(QStringLiteral("LinkManager/Sub/deep"), 1);
        settings.setValue(QStringLiteral("AutoConnect/udpListenPort"), 14570);
        settings.setValue(QStringLiteral("AutoConnect/autoConnectPixhawk"), false);
    }
    {
        AutoConnectSettings autoConnect;
        QCOMPARE(autoConnect.autoConnectUDP()->rawValue().toBool(), false);
        // The old group's value wins; keys only in the new group stay.
        QCOMPARE(autoConnect.udpListenPort()->rawValue().toUInt(), 14600u);
        QCOMPARE(autoConnect.autoConnectPixhawk()->rawValue().toBool(), false);
    }
    QSettings settings;
    QVERIFY(!settings.childGroups().contains(QStringLiteral("LinkManager")));
    QVERIFY(!settings.contains(QStringLiteral("AutoConnect/Sub/deep")));

    // Once: a later change is not undone by the next start.
    settings.setValue(QStringLiteral("AutoConnect/udpListenPort"), 14590);
    AutoConnectSettings again;
    QCOMPARE(again.udpListenPort()->rawValue().toUInt(), 14590u);
}

void SettingsMigrationTest::autoConnectLetterCase()
{
    QSettings().setValue(QStringLiteral("linkmanager/autoConnectUDP"), false);
    AutoConnectSettings autoConnect;
    QCOMPARE(autoConnect.autoConnectUDP()->rawValue().toBool(), true);
    QVERIFY(QSettings().contains(QStringLiteral("linkmanager/autoConnectUDP")));
}

void SettingsMigrationTest::mavlinkHeartbeat_data()
{
    QTest::addColumn<QVariant>("oldValue");
    QTest::addColumn<QVariant>("newValue");
    QTest::addColumn<bool>("expected");
    QTest::addColumn<bool>("oldRemains");
    QTest::newRow("old only") << QVariant(false) << QVariant() << false << false;
    QTest::newRow("both: new wins, old stays") << QVariant(false) << QVariant(true) << true << true;
    QTest::newRow("neither") << QVariant() << QVariant() << true << false;
}

void SettingsMigrationTest::mavlinkHeartbeat()
{
    QFETCH(QVariant, oldValue);
    QFETCH(QVariant, newValue);
    QFETCH(bool, expected);
    QFETCH(bool, oldRemains);
    if (oldValue.isValid()) {
        QSettings().setValue(QStringLiteral("gcsHeartbeatEnabled"), oldValue);
    }
    if (newValue.isValid()) {
        QSettings().setValue(QStringLiteral("sendGCSHeartbeat"), newValue);
    }
    MavlinkSettings mavlink;
    QCOMPARE(mavlink.sendGCSHeartbeat()->rawValue().toBool(), expected);
    QCOMPARE(QSettings().contains(QStringLiteral("gcsHeartbeatEnabled")), oldRemains);
}

void SettingsMigrationTest::mavlinkSystemId()
{
    QSettings().setValue(QStringLiteral("ZVR_MAVLINK_PROTOCOL/GCS_SYSTEM_ID"), 200);
    {
        MavlinkSettings mavlink;
        QCOMPARE(mavlink.gcsMavlinkSystemID()->rawValue().toUInt(), 200u);
    }
    QSettings settings;
    QVERIFY(!settings.contains(QStringLiteral("ZVR_MAVLINK_PROTOCOL/GCS_SYSTEM_ID")));
    // At the top level of the file, beside the other top-level keys.
    QCOMPARE(settings.value(QStringLiteral("gcsMavlinkSystemID")).toInt(), 200);
    QVERIFY(FreshSettings::fileText().contains("[General]\ngcsMavlinkSystemID=200"));
}

void SettingsMigrationTest::remoteIDOperator_data()
{
    QTest::addColumn<QVariant>("euFlag");
    QTest::addColumn<QVariant>("validFlag");
    QTest::addColumn<QString>("expectEU");
    QTest::addColumn<QString>("expectFAA");
    const QString id = QStringLiteral("FIN87astrdge12k8xyzz");
    QTest::newRow("EU flag") << QVariant(true) << QVariant() << id.left(16) << QString();
    QTest::newRow("old valid flag") << QVariant() << QVariant(true) << id.left(16) << QString();
    QTest::newRow("EU flag wins over valid") << QVariant(false) << QVariant(true) << QString() << id;
    QTest::newRow("no flag") << QVariant() << QVariant() << QString() << id;
}

void SettingsMigrationTest::remoteIDOperator()
{
    QFETCH(QVariant, euFlag);
    QFETCH(QVariant, validFlag);
    QFETCH(QString, expectEU);
    QFETCH(QString, expectFAA);
    {
        QSettings settings;
        settings.setValue(QStringLiteral("RemoteID/operatorID"), QStringLiteral("FIN87astrdge12k8xyzz"));
        if (euFlag.isValid()) {
            settings.setValue(QStringLiteral("RemoteID/operatorIDEUValid"), euFlag);
        }
        if (validFlag.isValid()) {
            settings.setValue(QStringLiteral("RemoteID/operatorIDValid"), validFlag);
        }
    }
    {
        RemoteIDSettings remoteID;
        QCOMPARE(remoteID.operatorIDEU()->rawValue().toString(), expectEU);
        QCOMPARE(remoteID.operatorIDFAA()->rawValue().toString(), expectFAA);
    }
    QSettings settings;
    for (const char *old : { "operatorID", "operatorIDValid", "operatorIDEUValid" }) {
        QVERIFY2(!settings.contains(QStringLiteral("RemoteID/") + QLatin1String(old)), old);
    }
    RemoteIDSettings again;
    QCOMPARE(again.operatorIDEU()->rawValue().toString(), expectEU);
    QCOMPARE(again.operatorIDFAA()->rawValue().toString(), expectFAA);
}

void SettingsMigrationTest::flyViewCustomActionsRetired()
{
    QSettings().setValue(QStringLiteral("FlyView/customActionsDefinitions"), QStringLiteral("actions.json"));
    QSettings().setValue(QStringLiteral("FlyView/keepMapCenteredOnVehicle"), true);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Support for Fly View custom actions has changed"));
    {
        MavlinkActionsSettings first;
    }
    QSettings settings;
    QVERIFY(!settings.contains(QStringLiteral("FlyView/customActionsDefinitions")));
    QVERIFY(!settings.contains(QStringLiteral("FlyView/enableCustomActions")));
    QVERIFY(settings.contains(QStringLiteral("FlyView/keepMapCenteredOnVehicle")));
    // Nothing is left to retire: the second start says nothing (an unexpected warning fails).
    QTest::failOnWarning(QRegularExpression("Support for Fly View"));
    MavlinkActionsSettings second;
}

QTEST_GUILESS_MAIN(SettingsMigrationTest)
#include "SettingsMigrationTest.moc"
