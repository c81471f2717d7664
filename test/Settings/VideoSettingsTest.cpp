#include "AppMessages.h"
#include "CredentialStore.h"
#include "SettingsManager.h"
#include "SettingsTestSupport.h"
#include "VideoSettings.h"

#include <QtCore/QLoggingCategory>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

// The video group: selectable sources, decoder choices, when a stream counts as
// configured, manual sources with their history, credentials kept out of the settings
// file, and the converter element check.
class VideoSettingsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void sourceEnumeration();
    void storedSourceNotOffered_data();
    void storedSourceNotOffered();
    void decoderChoices();

    void streamConfigured_data();
    void streamConfigured();
    void streamConfiguredAlwaysSignalled();

    void applyEmptySource();
    void applyNetworkSources();
    void historyDeduplicates();
    void historyLimit();
    void historyRemove();
    void cameraSources();
    void editingPublishesManualSource();

    void credentialsOutOfSettingsFile_data();
    void credentialsOutOfSettingsFile();
    void historyKeepsNoCredentials();
    void clearCredentialsOfEarlierVersion();
    void clearCredentialsWaitForTheAnswer_data();
    void clearCredentialsWaitForTheAnswer();
    void lostCredentials();
    void logsMasked();

    void conversionElement_data();
    void conversionElement();
    void conversionElementSetting();

private:
    static QVariantMap source(const QString &type, const QString &address, const QString &stun = QString());

    std::unique_ptr<FreshSettings> _settings;
};

namespace {

QStringList s_cameras;
bool s_autoConfigured = false;
QList<int> s_decoderFamilies;

QStringList s_log;
QtMessageHandler s_previousHandler = nullptr;

void captureLog(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (QLatin1String(context.category) == QLatin1String("Settings.VideoSettings")) {
        s_log.append(message);
    }
    s_previousHandler(type, context, message);
}

} // namespace

QVariantMap VideoSettingsTest::source(const QString &type, const QString &address, const QString &stun)
{
    return { { "type", type }, { "address", address }, { "stunServer", stun } };
}

void VideoSettingsTest::initTestCase()
{
    QCoreApplication::setApplicationName(QStringLiteral("VideoSettingsTest"));
    QVERIFY(SettingsManager::instance());
    VideoSettings::setVideoBackend({
        [] { return s_autoConfigured; },
        [] { return false; },
        [] { return s_cameras; },
        [] { return s_decoderFamilies; },
    });
}

void VideoSettingsTest::init()
{
    _settings = std::make_unique<FreshSettings>();
    QVERIFY(_settings->isValid());
    s_cameras.clear();
    s_autoConfigured = false;
    s_decoderFamilies.clear();
}

void VideoSettingsTest::cleanup()
{
    _settings.reset();
}

void VideoSettingsTest::sourceEnumeration()
{
    s_cameras = { QStringLiteral("USB Camera"), QStringLiteral("Thermal") };
    VideoSettings video;
    QCOMPARE(video.videoSource()->enumValues(),
             (QVariantList{ "Video Stream Disabled", "RTSP Video Stream", "WebRTC Video Stream", "UDP h.264 Video Stream",
                            "UDP h.265 Video Stream", "TCP-MPEG2 Video Stream", "MPEG-TS Video Stream",
                            "3DR Solo (requires restart)", "Parrot Discovery", "Yuneec Mantis G", "Herelink Hotspot",
                            "USB Camera", "Thermal" }));
    QVERIFY(video.webrtcAvailable());

    const QVariantList available = video.availableVideoSources();
    QCOMPARE(available.size(), 12);
    QCOMPARE(available.first().toMap(), QVariantMap({ { "type", "rtsp" }, { "label", "RTSP Video Stream" } }));
    QCOMPARE(available.last().toMap(), QVariantMap({ { "type", "uvc" }, { "label", "Thermal" } }));
    for (const QVariant &entry : available) {
        QVERIFY(entry.toMap().value("type").toString() != QLatin1String("preset.herelink-airunit"));
    }
}

void VideoSettingsTest::storedSourceNotOffered_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("expected");
    QTest::newRow("offered") << "UDP h.265 Video Stream" << "UDP h.265 Video Stream";
    QTest::newRow("camera present") << "USB Camera" << "USB Camera";
    QTest::newRow("camera unplugged") << "Old Camera" << "Video Stream Disabled";
    QTest::newRow("air unit") << "Herelink AirUnit" << "Video Stream Disabled";
    QTest::newRow("empty") << "" << "Video Stream Disabled";
}

void VideoSettingsTest::storedSourceNotOffered()
{
    QFETCH(QString, stored);
    QFETCH(QString, expected);
    s_cameras = { QStringLiteral("USB Camera") };
    QSettings().setValue(QStringLiteral("Video/videoSource"), stored);

    VideoSettings video;
    QCOMPARE(video.videoSource()->rawValue().toString(), expected);
    QCOMPARE(QSettings().value(QStringLiteral("Video/videoSource")).toString(), expected);
}

void VideoSettingsTest::decoderChoices()
{
    QSettings().setValue(QStringLiteral("Video/forceVideoDecoder"), 5);
    VideoSettings video;
    QVERIFY(!video.forceVideoDecoder()->enumStrings().contains(QStringLiteral("Force VA-API decoder")));
    QVERIFY(!video.forceVideoDecoder()->enumStrings().contains(QStringLiteral("Force DirectX3D 11 decoder")));
    QCOMPARE(video.forceVideoDecoder()->rawValue().toUInt(), 5u);

    s_decoderFamilies = { 2, 7 };
    QSignalSpy enums(video.forceVideoDecoder(), &Fact::enumsChanged);
    struct RestartNotices : AppMessages::Receiver
    {
        void showAppMessage(const QString &, const QString &) override {}
        void showRebootAppMessage(const QString &message, const QString &) override { shown.append(message); }
        QStringList shown;
    } notices;
    video.pruneUnavailableDecoders();
    QCoreApplication::sendPostedEvents();
    // The program corrected it, not the user: nothing to restart for.
    QCOMPARE(notices.shown, QStringList());
    QCOMPARE(enums.count(), 1);
    QCOMPARE(video.forceVideoDecoder()->enumStrings(),
             QStringList({ "Default", "Force software decoder", "Force hardware decoder", "Force NVIDIA decoder",
                           "Force Vulkan decoder" }));
    QCOMPARE(video.forceVideoDecoder()->rawValue().toUInt(), 0u);
    QCOMPARE(QSettings().value(QStringLiteral("Video/forceVideoDecoder")).toUInt(), 0u);

    // Nothing more to remove: no signal.
    video.pruneUnavailableDecoders();
    QCOMPARE(enums.count(), 1);
}

void VideoSettingsTest::streamConfigured_data()
{
    QTest::addColumn<QString>("videoSource");
    QTest::addColumn<QString>("urlKey");
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("autoConfigured");
    QTest::addColumn<bool>("expected");
    QTest::newRow("disabled") << "Video Stream Disabled" << "" << "" << false << false;
    QTest::newRow("auto configured") << "Video Stream Disabled" << "" << "" << true << true;
    QTest::newRow("rtsp blank counts") << "RTSP Video Stream" << "rtspUrl" << " " << false << true;
    QTest::newRow("rtsp empty") << "RTSP Video Stream" << "rtspUrl" << "" << false << false;
    QTest::newRow("whep") << "WebRTC Video Stream" << "whepUrl" << "https://h/whep" << false << true;
    QTest::newRow("udp h.264") << "UDP h.264 Video Stream" << "udpUrl" << "0.0.0.0:5600" << false << true;
    QTest::newRow("udp h.265 empty") << "UDP h.265 Video Stream" << "udpUrl" << "" << false << false;
    QTest::newRow("mpeg-ts") << "MPEG-TS Video Stream" << "udpUrl" << "0.0.0.0:5600" << false << true;
    QTest::newRow("tcp empty") << "TCP-MPEG2 Video Stream" << "tcpUrl" << "" << false << false;
    QTest::newRow("herelink hotspot") << "Herelink Hotspot" << "" << "" << false << true;
    QTest::newRow("vehicle preset") << "Parrot Discovery" << "" << "" << false << false;
    QTest::newRow("camera") << "USB Camera" << "" << "" << false << true;
}

void VideoSettingsTest::streamConfigured()
{
    QFETCH(QString, videoSource);
    QFETCH(QString, urlKey);
    QFETCH(QString, url);
    QFETCH(bool, autoConfigured);
    QFETCH(bool, expected);

    s_cameras = { QStringLiteral("USB Camera") };
    VideoSettings video;
    if (!urlKey.isEmpty()) {
        video.property(urlKey.toUtf8().constData()).value<Fact *>()->setRawValue(url);
    }
    video.videoSource()->setRawValue(videoSource);
    s_autoConfigured = autoConfigured;
    QCOMPARE(video.streamConfigured(), expected);
}

void VideoSettingsTest::streamConfiguredAlwaysSignalled()
{
    VideoSettings video;
    QSignalSpy spy(&video, &VideoSettings::streamConfiguredChanged);
    video.udpUrl()->setRawValue(QStringLiteral("0.0.0.0:5700"));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().first().toBool(), false);
    video.rtspTimeout()->setRawValue(3);
    QCOMPARE(spy.count(), 2);
    video.gridLines()->setRawValue(true);
    QCOMPARE(spy.count(), 2);
}

void VideoSettingsTest::applyEmptySource()
{
    VideoSettings video;
    video.rtspUrl()->setRawValue(QStringLiteral("rtsp://cam/live"));
    video.whepStunServer()->setRawValue(QStringLiteral("stun:stun.example.org:3478"));
    video.videoSource()->setRawValue(QStringLiteral("RTSP Video Stream"));
    QSignalSpy history(&video, &VideoSettings::videoSourceHistoryChanged);
    QSignalSpy applied(&video, &VideoSettings::manualSourceApplied);

    QVERIFY(!video.applyManualSource(source(QString(), QStringLiteral("cam:5600"))));
    QCOMPARE(video.videoSource()->rawValue().toString(), QStringLiteral("RTSP Video Stream"));

    QVERIFY(video.applyManualSource(source(QString(), QString())));
    QCOMPARE(video.videoSource()->rawValue().toString(), QStringLiteral("Video Stream Disabled"));
    QCOMPARE(video.whepStunServer()->rawValue().toString(), QString());
    QCOMPARE(video.rtspUrl()->rawValue().toString(), QStringLiteral("rtsp://cam/live"));
    QCOMPARE(history.count(), 0);
    QCOMPARE(applied.count(), 1);
    QCOMPARE(applied.first().first().toMap(), QVariantMap());
    QCOMPARE(video.manualSource(), QVariantMap());
}

void VideoSettingsTest::applyNetworkSources()
{
    VideoSettings video;
    video.whepStunServer()->setRawValue(QStringLiteral("stun:stun.example.org:3478"));
    QSignalSpy manual(&video, &VideoSettings::manualSourceChanged);

    QVERIFY(video.applyManualSource(source("udp-h264", "0.0.0.0:5601")));
    QCOMPARE(video.udpUrl()->rawValue().toString(), QStringLiteral("0.0.0.0:5601"));
    QCOMPARE(video.videoSource()->rawValue().toString(), QStringLiteral("UDP h.264 Video Stream"));
    QCOMPARE(video.whepStunServer()->rawValue().toString(), QString());
    // One publication for the whole apply, not one per fact.
    QCOMPARE(manual.count(), 1);
    QCOMPARE(manual.first().first().toMap(), source("udp-h264", "0.0.0.0:5601"));

    QVERIFY(video.applyManualSource(source("whep", "https://media:8889/cam/whep", "stun:stun.l.example.org:19302")));
    QCOMPARE(video.manualSource(), source("whep", "https://media:8889/cam/whep", "stun:stun.l.example.org:19302"));
    QVERIFY(video.applyManualSource(source("preset.herelink-hotspot", QString())));
    QCOMPARE(video.videoSource()->rawValue().toString(), QStringLiteral("Herelink Hotspot"));

    QVERIFY(!video.applyManualSource(source("preset.herelink-airunit", QString())));
    QVERIFY(!video.applyManualSource(source("udp-h264", "0.0.0.0:0")));
    QVERIFY(!video.applyManualSource(source("udp-h264", "user@0.0.0.0:5600")));
    QVERIFY(!video.applyManualSource(source("rtsp", "http://cam/live")));
    QVERIFY(!video.applyManualSource(source("rtsp", "rtsp://cam/live", "stun:x:1")));
    QVERIFY(!video.applyManualSource(source("carrier-pigeon", "loft")));
    QCOMPARE(video.videoSource()->rawValue().toString(), QStringLiteral("Herelink Hotspot"));
}

void VideoSettingsTest::historyDeduplicates()
{
    VideoSettings video;
    const QString address = QStringLiteral("rtsp://10.0.0.5:554/live");
    QVERIFY(video.applyManualSource(source("rtsp", address)));
    QVERIFY(video.applyManualSource(source("rtsp", address)));
    QCOMPARE(video.videoSourceHistory(), (QVariantList{ source("rtsp", address) }));

    QVERIFY(video.applyManualSource(source("rtsp", QStringLiteral(" ") + address)));
    QCOMPARE(video.videoSourceHistory(), (QVariantList{ source("rtsp", QStringLiteral(" ") + address) }));

    // Same address, other type: a separate entry, most recent first.
    QVERIFY(video.applyManualSource(source("udp-h264", "0.0.0.0:5600")));
    QCOMPARE(video.videoSourceHistory().first().toMap().value("type").toString(), QStringLiteral("udp-h264"));
    QCOMPARE(video.videoSourceHistory().size(), 2);
}

void VideoSettingsTest::historyLimit()
{
    // A longer stored list, with an invalid entry among it, still reads as at most five.
    QVariantList stored;
    stored.append(source("rtsp", "not a url"));
    for (int i = 0; i < 7; ++i) {
        stored.append(source("udp-h264", QStringLiteral("0.0.0.0:%1").arg(6000 + i)));
    }
    QSettings().setValue(QStringLiteral("Video/manualVideoSourceHistory"), stored);

    VideoSettings video;
    QVariantList history = video.videoSourceHistory();
    QCOMPARE(history.size(), 5);
    QCOMPARE(history.first().toMap().value("address").toString(), QStringLiteral("0.0.0.0:6000"));

    QVERIFY(video.applyManualSource(source("tcp-mpeg", "192.168.1.2:3001")));
    history = video.videoSourceHistory();
    QCOMPARE(history.size(), 5);
    QCOMPARE(history.first().toMap(), source("tcp-mpeg", "192.168.1.2:3001"));
    QCOMPARE(history.last().toMap().value("address").toString(), QStringLiteral("0.0.0.0:6003"));
    QCOMPARE(QSettings().value(QStringLiteral("Video/manualVideoSourceHistory")).toList().size(), 5);
}

void VideoSettingsTest::historyRemove()
{
    VideoSettings video;
    QVERIFY(video.applyManualSource(source("udp-h264", "0.0.0.0:5601")));
    QVERIFY(video.applyManualSource(source("udp-h265", "0.0.0.0:5602")));
    QSignalSpy spy(&video, &VideoSettings::videoSourceHistoryChanged);

    video.removeVideoSourceHistory(-1);
    video.removeVideoSourceHistory(2);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(video.videoSourceHistory().size(), 2);

    video.removeVideoSourceHistory(0);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(video.videoSourceHistory(), (QVariantList{ source("udp-h264", "0.0.0.0:5601") }));
}

void VideoSettingsTest::cameraSources()
{
    s_cameras = { QStringLiteral("USB Camera") };
    VideoSettings video;
    QVERIFY(video.applyManualSource(source("uvc", "USB Camera")));
    QCOMPARE(video.videoSource()->rawValue().toString(), QStringLiteral("USB Camera"));
    QCOMPARE(video.manualSource(), source("uvc", "USB Camera"));

    s_cameras.clear();
    QVERIFY(!video.isVideoSourceValid(source("uvc", "USB Camera")));
    QVERIFY(!video.applyManualSource(source("uvc", "USB Camera")));
    // An unplugged camera stays listed.
    QCOMPARE(video.videoSourceHistory(), (QVariantList{ source("uvc", "USB Camera") }));
}

void VideoSettingsTest::editingPublishesManualSource()
{
    VideoSettings video;
    QVERIFY(video.applyManualSource(source("rtsp", "rtsp://cam/live")));
    QSignalSpy spy(&video, &VideoSettings::manualSourceChanged);
    video.rtspUrl()->setRawValue(QStringLiteral("rtsp://cam/other"));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().first().toMap(), source("rtsp", "rtsp://cam/other"));
    // Not part of the selected source: nothing to publish.
    video.tcpUrl()->setRawValue(QStringLiteral("1.2.3.4:5"));
    QCOMPARE(spy.count(), 1);
}

void VideoSettingsTest::credentialsOutOfSettingsFile_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("secret");
    QTest::newRow("rtsp user info") << "rtsp" << "rtspUrl" << "rtsp://admin:Hunter2pw@10.0.0.5:554/live" << "Hunter2pw";
    QTest::newRow("whep bearer as password") << "whep" << "whepUrl" << "https://:Tok3nXYZ@media:8889/cam/whep" << "Tok3nXYZ";
    QTest::newRow("whep token query") << "whep" << "whepUrl" << "https://media:8889/cam/whep?token=Tok3nXYZ&x=1" << "Tok3nXYZ";
}

void VideoSettingsTest::credentialsOutOfSettingsFile()
{
    QFETCH(QString, type);
    QFETCH(QString, key);
    QFETCH(QString, address);
    QFETCH(QString, secret);

    {
        VideoSettings video;
        QVERIFY(video.applyManualSource(source(type, address)));
        QCOMPARE(video.property(key.toUtf8().constData()).value<Fact *>()->rawValue().toString(), address);
        QCOMPARE(video.manualSource().value("address").toString(), address);
    }
    const QByteArray text = FreshSettings::fileText();
    QVERIFY2(!text.contains(secret.toUtf8()), text.constData());
    QVERIFY(text.contains("[REDACTED]"));

    // The next start finds the address whole again.
    VideoSettings video;
    QCOMPARE(video.property(key.toUtf8().constData()).value<Fact *>()->rawValue().toString(), address);

    // Without credentials the store keeps nothing for the key.
    video.property(key.toUtf8().constData()).value<Fact *>()->setRawValue(QStringLiteral("rtsp://plain/live"));
    QVERIFY(!CredentialStore::instance()->contains(QStringLiteral("Video/") + key));
}

void VideoSettingsTest::historyKeepsNoCredentials()
{
    const QString address = QStringLiteral("rtsp://admin:Hunter2pw@10.0.0.5:554/live");
    const QString masked = QStringLiteral("rtsp://[REDACTED]@10.0.0.5:554/live");
    {
        VideoSettings video;
        QVERIFY(video.applyManualSource(source("rtsp", address)));
        QVERIFY(video.applyManualSource(source("udp-h264", "0.0.0.0:5600")));
        QCOMPARE(video.videoSourceHistory().last().toMap(), source("rtsp", masked));
    }
    QVERIFY(!FreshSettings::fileText().contains("Hunter2pw"));

    // Applying the entry as listed brings the credentials back, and keeps one entry.
    VideoSettings video;
    const QVariantMap listed = video.videoSourceHistory().last().toMap();
    QVERIFY(video.isVideoSourceValid(listed));
    QVERIFY(video.applyManualSource(listed));
    QCOMPARE(video.rtspUrl()->rawValue().toString(), address);
    QCOMPARE(video.videoSourceHistory().size(), 2);
    QCOMPARE(video.videoSourceHistory().first().toMap(), source("rtsp", masked));

    // A masked address with other credentials than those stored is no address.
    QVERIFY(!video.isVideoSourceValid(source("rtsp", QStringLiteral("rtsp://[REDACTED]@10.9.9.9/live"))));

    // Leaving the source and dropping the entry leaves no copy of the secret anywhere.
    video.rtspUrl()->setRawValue(QStringLiteral("rtsp://10.0.0.5:554/live"));
    video.removeVideoSourceHistory(0);
    QFile store(CredentialStore::instance()->fallbackFilePath());
    if (store.open(QIODevice::ReadOnly)) {
        QVERIFY(!store.readAll().contains("Hunter2pw"));
    }
}

void VideoSettingsTest::clearCredentialsOfEarlierVersion()
{
    QSettings settings;
    settings.setValue(QStringLiteral("Video/rtspUrl"), QStringLiteral("rtsp://u:OldPw99@cam/live"));
    settings.setValue(QStringLiteral("Video/manualVideoSourceHistory"),
                      (QVariantList{ source("rtsp", "rtsp://u:OldPw99@cam/live"), source("udp-h264", "0.0.0.0:5600") }));

    VideoSettings video;
    QCOMPARE(video.rtspUrl()->rawValue().toString(), QStringLiteral("rtsp://u:OldPw99@cam/live"));
    QVERIFY(!FreshSettings::fileText().contains("OldPw99"));
    QCOMPARE(video.videoSourceHistory().size(), 2);
    QVERIFY(video.applyManualSource(video.videoSourceHistory().first().toMap()));
    QCOMPARE(video.rtspUrl()->rawValue().toString(), QStringLiteral("rtsp://u:OldPw99@cam/live"));
}

void VideoSettingsTest::clearCredentialsWaitForTheAnswer_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("the file") << int(CredentialStore::FileAllowed);
    QTest::newRow("this session only") << int(CredentialStore::SessionOnly);
}

void VideoSettingsTest::clearCredentialsWaitForTheAnswer()
{
    // No key store and no answer yet: the earlier version's clear credentials stay in the
    // settings file (a process killed now keeps them), though nothing shows them.
    QFETCH(int, answer);
    CredentialStore::instance()->setFileConsent(CredentialStore::Undecided);
    QSettings settings;
    settings.setValue(QStringLiteral("Video/rtspUrl"), QStringLiteral("rtsp://u:OldPw99@cam/live"));
    settings.setValue(QStringLiteral("Video/manualVideoSourceHistory"),
                      (QVariantList{ source("rtsp", "rtsp://u:OldHist77@cam/two"), source("udp-h264", "0.0.0.0:5600") }));

    // The history is stored in binary form: it is read back from the synced file.
    const auto storedHistoryHolds = [](const char *text) {
        (void) FreshSettings::fileText();
        for (const QVariant &entry : QSettings().value(QStringLiteral("Video/manualVideoSourceHistory")).toList()) {
            if (entry.toMap().value(QStringLiteral("address")).toString().contains(QLatin1String(text))) {
                return true;
            }
        }
        return false;
    };

    VideoSettings video;
    QCOMPARE(video.rtspUrl()->rawValue().toString(), QStringLiteral("rtsp://u:OldPw99@cam/live"));
    QByteArray text = FreshSettings::fileText();
    QVERIFY(text.contains("OldPw99"));
    QVERIFY(storedHistoryHolds("OldHist77"));
    QVERIFY(!video.videoSourceHistory().first().toMap().value("address").toString().contains("OldHist77"));
    QCOMPARE(CredentialStore::instance()->savedSecretsToForget(), 2);

    CredentialStore::instance()->setFileConsent(CredentialStore::FileConsent(answer));
    text = FreshSettings::fileText();
    QVERIFY2(!text.contains("OldPw99"), text.constData());
    QVERIFY(!storedHistoryHolds("OldHist77"));
    QCOMPARE(video.videoSourceHistory().size(), 2);
    QVERIFY(video.applyManualSource(video.videoSourceHistory().first().toMap()));
    QCOMPARE(video.rtspUrl()->rawValue().toString(), QStringLiteral("rtsp://u:OldHist77@cam/two"));
}

void VideoSettingsTest::lostCredentials()
{
    QSettings().setValue(QStringLiteral("Video/rtspUrl"), QStringLiteral("rtsp://[REDACTED]@cam/live?token=[REDACTED]&q=1"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("credentials are no longer available"));
    VideoSettings video;
    QCOMPARE(video.rtspUrl()->rawValue().toString(), QStringLiteral("rtsp://cam/live?q=1"));
    QCOMPARE(QSettings().value(QStringLiteral("Video/rtspUrl")).toString(), QStringLiteral("rtsp://cam/live?q=1"));
}

void VideoSettingsTest::logsMasked()
{
    QLoggingCategory::setFilterRules(QStringLiteral("Settings.VideoSettings.debug=true"));
    s_log.clear();
    s_previousHandler = qInstallMessageHandler(captureLog);
    {
        VideoSettings video;
        QVERIFY(video.applyManualSource(source("rtsp", "rtsp://admin:Hunter2pw@cam/live")));
        QVERIFY(video.applyManualSource(source("whep", "https://:Tok3nXYZ@media/whep")));
        QVERIFY(video.streamConfigured());
    }
    qInstallMessageHandler(s_previousHandler);
    QLoggingCategory::setFilterRules(QString());

    const QString log = s_log.join('\n');
    QVERIFY(log.contains(QStringLiteral("Testing configuration for RTSP Stream:")));
    QVERIFY(log.contains(QStringLiteral("[REDACTED]")));
    QVERIFY2(!log.contains(QStringLiteral("Hunter2pw")) && !log.contains(QStringLiteral("Tok3nXYZ")), qPrintable(log));
}

void VideoSettingsTest::conversionElement_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("automatic") << "" << true;
    QTest::newRow("videoconvert") << "videoconvert" << true;
    QTest::newRow("exists, not a converter") << "fakesink" << false;
    QTest::newRow("audio converter") << "audioconvert" << false;
    QTest::newRow("unknown") << "nosuchconverter" << false;
    QTest::newRow("pipeline fragment") << "videoconvert ! fakesink" << false;
    QTest::newRow("with properties") << "videoconvert n-threads=4" << false;
}

void VideoSettingsTest::conversionElement()
{
    QFETCH(QString, name);
    QFETCH(bool, accepted);
    QCOMPARE(VideoSettings::isVideoConversionElementAvailable(name), accepted);
}

void VideoSettingsTest::conversionElementSetting()
{
    QSettings().setValue(QStringLiteral("Video/videoConversionElement"), QStringLiteral("fakesink"));
    VideoSettings video;
    SettingsFact *fact = video.videoConversionElement();
    QCOMPARE(fact->rawValue().toString(), QString());
    QCOMPARE(QSettings().value(QStringLiteral("Video/videoConversionElement")).toString(), QString());
    QVERIFY(fact->userVisible());

    QVERIFY(!fact->validate(QStringLiteral("fakesink"), false).isEmpty());
    fact->setRawValue(QStringLiteral("videoconvert ! fakesink"));
    QCOMPARE(fact->rawValue().toString(), QString());
    QCOMPARE(QSettings().value(QStringLiteral("Video/videoConversionElement")).toString(), QString());
}

QTEST_GUILESS_MAIN(VideoSettingsTest)
#include "VideoSettingsTest.moc"
