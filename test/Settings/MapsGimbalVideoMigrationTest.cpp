#include "GimbalControllerSettings.h"
#include "MapsSettings.h"
#include "SettingsManager.h"
#include "SettingsTestSupport.h"
#include "VideoSettings.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

// Values that earlier versions stored under other keys move once to the current keys.
class MapsGimbalVideoMigrationTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void mapsCacheLimits_data();
    void mapsCacheLimits();
    void mapsWithoutOldKeys();
    void gimbalRenames_data();
    void gimbalRenames();
    void gpuZeroCopy_data();
    void gpuZeroCopy();

private:
    std::unique_ptr<FreshSettings> _settings;
};

void MapsGimbalVideoMigrationTest::initTestCase()
{
    QCoreApplication::setApplicationName(QStringLiteral("MapsGimbalVideoMigrationTest"));
    QVERIFY(SettingsManager::instance());
}

void MapsGimbalVideoMigrationTest::init()
{
    _settings = std::make_unique<FreshSettings>();
    QVERIFY(_settings->isValid());
}

void MapsGimbalVideoMigrationTest::cleanup()
{
    _settings.reset();
}

void MapsGimbalVideoMigrationTest::mapsCacheLimits_data()
{
    QTest::addColumn<QVariant>("oldValue");
    QTest::addColumn<QVariant>("existing"); // already under "Maps", or invalid
    QTest::addColumn<uint>("expected");     // the fact's value after start-up
    QTest::newRow("number") << QVariant(2048) << QVariant() << 2048u;
    QTest::newRow("number as text") << QVariant("4096") << QVariant() << 4096u;
    QTest::newRow("replaces stored") << QVariant(512) << QVariant(100) << 512u;
    QTest::newRow("not a number keeps stored") << QVariant("lots") << QVariant(300) << 300u;
    QTest::newRow("not a number keeps default") << QVariant("lots") << QVariant() << 1024u;
    QTest::newRow("negative is not a size") << QVariant(-5) << QVariant() << 1024u;
}

void MapsGimbalVideoMigrationTest::mapsCacheLimits()
{
    QFETCH(QVariant, oldValue);
    QFETCH(QVariant, existing);
    QFETCH(uint, expected);

    QSettings settings;
    settings.setValue(QStringLiteral("MaxDiskCache"), oldValue);
    settings.setValue(QStringLiteral("MaxMemoryCache"), 64);
    if (existing.isValid()) {
        settings.setValue(QStringLiteral("Maps/maxCacheDiskSize"), existing);
    }

    {
        MapsSettings maps;
        QCOMPARE(maps.maxCacheDiskSize()->rawValue().toUInt(), expected);
        QCOMPARE(maps.maxCacheMemorySize()->rawValue().toUInt(), 64u);
    }
    QVERIFY(!settings.contains(QStringLiteral("MaxDiskCache")));
    QVERIFY(!settings.contains(QStringLiteral("MaxMemoryCache")));
    QVERIFY(!FreshSettings::fileText().contains("maxCacheDiskSize=0"));

    // Once moved, a later change is not undone by the next start.
    {
        MapsSettings maps;
        maps.maxCacheDiskSize()->setRawValue(777u);
    }
    MapsSettings again;
    QCOMPARE(again.maxCacheDiskSize()->rawValue().toUInt(), 777u);
}

void MapsGimbalVideoMigrationTest::mapsWithoutOldKeys()
{
    QSettings settings;
    settings.setValue(QStringLiteral("Maps/maxCacheDiskSize"), 2000);
    settings.setValue(QStringLiteral("unrelated"), QStringLiteral("kept"));
    settings.sync();
    const QByteArray before = FreshSettings::fileText();

    MapsSettings maps;
    QCOMPARE(FreshSettings::fileText(), before);
}

void MapsGimbalVideoMigrationTest::gimbalRenames_data()
{
    QTest::addColumn<QString>("oldKey");
    QTest::addColumn<QVariant>("oldValue");
    QTest::addColumn<QString>("newKey");
    QTest::addColumn<QVariant>("newValue"); // stored under the new key beforehand, or invalid
    QTest::addColumn<QString>("expected");  // the fact's value
    QTest::newRow("vfov replaces new") << "CameraVFov" << QVariant(60) << "cameraVFov" << QVariant(90) << "60";
    QTest::newRow("hfov") << "CameraHFov" << QVariant(70) << "cameraHFov" << QVariant() << "70";
    QTest::newRow("slide speed") << "CameraSlideSpeed" << QVariant(15) << "cameraSlideSpeed" << QVariant() << "15";
    QTest::newRow("control type") << "ControlType" << QVariant(1) << "clickAndDrag" << QVariant() << "true";
    QTest::newRow("on screen") << "EnableOnScreenControl" << QVariant(true) << "enableOnScreenControl" << QVariant() << "true";
    QTest::newRow("garbage gets default") << "CameraVFov" << QVariant("wide") << "cameraVFov" << QVariant() << "80";
}

void MapsGimbalVideoMigrationTest::gimbalRenames()
{
    QFETCH(QString, oldKey);
    QFETCH(QVariant, oldValue);
    QFETCH(QString, newKey);
    QFETCH(QVariant, newValue);
    QFETCH(QString, expected);

    QSettings settings;
    settings.setValue(QStringLiteral("GimbalController/") + oldKey, oldValue);
    if (newValue.isValid()) {
        settings.setValue(QStringLiteral("GimbalController/") + newKey, newValue);
    }

    GimbalControllerSettings gimbal;
    QVERIFY(!settings.contains(QStringLiteral("GimbalController/") + oldKey));
    QCOMPARE(settings.value(QStringLiteral("GimbalController/") + newKey).toString(), oldValue.toString());
    Fact *fact = gimbal.property(newKey.toUtf8().constData()).value<Fact *>();
    QCOMPARE(fact->rawValue().toString(), expected);
}

void MapsGimbalVideoMigrationTest::gpuZeroCopy_data()
{
    QTest::addColumn<QVariant>("zeroCopy");
    QTest::addColumn<QVariant>("forceCpu"); // stored beforehand, or invalid
    QTest::addColumn<bool>("expected");
    QTest::newRow("zero copy on") << QVariant(true) << QVariant() << false;
    QTest::newRow("zero copy off") << QVariant(false) << QVariant() << true;
    QTest::newRow("as text") << QVariant("false") << QVariant() << true;
    QTest::newRow("new key wins") << QVariant(true) << QVariant(true) << true;
    QTest::newRow("not a boolean") << QVariant("maybe") << QVariant() << false;
}

void MapsGimbalVideoMigrationTest::gpuZeroCopy()
{
    QFETCH(QVariant, zeroCopy);
    QFETCH(QVariant, forceCpu);
    QFETCH(bool, expected);

    QSettings settings;
    settings.setValue(QStringLiteral("Video/gpuZeroCopyEnabled"), zeroCopy);
    if (forceCpu.isValid()) {
        settings.setValue(QStringLiteral("Video/forceCpuVideoPath"), forceCpu);
    }

    VideoSettings video;
    QVERIFY(!settings.contains(QStringLiteral("Video/gpuZeroCopyEnabled")));
    QCOMPARE(video.forceCpuVideoPath()->rawValue().toBool(), expected);
}

QTEST_GUILESS_MAIN(MapsGimbalVideoMigrationTest)
#include "MapsGimbalVideoMigrationTest.moc"
