#include "LinkManager.h"
#include "LogReplayConfiguration.h"
#include "LogReplayLink.h"
#include "LogReplayLinkController.h"
#include "ReplayLogFile.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

class LogReplayLinkControllerTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void secondsToHMS_data();
    void secondsToHMS();
    void withoutLink();
    void followsLinkAndDrivesIt();
    void speedCarriesToTheNextLink();

private:
    QTemporaryDir _dir;
};

void LogReplayLinkControllerTest::cleanup()
{
    LinkManager *manager = LinkManager::instance();
    manager->disconnectAll();
    QTRY_VERIFY(manager->links().isEmpty());
    for (const SharedLinkConfigurationPtr &config : manager->linkConfigurations()) {
        manager->removeConfiguration(config.get());
    }
}

void LogReplayLinkControllerTest::secondsToHMS_data()
{
    QTest::addColumn<uint>("secs");
    QTest::addColumn<QString>("text");

    QTest::newRow("zero") << 0U << QStringLiteral("00m:00s");
    QTest::newRow("65 s") << 65U << QStringLiteral("01m:05s");
    QTest::newRow("last hour-less second") << 3599U << QStringLiteral("59m:59s");
    QTest::newRow("one hour") << 3600U << QStringLiteral("01h:00m:00s");
    QTest::newRow("3725 s") << 3725U << QStringLiteral("01h:02m:05s");
    QTest::newRow("100 hours") << 360000U << QStringLiteral("100h:00m:00s");
}

void LogReplayLinkControllerTest::secondsToHMS()
{
    QFETCH(uint, secs);
    QFETCH(QString, text);
    QCOMPARE(LogReplayLinkController::_secondsToHMS(secs), text);
}

void LogReplayLinkControllerTest::withoutLink()
{
    LogReplayLinkController controller;
    QSignalSpy playingSpy(&controller, &LogReplayLinkController::isPlayingChanged);
    QSignalSpy percentSpy(&controller, &LogReplayLinkController::percentCompleteChanged);
    controller.setIsPlaying(true);
    controller.setPercentComplete(40.0);
    QCOMPARE(playingSpy.count(), 0);
    QCOMPARE(percentSpy.count(), 0);
    QVERIFY(!controller.isPlaying());

    QSignalSpy speedSpy(&controller, &LogReplayLinkController::playbackSpeedChanged);
    controller.setPlaybackSpeed(2.0);
    controller.setPlaybackSpeed(2.0);
    QCOMPARE(speedSpy.count(), 1);

    // Repeated reports of the same playhead second change the text once.
    QSignalSpy playheadSpy(&controller, &LogReplayLinkController::playheadTimeChanged);
    QVERIFY(QMetaObject::invokeMethod(&controller, "_currentLogTimeSecs", Q_ARG(uint32_t, 65)));
    QVERIFY(QMetaObject::invokeMethod(&controller, "_currentLogTimeSecs", Q_ARG(uint32_t, 65)));
    QCOMPARE(playheadSpy.count(), 1);
    QCOMPARE(controller.playheadTime(), QStringLiteral("01m:05s"));
}

void LogReplayLinkControllerTest::followsLinkAndDrivesIt()
{
    // 300 records 10 ms apart: 2.99 s long.
    const QString path = _dir.filePath(QStringLiteral("controller.tlog"));
    QVERIFY(ReplayLogFile::write(path, ReplayLogFile::log(300, 10)));
    auto *config = new LogReplayConfiguration(QStringLiteral("controller.tlog"));
    config->setFilename(path);
    const SharedLinkConfigurationPtr shared = LinkManager::instance()->addConfiguration(config);
    QVERIFY(LinkManager::instance()->createConnectedLink(shared));
    const SharedLinkInterfacePtr keep = shared->link();
    auto *link = qobject_cast<LogReplayLink *>(keep.get());
    QVERIFY(link);

    LogReplayLinkController controller;
    QSignalSpy linkSpy(&controller, &LogReplayLinkController::linkChanged);
    controller.setLink(link);
    QCOMPARE(controller.link(), link);
    QCOMPARE(linkSpy.count(), 1);

    QTRY_COMPARE(controller.totalTime(), QStringLiteral("00m:02s"));
    QTRY_VERIFY(controller.isPlaying());

    // Writes go to the link; the properties follow the link's reports.
    controller.setIsPlaying(false);
    QVERIFY(controller.isPlaying());
    QTRY_VERIFY(!controller.isPlaying());

    QSignalSpy percentSpy(&controller, &LogReplayLinkController::percentCompleteChanged);
    const double before = controller.percentComplete();
    controller.setPercentComplete(80.0);
    QCOMPARE(controller.percentComplete(), before);
    QTRY_VERIFY(percentSpy.count() > 0);
    QVERIFY(qAbs(controller.percentComplete() - 80.0) < 1.0);
    QTRY_COMPARE(controller.playheadTime(), QStringLiteral("00m:02s"));

    // The speed reaches the link: the rest of the log plays out fast.
    QSignalSpy atEndSpy(link, &LogReplayLink::playbackAtEnd);
    controller.setPlaybackSpeed(1000.0);
    controller.setIsPlaying(true);
    QTRY_COMPARE(atEndSpy.count(), 1);
    QTRY_VERIFY(!controller.isPlaying());
    QCOMPARE(controller.percentComplete(), 100.0);

    // The link's end resets every display value.
    link->disconnect();
    QTRY_VERIFY(!controller.link());
    QCOMPARE(controller.totalTime(), QString());
    QCOMPARE(controller.playheadTime(), QString());
    QCOMPARE(controller.percentComplete(), 0.0);
    QVERIFY(!controller.isPlaying());
}

void LogReplayLinkControllerTest::speedCarriesToTheNextLink()
{
    // 3000 records 100 ms apart: five minutes at 1x, a fraction of a second at 1000x.
    const QString path = _dir.filePath(QStringLiteral("long.tlog"));
    QVERIFY(ReplayLogFile::write(path, ReplayLogFile::log(3000, 100)));
    LogReplayLink *link = LinkManager::instance()->startLogReplay(path);
    QVERIFY(link);
    QSignalSpy atEndSpy(link, &LogReplayLink::playbackAtEnd);

    // The speed was chosen before this link existed, as after closing an earlier replay.
    LogReplayLinkController controller;
    controller.setPlaybackSpeed(1000.0);
    controller.setLink(link);
    QTRY_COMPARE(atEndSpy.count(), 1);
}

QTEST_GUILESS_MAIN(LogReplayLinkControllerTest)
#include "LogReplayLinkControllerTest.moc"
