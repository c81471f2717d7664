#include "QmlTestSupport.h"

#include "AutoConnectSettings.h"
#include "ComboBoxEntry.h"
#include "CredentialStore.h"
#include "FreeUdpPort.h"
#include "LinkConfiguration.h"
#include "LinkManager.h"
#include "QmlObjectListModel.h"
#include "SettingsManager.h"
#include "UDPConfiguration.h"

#include <QtCore/QSettings>
#include <QtQml/QJSValue>
#include <QtQml/QQmlComponent>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtQuickControls2/QQuickStyle>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

Q_IMPORT_QML_PLUGIN(Zelvaro_AppSettingsPlugin)
Q_IMPORT_QML_PLUGIN(Zelvaro_FactControlsPlugin)

namespace {

void collectNamed(QQuickItem *item, const QString &name, QList<QQuickItem *> &found)
{
    if (!item->isVisible()) {
        return;
    }
    if (item->objectName() == name) {
        found.append(item);
    }
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children) {
        collectNamed(child, name, found);
    }
}

} // namespace

// The "Comm Links" page against the real link manager: the saved links are listed, and
// the editor adds, renames and deletes them through the manager into the settings file.
class CommLinksSettingsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void pageListsSavedLinksQuietly();
    void addUdpLinkThroughEditor();
    void editRenamesOnlyOnOk_data();
    void editRenamesOnlyOnOk();
    void editShowsAndClearsTheVideoSource();
    void deleteRemovesAfterConfirmation();
    void connectAndDisconnect();
    void nmeaDeviceIsChosenFromTheList();

private:
    bool loadPage();
    // A saved configuration, registered and written the way the editor would.
    UDPConfiguration *addSavedUdp(const QString &name);
    QList<QQuickItem *> visibleNamed(const QString &name, QQuickItem *root = nullptr) const;
    QQuickItem *visibleItem(const QString &name, QQuickItem *root = nullptr) const;
    QQuickItem *rowFor(const LinkConfiguration *config) const;
    bool click(QQuickItem *item);
    // Waits until the item stays put from one frame to the next (layouts place content over frames).
    bool settled(QQuickItem *item);
    QStringList takeWarnings();

    LinkManager *_manager = nullptr;
    QObject *_global = nullptr;
    std::unique_ptr<QQmlEngine> _engine;
    std::unique_ptr<QObject> _window;
    std::unique_ptr<QmlTestSupport::WarningCollector> _warnings;
    QString _error;
    quint16 _vehiclePort = 0;
};

void CommLinksSettingsTest::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("ZelvaroTest"));
    QCoreApplication::setApplicationName(QStringLiteral("CommLinksSettingsTest"));
    QSettings::setDefaultFormat(QSettings::IniFormat);
    CredentialStore::instance()->setKeychainEnabled(false);
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    QmlTestSupport::loadFonts();
    SettingsManager::instance()->init();
    // Vehicles send to a port of the test's own: the usual one may be held by another program
    // or test, and a new link would then start past it.
    _vehiclePort = freeUdpPort();
    QVERIFY(_vehiclePort != 0);
    SettingsManager::instance()->autoConnectSettings()->udpListenPort()->setRawValue(_vehiclePort);
    // No init(): its automatic links would open the vehicles' port.
    _manager = LinkManager::instance();
}

void CommLinksSettingsTest::cleanup()
{
    _window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    _engine.reset();
    _warnings.reset();

    const QList<QObject *> configs = _manager->linkConfigurationsModel()->objectList();
    for (QObject *config : configs) {
        _manager->removeConfiguration(qobject_cast<LinkConfiguration *>(config));
    }
    _manager->disconnectAll();
    QTRY_VERIFY(_manager->links().isEmpty());
    QSettings().remove(QStringLiteral("LinkConfigurations"));
}

bool CommLinksSettingsTest::loadPage()
{
    // One collector for the whole test: collectors do not nest.
    if (!_warnings) {
        _warnings = std::make_unique<QmlTestSupport::WarningCollector>();
    }
    _window.reset();
    _engine = std::make_unique<QQmlEngine>();
    QmlTestSupport::setUpEngine(*_engine);

    _global = QmlTestSupport::zelvaroGlobal(*_engine, &_error);
    if (!_global) {
        return false;
    }
    _global->setProperty("settingsManager", QVariant::fromValue<QObject *>(SettingsManager::instance()));
    _global->setProperty("linkManager", QVariant::fromValue<QObject *>(_manager));

    QQmlComponent component(_engine.get());
    component.setData(R"(
        import QtQuick
        import QtQuick.Window
        import Zelvaro.AppSettings
        Window {
            width: 1000; height: 800; visible: true
            CommLinksSettings { anchors.fill: parent }
        })", QUrl(QStringLiteral("qrc:/test/CommLinksSettingsTest.qml")));
    _window.reset(component.create());
    if (!_window) {
        _error = component.errorString();
        return false;
    }
    if (!QTest::qWaitForWindowExposed(qobject_cast<QWindow *>(_window.get()))) {
        _error = QStringLiteral("window not exposed");
        return false;
    }
    return true;
}

UDPConfiguration *CommLinksSettingsTest::addSavedUdp(const QString &name)
{
    auto *config = new UDPConfiguration(name);
    (void) _manager->addConfiguration(config);
    _manager->saveLinkConfigurationList();
    return config;
}

QList<QQuickItem *> CommLinksSettingsTest::visibleNamed(const QString &name, QQuickItem *root) const
{
    QList<QQuickItem *> found;
    auto *window = qobject_cast<QQuickWindow *>(_window.get());
    if (!root && window) {
        root = window->contentItem();
    }
    if (root) {
        collectNamed(root, name, found);
    }
    return found;
}

QQuickItem *CommLinksSettingsTest::visibleItem(const QString &name, QQuickItem *root) const
{
    const QList<QQuickItem *> found = visibleNamed(name, root);
    return found.size() == 1 ? found.first() : nullptr;
}

QQuickItem *CommLinksSettingsTest::rowFor(const LinkConfiguration *config) const
{
    const QList<QQuickItem *> rows = visibleNamed(QStringLiteral("linkRow"));
    for (QQuickItem *row : rows) {
        if (row->property("object").value<QObject *>() == config) {
            return row;
        }
    }
    return nullptr;
}

bool CommLinksSettingsTest::click(QQuickItem *item)
{
    auto *window = qobject_cast<QQuickWindow *>(_window.get());
    if (!item || !window || !item->isVisible() || !item->isEnabled() || item->width() <= 0) {
        return false;
    }
    // Layouts place new content over the next frames: click once the item stays put.
    if (!settled(item)) {
        return false;
    }
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    return true;
}

bool CommLinksSettingsTest::settled(QQuickItem *item)
{
    auto *window = qobject_cast<QQuickWindow *>(_window.get());
    if (!item || !window) {
        return false;
    }
    const auto placeOf = [item]() { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    QRectF place = placeOf();
    for (int frame = 0; frame < 20; frame++) {
        QSignalSpy swapped(window, &QQuickWindow::frameSwapped);
        window->update();
        if (!swapped.wait(5000)) {
            return false;
        }
        const QRectF now = placeOf();
        if (now == place) {
            return true;
        }
        place = now;
    }
    return true;
}

QStringList CommLinksSettingsTest::takeWarnings()
{
    _window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return _warnings ? _warnings->take() : QStringList();
}

void CommLinksSettingsTest::pageListsSavedLinksQuietly()
{
    // The page without any link says so.
    QVERIFY2(loadPage(), qPrintable(_error));
    QVERIFY(visibleItem(QStringLiteral("noLinksLabel")));
    QVERIFY(visibleNamed(QStringLiteral("linkRow")).isEmpty());

    // Automatic links are the manager's own and stay off the list.
    UDPConfiguration *saved = addSavedUdp(QStringLiteral("Bench"));
    auto *automatic = new UDPConfiguration(QStringLiteral("UDP Link (AutoConnect)"));
    automatic->setDynamic(true);
    (void) _manager->addConfiguration(automatic);

    QVERIFY2(loadPage(), qPrintable(_error));
    const QList<QQuickItem *> rows = visibleNamed(QStringLiteral("linkRow"));
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first()->property("object").value<QObject *>(), saved);
    QCOMPARE(visibleItem(QStringLiteral("linkNameLabel"), rows.first())->property("text").toString(), QStringLiteral("Bench"));
    // A name of a few words is read whole, beside the buttons of a link that is not connected.
    saved->setName(QStringLiteral("Bench telemetry radio"));
    QTRY_COMPARE(visibleItem(QStringLiteral("linkNameLabel"), rows.first())->property("text").toString(),
                 QStringLiteral("Bench telemetry radio"));
    QVERIFY(!visibleItem(QStringLiteral("linkNameLabel"), rows.first())->property("truncated").toBool());
    saved->setName(QStringLiteral("Bench"));
    QCOMPARE(visibleItem(QStringLiteral("linkStatusLabel"), rows.first())->property("text").toString(), QStringLiteral("Not connected"));
    QVERIFY(!visibleItem(QStringLiteral("noLinksLabel")));

    // A longer name is shown whole beside its status and buttons, not cut short.
    UDPConfiguration *radio = addSavedUdp(QStringLiteral("Telemetry radio on the mast"));
    QVERIFY2(loadPage(), qPrintable(_error));
    QQuickItem *radioName = rowFor(radio) ? visibleItem(QStringLiteral("linkNameLabel"), rowFor(radio)) : nullptr;
    QVERIFY(settled(radioName));
    QVERIFY2(!radioName->property("truncated").toBool(), qPrintable(QString::number(radioName->width())));
    QVERIFY(radioName->height() >= radioName->implicitHeight());

    const QStringList messages = takeWarnings();
    QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
}

void CommLinksSettingsTest::addUdpLinkThroughEditor()
{
    QVERIFY2(loadPage(), qPrintable(_error));
    QVERIFY(click(visibleItem(QStringLiteral("linkAddButton"))));

    QQuickItem *typeCombo = nullptr;
    QTRY_VERIFY((typeCombo = visibleItem(QStringLiteral("linkTypeCombo"))));
    QQuickItem *accept = visibleItem(QStringLiteral("popupDialog_acceptButton"));
    QQuickItem *nameField = visibleItem(QStringLiteral("linkNameField"));
    QVERIFY(accept && nameField);
    QCOMPARE(typeCombo->property("currentIndex").toInt(), int(LinkConfiguration::TypeSerial));
    // No name, no link.
    QVERIFY(!accept->isEnabled());

    typeCombo->setProperty("currentIndex", int(LinkConfiguration::TypeUdp));
    QVERIFY(QMetaObject::invokeMethod(typeCombo, "activated", Q_ARG(int, int(LinkConfiguration::TypeUdp))));
    QQuickItem *portField = nullptr;
    QTRY_VERIFY((portField = visibleItem(QStringLiteral("udpPortField"))));
    // A new link starts on the port vehicles send to.
    QCOMPARE(portField->property("text").toString(), QString::number(_vehiclePort));
    quint16 chosenPort = freeUdpPort();
    while (chosenPort == _vehiclePort) {
        chosenPort = freeUdpPort();
    }
    QVERIFY(chosenPort != 0);
    portField->setProperty("text", QString::number(chosenPort));
    nameField->setProperty("text", QStringLiteral("  Bench UDP "));
    QQuickItem *highLatency = visibleItem(QStringLiteral("linkHighLatencyCheckBox"));
    QVERIFY(click(highLatency));
    QVERIFY(highLatency->property("checked").toBool());
    // Nothing is registered before Ok.
    QCOMPARE(_manager->linkConfigurationsModel()->count(), 0);

    QTRY_VERIFY(accept->isEnabled());
    QVERIFY(click(accept));
    QCOMPARE(_manager->linkConfigurationsModel()->count(), 1);
    auto *config = qobject_cast<UDPConfiguration *>(_manager->linkConfigurationsModel()->get(0));
    QVERIFY(config);
    QCOMPARE(config->name(), QStringLiteral("Bench UDP"));
    QVERIFY(config->isHighLatency());
    QVERIFY(!config->isAutoConnect());
    QCOMPARE(config->localPort(), chosenPort);

    QSettings settings;
    QCOMPARE(settings.value(QStringLiteral("LinkConfigurations/count")).toInt(), 1);
    QCOMPARE(settings.value(QStringLiteral("LinkConfigurations/Link0/name")).toString(), QStringLiteral("Bench UDP"));
    QCOMPARE(settings.value(QStringLiteral("LinkConfigurations/Link0/type")).toInt(), int(LinkConfiguration::TypeUdp));
    QCOMPARE(settings.value(QStringLiteral("LinkConfigurations/Link0/high_latency")).toBool(), true);

    QTRY_VERIFY(rowFor(config));
    QTRY_VERIFY(!visibleItem(QStringLiteral("linkTypeCombo")));
    const QStringList messages = takeWarnings();
    QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
}

void CommLinksSettingsTest::editRenamesOnlyOnOk_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("name");
    QTest::newRow("ok") << QStringLiteral("popupDialog_acceptButton") << QStringLiteral("Renamed");
    QTest::newRow("cancel") << QStringLiteral("popupDialog_rejectButton") << QStringLiteral("Original");
}

void CommLinksSettingsTest::editRenamesOnlyOnOk()
{
    QFETCH(QString, button);
    QFETCH(QString, name);

    UDPConfiguration *config = addSavedUdp(QStringLiteral("Original"));
    QVERIFY2(loadPage(), qPrintable(_error));
    QQuickItem *row = nullptr;
    QTRY_VERIFY((row = rowFor(config)));
    QVERIFY(click(visibleItem(QStringLiteral("linkEditButton"), row)));

    QQuickItem *nameField = nullptr;
    QTRY_VERIFY((nameField = visibleItem(QStringLiteral("linkNameField"))));
    QCOMPARE(nameField->property("text").toString(), QStringLiteral("Original"));
    // The type of a saved link is shown, not offered.
    QVERIFY(!visibleItem(QStringLiteral("linkTypeCombo")));
    QCOMPARE(visibleItem(QStringLiteral("linkTypeLabel"))->property("text").toString(), QStringLiteral("UDP"));

    nameField->setProperty("text", QStringLiteral("Renamed"));
    QCOMPARE(config->name(), QStringLiteral("Original"));
    QVERIFY(click(visibleItem(button)));

    QCOMPARE(config->name(), name);
    QCOMPARE(_manager->linkConfigurationsModel()->count(), 1);
    QCOMPARE(QSettings().value(QStringLiteral("LinkConfigurations/Link0/name")).toString(), name);
    QTRY_COMPARE(visibleItem(QStringLiteral("linkNameLabel"), row)->property("text").toString(), name);
    QTRY_VERIFY(!visibleItem(QStringLiteral("linkNameField")));

    const QStringList messages = takeWarnings();
    QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
}

void CommLinksSettingsTest::editShowsAndClearsTheVideoSource()
{
    UDPConfiguration *config = addSavedUdp(QStringLiteral("Camera"));
    const QString address = QStringLiteral("rtsp://127.0.0.1:8554/live");
    config->setVideoSource({ { "type", "rtsp" }, { "address", address } });
    _manager->saveLinkConfigurationList();
    QVERIFY(QSettings().contains(QStringLiteral("LinkConfigurations/Link0/video_source")));
    QVERIFY2(loadPage(), qPrintable(_error));
    QQuickItem *row = nullptr;
    QTRY_VERIFY((row = rowFor(config)));
    QVERIFY(click(visibleItem(QStringLiteral("linkEditButton"), row)));

    // The link's own source is shown; applying and the recent list belong to the Video page.
    QQuickItem *typeCombo = nullptr;
    QTRY_VERIFY((typeCombo = visibleItem(QStringLiteral("videoSourceTypeCombo"))));
    QCOMPARE(typeCombo->property("currentText").toString(), QStringLiteral("RTSP Video Stream"));
    QCOMPARE(visibleItem(QStringLiteral("videoSourceAddressField"))->property("text").toString(), address);
    QVERIFY(!visibleItem(QStringLiteral("videoSourceApplyButton")));
    QVERIFY(!visibleItem(QStringLiteral("videoSourceHistoryEntry")));

    // "No video" takes it off the link on Ok, and out of the settings file.
    QCOMPARE(typeCombo->property("model").toStringList().value(0), QStringLiteral("No video"));
    QVERIFY(QMetaObject::invokeMethod(typeCombo, "activated", Q_ARG(int, 0)));
    QTRY_VERIFY(!visibleItem(QStringLiteral("videoSourceAddressField")));
    QCOMPARE(config->videoSource().value(QStringLiteral("address")).toString(), address);
    QVERIFY(click(visibleItem(QStringLiteral("popupDialog_acceptButton"))));
    QTRY_VERIFY(!visibleItem(QStringLiteral("linkNameField")));
    QVERIFY(config->videoSource().isEmpty());
    QVERIFY(!QSettings().contains(QStringLiteral("LinkConfigurations/Link0/video_source")));

    const QStringList messages = takeWarnings();
    QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
}

void CommLinksSettingsTest::deleteRemovesAfterConfirmation()
{
    UDPConfiguration *kept = addSavedUdp(QStringLiteral("Kept"));
    UDPConfiguration *doomed = addSavedUdp(QStringLiteral("Doomed"));
    QVERIFY2(loadPage(), qPrintable(_error));
    QQuickItem *row = nullptr;
    QTRY_VERIFY((row = rowFor(doomed)));
    QVERIFY(click(visibleItem(QStringLiteral("linkDeleteButton"), row)));

    // The page asks first; nothing is gone until the question is accepted.
    const QJSValue message = _global->property("lastMessage").value<QJSValue>();
    QCOMPARE(message.property(QStringLiteral("title")).toString(), QStringLiteral("Delete Link"));
    QVERIFY(message.property(QStringLiteral("text")).toString().contains(QStringLiteral("'Doomed'")));
    QCOMPARE(_manager->linkConfigurationsModel()->count(), 2);
    QJSValue accept = message.property(QStringLiteral("accept"));
    QVERIFY(accept.isCallable());
    const QJSValue result = accept.call();
    QVERIFY2(!result.isError(), qPrintable(result.toString()));

    QCOMPARE(_manager->linkConfigurationsModel()->count(), 1);
    QCOMPARE(_manager->linkConfigurationsModel()->get(0), kept);
    QSettings settings;
    QCOMPARE(settings.value(QStringLiteral("LinkConfigurations/count")).toInt(), 1);
    QCOMPARE(settings.value(QStringLiteral("LinkConfigurations/Link0/name")).toString(), QStringLiteral("Kept"));
    QTRY_COMPARE(visibleNamed(QStringLiteral("linkRow")).size(), 1);

    const QStringList messages = takeWarnings();
    QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
}

void CommLinksSettingsTest::connectAndDisconnect()
{
    // Port 0: the system picks a free one, so parallel runs cannot collide.
    UDPConfiguration *config = addSavedUdp(QStringLiteral("Loopback"));
    QVERIFY2(loadPage(), qPrintable(_error));
    QQuickItem *row = nullptr;
    QTRY_VERIFY((row = rowFor(config)));
    QVERIFY(!visibleItem(QStringLiteral("linkDisconnectButton"), row));

    QVERIFY(click(visibleItem(QStringLiteral("linkConnectButton"), row)));
    QTRY_VERIFY(config->link());
    QTRY_COMPARE(visibleItem(QStringLiteral("linkStatusLabel"), row)->property("text").toString(), QStringLiteral("Connected"));

    QQuickItem *disconnect = nullptr;
    QTRY_VERIFY((disconnect = visibleItem(QStringLiteral("linkDisconnectButton"), row)));
    QVERIFY(click(disconnect));
    QTRY_VERIFY(_manager->links().isEmpty());
    QTRY_COMPARE(visibleItem(QStringLiteral("linkStatusLabel"), row)->property("text").toString(), QStringLiteral("Not connected"));
    QTRY_VERIFY(visibleItem(QStringLiteral("linkConnectButton"), row));

    const QStringList messages = takeWarnings();
    QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
}

QTEST_MAIN(CommLinksSettingsTest)
// The ground station's NMEA device is chosen from a list: none, UDP and this computer's serial
// ports, with a stored port that is not plugged in offered as it is.
void CommLinksSettingsTest::nmeaDeviceIsChosenFromTheList()
{
    Fact *port = SettingsManager::instance()->autoConnectSettings()->autoConnectNmeaPort();
    port->setRawValue(QStringLiteral("/dev/ttyNMEA-unplugged"));
    QVERIFY2(loadPage(), qPrintable(_error));
    QQuickItem *combo = nullptr;
    QTRY_VERIFY((combo = visibleItem(QStringLiteral("settingsFact_autoConnectNmeaPort_combo"))));
    const QStringList choices = combo->property("model").toStringList();
    QCOMPARE(choices.mid(0, 3), QStringList({"/dev/ttyNMEA-unplugged", "Disabled", "UDP Port"}));
    QCOMPARE(choices.size(), 3 + int(_manager->serialPorts().size()));
    QCOMPARE(combo->property("currentText").toString(), QStringLiteral("/dev/ttyNMEA-unplugged"));

    QVERIFY(click(combo));
    QQuickItem *entry = nullptr;
    QTRY_VERIFY((entry = ComboBoxEntry::opened(combo, 2)));
    QVERIFY(click(entry));
    QVERIFY(ComboBoxEntry::closed(combo));
    QTRY_COMPARE(port->rawValue().toString(), QStringLiteral("UDP Port"));
    port->setRawValue(QStringLiteral("Disabled"));

    const QStringList messages = takeWarnings();
    QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
}

#include "CommLinksSettingsTest.moc"
