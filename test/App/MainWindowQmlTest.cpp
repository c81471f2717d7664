#include "AppSettings.h"
#include "AppUpdateManager.h"
#include "CredentialStore.h"
#include "Fact.h"
#include "FreeUdpPort.h"
#include "FlyViewSettings.h"
#include "LinkManager.h"
#include "LogReplayConfiguration.h"
#include "QuickLayoutWait.h"
#include "ReplayLogFile.h"
#include "SettingsManager.h"
#include "TestLanguage.h"
#include "TestWait.h"
#include "ZVRApplication.h"
#include "ZVRCommandLineParser.h"
#include "WalkthroughDriver.h"
#include "ZvrTestMain.h"

#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QScreen>
#include <QtNetwork/QNetworkProxy>
#include <QtQml/QQmlApplicationEngine>
#include <QtQml/QQmlComponent>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>


class MainWindowQmlTest : public QObject
{
    Q_OBJECT

public:
    explicit MainWindowQmlTest(ZVRApplication *app)
        : _app(app)
    {
    }

private slots:
    void initTestCase();
    void loadsWithoutWarnings();
    void zeroSavedWidthGivesDefaultSize();
    void firstRunPromptShownOnceAndRecorded();
    void rendersContent();
    void settingsToolShowsPages();
    void viewSwitching();
    void updateBannerByPrecedenceAndDialog();
    void replayFromCommLinksShowsFooterBar();
    void messagesShowWithoutWarnings();
    void criticalMessageCoversNoPage();
    void appMessageStaysAboveALaterDialog();
    void secretWithoutKeyStoreAsksOnce();
    void closeRefusedWhileQuestionOpen();
    void yesGoesOnToTheRemainingChecks();
    void closeWithoutVehicleFinishes();

private:
    QQuickWindow *window() const
    {
        const QList<QObject *> roots = _app->qmlEngine() ? _app->qmlEngine()->rootObjects() : QList<QObject *>();
        return roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(roots.constFirst());
    }

    QObject *dialogTitled(const QString &title) const
    {
        const QList<QObject *> objects = window()->findChildren<QObject *>();
        for (QObject *object : objects) {
            if (object->property("title").toString() == title && object->property("acceptFunction").isValid()) {
                return object;
            }
        }
        return nullptr;
    }

    void askToClose(const QString &title)
    {
        QVERIFY(QMetaObject::invokeMethod(window(), "_askToClose", Q_ARG(QVariant, 0x04), Q_ARG(QVariant, title),
                                          Q_ARG(QVariant, QStringLiteral("Sure?"))));
        QCOMPARE(window()->property("_reentrantCloseGuard").toBool(), true);
    }

    // ZVR_SCREENSHOT_DIR keeps the rendered window for a person to look at.
    static void saveForInspection(const QImage &image, const QString &name)
    {
        const QString dir = qEnvironmentVariable("ZVR_SCREENSHOT_DIR");
        if (!dir.isEmpty()) {
            image.save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
        }
    }

    QObject *child(const char *objectName) const { return window()->findChild<QObject *>(QLatin1String(objectName)); }

    // A visible item anywhere in the window, its popups included.
    QQuickItem *shownItem(const char *objectName) const
    {
        const QList<QQuickItem *> items = window()->findChildren<QQuickItem *>(QLatin1String(objectName));
        for (QQuickItem *item : items) {
            if (item->isVisible()) {
                return item;
            }
        }
        return nullptr;
    }

    void clickCentre(QQuickItem *item) const
    {
        QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier,
                          item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    }

    // The first visible item named `objectName` below `item`, walking visual children
    // (a Repeater's rows are not QObject children of the page).
    static QQuickItem *visibleBelow(QQuickItem *item, const QString &objectName)
    {
        if (!item || !item->isVisible()) {
            return nullptr;
        }
        if (item->objectName() == objectName) {
            return item;
        }
        for (QQuickItem *childItem : item->childItems()) {
            if (QQuickItem *found = visibleBelow(childItem, objectName)) {
                return found;
            }
        }
        return nullptr;
    }

    // The Comm Links page's row of a configuration.
    QQuickItem *linkRowFor(const LinkConfiguration *config) const
    {
        QQuickItem *content = window()->contentItem();
        QList<QQuickItem *> candidates{content->parentItem() ? content->parentItem() : content};
        while (!candidates.isEmpty()) {
            QQuickItem *at = candidates.takeFirst();
            if (at->objectName() == QLatin1String("linkRow") && at->isVisible()
                && at->property("object").value<QObject *>() == config) {
                return at;
            }
            candidates.append(at->childItems());
        }
        return nullptr;
    }

    ZVRApplication *_app;
    // Collects every QML warning (any category) from initTestCase on.
    WalkthroughDriver _driver;
};

void MainWindowQmlTest::initTestCase()
{
    WalkthroughDriver::captureWarnings();
    QSettings settings;
    // A vehicle port of its own: on the usual one, taken by another program or test, the
    // window would open with a message that the port is in use.
    const quint16 vehiclePort = freeUdpPort();
    QVERIFY(vehiclePort != 0);
    settings.setValue(QStringLiteral("AutoConnect/udpListenPort"), vehiclePort);
    // A stored width of 0 is not a usable geometry.
    settings.beginGroup(QStringLiteral("MainWindowState"));
    settings.setValue(QStringLiteral("width"), 0);
    settings.setValue(QStringLiteral("height"), 600);
    settings.endGroup();
    settings.sync();

    // The fly view's map fetches tiles: every request goes to a closed loopback port instead
    // of a tile server.
    QNetworkProxy::setApplicationProxy(
        QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), 9));

    _app->init();
    QVERIFY(window());
    QVERIFY(QTest::qWaitForWindowExposed(window()));
    // The services started after the first frame (the update manager among them) set their
    // own state: the functions below set it after them, not racing them on a slow machine.
    QTRY_VERIFY(_app->deferredServicesStarted());
}

void MainWindowQmlTest::loadsWithoutWarnings()
{
    // A frame drawn: the first polish and sync have run, with any warnings they give.
    QSignalSpy drawn(window(), &QQuickWindow::frameSwapped);
    window()->update();
    QVERIFY2(TestWait::forSignals(drawn), "the window drew no frame");
    QCOMPARE(_driver.takeQmlWarnings(), QStringList());
    QVERIFY(window()->isVisible());
    QCOMPARE(window()->property("_forceClose").toBool(), false);
}

void MainWindowQmlTest::zeroSavedWidthGivesDefaultSize()
{
    // Default size: 250 by 150 millimetres, limited to the screen.
    const QScreen *screen = window()->screen();
    QVERIFY(screen);
    const qreal density = screen->physicalDotsPerInch() / 25.4;
    const int expectedWidth = int(qMin(250 * density, qreal(screen->size().width())));
    const int expectedHeight = int(qMin(150 * density, qreal(screen->size().height())));
    QVERIFY2(qAbs(window()->width() - qMax(expectedWidth, window()->minimumWidth())) <= 1,
             qPrintable(QStringLiteral("width %1, expected %2").arg(window()->width()).arg(expectedWidth)));
    QVERIFY2(qAbs(window()->height() - qMax(expectedHeight, window()->minimumHeight())) <= 1,
             qPrintable(QStringLiteral("height %1, expected %2").arg(window()->height()).arg(expectedHeight)));
}

void MainWindowQmlTest::firstRunPromptShownOnceAndRecorded()
{
    QObject *prompt = window()->property("_currentFirstRunPrompt").value<QObject *>();
    QVERIFY(prompt);
    QCOMPARE(prompt->property("title").toString(), QStringLiteral("Preferences"));
    QCOMPARE(prompt->property("promptId").toInt(), 3);
    QVERIFY(prompt->property("visible").toBool());

    QSignalSpy checklist(window(), SIGNAL(showPreFlightChecklistIfNeeded()));
    QVERIFY(QMetaObject::invokeMethod(prompt, "close"));
    QTRY_COMPARE(checklist.count(), 1);
    QVERIFY(!window()->property("_currentFirstRunPrompt").value<QObject *>());

    // Recorded as shown: the core plugin no longer lists it.
    AppSettings *appSettings = SettingsManager::instance()->appSettings();
    QVERIFY(appSettings);
    QVERIFY(AppSettings::firstRunPromptsIdsVariantToList(appSettings->firstRunPromptIdsShown()->rawValue()).contains(3));
    QCOMPARE(_driver.takeQmlWarnings(), QStringList());
}

void MainWindowQmlTest::rendersContent()
{
    const QImage image = window()->grabWindow();
    QVERIFY(!image.isNull());
    const QRgb first = image.pixel(0, 0);
    bool varied = false;
    for (int y = 0; y < image.height() && !varied; y += 2) {
        for (int x = 0; x < image.width(); x += 2) {
            if (image.pixel(x, y) != first) {
                varied = true;
                break;
            }
        }
    }
    QVERIFY2(varied, "the window rendered as one flat colour");
    saveForInspection(image, QStringLiteral("main-window"));
    QCOMPARE(_driver.takeQmlWarnings(), QStringList());
}

void MainWindowQmlTest::settingsToolShowsPages()
{
    QVERIFY(QMetaObject::invokeMethod(window(), "showSettingsTool", Q_ARG(QVariant, QStringLiteral("Telemetry"))));
    QObject *view = child("appSettingsView");
    QVERIFY(view);
    QTRY_VERIFY(view->findChild<QObject *>(QStringLiteral("settingsPageLoader"))->property("item").value<QObject *>());
    QuickLayoutWait::untilPolished(window());
    saveForInspection(window()->grabWindow(), QStringLiteral("settings"));

    QVERIFY(QMetaObject::invokeMethod(window(), "showFlyView"));
    QCOMPARE(_driver.takeQmlWarnings(), QStringList());
}

void MainWindowQmlTest::viewSwitching()
{
    QObject *fly = child("mainView_fly");
    QObject *plan = child("mainView_plan");
    QObject *drawer = child("mainView_toolDrawer");
    QVERIFY(fly && plan && drawer);
    QVERIFY(fly->property("visible").toBool());
    QVERIFY(!plan->property("visible").toBool());
    QVERIFY(window()->property("flyViewActive").toBool());

    QVERIFY(QMetaObject::invokeMethod(window(), "showPlanView"));
    QVERIFY(!fly->property("visible").toBool());
    QVERIFY(plan->property("visible").toBool());
    QVERIFY(!window()->property("flyViewActive").toBool());

    QVERIFY(QMetaObject::invokeMethod(window(), "showAnalyzeTool"));
    QVERIFY(drawer->property("visible").toBool());
    QCOMPARE(drawer->property("backIcon").toString(), QStringLiteral("/qmlimages/Plan.svg"));

    QVERIFY(QMetaObject::invokeMethod(window(), "showFlyView"));
    QVERIFY(fly->property("visible").toBool());
    QVERIFY(!drawer->property("visible").toBool());
    QVERIFY(window()->property("flyViewActive").toBool());

    // A blocked navigation refuses the switch.
    QObject *globals = window()->property("globals").value<QObject *>();
    QVERIFY(globals);
    globals->setProperty("navigationBlockedReason", QStringLiteral("Calibrating"));
    QVariant allowed;
    QVERIFY(QMetaObject::invokeMethod(window(), "allowViewSwitch", Q_RETURN_ARG(QVariant, allowed), Q_ARG(QVariant, 0),
                                      Q_ARG(QVariant, false)));
    QCOMPARE(allowed.toBool(), false);
    globals->setProperty("navigationBlockedReason", QString());
    QVERIFY(QMetaObject::invokeMethod(window(), "allowViewSwitch", Q_RETURN_ARG(QVariant, allowed), Q_ARG(QVariant, 0),
                                      Q_ARG(QVariant, false)));
    QCOMPARE(allowed.toBool(), true);

    QuickLayoutWait::untilPolished(window());
    QCOMPARE(_driver.takeQmlWarnings(), QStringList());
}

void MainWindowQmlTest::updateBannerByPrecedenceAndDialog()
{
    AppUpdateManager *manager = AppUpdateManager::instance();
    auto *banner = qobject_cast<QQuickItem *>(child("appUpdateBanner"));
    auto *toolbar = qobject_cast<QQuickItem *>(child("mainToolbar"));
    QVERIFY(banner && toolbar);
    QVERIFY(!banner->isVisible());

    // Under the tool bar, the most urgent condition first.
    manager->setCriticalUpdate(true);
    manager->setState(AppUpdateManager::DeferredBySafetyGate);
    QTRY_VERIFY(banner->isVisible());
    QCOMPARE(banner->property("bannerState").toString(), QStringLiteral("deferredCritical"));
    QTRY_COMPARE(banner->mapToScene(QPointF()).y(), toolbar->mapToScene(QPointF(0, toolbar->height())).y());
    manager->setMinVersionSatisfied(false);
    QCOMPARE(banner->property("bannerState").toString(), QStringLiteral("belowMinVersion"));
    QuickLayoutWait::untilPolished(window());
    saveForInspection(window()->grabWindow(), QStringLiteral("update-banner"));

    // "Details" opens the dialog; while the update is on hold it offers no install action.
    manager->setInstallActionsAvailable(true);
    manager->setAvailableVersion(QStringLiteral("5.2.0"));
    QQuickItem *details = shownItem("appUpdateBannerDetails");
    QVERIFY(details);
    clickCentre(details);
    QTRY_VERIFY(shownItem("appUpdateCheckButton"));
    QVERIFY(!shownItem("appUpdateDownloadButton"));
    QCOMPARE(shownItem("appUpdateVersion")->property("text").toString(), QStringLiteral("Version 5.2.0"));
    manager->setState(AppUpdateManager::UpdateAvailable);
    QTRY_VERIFY(shownItem("appUpdateDownloadButton"));
    QVERIFY(!shownItem("appUpdateInstallOnQuitButton"));
    QuickLayoutWait::untilPolished(window());
    saveForInspection(window()->grabWindow(), QStringLiteral("update-dialog"));

    QQuickItem *close = shownItem("popupDialog_rejectButton");
    QVERIFY(close);
    QCOMPARE(close->property("text").toString(), QStringLiteral("Close"));
    clickCentre(close);
    QTRY_VERIFY(!shownItem("appUpdateCheckButton"));

    manager->setMinVersionSatisfied(true);
    manager->setCriticalUpdate(false);
    manager->setInstallActionsAvailable(false);
    manager->setAvailableVersion(QString());
    manager->setState(AppUpdateManager::Idle);
    QTRY_VERIFY(!banner->isVisible());
    QCOMPARE(_driver.takeQmlWarnings(), QStringList());
}

void MainWindowQmlTest::replayFromCommLinksShowsFooterBar()
{
    // A saved replay link to a telemetry log (MAVLink 2, so no version warning covers the
    // window), connected from the Comm Links page.
    QTemporaryDir dir;
    const QString logFile = dir.filePath(QStringLiteral("recorded flight.tlog"));
    QVERIFY(ReplayLogFile::write(logFile, ReplayLogFile::log(300, 100)));
    auto *config = new LogReplayConfiguration(QStringLiteral("Recorded flight"));
    config->setFilename(logFile);
    LinkManager *links = LinkManager::instance();
    (void)links->addConfiguration(config);
    Fact *showBar = SettingsManager::instance()->flyViewSettings()->showLogReplayStatusBar();
    showBar->setRawValue(false);
    auto *bar = qobject_cast<QQuickItem *>(child("logReplayStatusBar"));
    QVERIFY(bar);
    QVERIFY(!bar->isVisible());

    QVERIFY(QMetaObject::invokeMethod(window(), "showSettingsTool", Q_ARG(QVariant, QStringLiteral("Comm Links"))));
    QTRY_VERIFY(visibleBelow(linkRowFor(config), QStringLiteral("linkConnectButton")));
    clickCentre(visibleBelow(linkRowFor(config), QStringLiteral("linkConnectButton")));

    // The footer drives the replay the page started.
    QTRY_VERIFY(bar->isVisible());
    QTRY_VERIFY(bar->height() > 0);
    QCOMPARE(visibleBelow(bar, QStringLiteral("logReplayFileName"))->property("text").toString(),
             QStringLiteral("recorded flight.tlog"));
    QQuickItem *play = visibleBelow(bar, QStringLiteral("logReplayPlayButton"));
    QVERIFY(play);
    QTRY_COMPARE(play->property("text").toString(), QStringLiteral("Pause"));
    clickCentre(play);
    QTRY_COMPARE(play->property("text").toString(), QStringLiteral("Play"));
    QuickLayoutWait::untilPolished(window());
    saveForInspection(window()->grabWindow(), QStringLiteral("log-replay-bar"));

    // Close ends the replay and hides the bar.
    clickCentre(visibleBelow(bar, QStringLiteral("logReplayCloseButton")));
    QTRY_VERIFY(!bar->isVisible());
    QVERIFY(!showBar->rawValue().toBool());
    QTRY_VERIFY(!links->logReplayLink());
    QTRY_VERIFY(visibleBelow(linkRowFor(config), QStringLiteral("linkConnectButton")));

    links->removeConfiguration(config);
    QVERIFY(QMetaObject::invokeMethod(window(), "showFlyView"));
    QCOMPARE(_driver.takeQmlWarnings(), QStringList());
}

void MainWindowQmlTest::messagesShowWithoutWarnings()
{
    _app->showAppMessage(QStringLiteral("<b>plain</b>"), QStringLiteral("Title"));
    _app->showCriticalVehicleMessage(QStringLiteral("<b>Crash</b> & <a href=\"x\">go</a>"));
    _app->showCriticalVehicleMessage(QStringLiteral("second"));
    QuickLayoutWait::untilPolished(window());
    (void)window()->grabWindow();
    QCOMPARE(_driver.takeQmlWarnings(), QStringList());
}

// A failed save reports its reason and opens the save dialog again: the reason is what the
// operator must see and answer first.
void MainWindowQmlTest::appMessageStaysAboveALaterDialog()
{
    _app->showAppMessage(QStringLiteral("Plan save error x : disk full"));
    QTRY_VERIFY(shownItem("popupDialog_acceptButton"));
    QQmlComponent component(_app->qmlEngine());
    component.setData("import QtQuick.Dialogs\nFileDialog { fileMode: FileDialog.SaveFile }", QUrl());
    std::unique_ptr<QObject> fileDialog(component.create());
    QVERIFY2(fileDialog, qPrintable(component.errorString()));
    fileDialog->setParent(window());
    fileDialog->setProperty("parentWindow", QVariant::fromValue<QObject *>(window()));
    QVERIFY(QMetaObject::invokeMethod(fileDialog.get(), "open"));
    QTRY_VERIFY(fileDialog->property("visible").toBool());
    QuickLayoutWait::untilPolished(window());

    clickCentre(shownItem("popupDialog_acceptButton"));
    QTRY_VERIFY(!shownItem("popupDialog_acceptButton"));
    QVERIFY(fileDialog->property("visible").toBool());
    QVERIFY(QMetaObject::invokeMethod(fileDialog.get(), "close"));
    QCOMPARE(_driver.takeQmlWarnings(), QStringList());
}

// The critical message stands in a strip of its own under the toolbar: the fly view and a tool's
// page move down for it, its close button dismisses it without opening the list of messages,
// and a click on it with further messages opens that list.
void MainWindowQmlTest::criticalMessageCoversNoPage()
{
    const auto sceneRect = [](QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    // Still shown from the step before, with further messages flagged; its message dialog goes.
    QQuickItem *ok = shownItem("popupDialog_acceptButton");
    QVERIFY(ok);
    clickCentre(ok);
    QTRY_VERIFY(!shownItem("popupDialog_acceptButton"));
    QQuickItem *message = shownItem("criticalVehicleMessage");
    QVERIFY(message);
    QVERIFY(shownItem("criticalVehicleMessageMoreTag"));
    auto *fly = qobject_cast<QQuickItem *>(child("mainView_fly"));
    QVERIFY(fly);
    QuickLayoutWait::untilPolished(window());
    QVERIFY2(sceneRect(message).bottom() <= sceneRect(fly).top(), "the message covers the fly view");

    QVERIFY(QMetaObject::invokeMethod(window(), "showSettingsTool", Q_ARG(QVariant, QStringLiteral("Video"))));
    auto *settings = qobject_cast<QQuickItem *>(child("appSettingsView"));
    QVERIFY(settings);
    QTRY_VERIFY(settings->findChild<QObject *>(QStringLiteral("settingsPageLoader"))->property("item").value<QObject *>());
    QuickLayoutWait::untilPolished(window());
    QVERIFY(shownItem("criticalVehicleMessage"));
    QVERIFY2(!sceneRect(message).intersects(sceneRect(settings)), "the message covers the settings page");
    QVERIFY(sceneRect(shownItem("toolbar_zvrLogo")).bottom() <= sceneRect(message).top());
    saveForInspection(window()->grabWindow(), QStringLiteral("critical-message-settings"));

    // Dismissed by itself: no list of messages opens, and the page takes the room back.
    clickCentre(shownItem("criticalVehicleMessageClose"));
    QTRY_VERIFY(!shownItem("criticalVehicleMessage"));
    QVERIFY(!shownItem("indicatorDrawerFlickable"));
    QTRY_COMPARE(sceneRect(settings).top(), sceneRect(shownItem("toolbar_zvrLogo")).bottom());
    QVERIFY(QMetaObject::invokeMethod(window(), "showFlyView"));

    // A click on it with further messages opens their list.
    _app->showCriticalVehicleMessage(QStringLiteral("first"));
    _app->showCriticalVehicleMessage(QStringLiteral("further"));
    QTRY_VERIFY(shownItem("criticalVehicleMessageMoreTag"));
    QuickLayoutWait::untilPolished(window());
    saveForInspection(window()->grabWindow(), QStringLiteral("critical-message-fly"));
    clickCentre(shownItem("criticalVehicleMessageArea"));
    QTRY_VERIFY(!shownItem("criticalVehicleMessage"));
    QTRY_VERIFY(shownItem("indicatorDrawerFlickable"));
    QVERIFY(QMetaObject::invokeMethod(window(), "closeIndicatorDrawer"));
    QTRY_VERIFY(!shownItem("indicatorDrawerFlickable"));
    QCOMPARE(_driver.takeQmlWarnings(), QStringList());
}

void MainWindowQmlTest::secretWithoutKeyStoreAsksOnce()
{
    // No key store answers here: the first secret is held in memory and the user is asked.
    CredentialStore *credentials = CredentialStore::instance();
    credentials->setKeychainEnabled(false);
    credentials->setFileConsent(CredentialStore::Undecided);
    QFile::remove(credentials->fallbackFilePath());
    QVERIFY(credentials->store(QStringLiteral("Signing/walk"), QStringLiteral("secret")));
    QTRY_VERIFY(window()->property("_credentialConsentDialog").value<QObject *>());
    const QPointer<QObject> first = window()->property("_credentialConsentDialog").value<QObject *>();
    QVERIFY(!QFile::exists(credentials->fallbackFilePath()));

    // "No": this session only, nothing on disk, and a later secret does not ask again.
    QQuickItem *no = shownItem("popupDialog_rejectButton");
    QVERIFY(no);
    clickCentre(no);
    QTRY_COMPARE(credentials->fileConsent(), CredentialStore::SessionOnly);
    QTRY_VERIFY(!window()->property("_credentialConsentDialog").value<QObject *>());
    QVERIFY(credentials->store(QStringLiteral("Signing/walk2"), QStringLiteral("secret")));
    QCoreApplication::processEvents();
    QVERIFY(!window()->property("_credentialConsentDialog").value<QObject *>());
    QVERIFY(!QFile::exists(credentials->fallbackFilePath()));
    QCOMPARE(credentials->secret(QStringLiteral("Signing/walk")), QStringLiteral("secret"));
    // Gone, its closing included: while it closes it still takes the clicks meant for the next.
    QTRY_VERIFY(first.isNull());

    // A secret an earlier version saved in the settings file: forgotten only once the question
    // says it is among those forgotten, though "session only" was the answer before.
    QList<bool> settled;
    QVERIFY(credentials->store(QStringLiteral("NTRIP/ntripPassword"), QStringLiteral("old"), nullptr,
                               {this, [&settled](bool kept) { settled.append(kept); }, true}));
    QTRY_VERIFY(window()->property("_credentialConsentDialog").value<QObject *>());
    QObject *question = window()->property("_credentialConsentDialog").value<QObject *>();
    QString text = question->property("text").toString();
    QVERIFY2(text.contains(QStringLiteral("saved earlier (1)")), qPrintable(text));
    // Another one read while the question is open: the question counts it too.
    QVERIFY(credentials->store(QStringLiteral("mapboxToken"), QStringLiteral("pk.old"), nullptr,
                               {this, [&settled](bool kept) { settled.append(kept); }, true}));
    QTRY_VERIFY2(question->property("text").toString().contains(QStringLiteral("saved earlier (2)")),
                 qPrintable(question->property("text").toString()));
    QVERIFY(settled.isEmpty());
    // This question's own button, where it stands once the longer text is laid out.
    QuickLayoutWait::untilPolished(window());
    no = visibleBelow(question->property("contentItem").value<QQuickItem *>(), QStringLiteral("popupDialog_rejectButton"));
    QVERIFY(no);
    clickCentre(no);
    QTRY_COMPARE(settled, (QList<bool>{false, false}));
    QTRY_VERIFY(!window()->property("_credentialConsentDialog").value<QObject *>());
    QCOMPARE(credentials->fileConsent(), CredentialStore::SessionOnly);
    QCOMPARE(_driver.takeQmlWarnings(), QStringList());
}

void MainWindowQmlTest::closeRefusedWhileQuestionOpen()
{
    askToClose(QStringLiteral("First question"));
    QObject *dialog = dialogTitled(QStringLiteral("First question"));
    QVERIFY(dialog);

    // A second request while the question is open neither closes nor asks again.
    window()->close();
    QVERIFY(window()->isVisible());
    QCOMPARE(window()->property("_forceClose").toBool(), false);

    // Answering No lets a later request ask again.
    QVERIFY(QMetaObject::invokeMethod(dialog, "close"));
    QTRY_COMPARE(window()->property("_reentrantCloseGuard").toBool(), false);
    QVERIFY(window()->isVisible());
    QCOMPARE(window()->property("_forceClose").toBool(), false);
    QCOMPARE(_driver.takeQmlWarnings(), QStringList());
}

void MainWindowQmlTest::yesGoesOnToTheRemainingChecks()
{
    askToClose(QStringLiteral("Second question"));
    QObject *dialog = dialogTitled(QStringLiteral("Second question"));
    QVERIFY(dialog);
    QVERIFY(QMetaObject::invokeMethod(dialog, "accepted"));

    // Nothing else to ask: the window finishes closing.
    QCOMPARE(window()->property("_forceClose").toBool(), true);
    QTRY_VERIFY(!window()->isVisible());
    QCOMPARE(window()->property("_closeChecksToSkip").toInt() & 0x04, 0x04);

    window()->setProperty("_forceClose", false);
    window()->show();
    QVERIFY(QTest::qWaitForWindowExposed(window()));
    QCOMPARE(_driver.takeQmlWarnings(), QStringList());
}

void MainWindowQmlTest::closeWithoutVehicleFinishes()
{
    window()->close();
    QCOMPARE(window()->property("_forceClose").toBool(), true);
    QVERIFY(!window()->isVisible());
    QCOMPARE(_driver.takeQmlWarnings(), QStringList());
}

ZVR_TEST_MAIN_FUNCTION(MainWindowQmlTest)
{
    ZVRCommandLineParser::CommandLineParseResult args;
    ZVRApplication app(argc, argv, args);
    zvrUseEnglish(&app);

    int result = 0;
    {
        MainWindowQmlTest test(&app);
        result = QTest::qExec(&test, argc, argv);
    }
    app.shutdown();
    return result;
}

#include "MainWindowQmlTest.moc"
