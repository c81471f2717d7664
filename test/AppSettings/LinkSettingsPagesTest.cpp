#include "QmlTestSupport.h"

#include "FakeBluetoothBackend.h"
#include "LinkConfiguration.h"
#include "LinkManager.h"
#include "SerialConfiguration.h"
#include "TCPConfiguration.h"
#include "UDPConfiguration.h"

#include <QtNetwork/QUdpSocket>
#include <QtQml/QQmlComponent>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtQuickControls2/QQuickStyle>
#include <QtTest/QTest>

#include <memory>

Q_IMPORT_QML_PLUGIN(Zelvaro_AppSettingsPlugin)

namespace {

void collectNamedItems(QQuickItem *item, const QString &name, QList<QQuickItem *> &found)
{
    if (item->objectName() == name) {
        found.append(item);
    }
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children) {
        collectNamedItems(child, name, found);
    }
}

} // namespace

// The link editor's pages, each loaded from its configuration's settingsURL the way the
// editor does and bound to a real configuration of that type.
class LinkSettingsPagesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void pageLoadsQuietly_data();
    void pageLoadsQuietly();
    void udpServersAreAddedAndRemoved();
    void udpPortEditWritesLocalPort();
    void tcpSaveWritesHostAndPort_data();
    void tcpSaveWritesHostAndPort();
    void serialPageListsPortsAndEditsLine();

private:
    // A window holding the configuration's page, bound to the configuration; null on error.
    QQuickItem *loadPage(LinkConfiguration *config);
    QList<QQuickItem *> itemsNamed(const QString &name) const;
    QQuickItem *itemNamed(const QString &name) const;
    bool click(QQuickItem *item);
    // The "Remove" button on the row of one UDP server entry.
    QQuickItem *removeButtonFor(const QString &entry) const;

    std::unique_ptr<QQmlEngine> _engine;
    std::unique_ptr<QObject> _window;
    QString _error;
};

void LinkSettingsPagesTest::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("ZelvaroTest"));
    QCoreApplication::setApplicationName(QStringLiteral("LinkSettingsPagesTest"));
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    QmlTestSupport::loadFonts();
}

void LinkSettingsPagesTest::cleanup()
{
    _window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    _engine.reset();
}

QQuickItem *LinkSettingsPagesTest::loadPage(LinkConfiguration *config)
{
    _window.reset();
    _engine = std::make_unique<QQmlEngine>();
    QmlTestSupport::setUpEngine(*_engine);

    QObject *global = QmlTestSupport::zelvaroGlobal(*_engine, &_error);
    if (!global) {
        return nullptr;
    }
    global->setProperty("linkManager", QVariant::fromValue<QObject *>(LinkManager::instance()));

    QQmlComponent component(_engine.get());
    component.setData(R"(
        import QtQuick
        import QtQuick.Window
        Window {
            id: _window
            width: 800; height: 600; visible: true
            property var config: null
            property alias page: _loader.item
            Loader {
                id: _loader
                width: parent.width
                source: _window.config ? "qrc:/qml/Zelvaro/AppSettings/" + _window.config.settingsURL : ""
                onLoaded: item.linkConfig = Qt.binding(function() { return _window.config })
            }
        })", QUrl(QStringLiteral("qrc:/test/LinkSettingsPagesTest.qml")));
    if (component.isError()) {
        _error = component.errorString();
        return nullptr;
    }
    _window.reset(component.create());
    if (!_window) {
        _error = component.errorString();
        return nullptr;
    }
    _window->setProperty("config", QVariant::fromValue<QObject *>(config));
    auto *page = _window->property("page").value<QQuickItem *>();
    if (!page) {
        _error = QStringLiteral("no page loaded from %1").arg(config->settingsURL());
        return nullptr;
    }
    if (!QTest::qWaitForWindowExposed(qobject_cast<QWindow *>(_window.get()))) {
        _error = QStringLiteral("window not exposed");
        return nullptr;
    }
    return page;
}

QList<QQuickItem *> LinkSettingsPagesTest::itemsNamed(const QString &name) const
{
    QList<QQuickItem *> found;
    if (auto *window = qobject_cast<QQuickWindow *>(_window.get())) {
        collectNamedItems(window->contentItem(), name, found);
    }
    return found;
}

QQuickItem *LinkSettingsPagesTest::itemNamed(const QString &name) const
{
    const QList<QQuickItem *> found = itemsNamed(name);
    return found.size() == 1 ? found.first() : nullptr;
}

bool LinkSettingsPagesTest::click(QQuickItem *item)
{
    auto *window = qobject_cast<QQuickWindow *>(_window.get());
    if (!item || !window || !item->isVisible() || !item->isEnabled()) {
        return false;
    }
    const QPoint center = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, center);
    return true;
}

QQuickItem *LinkSettingsPagesTest::removeButtonFor(const QString &entry) const
{
    const QList<QQuickItem *> buttons = itemsNamed(QStringLiteral("udpRemoveButton"));
    for (QQuickItem *button : buttons) {
        const QList<QQuickItem *> rowItems = button->parentItem()->childItems();
        for (QQuickItem *item : rowItems) {
            if (item != button && item->property("text").toString() == entry) {
                return button;
            }
        }
    }
    return nullptr;
}

void LinkSettingsPagesTest::pageLoadsQuietly_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("serial") << int(LinkConfiguration::TypeSerial);
    QTest::newRow("udp") << int(LinkConfiguration::TypeUdp);
    QTest::newRow("tcp") << int(LinkConfiguration::TypeTcp);
    QTest::newRow("bluetooth") << int(LinkConfiguration::TypeBluetooth);
    QTest::newRow("log replay") << int(LinkConfiguration::TypeLogReplay);
}

void LinkSettingsPagesTest::pageLoadsQuietly()
{
    QFETCH(int, type);
    // No radio here: Qt's own probe of BlueZ would warn about the machine, not the page.
    FakeBluetoothBackend bluetooth;
    std::unique_ptr<LinkConfiguration> config(LinkConfiguration::createSettings(type, QStringLiteral("Link")));
    QVERIFY(config);

    QmlTestSupport::WarningCollector warnings;
    QQuickItem *page = loadPage(config.get());
    QVERIFY2(page, qPrintable(_error));
    QCOMPARE(page->property("linkConfig").value<QObject *>(), config.get());
    QVERIFY(page->implicitHeight() > 0);

    // The editor swaps the configuration out when it closes; the page must take that quietly.
    _window->setProperty("config", QVariant::fromValue<QObject *>(nullptr));
    QCoreApplication::processEvents();
    _window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QStringList messages = warnings.take();
    QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
}

void LinkSettingsPagesTest::udpServersAreAddedAndRemoved()
{
    UDPConfiguration config(QStringLiteral("UDP"));
    config.setLocalPort(14550);

    QmlTestSupport::WarningCollector warnings;
    QVERIFY2(loadPage(&config), qPrintable(_error));

    QQuickItem *field = itemNamed(QStringLiteral("udpHostField"));
    QQuickItem *addButton = itemNamed(QStringLiteral("udpAddServerButton"));
    QVERIFY(field && addButton);
    QVERIFY(!addButton->isEnabled());

    // A bare address takes the local port; an address with a port keeps its own.
    field->setProperty("text", QStringLiteral("10.0.0.5"));
    QVERIFY(click(addButton));
    QCOMPARE(field->property("text").toString(), QString());
    QVERIFY(!addButton->isEnabled());
    field->setProperty("text", QStringLiteral("127.0.0.1:14551"));
    QVERIFY(click(addButton));
    QCOMPARE(config.hostList(), QStringList({ QStringLiteral("10.0.0.5:14550"), QStringLiteral("127.0.0.1:14551") }));

    QTRY_COMPARE(itemsNamed(QStringLiteral("udpRemoveButton")).size(), 2);
    QQuickItem *removeFirst = removeButtonFor(QStringLiteral("10.0.0.5:14550"));
    QQuickItem *removeSecond = removeButtonFor(QStringLiteral("127.0.0.1:14551"));
    QVERIFY(removeFirst && removeSecond);
    // The layout places the new rows apart on its next polish; click only after that.
    QTRY_VERIFY(removeFirst->parentItem()->y() != removeSecond->parentItem()->y());
    QVERIFY(click(removeFirst));
    QCOMPARE(config.hostList(), QStringList({ QStringLiteral("127.0.0.1:14551") }));
    QTRY_COMPARE(itemsNamed(QStringLiteral("udpRemoveButton")).size(), 1);

    const QStringList messages = warnings.take();
    QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
}

void LinkSettingsPagesTest::udpPortEditWritesLocalPort()
{
    UDPConfiguration config(QStringLiteral("UDP"));
    config.setLocalPort(14550);

    QmlTestSupport::WarningCollector warnings;
    QVERIFY2(loadPage(&config), qPrintable(_error));
    QQuickItem *field = itemNamed(QStringLiteral("udpPortField"));
    QVERIFY(field);
    QCOMPARE(field->property("text").toString(), QStringLiteral("14550"));

    field->setProperty("text", QStringLiteral("14560"));
    QCOMPARE(config.localPort(), quint16(14560));
    // A half-typed or impossible port leaves the last good one in place.
    field->setProperty("text", QString());
    field->setProperty("text", QStringLiteral("70000"));
    QCOMPARE(config.localPort(), quint16(14560));

    // A change made elsewhere shows in the field.
    config.setLocalPort(14600);
    QCOMPARE(field->property("text").toString(), QStringLiteral("14600"));

    // A port another program holds is named under the field, and the editor may not keep it.
    QUdpSocket holder;
    QVERIFY(holder.bind(QHostAddress::AnyIPv4, 0, QAbstractSocket::ShareAddress));
    QQuickItem *problem = itemNamed(QStringLiteral("udpPortProblemLabel"));
    QVERIFY(problem);
    QVERIFY(!problem->isVisible());
    field->setProperty("text", QString::number(holder.localPort()));
    QVERIFY(problem->isVisible());
    QCOMPARE(problem->property("text").toString(),
             QStringLiteral("UDP port %1 is already in use by another program.").arg(holder.localPort()));
    QVariant saved;
    QVERIFY(QMetaObject::invokeMethod(_window->property("page").value<QObject *>(), "saveSettings", Q_RETURN_ARG(QVariant, saved)));
    QCOMPARE(saved.toBool(), false);
    field->setProperty("text", QStringLiteral("0"));
    QVERIFY(!problem->isVisible());
    QVERIFY(QMetaObject::invokeMethod(_window->property("page").value<QObject *>(), "saveSettings", Q_RETURN_ARG(QVariant, saved)));
    QCOMPARE(saved.toBool(), true);

    const QStringList messages = warnings.take();
    QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
}

void LinkSettingsPagesTest::tcpSaveWritesHostAndPort_data()
{
    QTest::addColumn<QString>("hostText");
    QTest::addColumn<QString>("portText");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::newRow("address and port") << QStringLiteral("192.168.1.20") << QStringLiteral("5761")
                                      << QStringLiteral("192.168.1.20") << 5761;
    QTest::newRow("host name") << QStringLiteral("localhost") << QStringLiteral("65535")
                               << QStringLiteral("localhost") << 65535;
    // An empty or out-of-range port keeps the configured one.
    QTest::newRow("empty port") << QStringLiteral("localhost") << QString() << QStringLiteral("localhost") << 5760;
    QTest::newRow("port 0") << QStringLiteral("localhost") << QStringLiteral("0") << QStringLiteral("localhost") << 5760;
}

void LinkSettingsPagesTest::tcpSaveWritesHostAndPort()
{
    QFETCH(QString, hostText);
    QFETCH(QString, portText);
    QFETCH(QString, host);
    QFETCH(int, port);

    TCPConfiguration config(QStringLiteral("TCP"));
    QmlTestSupport::WarningCollector warnings;
    QQuickItem *page = loadPage(&config);
    QVERIFY2(page, qPrintable(_error));
    QQuickItem *hostField = itemNamed(QStringLiteral("tcpHostField"));
    QQuickItem *portField = itemNamed(QStringLiteral("tcpPortField"));
    QVERIFY(hostField && portField);
    QCOMPARE(portField->property("text").toString(), QStringLiteral("5760"));

    hostField->setProperty("text", hostText);
    portField->setProperty("text", portText);
    // Nothing reaches the configuration before the editor saves.
    QCOMPARE(config.host(), QString());
    QVERIFY(QMetaObject::invokeMethod(page, "saveSettings"));
    QCOMPARE(config.host(), host);
    QCOMPARE(int(config.port()), port);

    const QStringList messages = warnings.take();
    QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
}

void LinkSettingsPagesTest::serialPageListsPortsAndEditsLine()
{
    SerialConfiguration config(QStringLiteral("Serial"));
    QmlTestSupport::WarningCollector warnings;
    QVERIFY2(loadPage(&config), qPrintable(_error));

    // The machine may have no serial port at all; the page then says so.
    const QStringList ports = LinkManager::instance()->serialPortStrings();
    QQuickItem *portCombo = itemNamed(QStringLiteral("serialPortCombo"));
    QQuickItem *noPorts = itemNamed(QStringLiteral("serialNoPortsLabel"));
    QVERIFY(portCombo && noPorts);
    QCOMPARE(portCombo->property("count").toInt(), ports.size());
    QCOMPARE(portCombo->isVisible(), !ports.isEmpty());
    QCOMPARE(noPorts->isVisible(), ports.isEmpty());

    const QStringList rates = LinkManager::instance()->serialBaudRates();
    QQuickItem *baudCombo = itemNamed(QStringLiteral("serialBaudCombo"));
    QVERIFY(baudCombo);
    QCOMPARE(baudCombo->property("count").toInt(), rates.size());
    QCOMPARE(baudCombo->property("currentText").toString(), QStringLiteral("57600"));
    const int index115200 = rates.indexOf(QStringLiteral("115200"));
    QVERIFY(index115200 >= 0);
    QVERIFY(QMetaObject::invokeMethod(baudCombo, "activated", Q_ARG(int, index115200)));
    QCOMPARE(config.baud(), 115200);
    QCOMPARE(baudCombo->property("currentIndex").toInt(), index115200);

    // The enumerated line settings write Qt's values.
    QQuickItem *dataBitsCombo = itemNamed(QStringLiteral("serialDataBitsCombo"));
    QQuickItem *parityCombo = itemNamed(QStringLiteral("serialParityCombo"));
    QVERIFY(dataBitsCombo && parityCombo);
    QCOMPARE(dataBitsCombo->property("currentText").toString(), QStringLiteral("8"));
    QVERIFY(QMetaObject::invokeMethod(dataBitsCombo, "activated", Q_ARG(int, 2)));
    QCOMPARE(config.dataBits(), QSerialPort::Data7);
    QVERIFY(QMetaObject::invokeMethod(parityCombo, "activated", Q_ARG(int, 1)));
    QCOMPARE(config.parity(), QSerialPort::EvenParity);

    const QStringList messages = warnings.take();
    QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
}

QTEST_MAIN(LinkSettingsPagesTest)
#include "LinkSettingsPagesTest.moc"
