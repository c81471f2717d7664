#include "ChecksTestSupport.h"
#include "EventsParser.h"
#include "HealthAndArmingChecks.h"
#include "ParsedEvent.h"

#include <QtTest/QTest>

using namespace ChecksTestSupport;
using events::HealthAndArmingChecks;

// A burst of check events to the published report.
class HealthAndArmingChecksTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void burstPublishesOnHealthSummary();
    void eventsOutsideABurstAreDiscarded();
    void chunkMismatchKeepsThePublishedReport();
    void chunksMerge();
    void summaryWithoutEnumStartsNoBurst();

private:
    bool _send(uint32_t id, const Arguments &arguments, uint8_t logLevels = 4);

    std::unique_ptr<events::parser::Parser> _parser;
    std::unique_ptr<HealthAndArmingChecks> _checks;
};

void HealthAndArmingChecksTest::init()
{
    _parser = std::make_unique<events::parser::Parser>();
    QVERIFY(_parser->loadDefinitions(nlohmann::json::parse(definitions.constData())));
    _checks = std::make_unique<HealthAndArmingChecks>();
}

bool HealthAndArmingChecksTest::_send(uint32_t id, const Arguments &arguments, uint8_t logLevels)
{
    const auto event = _parser->parse(id, logLevels, arguments.bytes);
    if (!event) {
        qFatal("no definition for %08x", id);
    }
    return _checks->handleEvent(*event);
}

void HealthAndArmingChecksTest::burstPublishesOnHealthSummary()
{
    QCOMPARE(_send(ArmingSummaryId, armingSummary(0, 0x2, 0x1, 0x1 | 0x8, 0x1)), false);
    QCOMPARE(_checks->expectedEvent(), HealthAndArmingChecks::ExpectedEvent::ArmingCheck);
    QCOMPARE(_send(CheckAId, check(0x2 | 0x8, 1), 3), false);
    QCOMPARE(_send(CheckBId, check(0x8), 6), false);
    QCOMPARE(_send(CheckCId, check(0x1)), false);
    QVERIFY(_checks->results().allChecks.empty()); // nothing published mid-burst
    QCOMPARE(_send(HealthSummaryId, healthSummary(0, 0x3, 0, 0x2)), true);

    const auto &results = _checks->results();
    QCOMPARE(results.allChecks.size(), size_t(3));
    QCOMPARE(results.allChecks[0].message, std::string("Check A COM_A"));
    QCOMPARE(results.allChecks[0].description, std::string("Line one\nline two"));
    QCOMPARE(results.allChecks[0].healthComponentIndex, uint8_t(1));
    QCOMPARE(results.allChecks[0].logLevels, uint8_t(3));
    QVERIFY(!results.allChecks[0].fromHealthGroup);
    // Entries 1, 2 and 8: four groups, the one at bit 2 empty.
    QCOMPARE(results.modeGroups.size(), size_t(4));
    QCOMPARE(results.modeGroups[0].name, std::string("manual"));
    QVERIFY(results.modeGroups[0].canArm && results.modeGroups[0].canRun);
    QVERIFY(!results.modeGroups[1].canArm);
    QVERIFY(results.modeGroups[2].name.empty() && !results.modeGroups[2].canArm);
    QVERIFY(results.modeGroups[3].canArm && !results.modeGroups[3].canRun);
    const auto &gps = results.healthComponents.at("gps");
    QCOMPARE(gps.label, std::string("GPS"));
    QVERIFY(gps.armingError && !gps.armingWarning && gps.healthPresent && gps.healthWarning && !gps.healthError);
    QVERIFY(results.healthComponents.at("imu").armingWarning);

    QCOMPARE(results.checks(3).size(), size_t(2));
    QCOMPARE(results.checks(1).size(), size_t(1));
    QCOMPARE(results.checks(1).front().message, std::string("Check A COM_A"));
    QVERIFY(results.checks(2).empty());
    QVERIFY(results.checks(-1).empty());
    QVERIFY(results.checks(64).empty());
}

void HealthAndArmingChecksTest::eventsOutsideABurstAreDiscarded()
{
    QCOMPARE(_send(CheckAId, check(0x1)), false);
    QCOMPARE(_send(HealthSummaryId, healthSummary(0, 0, 0, 0)), false);
    QCOMPARE(_checks->expectedEvent(), HealthAndArmingChecks::ExpectedEvent::ArmingCheckSummary);
    QVERIFY(_checks->results().allChecks.empty());
    // Events of other groups are not consumed and do not disturb a burst.
    QCOMPARE(_send(ArmingSummaryId, armingSummary(0, 0, 0, 0x1, 0x1)), false);
    QCOMPARE(_send(TextId, Arguments()), false);
    QCOMPARE(_checks->expectedEvent(), HealthAndArmingChecks::ExpectedEvent::ArmingCheck);
}

void HealthAndArmingChecksTest::chunkMismatchKeepsThePublishedReport()
{
    _send(ArmingSummaryId, armingSummary(0, 0, 0, 0x1, 0x1));
    _send(CheckAId, check(0x1));
    QVERIFY(_send(HealthSummaryId, healthSummary(0, 0, 0, 0)));

    _send(ArmingSummaryId, armingSummary(0, 0, 0, 0, 0));
    _send(CheckBId, check(0x1));
    _send(CheckCId, check(0x1));
    QCOMPARE(_send(HealthSummaryId, healthSummary(1, 0, 0, 0)), false);
    QCOMPARE(_checks->results().allChecks.size(), size_t(1));
    QVERIFY(_checks->results().modeGroups[0].canArm);
    // The next summary of chunk 0 starts over: B and C are gone.
    _send(ArmingSummaryId, armingSummary(0, 0, 0, 0x1, 0x1));
    QVERIFY(_send(HealthSummaryId, healthSummary(0, 0, 0, 0)));
    QVERIFY(_checks->results().allChecks.empty());
}

void HealthAndArmingChecksTest::chunksMerge()
{
    _send(ArmingSummaryId, armingSummary(0, 0x2, 0, 0x1 | 0x2, 0x3));
    _send(CheckAId, check(0x1));
    QVERIFY(_send(HealthSummaryId, healthSummary(0, 0x2, 0, 0)));
    _send(ArmingSummaryId, armingSummary(1, 0, 0x2, 0x1 | 0x8, 0x3));
    _send(CheckBId, check(0x1));
    QVERIFY(_send(HealthSummaryId, healthSummary(1, 0, 0x2, 0)));

    const auto &results = _checks->results();
    QCOMPARE(results.allChecks.size(), size_t(2));
    QCOMPARE(results.allChecks[1].message, std::string("Check B"));
    QVERIFY(results.modeGroups[0].canArm);  // both allow it
    QVERIFY(!results.modeGroups[1].canArm); // chunk 1 forbids
    QVERIFY(!results.modeGroups[3].canArm); // chunk 0 forbids
    const auto &gps = results.healthComponents.at("gps");
    QVERIFY(gps.armingError && gps.armingWarning && gps.healthPresent && gps.healthError);
    QCOMPARE(gps.bitmask, uint64_t(0));
}

void HealthAndArmingChecksTest::summaryWithoutEnumStartsNoBurst()
{
    QCOMPARE(_send(SummaryWithoutEnumId, armingSummary(0, 0, 0, 1, 1)), false);
    QCOMPARE(_checks->expectedEvent(), HealthAndArmingChecks::ExpectedEvent::ArmingCheckSummary);
    _send(CheckAId, check(0x1));
    QCOMPARE(_send(HealthSummaryId, healthSummary(0, 0, 0, 0)), false);
    QVERIFY(_checks->results().allChecks.empty());
}

QTEST_GUILESS_MAIN(HealthAndArmingChecksTest)
#include "HealthAndArmingChecksTest.moc"
