#include "AppMessages.h"
#include "Fact.h"
#include "FactPanelController.h"
#include "FirmwarePluginManager.h"
#include "FirmwarePlugins.h"
#include "MultiVehicleManager.h"
#include "ParameterManager.h"
#include "SettingsManager.h"
#include "Vehicle.h"
#include "ZvrTestMain.h"

#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtQml/QQmlEngine>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <mavlink.h>

#include <cstring>

namespace {

// Stands in for the application object, which collects missing-parameter reports.
class ReportingApplication : public QGuiApplication, public AppMessages::Receiver
{
    Q_OBJECT
public:
    using QGuiApplication::QGuiApplication;
    QList<QPair<int, QString>> reports;

public slots:
    void reportMissingParameter(int componentId, const QString &name) { reports.append({componentId, name}); }
};

ReportingApplication *reportingApp()
{
    return static_cast<ReportingApplication *>(QCoreApplication::instance());
}

// What the vehicle hands the parameter manager when a PARAM_VALUE arrives.
void receiveParameter(Vehicle *vehicle, int componentId, const char *name, float value)
{
    char id[MAVLINK_MSG_PARAM_VALUE_FIELD_PARAM_ID_LEN] = {};
    std::strncpy(id, name, sizeof(id));
    mavlink_message_t message;
    mavlink_msg_param_value_pack_chan(1, static_cast<uint8_t>(componentId), 0, &message, id, value,
                                      MAV_PARAM_TYPE_REAL32, 0, 0);
    vehicle->parameterManager()->mavlinkMessageReceived(message);
}

} // namespace

class FactPanelControllerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void missingParameterIsReported_data();
    void missingParameterIsReported();
    void existingParameterIsHandedOut();
    void missingParametersArriveAtDifferentTimes();
    void emptyWaitListStillSignals();

private:
    Vehicle *_vehicle = nullptr;
};

void FactPanelControllerTest::initTestCase()
{
    FirmwarePluginManager::instance()->addFactories(FirmwarePlugins::factories());
    SettingsManager::instance()->init();
    MultiVehicleManager::instance()->init();
    _vehicle = MultiVehicleManager::instance()->offlineEditingVehicle();
    QVERIFY(_vehicle);
    QVERIFY(_vehicle->parameterManager());
    _vehicle->setOfflineEditingDefaultComponentId(1);
}

void FactPanelControllerTest::init()
{
    reportingApp()->reports.clear();
}

void FactPanelControllerTest::missingParameterIsReported_data()
{
    QTest::addColumn<int>("componentId");
    QTest::addColumn<bool>("reportMissing");
    QTest::addColumn<bool>("madeByQml");
    QTest::addColumn<bool>("inPlace");
    QTest::addColumn<int>("reportedComponent");

    // -1 is reported under the vehicle's default component, never as -1.
    QTest::newRow("default component") << -1 << true << false << false << 1;
    QTest::newRow("named component") << 25 << true << false << false << 25;
    QTest::newRow("not reported") << 1 << false << false << false << 0;
    // A page's controller holds its reports for a turn; a page that lists the names itself
    // spares the user the application's message.
    QTest::newRow("page's controller") << -1 << true << true << false << 1;
    QTest::newRow("shown by the page") << -1 << true << true << true << 0;
}

void FactPanelControllerTest::missingParameterIsReported()
{
    QFETCH(int, componentId);
    QFETCH(bool, reportMissing);
    QFETCH(bool, madeByQml);
    QFETCH(bool, inPlace);
    QFETCH(int, reportedComponent);

    FactPanelController controller;
    if (madeByQml) {
        // As QML makes a page's controller: its reports wait for the page to take them.
        controller.classBegin();
    }
    QCOMPARE(controller.vehicle(), _vehicle);
    QSignalSpy listed(&controller, &FactPanelController::missingParametersChanged);

    QVERIFY(!controller.parameterExists(componentId, QStringLiteral("NO_SUCH_PARAM")));
    QVERIFY(reportingApp()->reports.isEmpty());

    QCOMPARE(controller.getParameterFact(componentId, QStringLiteral("NO_SUCH_PARAM"), reportMissing), nullptr);
    // Asked again: listed once.
    QCOMPARE(controller.getParameterFact(componentId, QStringLiteral("NO_SUCH_PARAM"), reportMissing), nullptr);
    controller.setReportsMissingInPlace(inPlace);
    QCOMPARE(controller.missingParameters(), reportMissing ? QStringList{QStringLiteral("NO_SUCH_PARAM")} : QStringList());
    QCOMPARE(listed.count(), reportMissing ? 1 : 0);
    if (reportedComponent != 0) {
        QTRY_COMPARE(reportingApp()->reports.size(), 2);
        QCOMPARE(reportingApp()->reports.constFirst().first, reportedComponent);
        QCOMPARE(reportingApp()->reports.constFirst().second, QStringLiteral("NO_SUCH_PARAM"));
    } else {
        // The marker goes through the event loop after any report would have.
        bool marker = false;
        QTimer::singleShot(0, &controller, [&marker] { marker = true; });
        QTRY_VERIFY(marker);
        QVERIFY(reportingApp()->reports.isEmpty());
    }
}

void FactPanelControllerTest::existingParameterIsHandedOut()
{
    receiveParameter(_vehicle, 1, "PRESENT", 2.5f);
    FactPanelController controller;
    QVERIFY(controller.parameterExists(-1, QStringLiteral("PRESENT")));

    Fact *fact = controller.getParameterFact(-1, QStringLiteral("PRESENT"));
    QVERIFY(fact);
    QCOMPARE(fact->rawValue().toDouble(), 2.5);
    QCOMPARE(QQmlEngine::objectOwnership(fact), QQmlEngine::CppOwnership);
    QCOMPARE(controller.getParameterFact(1, QStringLiteral("PRESENT")), fact);
    QVERIFY(reportingApp()->reports.isEmpty());

    // A later value from the vehicle reaches the same fact.
    QSignalSpy updated(fact, &Fact::vehicleUpdated);
    receiveParameter(_vehicle, 1, "PRESENT", 4.0f);
    QCOMPARE(fact->rawValue().toDouble(), 4.0);
    QCOMPARE(updated.count(), 1);
}

void FactPanelControllerTest::missingParametersArriveAtDifferentTimes()
{
    FactPanelController controller;
    QSignalSpy available(&controller, &FactPanelController::missingParametersAvailable);
    auto *checks = controller.findChild<QTimer *>(QStringLiteral("missingParametersTimer"));
    QVERIFY(checks);
    QSignalSpy checked(checks, &QTimer::timeout);
    controller.getMissingParameters({QStringLiteral("LATE_A"), QStringLiteral("LATE_B")});

    receiveParameter(_vehicle, 1, "LATE_A", 1.0f);
    // Checks keep failing while one name is still missing.
    QTRY_VERIFY(checked.count() >= 3);
    QCOMPARE(available.count(), 0);

    receiveParameter(_vehicle, 1, "LATE_B", 2.0f);
    QTRY_COMPARE(available.count(), 1);
    // The checks stop: nothing more is due that could signal again.
    QVERIFY(!checks->isActive());
    QCOMPARE(available.count(), 1);
}

void FactPanelControllerTest::emptyWaitListStillSignals()
{
    FactPanelController controller;
    QSignalSpy available(&controller, &FactPanelController::missingParametersAvailable);
    controller.getMissingParameters({});
    QCOMPARE(available.count(), 0);
    QTRY_COMPARE(available.count(), 1);
}

ZVR_TEST_MAIN_FUNCTION(FactPanelControllerTest)
{
    ReportingApplication application(argc, argv);
    FactPanelControllerTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "FactPanelControllerTest.moc"
