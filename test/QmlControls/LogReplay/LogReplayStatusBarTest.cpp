// The log replay bar offscreen, pressed where a person presses, over the real link manager
// replaying a small telemetry log: loading it, pausing, seeking, the speed and closing.
#include "QmlTestSupport.h"
#include "TestWait.h"

#include "AppSettings.h"
#include "ComboBoxEntry.h"
#include "CredentialStore.h"
#include "Fact.h"
#include "FlyViewSettings.h"
#include "LinkManager.h"
#include "LogReplayLink.h"
#include "LogReplayLinkController.h"
#include "ReplayLogFile.h"
#include "SettingsManager.h"

#include <QtCore/QDir>
#include <QtQml/QQmlComponent>
#include <QtQuick/QQuickWindow>
#include <QtQuickControls2/QQuickStyle>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

class LogReplayStatusBarTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void hiddenUntilAskedFor();
    void loadPauseSeekSpeedAndClose();
    void replayStartedElsewhereIsDriven();

private:
    static LinkManager *manager() { return LinkManager::instance(); }
    static Fact *showBar() { return SettingsManager::instance()->flyViewSettings()->showLogReplayStatusBar(); }
    QQuickWindow *window() const { return qobject_cast<QQuickWindow *>(_window.get()); }
    QQuickItem *bar() const { return window()->property("bar").value<QQuickItem *>(); }
    LogReplayLinkController *controller() const
    {
        return bar()->findChild<LogReplayLinkController *>(QStringLiteral("logReplayController"));
    }
    QQuickItem *item(const QString &name) const { return QmlTestSupport::findInWindow(window(), name, true); }
    QString text(const QString &name) const
    {
        QQuickItem *found = item(name);
        return found ? found->property("text").toString() : QStringLiteral("<not shown>");
    }
    bool click(const QString &name);
    // A press at a fraction of the slider's track, as a person seeks.
    void pressSliderAt(double fraction);
    QString writeLog(const QString &name);

    std::unique_ptr<QmlTestSupport::WarningCollector> _warnings;
    std::unique_ptr<QQmlEngine> _engine;
    std::unique_ptr<QObject> _window;
    QObject *_corePlugin = nullptr;
};

void LogReplayStatusBarTest::initTestCase()
{
    CredentialStore::instance()->setKeychainEnabled(false);
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    QmlTestSupport::loadFonts();
    SettingsManager::instance()->init();
    qmlRegisterTypesAndRevisions<LogReplayLinkController>("ZVR", 1);
    QVERIFY(QDir().mkpath(SettingsManager::instance()->appSettings()->telemetrySavePath()));
}

void LogReplayStatusBarTest::init()
{
    showBar()->setRawValue(false);
    _warnings = std::make_unique<QmlTestSupport::WarningCollector>();
    _engine = std::make_unique<QQmlEngine>();
    QmlTestSupport::setUpEngine(*_engine);
    QObject *global = QmlTestSupport::zelvaroGlobal(*_engine);
    QVERIFY(global);
    global->setProperty("settingsManager", QVariant::fromValue<QObject *>(SettingsManager::instance()));
    global->setProperty("linkManager", QVariant::fromValue<QObject *>(manager()));
    // The application's own file picker, which lists the telemetry folder.
    QQmlComponent plugin(_engine.get());
    plugin.setData("import QtQml\nQtObject { property bool showTouchAreas: false; property QtObject options: QtObject { "
                   "property bool useMobileFileDialog: true } }",
                   QUrl());
    _corePlugin = plugin.create();
    QVERIFY(_corePlugin);
    _corePlugin->setParent(_engine.get());
    global->setProperty("corePlugin", QVariant::fromValue(_corePlugin));

    QQmlComponent component(_engine.get());
    component.setData(R"(
        import QtQuick
        import QtQuick.Window
        import Zelvaro.Controls
        Window {
            width: 1100; height: 500; visible: true
            property alias bar: _bar
            LogReplayStatusBar { id: _bar; anchors.left: parent.left; anchors.right: parent.right; anchors.bottom: parent.bottom }
        })", QUrl(QStringLiteral("qrc:/test/LogReplayStatusBarTest.qml")));
    _window.reset(component.create());
    QVERIFY2(_window, qPrintable(component.errorString()));
    QVERIFY(QTest::qWaitForWindowExposed(window()));
}

void LogReplayStatusBarTest::cleanup()
{
    _window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    _engine.reset();
    manager()->disconnectAll();
    QTRY_VERIFY(manager()->links().isEmpty());
    for (const SharedLinkConfigurationPtr &config : manager()->linkConfigurations()) {
        manager()->removeConfiguration(config.get());
    }
    const QStringList warnings = _warnings->take();
    _warnings.reset();
    QCOMPARE(warnings, QStringList());
}

bool LogReplayStatusBarTest::click(const QString &name)
{
    if (!TestWait::until([&] { return item(name) != nullptr; })) {
        qWarning() << "no visible item" << name;
        return false;
    }
    return QmlTestSupport::clickCentre(item(name));
}

void LogReplayStatusBarTest::pressSliderAt(double fraction)
{
    QQuickItem *slider = item(QStringLiteral("logReplaySlider"));
    QVERIFY(slider);
    QVERIFY(slider->isEnabled());
    // The handle's centre travels between half a handle from either end.
    const double handle = slider->property("_handleSize").toDouble();
    const QPointF at(handle / 2 + fraction * (slider->width() - handle), slider->height() / 2);
    QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, slider->mapToScene(at).toPoint());
}

// 300 records 100 ms apart: 29.9 s of log.
QString LogReplayStatusBarTest::writeLog(const QString &name)
{
    const QString path = QDir(SettingsManager::instance()->appSettings()->telemetrySavePath()).filePath(name);
    return ReplayLogFile::write(path, ReplayLogFile::log(300, 100)) ? path : QString();
}

void LogReplayStatusBarTest::hiddenUntilAskedFor()
{
    QVERIFY(!bar()->isVisible());
    QCOMPARE(bar()->height(), 0.0);

    showBar()->setRawValue(true);
    QTRY_VERIFY(bar()->isVisible());
    QVERIFY(bar()->height() > item(QStringLiteral("logReplayLoadButton"))->height());
    // Nothing to drive yet.
    QVERIFY(!item(QStringLiteral("logReplayPlayButton"))->isEnabled());
    QVERIFY(!item(QStringLiteral("logReplaySlider"))->isEnabled());
    QVERIFY(!item(QStringLiteral("logReplayFileName")));
}

void LogReplayStatusBarTest::loadPauseSeekSpeedAndClose()
{
    QVERIFY(!writeLog(QStringLiteral("flight 7.tlog")).isEmpty());
    showBar()->setRawValue(true);

    // Loading: the picker lists the telemetry folder; the chosen log starts playing.
    QVERIFY(click(QStringLiteral("logReplayLoadButton")));
    QVERIFY(click(QStringLiteral("fileDialog_file_flight 7.tlog")));
    QTRY_VERIFY(manager()->logReplayLink());
    QTRY_COMPARE(text(QStringLiteral("logReplayFileName")), QStringLiteral("flight 7.tlog"));
    QVERIFY(!item(QStringLiteral("logReplayLoadButton")));
    QTRY_COMPARE(text(QStringLiteral("logReplayTotalTime")), QStringLiteral("00m:29s"));
    QTRY_COMPARE(text(QStringLiteral("logReplayPlayButton")), QStringLiteral("Pause"));

    // Pausing stops the playhead where it is.
    QVERIFY(click(QStringLiteral("logReplayPlayButton")));
    QTRY_COMPARE(text(QStringLiteral("logReplayPlayButton")), QStringLiteral("Play"));
    QVERIFY(!controller()->isPlaying());

    // Seeking to three quarters moves the replay there, still paused.
    QSignalSpy percentSpy(controller(), &LogReplayLinkController::percentCompleteChanged);
    pressSliderAt(0.75);
    QTRY_VERIFY(percentSpy.count() > 0);
    QTRY_VERIFY2(qAbs(controller()->percentComplete() - 75.0) < 2.0, qPrintable(QString::number(controller()->percentComplete())));
    QTRY_COMPARE(text(QStringLiteral("logReplayPlayheadTime")), QStringLiteral("00m:22s"));
    QVERIFY(qAbs(item(QStringLiteral("logReplaySlider"))->property("value").toDouble() - 75.0) < 2.0);
    QCOMPARE(text(QStringLiteral("logReplayPlayButton")), QStringLiteral("Play"));

    // The speed: "10x" asks the replay for ten times the log's pace.
    QQuickItem *speed = item(QStringLiteral("logReplaySpeed"));
    QCOMPARE(speed->property("currentText").toString(), QStringLiteral("1x"));
    QVERIFY(click(QStringLiteral("logReplaySpeed")));
    QQuickItem *tenTimes = ComboBoxEntry::opened(speed, 6);
    QVERIFY(tenTimes);
    QVERIFY(QmlTestSupport::clickCentre(tenTimes));
    QVERIFY(ComboBoxEntry::closed(speed));
    QCOMPARE(speed->property("currentText").toString(), QStringLiteral("10x"));
    QCOMPARE(controller()->playbackSpeed(), 10.0);

    // Playing on at 10x: the last quarter (7.5 s of log) ends well inside the wait, and
    // the handle follows the playback to the end.
    QSignalSpy atEndSpy(manager()->logReplayLink(), &LogReplayLink::playbackAtEnd);
    QVERIFY(click(QStringLiteral("logReplayPlayButton")));
    QTRY_COMPARE(atEndSpy.count(), 1);
    QTRY_COMPARE(item(QStringLiteral("logReplaySlider"))->property("value").toDouble(), 100.0);
    QTRY_COMPARE(text(QStringLiteral("logReplayPlayButton")), QStringLiteral("Play"));

    // Close ends the replay and hides the bar.
    QVERIFY(click(QStringLiteral("logReplayCloseButton")));
    QCOMPARE(showBar()->rawValue().toBool(), false);
    QTRY_VERIFY(!bar()->isVisible());
    QTRY_VERIFY(!manager()->logReplayLink());
    QTRY_VERIFY(manager()->links().isEmpty());
}

// A replay started elsewhere (the Comm Links page, the Log Viewer) brings the bar up with it.
void LogReplayStatusBarTest::replayStartedElsewhereIsDriven()
{
    const QString path = writeLog(QStringLiteral("elsewhere.tlog"));
    QVERIFY(!path.isEmpty());
    QVERIFY(!bar()->isVisible());
    QVERIFY(manager()->startLogReplay(path));
    QTRY_VERIFY(bar()->isVisible());
    QCOMPARE(text(QStringLiteral("logReplayFileName")), QStringLiteral("elsewhere.tlog"));
    QTRY_COMPARE(text(QStringLiteral("logReplayPlayButton")), QStringLiteral("Pause"));
    QVERIFY(click(QStringLiteral("logReplayPlayButton")));
    QTRY_COMPARE(text(QStringLiteral("logReplayPlayButton")), QStringLiteral("Play"));

    // The replay's end from elsewhere leaves the bar offering a new log.
    manager()->disconnectLink(manager()->logReplayLink());
    QTRY_VERIFY(item(QStringLiteral("logReplayLoadButton")));
    QVERIFY(!item(QStringLiteral("logReplayFileName")));
    QCOMPARE(text(QStringLiteral("logReplayTotalTime")), QString());
}

QTEST_MAIN(LogReplayStatusBarTest)
#include "LogReplayStatusBarTest.moc"
