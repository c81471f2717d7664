#include "NTRIPTestVehicles.h"
#include "CredentialStore.h"
#include "LoopbackCaster.h"
#include "NTRIPManager.h"
#include "NTRIPSettings.h"
#include "QmlTestSupport.h"
#include "RTCMUdpInput.h"
#include "RtcmTestFrames.h"

#include <QtCore/QDir>
#include <QtCore/QTranslator>
#include <QtGui/QGuiApplication>
#include <QtNetwork/QUdpSocket>
#include <QtQml/QQmlComponent>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtQuickControls2/QQuickStyle>

Q_IMPORT_QML_PLUGIN(Zelvaro_AppSettingsPlugin)
Q_IMPORT_QML_PLUGIN(Zelvaro_FactControlsPlugin)
Q_IMPORT_QML_PLUGIN(Zelvaro_GPS_NTRIPPlugin)

using namespace std::chrono_literals;
using NTRIPTestVehicles::rtcmPayloads;

// The NTRIP/RTK settings page offscreen, pressed where a person presses, against the
// loopback caster and two simulated vehicles on the real link manager.
class NTRIPSettingsPageTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void browseSelectConnect();
    void casterGoneReconnects();
    void udpInputFromAllowedSender();
    void sessionOnlyPasswordCanGoToTheFile();
    void cleanupTestCase();

private:
    static NTRIPSettings *settings() { return SettingsManager::instance()->ntripSettings(); }
    static NTRIPManager *manager() { return NTRIPManager::instance(); }
    QQuickWindow *window() const { return qobject_cast<QQuickWindow *>(_window.get()); }
    QQuickItem *visible(const QString &name) const { return QmlTestSupport::findInWindow(window(), name, true); }
    QQuickItem *textField(const QString &name) const;
    void click(QQuickItem *item);
    void type(QQuickItem *field, const QString &text);
    QString statusText() const;

    NTRIPTestVehicles::Pair _vehicles;
    std::unique_ptr<QmlTestSupport::WarningCollector> _warnings;
    std::unique_ptr<QQmlEngine> _engine;
    std::unique_ptr<QObject> _window;
    LoopbackCaster _caster;
    const QList<QByteArray> _frames = {RtcmTestFrames::frame(1005, 19), RtcmTestFrames::frame(1077, 400)};
};

void NTRIPSettingsPageTest::initTestCase()
{
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    QmlTestSupport::loadFonts();
    QVERIFY(_vehicles.connect());
    manager()->setTimings(NTRIPTestVehicles::fastTimings(50ms, 400ms));
    manager()->init();
    NTRIPManager::registerQmlTypes();
    settings()->ntripServerConnectEnabled()->setRawValue(false);
    settings()->ntripServerHostAddress()->setRawValue(QString());
    settings()->ntripMountpoint()->setRawValue(QString());

    _caster.setMountpoints({QStringLiteral("LOOP1"), QStringLiteral("LOOP2")});
    _caster.setFrames(_frames);
    QVERIFY(_caster.listen());

    _engine = std::make_unique<QQmlEngine>();
    QmlTestSupport::setUpEngine(*_engine);
    QString error;
    QObject *global = QmlTestSupport::zelvaroGlobal(*_engine, &error);
    QVERIFY2(global, qPrintable(error));
    global->setProperty("settingsManager", QVariant::fromValue<QObject *>(SettingsManager::instance()));
    global->setProperty("ntripManager", QVariant::fromValue<QObject *>(manager()));

    _warnings = std::make_unique<QmlTestSupport::WarningCollector>();
    QQmlComponent component(_engine.get());
    component.setData("import QtQuick\nimport QtQuick.Window\nimport Zelvaro.AppSettings\n"
                      "Window { width: 1000; height: 1400; visible: true\n"
                      "    NTRIPSettings { anchors.fill: parent } }\n",
                      QUrl(QStringLiteral("qrc:/test/NTRIPSettingsPageTest.qml")));
    _window.reset(component.create());
    QVERIFY2(_window, qPrintable(component.errorString()));
    QVERIFY(QTest::qWaitForWindowExposed(window()));
}

// The text field of a labelled row, or the field itself.
QQuickItem *NTRIPSettingsPageTest::textField(const QString &name) const
{
    QQuickItem *item = QmlTestSupport::findInWindow(window(), name, true);
    if (item && item->inherits("QQuickLoader")) {
        item = item->property("item").value<QQuickItem *>();
    }
    if (item && item->property("textField").isValid()) {
        item = item->property("textField").value<QQuickItem *>();
    }
    return item;
}

void NTRIPSettingsPageTest::click(QQuickItem *item)
{
    QVERIFY(item);
    QVERIFY(item->isEnabled());
    const QPoint centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, centre);
    QCoreApplication::processEvents();
}

void NTRIPSettingsPageTest::type(QQuickItem *field, const QString &text)
{
    click(field);
    QTest::keySequence(window(), QKeySequence::SelectAll);
    QTest::keyClick(window(), Qt::Key_Backspace);
    for (const QChar character : text) {
        QTest::keyClick(window(), character.toLatin1());
    }
    QTest::keyClick(window(), Qt::Key_Return);
}

QString NTRIPSettingsPageTest::statusText() const
{
    QQuickItem *row = visible(QStringLiteral("ntripConnectionStatusRow"));
    return row ? row->property("statusText").toString() : QString();
}

// Fill in the caster, browse and pick a mountpoint, connect: the figures count and both
// vehicles get the caster's frames.
void NTRIPSettingsPageTest::browseSelectConnect()
{
    QQuickItem *connect = visible(QStringLiteral("ntripConnectButton"));
    QVERIFY(connect);
    QVERIFY(!connect->isEnabled());
    QVERIFY(!visible(QStringLiteral("ntripBrowseButton"))->isEnabled());

    type(textField(QStringLiteral("ntripHostField")), QStringLiteral("127.0.0.1"));
    type(textField(QStringLiteral("ntripPortField")), QString::number(_caster.port()));
    QTRY_COMPARE(settings()->ntripServerPort()->rawValue().toInt(), int(_caster.port()));
    QTRY_VERIFY(connect->isEnabled());

    // The password is masked until shown.
    QQuickItem *password = textField(QStringLiteral("ntripPasswordField"));
    QVERIFY(password);
    QCOMPARE(password->property("echoMode").toInt(), 2); // TextInput.Password
    click(visible(QStringLiteral("ntripPasswordShowButton")));
    QCOMPARE(password->property("echoMode").toInt(), 0);
    QCOMPARE(visible(QStringLiteral("ntripPasswordShowButton"))->property("text").toString(), QStringLiteral("Hide"));
    click(visible(QStringLiteral("ntripPasswordShowButton")));
    QCOMPARE(password->property("echoMode").toInt(), 2);

    click(visible(QStringLiteral("ntripBrowseButton")));
    QTRY_VERIFY(visible(QStringLiteral("ntripSelect_LOOP2")));
    QVERIFY(visible(QStringLiteral("ntripSelect_LOOP1")));
    // A row's bitrate and distance carry their units in the interface's language.
    {
        QTranslator ukrainian;
        QVERIFY(ukrainian.load(QDir(qEnvironmentVariable("ZVR_BINARY_DIR"))
                                   .filePath(QStringLiteral("translations/zvr_source_uk_UA.qm"))));
        QCoreApplication::installTranslator(&ukrainian);
        QVariant detail;
        QMetaObject::invokeMethod(visible(QStringLiteral("ntripMountpointList")), "detailText", Q_RETURN_ARG(QVariant, detail),
                                  Q_ARG(QVariant, QStringLiteral("RTCM 3.2")), Q_ARG(QVariant, QString()),
                                  Q_ARG(QVariant, QString()), Q_ARG(QVariant, 9600), Q_ARG(QVariant, 0.5));
        QCoreApplication::removeTranslator(&ukrainian);
        QCOMPARE(detail.toString(), QStringLiteral("RTCM 3.2 · 9600 біт/с · 0.5 км"));
    }
    click(visible(QStringLiteral("ntripSelect_LOOP2")));
    QTRY_COMPARE(settings()->ntripMountpoint()->rawValue().toString(), QStringLiteral("LOOP2"));
    QTRY_COMPARE(visible(QStringLiteral("ntripSelect_LOOP2"))->property("text").toString(), QStringLiteral("Selected"));

    _vehicles.clearReceived();
    click(connect);
    QTRY_COMPARE(manager()->connectionStatus(), NTRIPManager::Connected);
    QTRY_COMPARE(connect->property("text").toString(), QStringLiteral("Disconnect"));
    QTRY_VERIFY(visible(QStringLiteral("ntripMessagesValue")));
    QTRY_VERIFY(visible(QStringLiteral("ntripDataReceivedValue")));
    QTRY_VERIFY(visible(QStringLiteral("ntripToVehicleValue")));
    QTRY_VERIFY(visible(QStringLiteral("ntripMessageType_1077")));
    QCOMPARE(visible(QStringLiteral("ntripMountpointValue"))->property("text").toString(), QStringLiteral("LOOP2"));
    // Byte counts and rates carry their units in the interface's language.
    {
        QTranslator ukrainian;
        QVERIFY(ukrainian.load(QDir(qEnvironmentVariable("ZVR_BINARY_DIR"))
                                   .filePath(QStringLiteral("translations/zvr_source_uk_UA.qm"))));
        QCoreApplication::installTranslator(&ukrainian);
        QQuickItem *status = visible(QStringLiteral("ntripConnectionStatus"));
        QStringList shown;
        for (const double bytes : {1023.0, 1024.0, 1048576.0}) {
            QVariant text;
            QMetaObject::invokeMethod(status, "formatBytes", Q_RETURN_ARG(QVariant, text), Q_ARG(QVariant, bytes));
            shown << text.toString();
        }
        for (const double rate : {512.0, 2048.0}) {
            QVariant text;
            QMetaObject::invokeMethod(status, "formatRate", Q_RETURN_ARG(QVariant, text), Q_ARG(QVariant, rate));
            shown << text.toString();
        }
        QCoreApplication::removeTranslator(&ukrainian);
        QCOMPARE(shown, (QStringList{QStringLiteral("1023 Б"), QStringLiteral("1.0 КБ"), QStringLiteral("1.0 МБ"),
                                     QStringLiteral("512 Б/с"), QStringLiteral("2.0 КБ/с")}));
    }
    QVERIFY(_caster.requests().last().startsWith("GET /LOOP2 HTTP/1.1\r\n"));
    // Both vehicles get the frames in order, whole.
    const QByteArray both = _frames.at(0) + _frames.at(1);
    QTRY_VERIFY(rtcmPayloads(_vehicles.first->sim).startsWith(both));
    QTRY_VERIFY(rtcmPayloads(_vehicles.second->sim).startsWith(both));
    // The caster cannot be changed under a live connection.
    QVERIFY(!textField(QStringLiteral("ntripHostField"))->isEnabled());
    QVERIFY(!visible(QStringLiteral("ntripBrowseButton"))->isEnabled());
}

// The caster stops: the page says so and the waits between attempts grow, then it comes back.
void NTRIPSettingsPageTest::casterGoneReconnects()
{
    QCOMPARE(manager()->connectionStatus(), NTRIPManager::Connected);
    QList<int> intervals;
    NTRIPManager::ConnectionStatus previous = manager()->connectionStatus();
    const QMetaObject::Connection watch = connect(manager(), &NTRIPManager::connectionStatusChanged, this, [&] {
        const NTRIPManager::ConnectionStatus now = manager()->connectionStatus();
        if (now == NTRIPManager::Connecting && previous == NTRIPManager::Reconnecting) {
            intervals << manager()->reconnectInterval();
        }
        previous = now;
    });
    const quint16 port = _caster.port();
    _caster.close();
    QTRY_COMPARE(visible(QStringLiteral("ntripConnectButton"))->property("text").toString(), QStringLiteral("Reconnecting…"));
    QVERIFY2(statusText().startsWith(QStringLiteral("Reconnecting in")), qPrintable(statusText()));
    QTRY_VERIFY(intervals.size() >= 4);
    QCOMPARE(intervals.mid(0, 4), (QList<int>{50, 100, 200, 400}));

    QVERIFY(_caster.listen(port));
    QTRY_COMPARE(manager()->connectionStatus(), NTRIPManager::Connected);
    disconnect(watch);
    QTRY_COMPARE(visible(QStringLiteral("ntripConnectButton"))->property("text").toString(), QStringLiteral("Disconnect"));

    click(visible(QStringLiteral("ntripConnectButton")));
    QTRY_COMPARE(manager()->connectionStatus(), NTRIPManager::Disconnected);
    QTRY_COMPARE(visible(QStringLiteral("ntripConnectButton"))->property("text").toString(), QStringLiteral("Connect"));
}

// Switched on, with 127.0.0.2 named as the sender, its datagrams reach both vehicles and 127.0.0.1's do not.
void NTRIPSettingsPageTest::udpInputFromAllowedSender()
{
    QUdpSocket probe;
    QVERIFY(probe.bind(QHostAddress::LocalHost, 0));
    const quint16 port = probe.localPort();
    probe.close();
    // The input's and the forwarder's details can be edited only while they are switched on.
    for (const char *name : {"settingsFact_rtcmUdpInputPort", "settingsFact_rtcmUdpInputSender",
                             "settingsFact_ntripUdpTargetAddress", "settingsFact_ntripUdpTargetPort"}) {
        QVERIFY2(!textField(QLatin1String(name))->isEnabled(), name);
    }
    QCOMPARE(textField(QStringLiteral("settingsFact_ntripWhitelist"))->property("placeholderText").toString(),
             QStringLiteral("e.g. 1005,1077,1087"));
    QQuickItem *enable = QmlTestSupport::findInWindow(window(), QStringLiteral("settingsFact_rtcmUdpInputEnabled"), true);
    QVERIFY(enable);
    click(enable->property("item").value<QQuickItem *>());
    QTRY_VERIFY(manager()->rtcmUdpInput()->isRunning());
    QVERIFY(!textField(QStringLiteral("settingsFact_ntripUdpTargetPort"))->isEnabled());
    type(textField(QStringLiteral("settingsFact_rtcmUdpInputPort")), QString::number(port));
    type(textField(QStringLiteral("settingsFact_rtcmUdpInputSender")), QStringLiteral("127.0.0.2"));
    QTRY_COMPARE(settings()->rtcmUdpInputSender()->rawValue().toString(), QStringLiteral("127.0.0.2"));
    QTRY_COMPARE(manager()->rtcmUdpInput()->port(), port);

    _vehicles.clearReceived();
    const QByteArray allowed = RtcmTestFrames::frame(1005, 30, 'a');
    QVERIFY(NTRIPTestVehicles::sendFrom("127.0.0.1", port, RtcmTestFrames::frame(1005, 30, 'r')));
    QVERIFY(NTRIPTestVehicles::sendFrom("127.0.0.2", port, allowed));
    QTRY_COMPARE(rtcmPayloads(_vehicles.first->sim), allowed);
    QTRY_COMPARE(rtcmPayloads(_vehicles.second->sim), allowed);
    settings()->rtcmUdpInputEnabled()->setRawValue(false);
    QTRY_VERIFY(!manager()->rtcmUdpInput()->isRunning());
}

// Without a key store the user chose this session only: the page says where the password
// is kept and lets the user save it in the file after all.
void NTRIPSettingsPageTest::sessionOnlyPasswordCanGoToTheFile()
{
    CredentialStore *credentials = CredentialStore::instance();
    credentials->setKeychainEnabled(false);
    credentials->setFileConsent(CredentialStore::SessionOnly);
    QmlTestSupport::zelvaroGlobal(*_engine)->setProperty("credentialStore", QVariant::fromValue<QObject *>(credentials));
    settings()->ntripPassword()->setRawValue(QStringLiteral("caster-secret"));
    QVERIFY(credentials->isSessionOnly(QStringLiteral("NTRIP/ntripPassword")));
    QVERIFY(!QFile::exists(credentials->fallbackFilePath()));

    QTRY_VERIFY(visible(QStringLiteral("ntripPasswordSessionOnlyLabel")));
    click(visible(QStringLiteral("ntripPasswordSaveInFileButton")));
    QCOMPARE(credentials->fileConsent(), CredentialStore::FileAllowed);
    QVERIFY(!credentials->isSessionOnly(QStringLiteral("NTRIP/ntripPassword")));
    QVERIFY(QFile::exists(credentials->fallbackFilePath()));
    QTRY_VERIFY(!visible(QStringLiteral("ntripPasswordSessionOnlyLabel")));
    QVERIFY(!visible(QStringLiteral("ntripPasswordSaveInFileButton")));
    settings()->ntripPassword()->setRawValue(QString());
}

void NTRIPSettingsPageTest::cleanupTestCase()
{
    settings()->ntripServerConnectEnabled()->setRawValue(false);
    QTRY_COMPARE(manager()->connectionStatus(), NTRIPManager::Disconnected);
    _window.reset();
    // The client's own log lines are expected here; a QML warning is not.
    QStringList warnings = _warnings ? _warnings->take() : QStringList();
    _warnings.reset();
    _vehicles = {};
    warnings.removeIf([](const QString &message) { return !message.contains(QLatin1String("qrc:/")) && !message.contains(QLatin1String("QML")); });
    QCOMPARE(warnings, QStringList());
}

ZVR_TEST_MAIN_FUNCTION(NTRIPSettingsPageTest)
{
    QGuiApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("ZelvaroTest"));
    NTRIPSettingsPageTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "NTRIPSettingsPageTest.moc"
