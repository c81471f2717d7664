#include "WalkthroughSession.h"

#include "AppSettings.h"
#include "Fact.h"
#include "LinkManager.h"
#include "LogReplayConfiguration.h"
#include "LoopbackCaster.h"
#include "NTRIPManager.h"
#include "NTRIPSettings.h"
#include "ParameterManager.h"
#include "QmlObjectListModel.h"
#include "QuickLayoutWait.h"
#include "ReplayLogFile.h"
#include "RtcmTestFrames.h"
#include "SettingsManager.h"

// The first start: the prompt, the pages before any vehicle, a recorded flight replayed, then
// vehicle 1 and a second vehicle through the toolbar, the view menu, the settings pages, the
// fly view's indicator pages, the update dialog and an NTRIP caster.
class WalkthroughStartTest : public WalkthroughSession
{
    Q_OBJECT

public:
    explicit WalkthroughStartTest(ZVRApplication *app)
        : WalkthroughSession(app, Start::Fresh)
    {
    }

private slots:
    void firstStartShowsThePrompt();
    void configurationWaitsForVehicle();
    void logReplayFromCommLinks();
    void vehicleConnects();
    void toolbarIndicatorsShowTheVehicle();
    void viewMenuOpensEveryView();
    void settingsPagesOpen();
    void flyViewPagesOpen();
    void updatesPageOpensTheUpdateDialog();
    void ntripPageConnectsToACaster();
};

void WalkthroughStartTest::firstStartShowsThePrompt()
{
    firstStart();
}

void WalkthroughStartTest::configurationWaitsForVehicle()
{
    // No vehicle yet: Configure says the pages come with a vehicle and offers no pages.
    QVERIFY(chooseView(QStringLiteral("toolbar_viewConfigure")));
    QQuickItem *message = _driver.waitForItem(QStringLiteral("configMessageText"));
    QVERIFY(message);
    QVERIFY(message->property("text").toString().startsWith(QStringLiteral("Vehicle configuration pages will display")));
    QVERIFY(!_driver.visibleItem(QStringLiteral("configSearchField")));
    _driver.screenshot(QStringLiteral("configuration-without-vehicle"));
    QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("mainView_fly")));
}

// A recorded telemetry log connected from Comm Links (before any vehicle: a replay needs the
// other links closed) plays in the footer's replay bar, which pauses and seeks; Close ends it.
void WalkthroughStartTest::logReplayFromCommLinks()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString logFile = dir.filePath(QStringLiteral("recorded flight.tlog"));
    QVERIFY(ReplayLogFile::write(logFile, ReplayLogFile::log(300, 100)));
    auto *config = new LogReplayConfiguration(QStringLiteral("Recorded flight"));
    config->setFilename(logFile);
    (void)LinkManager::instance()->addConfiguration(config);

    QVERIFY(chooseView(QStringLiteral("toolbar_viewSettings")));
    QVERIFY(_driver.click(QStringLiteral("settingsPage_Comm Links")));
    const auto rowButton = [this](const QString &buttonName) -> QQuickItem * {
        for (QQuickItem *row : _driver.visibleItems(QStringLiteral("linkRow"))) {
            const QList<QQuickItem *> names = WalkthroughDriver::visibleItemsBelow(row, QStringLiteral("linkNameLabel"));
            if (!names.isEmpty() && names.first()->property("text").toString() == QStringLiteral("Recorded flight")) {
                const QList<QQuickItem *> buttons = WalkthroughDriver::visibleItemsBelow(row, buttonName);
                return buttons.isEmpty() ? nullptr : buttons.first();
            }
        }
        return nullptr;
    };
    QTRY_VERIFY(rowButton(QStringLiteral("linkConnectButton")));
    QVERIFY(_driver.clickItem(rowButton(QStringLiteral("linkConnectButton"))));

    // The footer shows the replay of that file, playing.
    QQuickItem *fileName = _driver.waitForItem(QStringLiteral("logReplayFileName"));
    QVERIFY(fileName);
    QCOMPARE(fileName->property("text").toString(), QStringLiteral("recorded flight.tlog"));
    QTRY_COMPARE(textOf(QStringLiteral("logReplayPlayButton")), QStringLiteral("Pause"));
    _driver.screenshot(QStringLiteral("log-replay-playing"));

    // Pause holds the playhead; a press at three quarters of the slider seeks there.
    QVERIFY(LinkManager::instance()->logReplayLink());
    QVERIFY(_driver.click(QStringLiteral("logReplayPlayButton")));
    QTRY_COMPARE(textOf(QStringLiteral("logReplayPlayButton")), QStringLiteral("Play"));
    QQuickItem *slider = _driver.visibleItem(QStringLiteral("logReplaySlider"));
    QVERIFY(slider);
    const qreal handle = slider->property("_handleSize").toReal();
    QVERIFY(_driver.clickItem(slider, QPointF(handle / 2 + 0.75 * (slider->width() - handle), slider->height() / 2)));
    QTRY_COMPARE(textOf(QStringLiteral("logReplayPlayheadTime")), QStringLiteral("00m:22s"));
    QCOMPARE(textOf(QStringLiteral("logReplayPlayButton")), QStringLiteral("Play"));
    _driver.screenshot(QStringLiteral("log-replay-paused-and-seeked"));

    // Close ends the replay and hides the bar; the row offers Connect again.
    QVERIFY(_driver.click(QStringLiteral("logReplayCloseButton")));
    QTRY_VERIFY(!LinkManager::instance()->logReplayLink());
    QTRY_VERIFY(!_driver.visibleItem(QStringLiteral("logReplayStatusBar")));
    QTRY_VERIFY(rowButton(QStringLiteral("linkConnectButton")));
    LinkManager::instance()->removeConfiguration(config);
    QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("mainView_fly")));
}

void WalkthroughStartTest::vehicleConnects()
{
    connectVehicle();
}

void WalkthroughStartTest::toolbarIndicatorsShowTheVehicle()
{
    // Every text shown below an item, for finding a value on an indicator's page.
    const auto textsBelow = [](QQuickItem *root) {
        QStringList texts;
        QList<QQuickItem *> pending{root};
        while (!pending.isEmpty()) {
            QQuickItem *item = pending.takeFirst();
            if (!item || !item->isVisible()) {
                continue;
            }
            const QVariant text = item->property("text");
            if (text.isValid() && !text.toString().isEmpty()) {
                texts.append(text.toString());
            }
            pending.append(item->childItems());
        }
        return texts.join(QLatin1Char('|'));
    };
    // Opens an indicator's page, finds the values sent on it, and closes it again.
    const auto pageShows = [&](const QString &indicator, const QString &pageItem, const QStringList &values) {
        if (!_driver.click(indicator)) {
            return QStringLiteral("%1 not shown").arg(indicator);
        }
        QQuickItem *page = _driver.waitForItem(pageItem);
        const QString texts = page ? textsBelow(page->parentItem() ? page->parentItem() : page) : QString();
        _driver.screenshot(indicator);
        QTest::keyClick(window(), Qt::Key_Escape);
        if (!TestWait::until([&] { return !_driver.visibleItem(pageItem); })) {
            return QStringLiteral("%1 stays open").arg(pageItem);
        }
        for (const QString &value : values) {
            if (!texts.contains(value)) {
                return QStringLiteral("%1 lacks \"%2\" in: %3").arg(pageItem, value, texts);
            }
        }
        return QString();
    };
    QCOMPARE(pageShows(QStringLiteral("toolbar_gpsIndicator"), QStringLiteral("vehicleGpsStatus"),
                       {QString::number(SimulatedVehicle::kStatusSatellites), QStringLiteral("0.8")}),
             QString());
    QCOMPARE(pageShows(QStringLiteral("toolbar_batteryIndicator"), QStringLiteral("batteryGroup"),
                       {QStringLiteral("%1").arg(SimulatedVehicle::kStatusBatteryRemaining), QStringLiteral("16.6")}),
             QString());
    QCOMPARE(pageShows(QStringLiteral("toolbar_escIndicator"), QStringLiteral("escGroup"), {QStringLiteral("42")}), QString());
    QCOMPARE(pageShows(QStringLiteral("toolbar_gpsResilienceIndicator"), QStringLiteral("resilienceGroup"), {}), QString());
    QCOMPARE(pageShows(QStringLiteral("toolbar_telemetryRSSIIndicator"), QStringLiteral("telemetry_txBuffer"),
                       {QStringLiteral("100")}),
             QString());
    QCOMPARE(pageShows(QStringLiteral("toolbar_remoteIDIndicator"), QStringLiteral("ridFlag_ARM STATUS"),
                       {QStringLiteral("ARM STATUS")}),
             QString());

    // The mute button flips the application's setting.
    Fact *muted = SettingsManager::instance()->appSettings()->audioMuted();
    const bool wasMuted = muted->rawValue().toBool();
    QVERIFY(_driver.click(QStringLiteral("toolbar_audioMuteIndicator")));
    QTRY_COMPARE(muted->rawValue().toBool(), !wasMuted);
    QVERIFY(_driver.click(QStringLiteral("toolbar_audioMuteIndicator")));
    QTRY_COMPARE(muted->rawValue().toBool(), wasMuted);

    // A second vehicle brings up the selector, through which the active vehicle changes.
    const auto vehicle2Ready = [] {
        Vehicle *second = MultiVehicleManager::instance()->getVehicleById(2);
        return second && second->parameterManager()->parametersReady();
    };
    QVERIFY(!_driver.visibleItem(QStringLiteral("toolbar_multiVehicleSelector")));
    preparePlane();
    QVERIFY(_secondSim.start(_udpPort));
    QTRY_COMPARE(MultiVehicleManager::instance()->vehicles()->count(), 2);
    // Its arrival is announced, and so are the setup tasks its parameters leave; Ok closes
    // each note.
    QQuickItem *title = _driver.waitForItem(QStringLiteral("popupDialog_title"));
    QVERIFY(title);
    _driver.screenshot(QStringLiteral("second-vehicle-connected"));
    QVERIFY(_driver.click(QStringLiteral("popupDialog_acceptButton")));
    QTRY_VERIFY(vehicle2Ready());
    // How many notes follow depends on what its parameters leave to set up, and on a loaded
    // machine they come late: each one that comes is closed, and named in the log.
    for (int note = 0; note < 4; ++note) {
        QQuickItem *noteTitle = _driver.waitForItem(QStringLiteral("popupDialog_title"), 3000);
        if (!noteTitle) {
            break;
        }
        qInfo().noquote() << "walkthrough: closing the note" << noteTitle->property("text").toString();
        if (note == 0) {
            _driver.screenshot(QStringLiteral("second-vehicle-setup-tasks"));
        }
        QVERIFY(_driver.click(QStringLiteral("popupDialog_acceptButton")));
    }
    QTRY_VERIFY(!_driver.visibleItem(QStringLiteral("popupDialog_title")));
    QVERIFY(_driver.click(QStringLiteral("toolbar_multiVehicleSelector")));
    _driver.screenshot(QStringLiteral("vehicle-selector"));
    QVERIFY(_driver.click(QStringLiteral("vehicleEntry_2")));
    QTRY_COMPARE(vehicle()->id(), 2);
    _driver.screenshot(QStringLiteral("second-vehicle-active"));
    QVERIFY(_driver.click(QStringLiteral("toolbar_multiVehicleSelector")));
    QVERIFY(_driver.click(QStringLiteral("vehicleEntry_1")));
    QTRY_COMPARE(vehicle()->id(), 1);
}

void WalkthroughStartTest::viewMenuOpensEveryView()
{
    // The menu opens at one place from every view, so an entry is where the hand expects it.
    QList<QPointF> places;
    const auto openMenu = [&] {
        if (!_driver.click(QStringLiteral("toolbar_zvrLogo"))) {
            return false;
        }
        QQuickItem *fly = _driver.waitForItem(QStringLiteral("toolbar_viewFly"));
        if (!fly) {
            return false;
        }
        places.append(fly->mapToScene(QPointF(0, 0)));
        return true;
    };
    const auto choose = [&](const QString &entry) { return openMenu() && _driver.click(entry); };

    QVERIFY(choose(QStringLiteral("toolbar_viewPlan")));
    QVERIFY(_driver.waitForItem(QStringLiteral("planTreeView")));
    QVERIFY(!_driver.visibleItem(QStringLiteral("mainView_fly")));
    _driver.screenshot(QStringLiteral("view-plan"));

    QVERIFY(choose(QStringLiteral("toolbar_viewSettings")));
    QQuickItem *settingsPage = nullptr;
    QTRY_VERIFY(settingsPage = _driver.visibleItem(QStringLiteral("settingsPageLoader")));
    QTRY_VERIFY(settingsPage->property("item").value<QObject *>());
    _driver.screenshot(QStringLiteral("view-settings"));

    QVERIFY(choose(QStringLiteral("toolbar_viewConfigure")));
    QQuickItem *setupPanel = nullptr;
    QTRY_VERIFY(setupPanel = _driver.visibleItem(QStringLiteral("vehicleConfigPanelLoader")));
    QTRY_VERIFY(setupPanel->property("item").value<QObject *>());
    _driver.screenshot(QStringLiteral("view-configure"));

    // The analysis tools are offered in the advanced mode only.
    QVERIFY(openMenu());
    if (_driver.visibleItem(QStringLiteral("toolbar_viewAnalyze"))) {
        QVERIFY(_driver.click(QStringLiteral("toolbar_viewAnalyze")));
        QTRY_VERIFY(_driver.visibleItem(QStringLiteral("mainView_toolDrawer")));
        _driver.screenshot(QStringLiteral("view-analyze"));
        QVERIFY(openMenu());
    }

    QVERIFY(_driver.click(QStringLiteral("toolbar_viewFly")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("mainView_fly")));
    QVERIFY(!_driver.visibleItem(QStringLiteral("mainView_toolDrawer")));
    QCOMPARE(waypointsOn(QStringLiteral("flyViewMap")), kMissionWaypoints);

    // From the fly view too; Escape closes the menu.
    QVERIFY(openMenu());
    _driver.pressKey(Qt::Key_Escape);
    QTRY_VERIFY(!_driver.visibleItem(QStringLiteral("toolbar_viewFly")));
    for (const QPointF &place : std::as_const(places)) {
        QVERIFY2((place - places.constFirst()).manhattanLength() < 1,
                 qPrintable(QStringLiteral("the menu opened at %1,%2 and at %3,%4")
                                .arg(places.constFirst().x()).arg(places.constFirst().y()).arg(place.x()).arg(place.y())));
    }
}

void WalkthroughStartTest::settingsPagesOpen()
{
    // Every page the settings list offers, each without a QML warning.
    QVERIFY(chooseView(QStringLiteral("toolbar_viewSettings")));
    QVERIFY(_driver.waitForItem(QStringLiteral("settingsPage_General")));
    const QStringList problems = visitEach(_driver.visibleNames(QStringLiteral("settingsPage_")), [this](const QString &entry) {
        QQuickItem *loader = _driver.visibleItem(QStringLiteral("settingsPageLoader"));
        QQuickItem *button = _driver.visibleItem(entry);
        return loader && button && loader->property("item").value<QObject *>()
               && loader->property("pageTitle").toString() == button->property("text").toString();
    });
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("mainView_fly")));
}

void WalkthroughStartTest::flyViewPagesOpen()
{
    // The pages of the toolbar's indicators, expanded where they offer more, and the checklist.
    QVERIFY(_driver.visibleItem(QStringLiteral("mainView_fly")));
    const QStringList problems = _driver.visitFlyViewPages();
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));

    // The checklist is on the tool strip once it is switched on in the fly view's settings.
    Fact *useChecklist = SettingsManager::instance()->appSettings()->useChecklist();
    const auto switchChecklist = [&](bool on) {
        QVERIFY(chooseView(QStringLiteral("toolbar_viewSettings")));
        QVERIFY(_driver.click(QStringLiteral("settingsPage_Fly View")));
        QQuickItem *row = _driver.waitForItem(QStringLiteral("settingsFact_useChecklist"));
        QVERIFY(row);
        if (useChecklist->rawValue().toBool() != on) {
            _driver.clickItem(row, QPointF(row->width() - 20, row->height() / 2));
        }
        QTRY_COMPARE(useChecklist->rawValue().toBool(), on);
        QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
        QTRY_VERIFY(_driver.visibleItem(QStringLiteral("mainView_fly")));
    };
    const bool checklistWasOn = useChecklist->rawValue().toBool();
    switchChecklist(true);
    if (QTest::currentTestFailed()) {
        return;
    }
    QVERIFY(_driver.click(QStringLiteral("preFlightCheckListShowAction")));
    QVERIFY(_driver.waitForItem(QStringLiteral("preFlightCheckList")));
    QuickLayoutWait::untilPolished(window());
    _driver.screenshot(QStringLiteral("fly-checklist"));
    QCOMPARE(_driver.takeQmlWarnings(), QStringList());
    QTest::keyClick(window(), Qt::Key_Escape);
    QTRY_VERIFY(!_driver.visibleItem(QStringLiteral("preFlightCheckList")));
    switchChecklist(checklistWasOn);
}

void WalkthroughStartTest::updatesPageOpensTheUpdateDialog()
{
    QVERIFY(chooseView(QStringLiteral("toolbar_viewSettings")));
    QVERIFY(_driver.click(QStringLiteral("settingsPage_Updates")));
    QVERIFY(_driver.click(QStringLiteral("appUpdatePageDetailsButton")));
    QVERIFY(_driver.waitForItem(QStringLiteral("appUpdateCheckButton")));
    // This build installs nothing itself: no install action is offered.
    QVERIFY(!_driver.visibleItem(QStringLiteral("appUpdateDownloadButton")));
    _driver.screenshot(QStringLiteral("update-dialog"));
    QVERIFY(_driver.click(QStringLiteral("popupDialog_rejectButton")));
    QTRY_VERIFY(!_driver.visibleItem(QStringLiteral("appUpdateCheckButton")));

    QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("mainView_fly")));
}

void WalkthroughStartTest::ntripPageConnectsToACaster()
{
    LoopbackCaster caster;
    caster.setMountpoints({QStringLiteral("LOOP1"), QStringLiteral("LOOP2")});
    caster.setFrames({RtcmTestFrames::frame(1005, 19), RtcmTestFrames::frame(1077, 120)});
    caster.setStreamInterval(200);
    QVERIFY(caster.listen());

    QVERIFY(chooseView(QStringLiteral("toolbar_viewSettings")));
    QVERIFY(_driver.click(QStringLiteral("settingsPage_NTRIP/RTK")));
    QVERIFY(_driver.waitForItem(QStringLiteral("settingsPage_NTRIPRTK")));
    QQuickItem *connect = _driver.waitForItem(QStringLiteral("ntripConnectButton"));
    QVERIFY(connect);
    QVERIFY(!connect->isEnabled());

    // The text fields sit at the right end of their rows.
    const auto type = [this](const QString &row, const QString &text) {
        QQuickItem *item = _driver.waitForItem(row);
        QVERIFY(item);
        _driver.clickItem(item, QPointF(item->width() - 20, item->height() / 2));
        QTest::keyClick(window(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(window(), Qt::Key_Delete);
        _driver.typeText(text);
        QTest::keyClick(window(), Qt::Key_Return);
    };
    type(QStringLiteral("settingsFact_ntripServerHostAddress"), QStringLiteral("127.0.0.1"));
    type(QStringLiteral("settingsFact_ntripServerPort"), QString::number(caster.port()));
    NTRIPSettings *settings = SettingsManager::instance()->ntripSettings();
    QTRY_COMPARE(settings->ntripServerPort()->rawValue().toInt(), int(caster.port()));
    QTRY_VERIFY(connect->isEnabled());

    QVERIFY(_driver.click(QStringLiteral("ntripBrowseButton")));
    QVERIFY(_driver.waitForItem(QStringLiteral("ntripSelect_LOOP2")));
    _driver.screenshot(QStringLiteral("ntrip-mountpoints"));
    QVERIFY(_driver.click(QStringLiteral("ntripSelect_LOOP2")));
    QTRY_COMPARE(settings->ntripMountpoint()->rawValue().toString(), QStringLiteral("LOOP2"));

    QVERIFY(_driver.click(QStringLiteral("ntripConnectButton")));
    QTRY_COMPARE(NTRIPManager::instance()->connectionStatus(), NTRIPManager::Connected);
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("ntripMessagesValue")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("ntripToVehicleValue")));
    QVERIFY(caster.requests().last().startsWith("GET /LOOP2 HTTP/1.1\r\n"));
    _driver.screenshot(QStringLiteral("ntrip-connected"));

    QVERIFY(_driver.click(QStringLiteral("ntripConnectButton")));
    QTRY_COMPARE(NTRIPManager::instance()->connectionStatus(), NTRIPManager::Disconnected);
    QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("mainView_fly")));
}

ZVR_WALKTHROUGH_TEST_MAIN(WalkthroughStartTest)

#include "WalkthroughStartTest.moc"
