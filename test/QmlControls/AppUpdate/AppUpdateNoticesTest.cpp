// The update banner and dialog offscreen over the real update manager, put in each state
// through its setters.
#include "QmlTestSupport.h"

#include "AppUpdateManager.h"

#include <QtQml/QQmlComponent>
#include <QtQuick/QQuickWindow>
#include <QtQuickControls2/QQuickStyle>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

using State = AppUpdateManager::State;

class AppUpdateNoticesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void bannerByPrecedence_data();
    void bannerByPrecedence();
    void dismissedFailureReturnsOnNewError();
    void statusLine_data();
    void statusLine();
    void actionsOffered_data();
    void actionsOffered();
    void downloadsLinkOnlyForWebPages_data();
    void downloadsLinkOnlyForWebPages();

private:
    static AppUpdateManager *manager() { return AppUpdateManager::instance(); }
    static void resetManager();
    static void settle() { QmlTestSupport::settle(); }
    QQuickItem *item(const QString &name) const { return QmlTestSupport::findInWindow(_window.get(), name, true); }
    QObject *banner() const { return _window->property("banner").value<QObject *>(); }
    QObject *openDialog();
    // The objectNames of the dialog's buttons that show.
    QStringList shownButtons() const;

    std::unique_ptr<QmlTestSupport::WarningCollector> _warnings;
    std::unique_ptr<QQmlEngine> _engine;
    std::unique_ptr<QQuickWindow> _window;
};

void AppUpdateNoticesTest::initTestCase()
{
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    QmlTestSupport::loadFonts();
    AppUpdateManager::registerQmlType();
}

void AppUpdateNoticesTest::resetManager()
{
    manager()->setState(AppUpdateManager::Idle);
    manager()->setMinVersionSatisfied(true);
    manager()->setCriticalUpdate(false);
    manager()->setErrorString(QString());
    manager()->setAvailableVersion(QString());
    manager()->setChannel(QString());
    manager()->setNotifyOnly(false);
    manager()->setInstallActionsAvailable(false);
    manager()->setDowngradeConfirmationRequired(false);
    manager()->setDowngradeConfirmable(false);
    manager()->setReleaseNotes(QString());
    manager()->setDownloadProgress(0);
    manager()->setDownloadPageUrl(QUrl());
}

void AppUpdateNoticesTest::init()
{
    resetManager();
    _warnings = std::make_unique<QmlTestSupport::WarningCollector>();
    _engine = std::make_unique<QQmlEngine>();
    QmlTestSupport::setUpEngine(*_engine);
    QQmlComponent component(_engine.get());
    component.setData(R"(
        import QtQuick
        import QtQuick.Window
        import Zelvaro.Controls
        Window {
            id: _window
            width: 900; height: 700; visible: true
            property alias banner: _banner
            property int detailsCount: 0
            AppUpdateBanner { id: _banner; width: parent.width; onDetailsRequested: detailsCount++ }
            Component { id: _dialog; AppUpdateDialog { } }
            function openDialog() { const d = _dialog.createObject(_window); d.open(); return d }
        })", QUrl(QStringLiteral("qrc:/test/AppUpdateNoticesTest.qml")));
    _window.reset(qobject_cast<QQuickWindow *>(component.create()));
    QVERIFY2(_window, qPrintable(component.errorString()));
    QVERIFY(QTest::qWaitForWindowExposed(_window.get()));
}

void AppUpdateNoticesTest::cleanup()
{
    _window.reset();
    _engine.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QStringList warnings = _warnings->take();
    _warnings.reset();
    resetManager();
    QCOMPARE(warnings, QStringList());
}

QObject *AppUpdateNoticesTest::openDialog()
{
    QVariant dialog;
    QMetaObject::invokeMethod(_window.get(), "openDialog", Q_RETURN_ARG(QVariant, dialog));
    settle();
    return dialog.value<QObject *>();
}

QStringList AppUpdateNoticesTest::shownButtons() const
{
    QStringList shown;
    for (const char *name : {"appUpdateCheckButton", "appUpdateDownloadButton", "appUpdateConfirmDowngradeButton",
                             "appUpdateCancelDowngradeButton", "appUpdateInstallOnQuitButton", "appUpdateRestartNowButton"}) {
        if (item(QLatin1String(name))) {
            shown.append(QString::fromLatin1(name).remove(QStringLiteral("appUpdate")).remove(QStringLiteral("Button")));
        }
    }
    return shown;
}

void AppUpdateNoticesTest::bannerByPrecedence_data()
{
    QTest::addColumn<bool>("minVersionSatisfied");
    QTest::addColumn<bool>("critical");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("bannerState");
    QTest::addColumn<QString>("heading");

    QTest::newRow("nothing to act on") << true << false << int(AppUpdateManager::UpdateAvailable) << "" << "" << "";
    QTest::newRow("below minimum wins over deferred critical")
        << false << true << int(AppUpdateManager::DeferredBySafetyGate) << "" << "belowMinVersion" << "Unsupported version";
    QTest::newRow("below minimum wins over failure")
        << false << false << int(AppUpdateManager::Error) << "disk full" << "belowMinVersion" << "Unsupported version";
    QTest::newRow("deferred critical wins over nothing")
        << true << true << int(AppUpdateManager::DeferredBySafetyGate) << "" << "deferredCritical" << "Critical update on hold";
    QTest::newRow("critical, not deferred") << true << true << int(AppUpdateManager::ReadyToApply) << "" << "" << "";
    QTest::newRow("deferred, not critical") << true << false << int(AppUpdateManager::DeferredBySafetyGate) << "" << "" << "";
    QTest::newRow("failure") << true << false << int(AppUpdateManager::Error) << "disk full" << "applyFailed" << "Update failed";
    QTest::newRow("error state without text") << true << false << int(AppUpdateManager::Error) << "" << "" << "";
}

void AppUpdateNoticesTest::bannerByPrecedence()
{
    QFETCH(bool, minVersionSatisfied);
    QFETCH(bool, critical);
    QFETCH(int, state);
    QFETCH(QString, error);
    QFETCH(QString, bannerState);
    QFETCH(QString, heading);

    manager()->setAvailableVersion(QStringLiteral("5.1.0"));
    manager()->setMinVersionSatisfied(minVersionSatisfied);
    manager()->setCriticalUpdate(critical);
    manager()->setErrorString(error);
    manager()->setState(State(state));
    settle();
    QCOMPARE(banner()->property("bannerState").toString(), bannerState);
    QCOMPARE(banner()->property("visible").toBool(), !bannerState.isEmpty());
    if (bannerState.isEmpty()) {
        return;
    }
    QCOMPARE(item(QStringLiteral("appUpdateBannerHeading"))->property("text").toString(), heading);
    const QString message = item(QStringLiteral("appUpdateBannerMessage"))->property("text").toString();
    if (bannerState == QLatin1String("belowMinVersion")) {
        QVERIFY(message.contains(QStringLiteral("minimum supported version 5.1.0.")));
    } else if (bannerState == QLatin1String("applyFailed")) {
        QCOMPARE(message, error);
    }
    // Only a failure can be dismissed; every banner leads to the details.
    QCOMPARE(item(QStringLiteral("appUpdateBannerDismiss")) != nullptr, bannerState == QLatin1String("applyFailed"));
    QVERIFY(QmlTestSupport::clickCentre(item(QStringLiteral("appUpdateBannerDetails"))));
    QCOMPARE(_window->property("detailsCount").toInt(), 1);
}

void AppUpdateNoticesTest::dismissedFailureReturnsOnNewError()
{
    manager()->setState(AppUpdateManager::Error);
    manager()->setErrorString(QStringLiteral("<b>signature</b> mismatch"));
    settle();
    QCOMPARE(banner()->property("bannerState").toString(), QStringLiteral("applyFailed"));
    // Error texts read as written.
    QCOMPARE(item(QStringLiteral("appUpdateBannerMessage"))->property("textFormat").toInt(), int(Qt::PlainText));

    QVERIFY(QmlTestSupport::clickCentre(item(QStringLiteral("appUpdateBannerDismiss"))));
    settle();
    QVERIFY(!banner()->property("visible").toBool());
    QCOMPARE(banner()->property("bannerState").toString(), QString());

    manager()->setErrorString(QStringLiteral("download failed"));
    settle();
    QCOMPARE(banner()->property("bannerState").toString(), QStringLiteral("applyFailed"));
    QCOMPARE(item(QStringLiteral("appUpdateBannerMessage"))->property("text").toString(), QStringLiteral("download failed"));
}

void AppUpdateNoticesTest::statusLine_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("checkOffered");
    QTest::addColumn<QString>("error");
    const QString noSpace = QStringLiteral("<i>no space</i>");
    QTest::newRow("idle") << int(AppUpdateManager::Idle) << "" << true << noSpace;
    QTest::newRow("checking") << int(AppUpdateManager::Checking) << "Checking for updates…" << false << noSpace;
    QTest::newRow("up to date") << int(AppUpdateManager::UpToDate) << "Zelvaro is up to date." << true << QString();
    // Offline, the policy download fails and the check ends without an offer: it says why.
    QTest::newRow("check failed offline") << int(AppUpdateManager::UpToDate)
                                          << "The update check did not complete: policy download failed: Host not found"
                                          << true << "policy download failed: Host not found";
    QTest::newRow("available") << int(AppUpdateManager::UpdateAvailable) << "" << true << noSpace;
    QTest::newRow("downloading") << int(AppUpdateManager::Downloading) << "Downloading update…" << false << noSpace;
    QTest::newRow("ready") << int(AppUpdateManager::ReadyToApply)
                           << "Update downloaded. It will be installed when Zelvaro exits." << true << noSpace;
    QTest::newRow("deferred") << int(AppUpdateManager::DeferredBySafetyGate)
                              << "Update is ready but on hold: it is never installed while a vehicle is connected." << true << noSpace;
    QTest::newRow("error") << int(AppUpdateManager::Error) << "<i>no space</i>" << true << noSpace;
}

void AppUpdateNoticesTest::statusLine()
{
    QFETCH(int, state);
    QFETCH(QString, status);
    QFETCH(bool, checkOffered);
    QFETCH(QString, error);
    manager()->setErrorString(error);
    manager()->setDownloadProgress(42);
    manager()->setState(State(state));
    QObject *dialog = openDialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->property("title").toString(), QStringLiteral("Application Update"));
    QQuickItem *line = item(QStringLiteral("appUpdateStatus"));
    QCOMPARE(line ? line->property("text").toString() : QString(), status);
    if (line) {
        QCOMPARE(line->property("textFormat").toInt(), int(Qt::PlainText));
    }
    QCOMPARE(shownButtons().contains(QStringLiteral("Check")), checkOffered);
    QQuickItem *progress = item(QStringLiteral("appUpdateProgress"));
    QCOMPARE(progress != nullptr, state == AppUpdateManager::Downloading);
    if (progress) {
        QCOMPARE(progress->property("value").toInt(), 42);
    }
    QVERIFY(QMetaObject::invokeMethod(dialog, "close"));
}

void AppUpdateNoticesTest::actionsOffered_data()
{
    QTest::addColumn<bool>("installActions");
    QTest::addColumn<bool>("notifyOnly");
    QTest::addColumn<bool>("downgrade");
    QTest::addColumn<bool>("confirmable");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("applyActions");
    QTest::addColumn<QStringList>("buttons");

    QTest::newRow("installable update") << true << false << false << false << int(AppUpdateManager::UpdateAvailable) << false
                                        << QStringList{"Check", "Download"};
    QTest::newRow("notify only") << false << true << false << false << int(AppUpdateManager::UpdateAvailable) << false
                                 << QStringList{"Check"};
    QTest::newRow("downgrade, not confirmable") << false << false << true << false << int(AppUpdateManager::UpdateAvailable) << false
                                                << QStringList{"Check", "CancelDowngrade"};
    // Install actions are off while the confirmation is pending; the confirmation is not.
    QTest::newRow("downgrade, confirmable") << false << false << true << true << int(AppUpdateManager::UpdateAvailable) << false
                                            << QStringList{"Check", "ConfirmDowngrade", "CancelDowngrade"};
    QTest::newRow("deferred: install not allowed") << true << false << true << false << int(AppUpdateManager::DeferredBySafetyGate) << false
                                                   << QStringList{"Check", "CancelDowngrade"};
    QTest::newRow("ready, hosts leave apply off") << true << false << false << false << int(AppUpdateManager::ReadyToApply) << false
                                                  << QStringList{"Check"};
    QTest::newRow("ready, apply on") << true << false << false << false << int(AppUpdateManager::ReadyToApply) << true
                                     << QStringList{"Check", "InstallOnQuit", "RestartNow"};
}

void AppUpdateNoticesTest::actionsOffered()
{
    QFETCH(bool, installActions);
    QFETCH(bool, notifyOnly);
    QFETCH(bool, downgrade);
    QFETCH(bool, confirmable);
    QFETCH(int, state);
    QFETCH(bool, applyActions);
    QFETCH(QStringList, buttons);

    manager()->setNotifyOnly(notifyOnly);
    manager()->setInstallActionsAvailable(installActions);
    manager()->setDowngradeConfirmationRequired(downgrade);
    manager()->setDowngradeConfirmable(confirmable);
    manager()->setDownloadPageUrl(QUrl(QStringLiteral("https://example.org/downloads")));
    manager()->setState(State(state));
    QObject *dialog = openDialog();
    QVERIFY(dialog);
    dialog->setProperty("applyActionsAvailable", applyActions);
    settle();
    QCOMPARE(shownButtons(), buttons);
    QCOMPARE(item(QStringLiteral("appUpdateNotifyOnly")) != nullptr, notifyOnly);
    QCOMPARE(item(QStringLiteral("appUpdateDowngradeWarning")) != nullptr, downgrade);
    // Without install the way out is the downloads page.
    const bool installAllowed = installActions && state != AppUpdateManager::DeferredBySafetyGate;
    QCOMPARE(item(QStringLiteral("appUpdateDownloadsLink")) != nullptr, !installAllowed);

    // The apply buttons only ask the host.
    if (applyActions) {
        QSignalSpy install(dialog, SIGNAL(installOnQuitRequested()));
        QVERIFY(QmlTestSupport::clickCentre(item(QStringLiteral("appUpdateInstallOnQuitButton"))));
        QCOMPARE(install.count(), 1);
    }
    QVERIFY(QMetaObject::invokeMethod(dialog, "close"));
}

void AppUpdateNoticesTest::downloadsLinkOnlyForWebPages_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("shown");
    QTest::newRow("https") << "https://example.org/dl" << true;
    QTest::newRow("http, upper case") << "HTTP://example.org/dl" << true;
    QTest::newRow("none") << "" << false;
    QTest::newRow("file") << "file:///usr/bin/xterm" << false;
    QTest::newRow("script") << "javascript:alert(1)" << false;
    QTest::newRow("other scheme") << "smb://host/share" << false;
}

void AppUpdateNoticesTest::downloadsLinkOnlyForWebPages()
{
    QFETCH(QString, url);
    QFETCH(bool, shown);
    manager()->setNotifyOnly(true);
    manager()->setState(AppUpdateManager::UpdateAvailable);
    manager()->setDownloadPageUrl(QUrl(url));
    QObject *dialog = openDialog();
    QVERIFY(dialog);
    QCOMPARE(item(QStringLiteral("appUpdateDownloadsLink")) != nullptr, shown);
    QVERIFY(QMetaObject::invokeMethod(dialog, "close"));
}

QTEST_MAIN(AppUpdateNoticesTest)
#include "AppUpdateNoticesTest.moc"
