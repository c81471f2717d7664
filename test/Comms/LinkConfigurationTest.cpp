#include "CommsTestSupport.h"
#include "LogReplayConfiguration.h"
#include "TCPConfiguration.h"
#include "UDPConfiguration.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

// The configuration base: video source rules, the link reference, linkActive, copying
// and the factories.
class LinkConfigurationTest : public QObject
{
    Q_OBJECT

private slots:
    void videoSourceValidity_data();
    void videoSourceValidity();
    void videoSourceStoredAsGiven();
    void videoSourceSignals();
    void videoSourceSettingsRoundTrip();
    void setLinkSignals();
    void linkActiveWithoutLink();
    void copyFromEqualIsSilent();
    void createSettings_data();
    void createSettings();
    void duplicateSettings();
};

void LinkConfigurationTest::videoSourceValidity_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("stunServer");
    QTest::addColumn<bool>("valid");

    QTest::newRow("rtsp") << "rtsp" << " rtsp://10.0.0.5:8554/live " << "" << true;
    QTest::newRow("rtsp type in capitals") << "RTSP" << "rtsp://10.0.0.5:8554/live" << "" << false;
    QTest::newRow("rtsp scheme in capitals") << "rtsp" << "RTSP://10.0.0.5:8554/live" << "" << true;
    QTest::newRow("rtsp without port") << "rtsp" << "rtsp://camera.local/live" << "" << true;
    QTest::newRow("rtsp port 0") << "rtsp" << "rtsp://10.0.0.5:0/live" << "" << false;
    QTest::newRow("rtsp port 70000") << "rtsp" << "rtsp://10.0.0.5:70000/live" << "" << false;
    QTest::newRow("rtsp with stun") << "rtsp" << "rtsp://10.0.0.5/live" << "stun:stun.example.org" << false;
    QTest::newRow("rtsp wrong scheme") << "rtsp" << "http://10.0.0.5/live" << "" << false;
    QTest::newRow("rtsp no host") << "rtsp" << "rtsp:///live" << "" << false;
    QTest::newRow("whep without port") << "whep" << "https://media.example.org/whep" << "" << true;
    QTest::newRow("whep port 0") << "whep" << "https://media.example.org:0/whep" << "" << false;
    QTest::newRow("whep with stun") << "whep" << "http://10.0.0.5:8889/cam" << "stun:stun.example.org" << true;
    QTest::newRow("udp-h264") << "udp-h264" << "0.0.0.0:5600" << "" << true;
    QTest::newRow("udp-h264 no port") << "udp-h264" << "0.0.0.0" << "" << false;
    QTest::newRow("udp-h264 path") << "udp-h264" << "0.0.0.0:5600/x" << "" << false;
    QTest::newRow("mpegts user") << "mpegts" << "me@0.0.0.0:5600" << "" << false;
    QTest::newRow("tcp-mpeg") << "tcp-mpeg" << "192.168.1.10:5600" << "" << true;
    QTest::newRow("tcp-mpeg fragment") << "tcp-mpeg" << "192.168.1.10:5600#a" << "" << false;
    QTest::newRow("uvc blank") << "uvc" << " " << "" << true;
    QTest::newRow("uvc empty") << "uvc" << "" << "" << false;
    QTest::newRow("preset") << "preset.3dr-solo" << "" << "" << true;
    QTest::newRow("preset with address") << "preset.herelink-airunit" << "x" << "" << false;
    QTest::newRow("unknown type") << "h264" << "0.0.0.0:5600" << "" << false;
}

void LinkConfigurationTest::videoSourceValidity()
{
    QFETCH(QString, type);
    QFETCH(QString, address);
    QFETCH(QString, stunServer);
    QFETCH(bool, valid);

    const VideoSourceSpec spec{ type, address, stunServer };
    QCOMPARE(spec.isValid(), valid);

    TestConfiguration config(QStringLiteral("c"));
    config.setVideoSource(spec.toVariantMap());
    QCOMPARE(config.videoSource().isEmpty(), !valid);
}

void LinkConfigurationTest::videoSourceStoredAsGiven()
{
    TestConfiguration config(QStringLiteral("c"));
    config.setVideoSource({ { "type", "rtsp" }, { "address", " rtsp://10.0.0.5:8554/live " }, { "extra", 1 } });

    const QVariantMap expected{ { "type", "rtsp" }, { "address", " rtsp://10.0.0.5:8554/live " }, { "stunServer", "" } };
    QCOMPARE(config.videoSource(), expected);
}

void LinkConfigurationTest::videoSourceSignals()
{
    TestConfiguration config(QStringLiteral("c"));
    QSignalSpy spy(&config, &LinkConfiguration::videoSourceChanged);
    const QVariantMap source{ { "type", "udp-h265" }, { "address", "0.0.0.0:5600" } };

    config.setVideoSource(source);
    config.setVideoSource(source);
    QCOMPARE(spy.count(), 1);

    config.setVideoSource({ { "type", "udp-h265" }, { "address", "nope" } });
    QCOMPARE(spy.count(), 1);
    QCOMPARE(config.videoSource().value("address").toString(), QStringLiteral("0.0.0.0:5600"));

    config.setVideoSource({ { "type", "" } });
    QCOMPARE(spy.count(), 2);
    QVERIFY(config.videoSource().isEmpty());

    config.setVideoSource({});
    QCOMPARE(spy.count(), 2);
}

void LinkConfigurationTest::videoSourceSettingsRoundTrip()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QSettings settings(dir.filePath("video.ini"), QSettings::IniFormat);

    TestConfiguration saved(QStringLiteral("c"));
    saved.setVideoSource({ { "type", "whep" }, { "address", "https://m.example.org/w" }, { "stunServer", "stun:s" } });
    saved.saveVideoSourceSettings(settings, QStringLiteral("Root"));

    TestConfiguration loaded(QStringLiteral("d"));
    loaded.loadVideoSourceSettings(settings, QStringLiteral("Root"));
    QCOMPARE(loaded.videoSource(), saved.videoSource());

    // An empty source removes the key, and loading without the key clears a stored source.
    saved.setVideoSource({});
    saved.saveVideoSourceSettings(settings, QStringLiteral("Root"));
    QVERIFY(!settings.contains(QStringLiteral("Root/video_source")));
    loaded.loadVideoSourceSettings(settings, QStringLiteral("Root"));
    QVERIFY(loaded.videoSource().isEmpty());

    // A stored value that is not valid is dropped silently.
    settings.setValue(QStringLiteral("Root/video_source"), QVariantMap{ { "type", "rtsp" }, { "address", "x" } });
    loaded.loadVideoSourceSettings(settings, QStringLiteral("Root"));
    QVERIFY(loaded.videoSource().isEmpty());
}

void LinkConfigurationTest::setLinkSignals()
{
    const auto config = std::make_shared<TestConfiguration>(QStringLiteral("c"));
    const auto link = std::make_shared<TestLink>(config);

    QStringList order;
    connect(config.get(), &LinkConfiguration::linkChanged, this, [&order] { order << "linkChanged"; });
    connect(config.get(), &LinkConfiguration::linkActiveChanged, this, [&order] { order << "linkActiveChanged"; });

    config->setLink(link);
    QCOMPARE(order, QStringList({ "linkChanged", "linkActiveChanged" }));
    QCOMPARE(config->link(), SharedLinkInterfacePtr(link));
    QVERIFY(config->linkActive());

    order.clear();
    config->setLink(link);
    QVERIFY(order.isEmpty());

    config->setLink(nullptr);
    QCOMPARE(order, QStringList({ "linkChanged", "linkActiveChanged" }));
    QVERIFY(!config->linkActive());

    // The reference is weak: a destroyed link reads as no link.
    config->setLink(link);
    QPointer<TestLink> watch = link.get();
    const_cast<std::shared_ptr<TestLink> &>(link).reset();
    QVERIFY(watch.isNull());
    QVERIFY(!config->link());
}

void LinkConfigurationTest::linkActiveWithoutLink()
{
    TestConfiguration config(QStringLiteral("c"));
    QSignalSpy spy(&config, &LinkConfiguration::linkActiveChanged);

    config.setAutoConnect(true);
    QCOMPARE(spy.count(), 1);
    // Not requested yet: not active.
    QVERIFY(!config.linkActive());

    config._setConnectRequested(true);
    QVERIFY(config.linkActive());
    config._setUserDisconnected(true);
    QVERIFY(!config.linkActive());
    config._setUserDisconnected(false);
    QVERIFY(config.linkActive());

    spy.clear();
    config.setAutoConnect(false);
    QCOMPARE(spy.count(), 1);
    QVERIFY(!config.linkActive());
}

void LinkConfigurationTest::copyFromEqualIsSilent()
{
    TestConfiguration source(QStringLiteral("same"));
    TestConfiguration target(QStringLiteral("same"));
    for (TestConfiguration *config : { &source, &target }) {
        config->setDynamic(true);
        config->setAutoConnect(true);
        config->setHighLatency(true);
        config->setVideoSource({ { "type", "uvc" }, { "address", "cam0" } });
    }

    int emitted = 0;
    const auto count = [&emitted] { emitted++; };
    connect(&target, &LinkConfiguration::nameChanged, this, count);
    connect(&target, &LinkConfiguration::linkChanged, this, count);
    connect(&target, &LinkConfiguration::linkActiveChanged, this, count);
    connect(&target, &LinkConfiguration::dynamicChanged, this, count);
    connect(&target, &LinkConfiguration::autoConnectChanged, this, count);
    connect(&target, &LinkConfiguration::highLatencyChanged, this, count);
    connect(&target, &LinkConfiguration::videoSourceChanged, this, count);

    target.copyFrom(&source);
    QCOMPARE(emitted, 0);

    source.setName(QStringLiteral("other"));
    source.setHighLatency(false);
    target.copyFrom(&source);
    QCOMPARE(target.name(), QStringLiteral("other"));
    QVERIFY(!target.isHighLatency());
    QCOMPARE(emitted, 2);
}

void LinkConfigurationTest::createSettings_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("className");

    QTest::newRow("serial") << 0 << "SerialConfiguration";
    QTest::newRow("udp") << 1 << "UDPConfiguration";
    QTest::newRow("tcp") << 2 << "TCPConfiguration";
    QTest::newRow("bluetooth") << 3 << "BluetoothConfiguration";
    QTest::newRow("log replay") << 4 << "LogReplayConfiguration";
    QTest::newRow("count") << 5 << "";
    QTest::newRow("negative") << -1 << "";
}

void LinkConfigurationTest::createSettings()
{
    QFETCH(int, type);
    QFETCH(QString, className);

    std::unique_ptr<LinkConfiguration> config(LinkConfiguration::createSettings(type, QStringLiteral("n")));
    if (className.isEmpty()) {
        QVERIFY(!config);
        return;
    }
    QVERIFY(config);
    QCOMPARE(QString::fromLatin1(config->metaObject()->className()), className);
    QCOMPARE(int(config->type()), type);
    QCOMPARE(config->name(), QStringLiteral("n"));

    std::unique_ptr<LinkConfiguration> copy(LinkConfiguration::duplicateSettings(config.get()));
    QVERIFY(copy);
    QCOMPARE(QString::fromLatin1(copy->metaObject()->className()), className);
}

void LinkConfigurationTest::duplicateSettings()
{
    TCPConfiguration source(QStringLiteral("tcp"));
    source.setHost(QStringLiteral("10.1.2.3"));
    source.setPort(5761);
    source.setAutoConnect(true);
    source.setHighLatency(true);
    source.setDynamic(true);
    source._forwardingLink = true;
    source._connectRequested = true;
    source._reconnectAttempts = 3;

    std::unique_ptr<LinkConfiguration> copy(LinkConfiguration::duplicateSettings(&source));
    auto *tcp = qobject_cast<TCPConfiguration *>(copy.get());
    QVERIFY(tcp);
    QCOMPARE(tcp->name(), QStringLiteral("tcp"));
    QCOMPARE(tcp->host(), QStringLiteral("10.1.2.3"));
    QCOMPARE(tcp->port(), quint16(5761));
    QVERIFY(tcp->isAutoConnect());
    QVERIFY(tcp->isHighLatency());
    QVERIFY(tcp->isDynamic());
    // Bookkeeping and the forwarding flag start fresh.
    QVERIFY(!tcp->isForwardingLink());
    QVERIFY(!tcp->connectRequested());
    QCOMPARE(tcp->reconnectAttempts(), 0);

    // A configuration whose class does not match its type is not duplicated.
    TestConfiguration mismatched(QStringLiteral("x"));
    QVERIFY(!LinkConfiguration::duplicateSettings(&mismatched));
    QVERIFY(!LinkConfiguration::duplicateSettings(nullptr));
}

QTEST_GUILESS_MAIN(LinkConfigurationTest)
#include "LinkConfigurationTest.moc"
