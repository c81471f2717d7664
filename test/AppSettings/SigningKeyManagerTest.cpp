#include "CredentialStore.h"
#include "QmlTestSupport.h"

#include "ClipboardWiper.h"
#include "MAVLinkSigningKeys.h"
#include "MultiVehicleManager.h"
#include "QmlFakeSeam.h"
#include "SigningQmlRegistration.h"
#include "SigningSecretStore.h"

#include <QtCore/QSettings>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtQml/QQmlComponent>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtQuickControls2/QQuickStyle>
#include <QtTest/QTest>

#include <memory>

Q_IMPORT_QML_PLUGIN(Zelvaro_AppSettingsPlugin)

// What the stub global's copyToClipboard writes through. Outside the anonymous namespace:
// the test class holds one.
class SigningKeyClipboardProxy : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE void setText(const QString &text) { QGuiApplication::clipboard()->setText(text); }
};

namespace {

const QString kHexA = QStringLiteral("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");

void collectItemsNamed(QQuickItem *item, const QString &name, QList<QQuickItem *> &found)
{
    if (item->objectName() == name) {
        found.append(item);
    }
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children) {
        collectItemsNamed(child, name, found);
    }
}

// The page in a window, on an engine whose stub global holds the given store and vehicle.
struct LoadedPage
{
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QObject> vehicleManager;
    std::unique_ptr<QObject> window;
    QString error;

    QList<QQuickItem *> itemsNamed(const QString &name) const
    {
        QList<QQuickItem *> found;
        if (auto *quickWindow = qobject_cast<QQuickWindow *>(window.get())) {
            collectItemsNamed(quickWindow->contentItem(), name, found);
        }
        return found;
    }
};

std::unique_ptr<LoadedPage> loadPage(MAVLinkSigningKeys *store, SigningKeyClipboardProxy *clipboard, const QByteArray &vehicleManagerQml = {})
{
    auto page = std::make_unique<LoadedPage>();
    page->engine = std::make_unique<QQmlEngine>();
    QmlTestSupport::setUpEngine(*page->engine);

    QQmlComponent component(page->engine.get());
    component.setData(R"(
        import QtQuick
        import QtQuick.Window
        import Zelvaro.AppSettings
        Window {
            width: 800; height: 600; visible: true
            SigningKeyManager { objectName: "manager"; width: parent.width }
        })", QUrl(QStringLiteral("qrc:/test/SigningKeyManagerTest.qml")));
    if (component.isError()) {
        page->error = component.errorString();
        return page;
    }

    QObject *global = QmlTestSupport::zelvaroGlobal(*page->engine);
    if (!global) {
        page->error = QStringLiteral("no Zelvaro singleton");
        return page;
    }
    global->setProperty("mavlinkSigningKeys", QVariant::fromValue<QObject *>(store));
    global->setProperty("clipboard", QVariant::fromValue<QObject *>(clipboard));
    if (!vehicleManagerQml.isEmpty()) {
        QQmlComponent managerComponent(page->engine.get());
        managerComponent.setData(vehicleManagerQml, QUrl());
        page->vehicleManager.reset(managerComponent.create());
        if (!page->vehicleManager) {
            page->error = managerComponent.errorString();
            return page;
        }
        const QStringList seam = QmlFakeSeam::faults(page->vehicleManager.get(), &MultiVehicleManager::staticMetaObject,
                                                     nullptr, QStringLiteral("SigningKeyManagerTest vehicle manager"));
        if (!seam.isEmpty()) {
            page->error = seam.join(QLatin1Char('\n'));
            return page;
        }
        global->setProperty("multiVehicleManager", QVariant::fromValue<QObject *>(page->vehicleManager.get()));
    }

    page->window.reset(component.create());
    if (!page->window) {
        page->error = component.errorString();
        return page;
    }
    for (int i = 0; i < 5; i++) {
        QCoreApplication::processEvents();
    }
    return page;
}

// A vehicle manager whose active vehicle's signing is in the state given.
QByteArray signingVehicle(const QString &keyName, bool pending, bool enabling, bool canSendKey)
{
    const auto flag = [](bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); };
    return QStringLiteral(R"(
        import QtQuick
        QtObject {
            property var activeVehicle: QtObject {
                property bool armed: false
                property var signingController: QtObject {
                    property var signingStatus: ({ keyName: "%1", pending: %2, enabling: %3 })
                    function canSendKey() { return %4 }
                    function enable(name) { }
                    function disable() { }
                }
            }
        })").arg(keyName, flag(pending), flag(enabling), flag(canSendKey)).toUtf8();
}

void closePage(std::unique_ptr<LoadedPage> &page)
{
    page->window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    page.reset();
}

} // namespace

// The signing key manager page: quiet loading in every state, the rows' buttons, and
// the clipboard wipe of an exported key that outlives the page.
class SigningKeyManagerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void loadsWithoutWarnings_data();
    void loadsWithoutWarnings();
    void vehicleSigningWithOneKeyShapesTheRows_data();
    void vehicleSigningWithOneKeyShapesTheRows();
    void enableAsksOnlyWhereTheKeyMayGo_data();
    void enableAsksOnlyWhereTheKeyMayGo();
    void exportedKeyIsWipedAfterThePageCloses();
    void wipeLeavesOtherClipboardTextAlone();
    void sessionOnlyKeysCanGoToTheFile();

private:
    MemorySigningSecretStore m_secrets;
    SigningKeyClipboardProxy m_clipboard;
};

void SigningKeyManagerTest::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("ZelvaroTest"));
    QCoreApplication::setApplicationName(QStringLiteral("SigningKeyManagerTest"));
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    QmlTestSupport::loadFonts();
    Signing::registerQmlTypes();
}

void SigningKeyManagerTest::init()
{
    QSettings().clear();
    for (const QString &key : m_secrets.keys()) {
        m_secrets.remove(key);
    }
    QGuiApplication::clipboard()->clear();
}

void SigningKeyManagerTest::cleanup()
{
    QSettings().clear();
}

void SigningKeyManagerTest::loadsWithoutWarnings_data()
{
    QTest::addColumn<bool>("withStore");
    QTest::addColumn<bool>("withKeys");
    QTest::addColumn<bool>("withVehicle");
    QTest::newRow("no store") << false << false << false;
    QTest::newRow("no keys") << true << false << false;
    QTest::newRow("keys") << true << true << false;
    // A vehicle without a signing controller: the vehicle side may be missing.
    QTest::newRow("keys, vehicle without signing") << true << true << true;
}

void SigningKeyManagerTest::loadsWithoutWarnings()
{
    QFETCH(bool, withStore);
    QFETCH(bool, withKeys);
    QFETCH(bool, withVehicle);

    auto store = std::make_unique<MAVLinkSigningKeys>(&m_secrets);
    if (withKeys) {
        QVERIFY(store->addRawKey(QStringLiteral("alpha"), kHexA));
        QVERIFY(store->addKey(QStringLiteral("bravo"), QStringLiteral("password1")));
    }

    QmlTestSupport::WarningCollector warnings;
    {
        const QByteArray vehicleQml = withVehicle
            ? QByteArray("import QtQuick\nQtObject { property var activeVehicle: QtObject { property bool armed: false } }")
            : QByteArray();
        auto page = loadPage(withStore ? store.get() : nullptr, &m_clipboard, vehicleQml);
        QVERIFY2(page->window, qPrintable(page->error));

        QCOMPARE(page->itemsNamed(QStringLiteral("signingKeyExportButton")).size(), withKeys ? 2 : 0);
        for (QQuickItem *enable : page->itemsNamed(QStringLiteral("signingKeyEnableButton"))) {
            QCOMPARE(enable->isVisible(), true);
            QCOMPARE(enable->isEnabled(), withVehicle);
        }

        if (withStore) {
            // The add-key dialog opens quietly too, in both of its modes.
            const QList<QQuickItem *> add = page->itemsNamed(QStringLiteral("signingKeyAddButton"));
            QCOMPARE(add.size(), 1);
            QMetaObject::invokeMethod(add.constFirst(), "clicked");
            QCoreApplication::processEvents();
            const QList<QQuickItem *> rawRadio = page->itemsNamed(QStringLiteral("signingKeyRawRadio"));
            QCOMPARE(rawRadio.size(), 1);
            QMetaObject::invokeMethod(rawRadio.constFirst(), "clicked");
            QCoreApplication::processEvents();
        }
        closePage(page);
    }
    QCOMPARE(warnings.take(), QStringList());
}

// The row of the key being set up or taken off names the exchange under way.
void SigningKeyManagerTest::vehicleSigningWithOneKeyShapesTheRows_data()
{
    QTest::addColumn<bool>("enabling");
    QTest::addColumn<QString>("shown");
    QTest::newRow("enabling") << true << "Configuring…";
    QTest::newRow("disabling") << false << "Disabling…";
}

void SigningKeyManagerTest::vehicleSigningWithOneKeyShapesTheRows()
{
    QFETCH(bool, enabling);
    QFETCH(QString, shown);
    MAVLinkSigningKeys store(&m_secrets);
    QVERIFY(store.addRawKey(QStringLiteral("alpha"), kHexA));
    QVERIFY(store.addKey(QStringLiteral("bravo"), QStringLiteral("password1")));

    QmlTestSupport::WarningCollector warnings;
    {
        auto page = loadPage(&store, &m_clipboard, signingVehicle(QStringLiteral("alpha"), true, enabling, true));
        QVERIFY2(page->window, qPrintable(page->error));

        // No row offers Enable while a key is active on the vehicle.
        for (QQuickItem *enable : page->itemsNamed(QStringLiteral("signingKeyEnableButton"))) {
            QVERIFY(!enable->isVisible());
        }
        // Only the active key's row offers Disable, disabled and relabelled while pending.
        int visibleDisable = 0;
        for (QQuickItem *disable : page->itemsNamed(QStringLiteral("signingKeyDisableButton"))) {
            if (disable->isVisible()) {
                visibleDisable++;
                QCOMPARE(disable->property("text").toString(), shown);
                QVERIFY(!disable->isEnabled());
            }
        }
        QCOMPARE(visibleDisable, 1);
        closePage(page);
    }
    QCOMPARE(warnings.take(), QStringList());
}

// Over a link others can reach the page says why and how instead of asking to send the key;
// over a secure one it asks first.
void SigningKeyManagerTest::enableAsksOnlyWhereTheKeyMayGo_data()
{
    QTest::addColumn<bool>("secure");
    QTest::addColumn<QString>("title");
    QTest::newRow("network link") << false << "Signing Not Possible on This Link";
    QTest::newRow("link to this computer") << true << "Send Signing Key";
}

void SigningKeyManagerTest::enableAsksOnlyWhereTheKeyMayGo()
{
    QFETCH(bool, secure);
    QFETCH(QString, title);
    MAVLinkSigningKeys store(&m_secrets);
    QVERIFY(store.addRawKey(QStringLiteral("alpha"), kHexA));

    QmlTestSupport::WarningCollector warnings;
    {
        auto page = loadPage(&store, &m_clipboard, signingVehicle(QString(), false, false, secure));
        QVERIFY2(page->window, qPrintable(page->error));
        auto *window = qobject_cast<QQuickWindow *>(page->window.get());
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const QList<QQuickItem *> enable = page->itemsNamed(QStringLiteral("signingKeyEnableButton"));
        QCOMPARE(enable.size(), 1);
        QTRY_VERIFY(enable.constFirst()->isVisible() && enable.constFirst()->isEnabled());
        const QPointF centre = enable.constFirst()->mapToScene(QPointF(enable.constFirst()->width() / 2, enable.constFirst()->height() / 2));
        QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());

        QObject *global = QmlTestSupport::zelvaroGlobal(*page->engine);
        QTRY_VERIFY(global->property("lastMessage").isValid() && !global->property("lastMessage").isNull());
        const QVariantMap message = global->property("lastMessage").toMap();
        QCOMPARE(message.value(QStringLiteral("title")).toString(), title);
        // Dialog.Ok alone says; Dialog.Ok | Dialog.Cancel asks.
        constexpr int ok = 0x00000400;
        constexpr int cancel = 0x00400000;
        QCOMPARE(message.value(QStringLiteral("buttons")).toInt(), secure ? (ok | cancel) : ok);
        if (!secure) {
            QVERIFY(message.value(QStringLiteral("text")).toString().contains(QLatin1String("USB")));
        }
        global->setProperty("lastMessage", QVariant());
        closePage(page);
    }
    QCOMPARE(warnings.take(), QStringList());
}

void SigningKeyManagerTest::sessionOnlyKeysCanGoToTheFile()
{
    // The user said "this session only" when asked: the page says so and lets the user change it.
    CredentialStore *credentials = CredentialStore::instance();
    credentials->setKeychainEnabled(false);
    credentials->setFileConsent(CredentialStore::SessionOnly);
    MAVLinkSigningKeys store(&m_secrets);

    QmlTestSupport::WarningCollector warnings;
    {
        auto page = loadPage(&store, &m_clipboard);
        QVERIFY2(page->window, qPrintable(page->error));
        QmlTestSupport::zelvaroGlobal(*page->engine)->setProperty("credentialStore", QVariant::fromValue<QObject *>(credentials));
        QQuickItem *label = page->itemsNamed(QStringLiteral("signingKeySessionOnlyLabel")).value(0);
        QQuickItem *button = page->itemsNamed(QStringLiteral("signingKeySaveInFileButton")).value(0);
        QVERIFY(label && button);
        QTRY_VERIFY(label->isVisible() && button->isVisible());

        auto *window = qobject_cast<QQuickWindow *>(page->window.get());
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier,
                          button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
        QTRY_COMPARE(credentials->fileConsent(), CredentialStore::FileAllowed);
        QTRY_VERIFY(!label->isVisible());
        closePage(page);
    }
    QCOMPARE(warnings.take(), QStringList());
}

void SigningKeyManagerTest::exportedKeyIsWipedAfterThePageCloses()
{
    MAVLinkSigningKeys store(&m_secrets);
    QVERIFY(store.addRawKey(QStringLiteral("alpha"), kHexA));
    ClipboardWiper *wiper = store.clipboardWiper();
    QCOMPARE(wiper->delayMs(), 30000);

    auto page = loadPage(&store, &m_clipboard);
    QVERIFY2(page->window, qPrintable(page->error));
    const QList<QQuickItem *> exportButtons = page->itemsNamed(QStringLiteral("signingKeyExportButton"));
    QCOMPARE(exportButtons.size(), 1);
    QMetaObject::invokeMethod(exportButtons.constFirst(), "clicked");

    QCOMPARE(QGuiApplication::clipboard()->text(), kHexA);
    QVERIFY(wiper->armed());

    // The page goes away before the delay ends; the wipe does not go with it.
    closePage(page);
    QVERIFY(wiper->armed());

    // What the single-shot timer runs when the delay ends.
    wiper->wipeNow();
    QVERIFY(!wiper->armed());
    QCOMPARE(QGuiApplication::clipboard()->text(), QString());
}

void SigningKeyManagerTest::wipeLeavesOtherClipboardTextAlone()
{
    ClipboardWiper wiper;
    QClipboard *clipboard = QGuiApplication::clipboard();

    clipboard->setText(kHexA);
    wiper.wipeLater(kHexA);
    // The user copies something else before the delay ends.
    clipboard->setText(QStringLiteral("flight notes"));
    wiper.wipeNow();
    QCOMPARE(clipboard->text(), QStringLiteral("flight notes"));
    QVERIFY(!wiper.armed());

    // Once spent, a wipe never touches the clipboard again, even if the key comes back.
    clipboard->setText(kHexA);
    wiper.wipeNow();
    QCOMPARE(clipboard->text(), kHexA);
}

QTEST_MAIN(SigningKeyManagerTest)
#include "SigningKeyManagerTest.moc"
