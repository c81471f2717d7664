#include "../Settings/SettingsTestSupport.h"
#include "SettingsManager.h"
#include "VideoManager.h"
#include "VideoSettings.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

// What the fly view reads of the video manager before any receiver exists: no video unless
// a local camera is the source, the stream source flag and the aspect ratio from the settings.
class VideoManagerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sourceState();
    void aspectRatioFromSettings();

private:
    std::unique_ptr<FreshSettings> _settings;
    VideoSettings *_video = nullptr;
};

void VideoManagerTest::initTestCase()
{
    QCoreApplication::setApplicationName(QStringLiteral("VideoManagerTest"));
    _settings = std::make_unique<FreshSettings>();
    QVERIFY(_settings->isValid());
    SettingsManager::instance()->init();
    _video = SettingsManager::instance()->videoSettings();
    QVERIFY(_video);
}

void VideoManagerTest::sourceState()
{
    VideoManager *manager = VideoManager::instance();
    QVERIFY(!manager->hasVideo());
    QVERIFY(!manager->isUvc());
    QVERIFY(!manager->isStreamSource());
    QVERIFY(!manager->decoding());
    QVERIFY(!manager->hasThermal());
    QCOMPARE(manager->thermalAspectRatio(), 1.0);

    QSignalSpy streamSpy(manager, &VideoManager::isStreamSourceChanged);
    QSignalSpy videoSpy(manager, &VideoManager::hasVideoChanged);
    _video->videoSource()->setRawValue(_video->udp264VideoSource);
    QVERIFY(manager->isStreamSource());
    QCOMPARE(streamSpy.count(), 1);
    // Nothing decodes yet, so there is no video to show.
    QVERIFY(!manager->hasVideo());
    _video->streamEnabled()->setRawValue(false);
    QVERIFY(!manager->isStreamSource());
    _video->streamEnabled()->setRawValue(true);

    // A source that names no camera of this computer is no local camera; asking the system
    // for its cameras is quiet without any.
    _video->videoSource()->setRawValue(QStringLiteral("No Such Camera"));
    QVERIFY(!manager->isUvc());
    QVERIFY(manager->uvcVideoSourceID().isEmpty());
    QVERIFY(!manager->hasVideo());
    QCOMPARE(videoSpy.count(), 0);

    manager->startVideo();
    manager->stopVideo();
}

void VideoManagerTest::aspectRatioFromSettings()
{
    VideoManager *manager = VideoManager::instance();
    QVERIFY(qAbs(manager->aspectRatio() - 1.777777) < 1e-6);
    QSignalSpy spy(manager, &VideoManager::aspectRatioChanged);
    _video->aspectRatio()->setRawValue(4.0 / 3.0);
    QCOMPARE(spy.count(), 1);
    QVERIFY(qAbs(manager->aspectRatio() - 4.0 / 3.0) < 1e-6);
    // A broken value fills the item instead of reaching the picture maths.
    _video->aspectRatio()->setRawValue(-2.0);
    QCOMPARE(manager->aspectRatio(), 0.0);
}

QTEST_MAIN(VideoManagerTest)
#include "VideoManagerTest.moc"
