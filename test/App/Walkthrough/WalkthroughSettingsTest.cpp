#include "WalkthroughSession.h"

#include "AppSettings.h"
#include "AppUpdateManager.h"
#include "ArchiveInstallBackend.h"
#include "AudioOutput.h"
#include "BluetoothConfiguration.h"
#include "Fact.h"
#include "FlightMapSettings.h"
#include "LinkManager.h"
#include "LogManager.h"
#include "LoopbackCloud.h"
#include "MerovoService.h"
#include "MerovoSettings.h"
#include "SettingsManager.h"
#include "TestArchive.h"
#include "TestInstall.h"
#include "TestPolicySigner.h"
#include "TestUpdateCorePlugin.h"
#include "UrlFactory.h"
#include "Viewer3DSettings.h"
#include "ZVRMapEngineManager.h"
#include "ZVRTileCacheDatabase.h"

#include <QtCore/QLoggingCategory>

Q_LOGGING_CATEGORY(WalkthroughAppLog, "Walkthrough.AppLog")

// Application Settings with vehicle 1 connected: a release offered by the local update host,
// a Bluetooth link, the 3D view, the Merovo cloud, the application's log, link statistics and
// the language, the speech volume and offline maps from an archive.
class WalkthroughSettingsTest : public WalkthroughSession
{
    Q_OBJECT

public:
    explicit WalkthroughSettingsTest(ZVRApplication *app)
        : WalkthroughSession(app, Start::VehicleConnected)
    {
    }

private slots:
    void updatesPageChecksTheLoopbackHost();
    void criticalMessageLeavesThePageFree();
    void bluetoothLinkIsConfigured();
    void udpLinkOnATakenPortSaysWhy();
    void viewer3DFromItsSettingsPage();
    void merovoTerminalConnects();
    void languageLogAndLinkPages();
    void speechVolumeTestedFromGeneralSettings();
    void offlineMapsImportedFromAnArchive();
    void mapProviderAndTypeAreChosen();
};

void WalkthroughSettingsTest::updatesPageChecksTheLoopbackHost()
{
    // A signed release on the local server, offered to a temporary archive install.
    QTemporaryDir installDir;
    const QString prefix = installDir.filePath(QStringLiteral("zelvaro"));
    QVERIFY(TestInstall::makeInstall(prefix, QStringLiteral("5.1.106")));
    const QByteArray package = TestInstall::package(QStringLiteral("5.2.0"));
    const TestInstall::Release release = TestInstall::releaseOf(QStringLiteral("5.2.0"), package);
    QJsonObject payload = TestPolicySigner::payload(QStringLiteral("linux-stable"), QStringLiteral("5.2.0"), release.fileName, release.sha256);
    payload.insert(QStringLiteral("notes"), QStringLiteral("Faster map tiles and a clearer update page."));
    _tiles.setBody(QStringLiteral("/updates/linux-stable/policy.linux-stable.json"), TestPolicySigner::signedPolicy(payload));
    _tiles.setBody(QStringLiteral("/updates/linux-stable/releases.linux-stable.json"), TestInstall::feed({release}));
    TestUpdateCorePlugin plugin(_tiles.url(QStringLiteral("/updates")).toString());
    AppUpdate::ArchiveInstallBackend::Config config;
    config.executablePath = prefix + QStringLiteral("/bin/zelvaro");
    config.runningVersion = QStringLiteral("5.1.106");
    config.stagingDir = installDir.filePath(QStringLiteral("staging"));
    AppUpdateManager::TestConfig test;
    test.backend = std::make_unique<AppUpdate::ArchiveInstallBackend>(config);
    test.trustedKey = TestPolicySigner::trustedKey();
    test.corePlugin = &plugin;
    test.runningVersion = QStringLiteral("5.1.106");
    AppUpdateManager::instance()->configureForTesting(std::move(test));

    QVERIFY(chooseView(QStringLiteral("toolbar_viewSettings")));
    QVERIFY(_driver.click(QStringLiteral("settingsPage_Updates")));
    QVERIFY(_driver.click(QStringLiteral("appUpdatePageCheckButton")));
    QQuickItem *version = _driver.waitForItem(QStringLiteral("appUpdateAvailableVersion"));
    QVERIFY(version);
    QCOMPARE(version->property("labelText").toString(), QStringLiteral("5.2.0"));
    QVERIFY(!_driver.visibleItem(QStringLiteral("appUpdatePageNotifyOnly")));
    _driver.screenshot(QStringLiteral("updates-page-checked"));

    QVERIFY(_driver.click(QStringLiteral("appUpdatePageDetailsButton")));
    QVERIFY(_driver.waitForItem(QStringLiteral("appUpdateDownloadButton")));
    QCOMPARE(textOf(QStringLiteral("appUpdateReleaseNotes")), QStringLiteral("Faster map tiles and a clearer update page."));
    _driver.screenshot(QStringLiteral("update-available"));
    QVERIFY(_driver.click(QStringLiteral("popupDialog_rejectButton")));
    QTRY_VERIFY(!_driver.visibleItem(QStringLiteral("appUpdateDownloadButton")));

    // Nothing was downloaded, so nothing is handed over at the end; the next steps see the
    // manager as the program left it.
    AppUpdateManager::instance()->configureForTesting({std::make_unique<AppUpdate::ArchiveInstallBackend>()});
    QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("mainView_fly")));
}

// A critical message from the vehicle stands under the toolbar and the Video page moves down
// for it; its close button dismisses it, and a click on one with further messages opens their list.
void WalkthroughSettingsTest::criticalMessageLeavesThePageFree()
{
    const auto critical = [this](const char *words) {
        mavlink_statustext_t text{};
        text.severity = MAV_SEVERITY_CRITICAL;
        std::strncpy(text.text, words, sizeof(text.text));
        _sim.sendPayload(MAVLINK_MSG_ID_STATUSTEXT, text);
    };
    const auto sceneRect = [](QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    QVERIFY(chooseView(QStringLiteral("toolbar_viewSettings")));
    QVERIFY(_driver.click(QStringLiteral("settingsPage_Video")));
    QQuickItem *sourceType = _driver.waitForItem(QStringLiteral("videoSourceTypeCombo"));
    QVERIFY(sourceType);
    critical("Motor 2 failure");
    QQuickItem *message = _driver.waitForItem(QStringLiteral("criticalVehicleMessage"));
    QVERIFY(message);
    QTRY_COMPARE(_driver.visibleItem(QStringLiteral("criticalVehicleMessageText"))->property("text").toString(),
                 QStringLiteral("Motor 2 failure"));
    QTRY_VERIFY2(!sceneRect(message).intersects(sceneRect(sourceType)), "the message covers the video source");
    QVERIFY(_driver.cutOffOnceSettled(QStringLiteral("Video with a critical message")).isEmpty());
    _driver.screenshot(QStringLiteral("critical-message-over-video-settings"));
    QVERIFY(_driver.click(QStringLiteral("criticalVehicleMessageClose")));
    QTRY_VERIFY(!_driver.visibleItem(QStringLiteral("criticalVehicleMessage")));
    QVERIFY(!_driver.visibleItem(QStringLiteral("indicatorDrawerFlickable")));
    QVERIFY(_driver.visibleItem(QStringLiteral("videoSourceTypeCombo")));

    // Two in a row on the fly view: a click on the first opens the vehicle's messages.
    QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("mainView_fly")));
    critical("Motor 3 failure");
    critical("Motor 4 failure");
    QVERIFY(_driver.waitForItem(QStringLiteral("criticalVehicleMessageMoreTag")));
    _driver.screenshot(QStringLiteral("critical-messages-on-fly-view"));
    QVERIFY(_driver.click(QStringLiteral("criticalVehicleMessageArea")));
    QTRY_VERIFY(!_driver.visibleItem(QStringLiteral("criticalVehicleMessage")));
    QVERIFY(_driver.waitForItem(QStringLiteral("indicatorDrawerFlickable")));
    _driver.pressKey(Qt::Key_Escape);
    QTRY_VERIFY(!_driver.visibleItem(QStringLiteral("indicatorDrawerFlickable")));
}

// A Bluetooth link is added from Comm Links: without a radio the page says so, the mode
// and the UUIDs are chosen, a bad UUID is refused in a message, and the link is saved.
void WalkthroughSettingsTest::bluetoothLinkIsConfigured()
{
    QVERIFY(chooseView(QStringLiteral("toolbar_viewSettings")));
    QVERIFY(_driver.click(QStringLiteral("settingsPage_Comm Links")));
    QVERIFY(_driver.click(QStringLiteral("linkAddButton")));
    QVERIFY(chooseInCombo(QStringLiteral("linkTypeCombo"), QStringLiteral("Bluetooth")));
    QVERIFY(_driver.waitForItem(QStringLiteral("bluetoothClassicRadio")));
    QVERIFY(_driver.visibleItem(QStringLiteral("bluetoothNoAdapterLabel")));
    QVERIFY(_driver.visibleItem(QStringLiteral("bluetoothScanButton")));
    QVERIFY(!_driver.visibleItem(QStringLiteral("bluetoothServiceUuidField")));
    QVERIFY(_driver.click(QStringLiteral("bluetoothLowEnergyRadio")));
    QQuickItem *service = _driver.waitForItem(QStringLiteral("bluetoothServiceUuidField"));
    QVERIFY(service);
    _driver.replaceText(_driver.visibleItem(QStringLiteral("linkNameField")), QStringLiteral("Radio link"));

    // A text that is no UUID is refused, in words, and the field shows the kept value.
    _driver.replaceText(service, QStringLiteral("xyz"));
    QQuickItem *error = _driver.waitForItem(QStringLiteral("bluetoothErrorText"));
    QVERIFY(error);
    QCOMPARE(error->property("text").toString(), QStringLiteral("Invalid service UUID format: xyz"));
    _driver.screenshot(QStringLiteral("bluetooth-uuid-refused"));
    // The dialog's close button is found first and clicked after the walk: the click may delete
    // the dialog, and with it the items the walk stands on.
    QQuickItem *close = nullptr;
    for (QQuickItem *item = error; item && !close; item = item->parentItem()) {
        const QList<QQuickItem *> buttons = WalkthroughDriver::visibleItemsBelow(item, QStringLiteral("popupDialog_rejectButton"));
        if (!buttons.isEmpty()) {
            close = buttons.first();
        }
    }
    QVERIFY(close);
    _driver.clickItem(close);
    QTRY_VERIFY(!_driver.visibleItem(QStringLiteral("bluetoothErrorText")));
    QCOMPARE(service->property("text").toString(), QStringLiteral("{6e400001-b5a3-f393-e0a9-e50e24dcca9e}"));
    _driver.replaceText(service, QStringLiteral("0000FFE0-0000-1000-8000-00805F9B34FB"));
    _driver.screenshot(QStringLiteral("bluetooth-link-settings"));
    QVERIFY(_driver.click(QStringLiteral("popupDialog_acceptButton")));
    QTRY_VERIFY(!_driver.visibleItem(QStringLiteral("bluetoothClassicRadio")));

    BluetoothConfiguration *saved = nullptr;
    for (const SharedLinkConfigurationPtr &config : LinkManager::instance()->linkConfigurations()) {
        if (config->name() == QStringLiteral("Radio link")) {
            saved = qobject_cast<BluetoothConfiguration *>(config.get());
        }
    }
    QVERIFY(saved);
    QVERIFY(saved->isLowEnergy());
    QCOMPARE(saved->serviceUuid(), BluetoothConfiguration::TI_SENSORTAG_SERVICE);

    // Gone again, so the steps after this one see the links they knew.
    QList<QQuickItem *> rows = _driver.visibleItems(QStringLiteral("linkRow"));
    QQuickItem *remove = nullptr;
    for (QQuickItem *row : rows) {
        const QList<QQuickItem *> names = WalkthroughDriver::visibleItemsBelow(row, QStringLiteral("linkNameLabel"));
        if (!names.isEmpty() && names.first()->property("text").toString() == QStringLiteral("Radio link")) {
            const QList<QQuickItem *> buttons = WalkthroughDriver::visibleItemsBelow(row, QStringLiteral("linkDeleteButton"));
            remove = buttons.isEmpty() ? nullptr : buttons.first();
        }
    }
    QVERIFY(remove);
    _driver.clickItem(remove);
    QVERIFY(_driver.click(QStringLiteral("popupDialog_acceptButton")));
    QTRY_VERIFY(std::none_of(LinkManager::instance()->linkConfigurations().cbegin(),
                             LinkManager::instance()->linkConfigurations().cend(),
                             [](const SharedLinkConfigurationPtr &config) { return config->name() == QStringLiteral("Radio link"); }));
    QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("mainView_fly")));
}

// A UDP link on the port the automatic link listens on: the page names the problem, Ok is
// greyed and a click on it says why where the pointer is; a free port makes Ok work again.
void WalkthroughSettingsTest::udpLinkOnATakenPortSaysWhy()
{
    QVERIFY(chooseView(QStringLiteral("toolbar_viewSettings")));
    QVERIFY(_driver.click(QStringLiteral("settingsPage_Comm Links")));
    QVERIFY(_driver.click(QStringLiteral("linkAddButton")));
    QVERIFY(chooseInCombo(QStringLiteral("linkTypeCombo"), QStringLiteral("UDP")));
    QQuickItem *port = _driver.waitForItem(QStringLiteral("udpPortField"));
    QVERIFY(port);
    _driver.replaceText(_driver.visibleItem(QStringLiteral("linkNameField")), QStringLiteral("Taken port"));
    QVERIFY(_driver.replaceText(port, QString::number(_udpPort)));
    QQuickItem *problem = _driver.waitForItem(QStringLiteral("udpPortProblemLabel"));
    QVERIFY(problem);
    const QString why = problem->property("text").toString();
    QVERIFY2(why.startsWith(QStringLiteral("UDP port %1 is already used by").arg(_udpPort)), qPrintable(why));
    QQuickItem *ok = _driver.visibleItem(QStringLiteral("popupDialog_acceptButton"));
    QVERIFY(ok);
    QTRY_VERIFY(!ok->isEnabled());
    QVERIFY(_driver.clickItem(ok));
    QQuickItem *reason = _driver.waitForItem(QStringLiteral("popupDialog_acceptRefusedReason"));
    QVERIFY(reason);
    QCOMPARE(reason->property("text").toString(), why);
    _driver.screenshot(QStringLiteral("udp-link-port-taken"));
    QVERIFY(_driver.visibleItem(QStringLiteral("udpPortField")));

    // Nameless, Ok says that instead.
    _driver.replaceText(_driver.visibleItem(QStringLiteral("linkNameField")), QString());
    QTRY_COMPARE(reason->property("text").toString(), QStringLiteral("Enter a name for the link."));

    QVERIFY(_driver.replaceText(port, QStringLiteral("0")));
    _driver.replaceText(_driver.visibleItem(QStringLiteral("linkNameField")), QStringLiteral("Taken port"));
    QTRY_VERIFY(ok->isEnabled());
    QVERIFY(!_driver.visibleItem(QStringLiteral("udpPortProblemLabel")));
    QVERIFY(_driver.click(QStringLiteral("popupDialog_rejectButton")));
    QTRY_VERIFY(!_driver.visibleItem(QStringLiteral("udpPortField")));
    QVERIFY(std::none_of(LinkManager::instance()->linkConfigurations().cbegin(),
                         LinkManager::instance()->linkConfigurations().cend(),
                         [](const SharedLinkConfigurationPtr &config) { return config->name() == QStringLiteral("Taken port"); }));
    QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("mainView_fly")));
}

// The 3D viewer switched on in its settings page; the fly view's "3D View" shows the scene
// and "Fly" brings the map back. Switched off again for the steps after.
void WalkthroughSettingsTest::viewer3DFromItsSettingsPage()
{
    const auto toggleViewer3D = [this] {
        QVERIFY(chooseView(QStringLiteral("toolbar_viewSettings")));
        QVERIFY(_driver.click(QStringLiteral("settingsPage_3D View")));
        QVERIFY(_driver.waitForItem(QStringLiteral("settingsPage_3DView")));
        QVERIFY(_driver.waitForItem(QStringLiteral("settingsGroup_Data")));
        QVERIFY(_driver.click(QStringLiteral("viewer3DSettings_enabled")));
    };
    Fact *enabled = SettingsManager::instance()->viewer3DSettings()->enabled();
    QVERIFY(!enabled->rawValue().toBool());
    toggleViewer3D();
    QTRY_VERIFY(enabled->rawValue().toBool());
    QVERIFY(_driver.visibleItem(QStringLiteral("viewer3DSettings_osmFilePath")));
    _driver.screenshot(QStringLiteral("3d-view-settings"));

    QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("mainView_fly")));
    QVERIFY(_driver.click(QStringLiteral("viewer3DShowAction")));
    QVERIFY(_driver.waitForItem(QStringLiteral("viewer3DView")));
    QTRY_COMPARE(textOf(QStringLiteral("viewer3DShowAction")), QStringLiteral("Fly"));
    _driver.screenshot(QStringLiteral("3d-view"));
    QVERIFY(_driver.click(QStringLiteral("viewer3DShowAction")));
    QTRY_VERIFY(!_driver.visibleItem(QStringLiteral("viewer3DView")));
    QTRY_COMPARE(textOf(QStringLiteral("viewer3DShowAction")), QStringLiteral("3D View"));

    toggleViewer3D();
    QTRY_VERIFY(!enabled->rawValue().toBool());
    QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("mainView_fly")));
}

void WalkthroughSettingsTest::merovoTerminalConnects()
{
    // The cloud on loopback; the running service is pointed at it as at start-up.
    LoopbackCloud cloud;
    QVERIFY(cloud.start());
    qputenv("ZVR_MEROVO_API_URL", cloud.apiUrl().toEncoded());
    qputenv("ZVR_MEROVO_WS_URL", cloud.websocketUrl().toEncoded());
    MerovoService *merovo = MerovoService::instance();
    merovo->resolveEndpoints();
    merovo->createNetworkClients();
    SettingsManager::instance()->merovoSettings()->autostartVideo()->setRawValue(false);
    SettingsManager::instance()->merovoSettings()->autoConnectMavlink()->setRawValue(false);

    QVERIFY(chooseView(QStringLiteral("toolbar_viewSettings")));
    QVERIFY(_driver.click(QStringLiteral("settingsPage_Merovo")));
    QQuickItem *status = _driver.waitForItem(QStringLiteral("merovoStatus"));
    QVERIFY(status);
    QCOMPARE(status->property("text").toString(), QStringLiteral("Not signed in"));
    _driver.replaceText(_driver.visibleItem(QStringLiteral("merovoUsernameField")), cloud.account().username);
    _driver.replaceText(_driver.visibleItem(QStringLiteral("merovoPassword")), cloud.account().password);
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("merovoTwoFactorCode")));
    _driver.replaceText(_driver.visibleItem(QStringLiteral("merovoTwoFactorCode")), cloud.account().twoFactorCode);
    QTRY_COMPARE(status->property("text").toString(),
                 QStringLiteral("Signed in as Pilot One (organization Loopback Aero)"));
    QVERIFY(!_driver.visibleItem(QStringLiteral("merovoServerAddress"))->isEnabled());
    _driver.screenshot(QStringLiteral("merovo-signed-in"));

    // The indicator lists the terminals; connecting to the online one names it in the toolbar.
    QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
    QVERIFY(_driver.click(QStringLiteral("toolbar_merovoIndicator")));
    QVERIFY(_driver.waitForItem(QStringLiteral("merovoTerminal_tower-a")));
    QVERIFY(!_driver.visibleItem(QStringLiteral("merovoTerminal_tower-b"))->isEnabled());
    _driver.screenshot(QStringLiteral("merovo-terminals"));
    QVERIFY(_driver.click(QStringLiteral("merovoTerminal_tower-a")));
    QTRY_COMPARE(merovo->state(), MerovoService::Connected);
    QTRY_COMPARE(_driver.visibleItem(QStringLiteral("merovoIndicatorName"))->property("text").toString(),
                 QStringLiteral("North Field"));
    QVERIFY(_driver.click(QStringLiteral("toolbar_merovoIndicator")));
    QQuickItem *active = _driver.waitForItem(QStringLiteral("merovoTerminal_tower-a"));
    QVERIFY(active);
    QCOMPARE(active->property("text").toString(), QStringLiteral("North Field (Connected)"));
    _driver.screenshot(QStringLiteral("merovo-connected"));
    QVERIFY(_driver.click(QStringLiteral("merovoTerminal_tower-a")));
    QTRY_COMPARE(merovo->state(), MerovoService::Ready);
    QVERIFY(!merovo->connectionController()->connected());

    // Signing out on the page hides the indicator again.
    QVERIFY(chooseView(QStringLiteral("toolbar_viewSettings")));
    QVERIFY(_driver.click(QStringLiteral("settingsPage_Merovo")));
    QVERIFY(_driver.click(QStringLiteral("merovoSignOutButton")));
    QTRY_COMPARE(_driver.visibleItem(QStringLiteral("merovoStatus"))->property("text").toString(), QStringLiteral("Not signed in"));
    QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("mainView_fly")));
    QVERIFY(!_driver.visibleItem(QStringLiteral("toolbar_merovoIndicator")));
    qputenv("ZVR_MEROVO_API_URL", "http://127.0.0.1:9");
    qputenv("ZVR_MEROVO_WS_URL", "ws://127.0.0.1:9");
}

// The application's own log as it is written, filtered and saved; the vehicle's link
// statistics; and the interface language switched to Ukrainian and back to English.
void WalkthroughSettingsTest::languageLogAndLinkPages()
{
    // The program captures its log from the start; this run gave its handler to the test
    // runner, so the log manager takes the messages again for this step only.
    const QtMessageHandler runnerHandler = qInstallMessageHandler(nullptr);
    qInstallMessageHandler(runnerHandler);
    LogManager::installHandler(false);
    const auto restoreHandler = qScopeGuard([runnerHandler] { qInstallMessageHandler(runnerHandler); });

    QVERIFY(chooseView(QStringLiteral("toolbar_viewSettings")));
    QVERIFY(_driver.scrollIntoView(QStringLiteral("settingsPage_App Log Viewer")));
    QVERIFY(_driver.click(QStringLiteral("settingsPage_App Log Viewer")));
    QQuickItem *table = _driver.waitForItem(QStringLiteral("appLogTable"));
    QVERIFY(table);
    // Info of a category is on only once the user switches it on; the default category's is.
    qInfo() << "walkthrough note: the log page is open";
    qCWarning(WalkthroughAppLog) << "walkthrough warning: a line to find";
    const auto tableShows = [&](const QString &text) {
        const QStringList texts = WalkthroughDriver::visibleTexts(table);
        return std::any_of(texts.cbegin(), texts.cend(), [&](const QString &t) { return t.contains(text); });
    };
    QTRY_VERIFY(tableShows(QStringLiteral("walkthrough warning: a line to find")));
    QVERIFY(tableShows(QStringLiteral("walkthrough note: the log page is open")));
    _driver.screenshot(QStringLiteral("app-log"));

    // Warnings and above: the info line goes, the warning stays.
    QVERIFY(chooseInCombo(QStringLiteral("appLogLevelFilter"), QStringLiteral("Warnings and above")));
    QTRY_VERIFY(!tableShows(QStringLiteral("walkthrough note: the log page is open")));
    QVERIFY(tableShows(QStringLiteral("walkthrough warning: a line to find")));
    // Typed text narrows further, to the one line.
    QVERIFY(_driver.click(QStringLiteral("appLogTextFilter")));
    _driver.typeText(QStringLiteral("a line to find"));
    QTRY_COMPARE(table->property("rows").toInt(), 1);
    _driver.screenshot(QStringLiteral("app-log-filtered"));
    QVERIFY(_driver.click(QStringLiteral("appLogClearFilters")));
    QTRY_VERIFY(tableShows(QStringLiteral("walkthrough note: the log page is open")));

    // Save: the platform's dialog hands back the chosen file; the file holds the lines.
    QVERIFY(_driver.click(QStringLiteral("appLogSaveButton")));
    QQuickItem *saveDialog = nullptr;
    const std::function<QQuickItem *(QQuickItem *)> findDialog = [&](QQuickItem *under) -> QQuickItem * {
        if (under->objectName() == QLatin1String("appLogSaveDialog")) {
            return under;
        }
        for (QQuickItem *child : under->childItems()) {
            if (QQuickItem *found = findDialog(child)) {
                return found;
            }
        }
        return nullptr;
    };
    QVERIFY(saveDialog = findDialog(window()->contentItem()));
    QTemporaryDir exportDir;
    const QString exportFile = exportDir.filePath(QStringLiteral("application-log.txt"));
    QVERIFY(QMetaObject::invokeMethod(saveDialog, "acceptedForSave", Q_ARG(QString, exportFile)));
    QTRY_COMPARE(textOf(QStringLiteral("appLogExportStatus")),
                 QStringLiteral("The log was saved to %1.").arg(exportFile));
    QFile saved(exportFile);
    QVERIFY(saved.open(QIODevice::ReadOnly | QIODevice::Text));
    const QByteArray savedLog = saved.readAll();
    QVERIFY(savedLog.contains("[W] Walkthrough.AppLog: walkthrough warning: a line to find"));
    QVERIFY(savedLog.contains("[I] default: walkthrough note: the log page is open"));

    // Link Status counts what vehicle 1's link delivers.
    // The page's sections unfold under its button by the chevron; Link Status is the last.
    QQuickItem *telemetry = _driver.waitForItem(QStringLiteral("settingsPage_Telemetry"));
    QVERIFY(telemetry);
    QQuickItem *chevron = nullptr;
    const std::function<void(QQuickItem *)> findChevron = [&](QQuickItem *under) {
        for (QQuickItem *child : under->childItems()) {
            if (!chevron && child->isVisible() && child->property("source").toString().endsWith(QLatin1String("cheveron-right.svg"))) {
                chevron = child;
            }
            findChevron(child);
        }
    };
    findChevron(telemetry);
    QVERIFY(chevron);
    _driver.clickItem(chevron);
    QVERIFY(_driver.click(QStringLiteral("settingsSection_Telemetry_5")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("linkStatusReceived"))
                    && _driver.visibleItem(QStringLiteral("linkStatusReceived"))->property("labelText").toString().toULongLong() > 0);
    QVERIFY(!_driver.visibleItem(QStringLiteral("linkStatusNoVehicle")));
    QVERIFY(_driver.visibleItem(QStringLiteral("linkStatusLossRate")));
    _driver.screenshot(QStringLiteral("telemetry-link-status"));

    // The language: Ukrainian at once, kept in the settings, and English again. A change also
    // says that a restart finishes it (for the texts read at start); Ok closes that note.
    const auto chooseLanguage = [&](const QString &choice, QLocale::Language id, const QString &generalTitle,
                                    const QString &viewTitle) {
        QVERIFY(_driver.click(QStringLiteral("settingsPage_General")));
        QVERIFY(chooseInCombo(QStringLiteral("settingsFact_qLocaleLanguage_combo"), choice));
        QTRY_COMPARE(_driver.visibleItem(QStringLiteral("settingsPage_General"))->property("text").toString(),
                     generalTitle);
        QCOMPARE(textOf(QStringLiteral("toolDrawerTitle")), viewTitle);
        if (_driver.waitForItem(QStringLiteral("popupDialog_acceptButton"), 2000)) {
            QVERIFY(_driver.click(QStringLiteral("popupDialog_acceptButton")));
            QTRY_VERIFY(!_driver.visibleItem(QStringLiteral("popupDialog_acceptButton")));
        }
        QSettings settings;
        QCOMPARE(settings.value(QStringLiteral("qLocaleLanguage")).toInt(), int(id));
    };
    chooseLanguage(QStringLiteral("Українська (Ukrainian)"), QLocale::Ukrainian, QStringLiteral("Загальні"),
                   QStringLiteral("Налаштування програми"));
    if (QTest::currentTestFailed()) {
        return;
    }
    _driver.screenshot(QStringLiteral("language-ukrainian"));
    chooseLanguage(QStringLiteral("English"), QLocale::English, QStringLiteral("General"),
                   QStringLiteral("Application Settings"));
    if (QTest::currentTestFailed()) {
        return;
    }
    QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("mainView_fly")));
}

void WalkthroughSettingsTest::speechVolumeTestedFromGeneralSettings()
{
    // The sound check sends the user to the General page for the volume: it is there, and
    // its test button speaks at that volume.
    QVERIFY(chooseView(QStringLiteral("toolbar_viewSettings")));
    QVERIFY(_driver.click(QStringLiteral("settingsPage_General")));
    QVERIFY(_driver.waitForItem(QStringLiteral("settingsFact_audioVolume")));
    QVERIFY(_driver.scrollIntoView(QStringLiteral("audioTestButton")));
    QSignalSpy spoken(AudioOutput::instance(), &AudioOutput::sayRequested);
    QVERIFY(_driver.click(QStringLiteral("audioTestButton")));
    if (AudioOutput::instance()->initialized()) {
        QTRY_VERIFY(!spoken.isEmpty());
        QVERIFY2(spoken.first().first().toString().startsWith(QStringLiteral("Audio test.")),
                 qPrintable(spoken.first().first().toString()));
    }
    _driver.screenshot(QStringLiteral("settings-general-volume"));
    QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("mainView_fly")));
}

void WalkthroughSettingsTest::offlineMapsImportedFromAnArchive()
{
    // A tile set someone else exported and zipped: Import on the offline maps page lists the
    // archive beside tile-set files, and choosing it brings the set in.
    const QString setName = QStringLiteral("Walkthrough Zipped Set");
    const QString zipName = QStringLiteral("walkthrough-tiles.zip");
    {
        QTemporaryDir work;
        QVERIFY(work.isValid());
        ZVRTileCacheDatabase other(work.filePath(QStringLiteral("other.db")));
        QVERIFY(other.init() && other.connectDB());
        const QString type = QStringLiteral("Street Map");
        const std::optional<quint64> id =
            other.createTileSet(setName, type, 47.40, 8.50, 47.39, 8.52, 13, 13, type, 4);
        QVERIFY(id);
        QVERIFY(other.saveTile(UrlFactory::tileHash(type, 4290, 2865, 13), QStringLiteral("png"),
                               QByteArray(512, 'p'), type, *id));
        QList<TileSetRecord> sets;
        for (const TileSetRecord &record : other.getTileSets()) {
            if (record.setID == *id) {
                sets.append(record);
            }
        }
        const QString exported = work.filePath(QStringLiteral("zipped.zvrtiledb"));
        QVERIFY(other.exportSets(sets, exported).success);
        QFile file(exported);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString zip = QDir(SettingsManager::instance()->appSettings()->missionSavePath()).filePath(zipName);
        QVERIFY(TestArchive::write(zip, {{QStringLiteral("maps/zipped.db"), file.readAll()}}));
    }
    // Sets of that name on the page; a second import of the same set comes in renamed.
    const auto shownSets = [&] {
        int shown = 0;
        for (QQuickItem *row : _driver.visibleItems(QStringLiteral("offlineMapInfo"))) {
            const QObject *set = row->property("tileSet").value<QObject *>();
            shown += set && set->property("name").toString().startsWith(setName) ? 1 : 0;
        }
        return shown;
    };

    QVERIFY(chooseView(QStringLiteral("toolbar_viewSettings")));
    QVERIFY(_driver.click(QStringLiteral("settingsPage_Maps")));
    // The page lists the stored sets, the default one at least, before anything is imported.
    QTRY_VERIFY(!_driver.visibleItems(QStringLiteral("offlineMapInfo")).isEmpty());
    const int before = shownSets();
    QQuickItem *importRow = _driver.waitForItem(QStringLiteral("offlineMapImport"));
    QVERIFY(importRow && _driver.scrollIntoView(importRow));
    QQuickItem *importButton = WalkthroughDriver::visibleButtonBelow(importRow, QStringLiteral("Import"));
    QVERIFY(importButton && _driver.clickItem(importButton));
    QVERIFY(_driver.waitForItem(QStringLiteral("offlineMapImportAppend")));
    QVERIFY(_driver.click(QStringLiteral("popupDialog_acceptButton")));

    QQuickItem *listed = nullptr;
    QTRY_VERIFY([&] {
        for (int i = 0; i < 200 && !listed; ++i) {
            QQuickItem *row = _driver.visibleItem(QStringLiteral("fileDialogDelegate%1").arg(i));
            if (row && row->property("fileName").toString() == zipName) {
                listed = row;
            }
        }
        return listed != nullptr;
    }());
    _driver.screenshot(QStringLiteral("offline-maps-import-archive"));
    QVERIFY(_driver.clickItem(listed));
    QQuickItem *open = fileDialogButton(QStringLiteral("Open"));
    QVERIFY(open && _driver.clickItem(open));
    QTRY_COMPARE(shownSets(), before + 1);
    QCOMPARE(ZVRMapEngineManager::instance()->importAction(), ZVRMapEngineManager::ActionDone);
    QVERIFY(ZVRMapEngineManager::instance()->extractionFolder().isEmpty());
    QFile::remove(QDir(SettingsManager::instance()->appSettings()->missionSavePath()).filePath(zipName));
    _driver.screenshot(QStringLiteral("offline-maps-imported"));
    QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("mainView_fly")));
}

// The map provider, its type and the elevation provider are chosen from what the map engine
// offers: another provider brings its own first type, and the stored texts are the engine's.
void WalkthroughSettingsTest::mapProviderAndTypeAreChosen()
{
    FlightMapSettings *map = SettingsManager::instance()->flightMapSettings();
    const QString provider = map->mapProvider()->rawValue().toString();
    const QString type = map->mapType()->rawValue().toString();
    QVERIFY(chooseView(QStringLiteral("toolbar_viewSettings")));
    QVERIFY(_driver.click(QStringLiteral("settingsPage_Maps")));
    QVERIFY(_driver.waitForItem(QStringLiteral("settingsFact_mapProvider_combo")));
    QVERIFY(chooseInCombo(QStringLiteral("settingsFact_mapProvider_combo"), QStringLiteral("Bing")));
    QTRY_COMPARE(map->mapProvider()->rawValue().toString(), QStringLiteral("Bing"));
    QTRY_COMPARE(map->mapType()->rawValue().toString(), QStringLiteral("Road"));
    QVERIFY(chooseInCombo(QStringLiteral("settingsFact_mapType_combo"), QStringLiteral("Satellite")));
    QTRY_COMPARE(map->mapType()->rawValue().toString(), QStringLiteral("Satellite"));
    QQuickItem *elevation = _driver.visibleItem(QStringLiteral("settingsFact_elevationMapProvider_combo"));
    QVERIFY(elevation);
    QCOMPARE(elevation->property("currentText").toString(), QStringLiteral("Copernicus"));
    _driver.screenshot(QStringLiteral("maps-provider-chosen"));

    // Back to what the walkthrough's tile server serves.
    QVERIFY(chooseInCombo(QStringLiteral("settingsFact_mapProvider_combo"), provider));
    QVERIFY(chooseInCombo(QStringLiteral("settingsFact_mapType_combo"), type));
    QTRY_COMPARE(map->mapProvider()->rawValue().toString(), provider);
    QTRY_COMPARE(map->mapType()->rawValue().toString(), type);
    QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("mainView_fly")));
}

ZVR_WALKTHROUGH_TEST_MAIN(WalkthroughSettingsTest)

#include "WalkthroughSettingsTest.moc"
