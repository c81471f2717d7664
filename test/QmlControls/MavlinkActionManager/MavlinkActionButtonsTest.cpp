#include "ConnectedSimulatedVehicle.h"
#include "QmlTestSupport.h"
#include "TestWait.h"

#include "AppSettings.h"
#include "MavlinkActionManager.h"
#include "MavlinkActionsSettings.h"
#include "ZvrTestMain.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtGui/QGuiApplication>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtQuickControls2/QQuickStyle>

#include <memory>

// The actions of a file as buttons on a host page; a click is answered by the simulated vehicle.
class MavlinkActionButtonsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void buttonsSendActions();

private:
    ConnectedSimulatedVehicle::Connection _connection;
    QTemporaryDir _saveDir;
};

void MavlinkActionButtonsTest::initTestCase()
{
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    QVERIFY(_connection.connect());
    QVERIFY(_saveDir.isValid());
    SettingsManager::instance()->appSettings()->savePath()->setRawValue(_saveDir.path());
    const QString folder = SettingsManager::instance()->appSettings()->mavlinkActionsSavePath();
    QVERIFY(!folder.isEmpty() && QDir().mkpath(folder));
    QFile file(QDir(folder).filePath(QStringLiteral("fly.json")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(R"({"fileType": "MavlinkActions", "version": 1, "actions": [
        {"label": "Lights", "description": "Lights on", "mavCmd": 183, "param1": 9, "param2": 1900},
        {"label": "Pause", "description": "Hold here", "mavCmd": 252}]})");
    file.close();
    qmlRegisterTypesAndRevisions<MavlinkAction, MavlinkActionManager>("ZVR", 1);
}

void MavlinkActionButtonsTest::cleanupTestCase()
{
    _connection.disconnect();
}

void MavlinkActionButtonsTest::buttonsSendActions()
{
    Fact *setting = SettingsManager::instance()->mavlinkActionsSettings()->flyViewActionsFile();
    setting->setRawValue(QStringLiteral("fly.json"));

    QmlTestSupport::WarningCollector warnings;
    QQmlEngine engine;
    QmlTestSupport::setUpEngine(engine);
    engine.rootContext()->setContextProperty(QStringLiteral("testVehicle"), _connection.vehicle);
    engine.rootContext()->setContextProperty(QStringLiteral("testSetting"), setting);
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        import Zelvaro.Controls
        Window {
            width: 400; height: 300; visible: true
            MavlinkActionButtons { objectName: "actions"; width: 200; vehicle: testVehicle; actionFileNameFact: testSetting }
        })", QUrl());
    std::unique_ptr<QObject> window(component.create());
    QVERIFY2(window, qPrintable(component.errorString()));
    auto *root = qobject_cast<QQuickWindow *>(window.get())->contentItem();
    QQuickItem *lights = QmlTestSupport::findItem(root, QStringLiteral("mavlinkAction_Lights"), true);
    QQuickItem *pause = QmlTestSupport::findItem(root, QStringLiteral("mavlinkAction_Pause"), true);
    QVERIFY(lights && pause);

    QVERIFY(_connection.settle());
    QSignalSpy results(_connection.vehicle, &Vehicle::mavCommandResult);
    QVERIFY(QMetaObject::invokeMethod(pause, "clicked"));
    QVERIFY(TestWait::until([&] { return !results.isEmpty(); }));
    QCOMPARE(results.first().at(2).toInt(), 252);
    QCOMPARE(results.first().at(3).toInt(), int(MAV_RESULT_ACCEPTED));
    QCOMPARE(_connection.sim.commandCount(183), 0);

    // Another file name replaces the buttons; an empty one hides them.
    setting->setRawValue(QString());
    QCoreApplication::processEvents();
    QVERIFY(!QmlTestSupport::findItem(root, QStringLiteral("actions"), true));
    window.reset();
    QCOMPARE(warnings.take(), QStringList());
}

ZVR_TEST_MAIN_FUNCTION(MavlinkActionButtonsTest)
{
    QGuiApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("ZelvaroTest"));
    MavlinkActionButtonsTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "MavlinkActionButtonsTest.moc"
