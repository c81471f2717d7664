#include "ChecksTestSupport.h"
#include "EventHandler.h"
#include "HealthAndArmingCheckProblem.h"
#include "HealthAndArmingCheckReport.h"
#include "QmlObjectListModel.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using namespace ChecksTestSupport;

// A handler's check results to what QML shows for the current mode group.
class HealthAndArmingCheckReportTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void update_data();
    void update();
    void problemsAndSeverities();
    void expandedAlwaysNotifies();

private:
    // A handler that has received one burst: checks A (error, groups 0 and 3), B (info,
    // group 0) and C (warning, group 3); gps as given.
    std::unique_ptr<EventHandler> _handlerWithBurst(uint32_t gpsArmingErrors, uint32_t gpsArmingWarnings,
                                                    uint32_t gpsHealthErrors, uint8_t canArm);

    QTemporaryDir _dir;
    QString _definitions;
};

void HealthAndArmingCheckReportTest::initTestCase()
{
    _definitions = _dir.filePath(QStringLiteral("events.json"));
    QFile file(_definitions);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(definitions);
}

std::unique_ptr<EventHandler> HealthAndArmingCheckReportTest::_handlerWithBurst(uint32_t gpsArmingErrors,
                                                                                uint32_t gpsArmingWarnings,
                                                                                uint32_t gpsHealthErrors, uint8_t canArm)
{
    auto handler = std::make_unique<EventHandler>(nullptr, QStringLiteral("dev"), [](auto) {}, [](const auto &) {},
                                                  255, 190, 1, 1);
    handler->setMetadata(_definitions);
    uint16_t sequence = 0;
    const auto send = [&](uint32_t id, const Arguments &arguments, uint8_t level) {
        mavlink_message_t message;
        mavlink_msg_event_pack(1, 1, &message, 0, 0, id, 1000, ++sequence, level, arguments.bytes);
        handler->receiveMessage(message);
    };
    send(ArmingSummaryId, armingSummary(0, gpsArmingErrors, gpsArmingWarnings, canArm, canArm), 6);
    send(CheckAId, check(0x1 | 0x8), 3);
    send(CheckBId, check(0x1), 6);
    send(CheckCId, check(0x8), 4);
    send(HealthSummaryId, healthSummary(0, 0x3, gpsHealthErrors, 0), 6);
    return handler;
}

void HealthAndArmingCheckReportTest::update_data()
{
    QTest::addColumn<int>("component");
    QTest::addColumn<int>("modeGroup");
    QTest::addColumn<int>("takeoffGroup");
    QTest::addColumn<int>("missionGroup");
    QTest::addColumn<bool>("updated");
    QTest::addColumn<bool>("canArm");
    QTest::addColumn<bool>("canTakeoff");
    QTest::addColumn<bool>("canStartMission");
    QTest::addColumn<QString>("gpsState");
    QTest::addColumn<uint>("armingErrors");
    QTest::addColumn<uint>("armingWarnings");
    QTest::addColumn<uint>("healthErrors");

    // canArm bits: group 0 (manual) only.
    QTest::newRow("component 2 ignored") << 2 << 0 << 1 << 3 << false << true << true << true << "" << 0u << 0u << 0u;
    QTest::newRow("group -1 ignored") << 1 << -1 << 1 << 3 << false << true << true << true << "" << 0u << 0u << 0u;
    QTest::newRow("can arm in group 0") << 1 << 0 << 1 << 3 << true << true << false << false << "green" << 0u << 0u << 0u;
    QTest::newRow("group out of range") << 1 << 5 << 0 << 3 << true << false << true << false << "green" << 0u << 0u << 0u;
    QTest::newRow("takeoff and mission unknown") << 1 << 1 << -1 << -1 << true << false << true << true << "green" << 0u
                                                 << 0u << 0u;
    QTest::newRow("gps arming warning") << 1 << 0 << 1 << 3 << true << true << false << false << "yellow" << 0u << 2u << 0u;
    QTest::newRow("gps health error wins") << 1 << 0 << 1 << 3 << true << true << false << false << "red" << 0u << 2u << 2u;
    QTest::newRow("gps arming error") << 1 << 0 << 1 << 3 << true << true << false << false << "red" << 2u << 0u << 0u;
}

void HealthAndArmingCheckReportTest::update()
{
    QFETCH(int, component);
    QFETCH(int, modeGroup);
    QFETCH(int, takeoffGroup);
    QFETCH(int, missionGroup);
    QFETCH(bool, updated);
    QFETCH(bool, canArm);
    QFETCH(bool, canTakeoff);
    QFETCH(bool, canStartMission);
    QFETCH(QString, gpsState);
    QFETCH(uint, armingErrors);
    QFETCH(uint, armingWarnings);
    QFETCH(uint, healthErrors);

    const auto handler = _handlerWithBurst(armingErrors, armingWarnings, healthErrors, 0x1);
    QVERIFY(handler->healthAndArmingChecksValid());
    HealthAndArmingCheckReport report;
    report.setModeGroups(takeoffGroup, missionGroup);
    QSignalSpy spy(&report, &HealthAndArmingCheckReport::updated);
    if (modeGroup == -1) {
        QTest::ignoreMessage(QtWarningMsg, "Flight mode group not set");
    }
    report.update(static_cast<uint8_t>(component), *handler, modeGroup);

    QCOMPARE(spy.count(), updated ? 1 : 0);
    QCOMPARE(report.supported(), updated);
    QCOMPARE(report.canArm(), canArm);
    QCOMPARE(report.canTakeoff(), canTakeoff);
    QCOMPARE(report.canStartMission(), canStartMission);
    QCOMPARE(report.gpsState(), gpsState);
}

void HealthAndArmingCheckReportTest::problemsAndSeverities()
{
    const auto handler = _handlerWithBurst(0, 0, 0, 0x1);
    HealthAndArmingCheckReport report;
    report.update(1, *handler, 0);
    QmlObjectListModel *problems = report.problemsForCurrentMode();
    QCOMPARE(problems->count(), 2);
    auto *a = problems->value<HealthAndArmingCheckProblem>(0);
    auto *b = problems->value<HealthAndArmingCheckProblem>(1);
    QCOMPARE(a->severity(), QStringLiteral("error"));
    QCOMPARE(a->message(), QStringLiteral("Check A <a href=\"param://COM_A\">COM_A</a>"));
    QCOMPARE(a->description(), QStringLiteral("Line one<br/>line two"));
    QCOMPARE(b->severity(), QString());
    QVERIFY(report.hasWarningsOrErrors());

    // Group 3: A (error) and C (warning); the old rows are deleted.
    QPointer<QObject> old = b;
    report.update(1, *handler, 3);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(old.isNull());
    QCOMPARE(problems->count(), 2);
    QCOMPARE(problems->value<HealthAndArmingCheckProblem>(1)->severity(), QStringLiteral("warning"));

    // A group without problems; a later ignored update leaves the list as it is.
    report.update(1, *handler, 1);
    QCOMPARE(problems->count(), 0);
    QVERIFY(!report.hasWarningsOrErrors());
    report.update(1, *handler, 0);
    QTest::ignoreMessage(QtWarningMsg, "Flight mode group not set");
    report.update(1, *handler, -1);
    QCOMPARE(problems->count(), 2);
}

void HealthAndArmingCheckReportTest::expandedAlwaysNotifies()
{
    HealthAndArmingCheckProblem problem(QStringLiteral("m"), QStringLiteral("d"), QStringLiteral("error"));
    QSignalSpy spy(&problem, &HealthAndArmingCheckProblem::expandedChanged);
    QVERIFY(!problem.expanded());
    problem.setExpanded(true);
    problem.setExpanded(true);
    QCOMPARE(spy.count(), 2);
    QVERIFY(problem.expanded());
}

QTEST_GUILESS_MAIN(HealthAndArmingCheckReportTest)
#include "HealthAndArmingCheckReportTest.moc"
