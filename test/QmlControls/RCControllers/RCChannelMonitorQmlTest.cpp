#include "ConnectedSimulatedVehicle.h"
#include "QmlTestSupport.h"
#include "TestWait.h"

#include "RCChannelMonitorController.h"
#include "ZvrTestMain.h"

#include <QtGui/QGuiApplication>
#include <QtQml/QQmlComponent>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtQuickControls2/QQuickStyle>

#include <memory>

// The channel monitor on a setup page follows the vehicle's RC_CHANNELS.
class RCChannelMonitorQmlTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void barsFollowChannels();

private:
    ConnectedSimulatedVehicle::Connection _connection;
};

void RCChannelMonitorQmlTest::initTestCase()
{
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    QVERIFY(_connection.connect());
    QVERIFY(TestWait::until([this] { return MultiVehicleManager::instance()->activeVehicle() == _connection.vehicle; }));
    qmlRegisterTypesAndRevisions<RCChannelMonitorController>("ZVR", 1);
}

void RCChannelMonitorQmlTest::cleanupTestCase()
{
    _connection.disconnect();
}

void RCChannelMonitorQmlTest::barsFollowChannels()
{
    QmlTestSupport::WarningCollector warnings;
    QQmlEngine engine;
    QmlTestSupport::setUpEngine(engine);
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        import Zelvaro.Controls
        Window {
            width: 600; height: 400; visible: true
            RCChannelMonitor { width: 500 }
        })", QUrl());
    std::unique_ptr<QObject> window(component.create());
    QVERIFY2(window, qPrintable(component.errorString()));
    QQuickItem *root = qobject_cast<QQuickWindow *>(window.get())->contentItem();

    const auto sendChannels = [this](uint16_t first, uint16_t second) {
        mavlink_rc_channels_t rc{};
        rc.chan1_raw = first;
        rc.chan2_raw = second;
        uint16_t *unused[] = {&rc.chan3_raw,  &rc.chan4_raw,  &rc.chan5_raw,  &rc.chan6_raw,  &rc.chan7_raw,  &rc.chan8_raw,
                              &rc.chan9_raw,  &rc.chan10_raw, &rc.chan11_raw, &rc.chan12_raw, &rc.chan13_raw, &rc.chan14_raw,
                              &rc.chan15_raw, &rc.chan16_raw, &rc.chan17_raw, &rc.chan18_raw};
        for (uint16_t *channel : unused) {
            *channel = UINT16_MAX;
        }
        rc.chancount = 2;
        _connection.sim.sendPayload(MAVLINK_MSG_ID_RC_CHANNELS, rc);
    };
    const auto indicators = [root] {
        QList<QQuickItem *> found;
        std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
            if (item->objectName() == QLatin1String("indicator")) {
                found.append(item);
            }
            for (QQuickItem *child : item->childItems()) {
                walk(child);
            }
        };
        walk(root);
        return found;
    };
    const auto centre = [](QQuickItem *indicator) { return indicator->x() + indicator->width() / 2; };

    sendChannels(1100, 1900);
    QTRY_COMPARE(indicators().size(), 2);
    QTRY_VERIFY(centre(indicators().at(0)) < centre(indicators().at(1)));
    const qreal barWidth = indicators().at(0)->parentItem()->width();
    QVERIFY(barWidth > 0);
    // 800 to 2200 microseconds across the bar.
    QCOMPARE(qRound(centre(indicators().at(0))), qRound((1100 - 800) / 1400.0 * barWidth));
    QCOMPARE(qRound(centre(indicators().at(1))), qRound((1900 - 800) / 1400.0 * barWidth));

    sendChannels(1900, 1100);
    QTRY_VERIFY(centre(indicators().at(0)) > centre(indicators().at(1)));
    window.reset();
    QCOMPARE(warnings.take(), QStringList());
}

ZVR_TEST_MAIN_FUNCTION(RCChannelMonitorQmlTest)
{
    QGuiApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("ZelvaroTest"));
    RCChannelMonitorQmlTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "RCChannelMonitorQmlTest.moc"
