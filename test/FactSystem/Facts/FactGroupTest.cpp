#include "FactGroup.h"
#include "SettingsManager.h"

#include <QtCore/QMetaProperty>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <cstring>
#include <memory>
#include <vector>

namespace {
constexpr uint32_t vfrHudMessageId = 74; // airspeed is the first float of its payload

mavlink_message_t makeVfrHud(float airspeed)
{
    mavlink_message_t message;
    std::memset(&message, 0, sizeof(message));
    message.msgid = vfrHudMessageId;
    message.sysid = 1;
    message.compid = 1;
    message.len = sizeof(float);
    std::memcpy(_MAV_PAYLOAD_NON_CONST(&message), &airspeed, sizeof(airspeed));
    return message;
}
} // namespace

class SpeedFactGroup : public FactGroup
{
    Q_OBJECT

public:
    SpeedFactGroup(int interval, const QString &metaDataFile, bool ignoreCamelCase = false)
        : FactGroup(interval, metaDataFile, nullptr, ignoreCamelCase)
        , airspeed(0, QStringLiteral("airspeed"), FactMetaData::valueTypeDouble)
        , Throttle(0, QStringLiteral("Throttle"), FactMetaData::valueTypeUint16)
        , duplicate(0, QStringLiteral("airspeed"), FactMetaData::valueTypeDouble)
    {
        _addFact(&airspeed, airspeed.name());
        _addFact(&Throttle, Throttle.name());
    }

    void handleMessage(Vehicle *, const mavlink_message_t &message) override
    {
        if (message.msgid != vfrHudMessageId) {
            return;
        }
        float value = 0.0f;
        std::memcpy(&value, _MAV_PAYLOAD(&message), sizeof(value));
        airspeed.setRawValue(value);
        _setTelemetryAvailable(true);
    }

    void tick() { _updateAllValues(); }
    void addDuplicate() { _addFact(&duplicate, QStringLiteral("airspeed")); }
    void addGroup(FactGroup *group, const QString &name) { _addFactGroup(group, name); }
    void addFact(Fact *fact) { _addFact(fact, fact->name()); }

    Fact airspeed;
    Fact Throttle;
    Fact duplicate;
};

// Integer telemetry with and without a default in the metadata file.
class GearFactGroup : public FactGroup
{
public:
    explicit GearFactGroup(const QString &metaDataFile)
        : FactGroup(0, metaDataFile)
        , gear(0, QStringLiteral("gear"), FactMetaData::valueTypeUint8)
        , satellites(0, QStringLiteral("satellites"), FactMetaData::valueTypeUint8)
    {
        _addFact(&gear, gear.name());
        _addFact(&satellites, satellites.name());
    }

    Fact gear;
    Fact satellites;
};

// Fact groups: batched value changes, lookup by name and path, metadata from a file.
class FactGroupTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void batchedValueChanged_data();
    void batchedValueChanged();
    void liveUpdates();
    void fleetOfGroupsSharesOneTick();
    void lookups();
    void withId();
    void integersStartMissing();

private:
    QString _metaDataFile;
    QTemporaryDir _dir;
};

void FactGroupTest::initTestCase()
{
    QSettings::setDefaultFormat(QSettings::IniFormat);
    SettingsManager::instance()->init();
    QVERIFY(_dir.isValid());
    _metaDataFile = _dir.filePath(QStringLiteral("Speed.FactMetaData.json"));
    QFile file(_metaDataFile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(R"J({ "version": 1, "fileType": "FactMetaData", "ZVR.MetaData.Facts": [
        { "name": "airspeed", "type": "double", "default": null, "units": "m/s", "decimalPlaces": 1 },
        { "name": "id", "type": "uint32", "shortDesc": "Instance" },
        { "name": "gear", "type": "uint8", "default": 1 } ] })J");
}

void FactGroupTest::batchedValueChanged_data()
{
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("signalsBeforeTick");
    QTest::addColumn<int>("signalsAfterTick");
    QTest::newRow("interval 1000") << 1000 << 0 << 1;
    QTest::newRow("interval 0") << 0 << 3 << 3;
}

void FactGroupTest::batchedValueChanged()
{
    QFETCH(int, interval);
    QFETCH(int, signalsBeforeTick);
    QFETCH(int, signalsAfterTick);

    SpeedFactGroup group(interval, _metaDataFile);
    QVERIFY(std::isnan(group.airspeed.rawValue().toDouble())); // default from the file
    QSignalSpy valueSpy(&group.airspeed, &Fact::valueChanged);
    QSignalSpy rawSpy(&group.airspeed, &Fact::rawValueChanged);
    // What a page bound to rawValue follows: a flood of messages must not redraw it each time.
    const QMetaObject *meta = group.airspeed.metaObject();
    QSignalSpy shownSpy(&group.airspeed, meta->property(meta->indexOfProperty("rawValue")).notifySignal());
    QSignalSpy telemetrySpy(&group, &FactGroup::telemetryAvailableChanged);

    group.handleMessage(nullptr, makeVfrHud(1.0f));
    group.handleMessage(nullptr, makeVfrHud(2.0f));
    group.handleMessage(nullptr, makeVfrHud(3.5f));
    QCOMPARE(valueSpy.count(), signalsBeforeTick);
    QCOMPARE(rawSpy.count(), 3);
    QCOMPARE(shownSpy.count(), signalsBeforeTick);
    QCOMPARE(telemetrySpy.count(), 1);
    QVERIFY(group.telemetryAvailable());

    group.tick();
    QCOMPARE(valueSpy.count(), signalsAfterTick);
    QCOMPARE(shownSpy.count(), signalsAfterTick);
    QCOMPARE(valueSpy.last().first().toDouble(), 3.5);
    group.tick(); // nothing changed since
    QCOMPARE(valueSpy.count(), signalsAfterTick);
}

void FactGroupTest::liveUpdates()
{
    SpeedFactGroup group(1000, _metaDataFile);
    QSignalSpy valueSpy(&group.airspeed, &Fact::valueChanged);
    group.setLiveUpdates(true);
    group.handleMessage(nullptr, makeVfrHud(4.0f));
    QCOMPARE(valueSpy.count(), 1);
    group.setLiveUpdates(false);
    group.handleMessage(nullptr, makeVfrHud(5.0f));
    QCOMPARE(valueSpy.count(), 1);

    SpeedFactGroup immediate(0, _metaDataFile);
    immediate.setLiveUpdates(false); // ignored without an interval
    QVERIFY(immediate.airspeed.sendValueChangedSignals());
}

void FactGroupTest::fleetOfGroupsSharesOneTick()
{
    // A fleet's worth: no group keeps a repeating timer of its own on the main thread.
    constexpr int kGroups = 300;
    std::vector<std::unique_ptr<SpeedFactGroup>> groups;
    int changed = 0;
    for (int i = 0; i < kGroups; i++) {
        groups.push_back(std::make_unique<SpeedFactGroup>(50, _metaDataFile));
        QVERIFY(!groups.back()->_updateTimer.isActive());
        (void) connect(&groups.back()->airspeed, &Fact::valueChanged, this, [&changed] { changed++; });
        groups.back()->handleMessage(nullptr, makeVfrHud(float(i)));
    }
    // A destroyed group is left out of the tick; the rest each signal once.
    groups.back().reset();
    QTRY_COMPARE(changed, kGroups - 1);
    QCoreApplication::processEvents();
    QCOMPARE(changed, kGroups - 1);
}

void FactGroupTest::lookups()
{
    SpeedFactGroup group(0, _metaDataFile);
    SpeedFactGroup sub(0, _metaDataFile);
    group.addGroup(&sub, QStringLiteral("zeta"));
    group.addGroup(&sub, QStringLiteral("Alpha"));
    QCOMPARE(group.factGroupNames(), QStringList({ "Alpha", "zeta" }));
    QCOMPARE(group.factNames(), QStringList({ "airspeed", "Throttle" }));

    QCOMPARE(group.getFact(QStringLiteral("Airspeed")), &group.airspeed);
    QCOMPARE(group.getFact(QStringLiteral("zeta.airspeed")), &sub.airspeed);
    QVERIFY(group.factExists(QStringLiteral("zeta.Airspeed")));

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Unknown Fact.*throttle"));
    QVERIFY(!group.getFact(QStringLiteral("Throttle"))); // stored upper case: needs ignore-camel-case
    SpeedFactGroup camel(0, _metaDataFile, true);
    QCOMPARE(camel.getFact(QStringLiteral("Throttle")), &camel.Throttle);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Only single level of hierarchy supported"));
    QVERIFY(!group.getFact(QStringLiteral("a.b.c")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Unknown FactGroup.*missing"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Unknown FactGroup.*Missing"));
    QVERIFY(!group.getFact(QStringLiteral("Missing.airspeed")));

    // A listed name with a dot in it is the fact itself, not a group path.
    Fact dotted(0, QStringLiteral("cam_.reboot"), FactMetaData::valueTypeUint8);
    group.addFact(&dotted);
    QVERIFY(group.factNames().contains(dotted.name()));
    QCOMPARE(group.getFact(dotted.name()), &dotted);
    QVERIFY(group.factExists(dotted.name()));

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Duplicate Fact.*airspeed"));
    group.addDuplicate();
    QCOMPARE(group.getFact(QStringLiteral("airspeed")), &group.airspeed);
    QCOMPARE(group.factNames().count(), 3);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Duplicate FactGroup.*zeta"));
    group.addGroup(&sub, QStringLiteral("zeta"));
}

void FactGroupTest::withId()
{
    FactGroupWithId group(0, _metaDataFile);
    QCOMPARE(group.factNames().first(), QStringLiteral("id"));
    QCOMPARE(group.id()->type(), FactMetaData::valueTypeUint32);
    QCOMPARE(group.id()->shortDescription(), QStringLiteral("Instance"));
    QCOMPARE(group.getFact(QStringLiteral("id")), group.id());
}

void FactGroupTest::integersStartMissing()
{
    const QString missing(QChar(0x2013));
    GearFactGroup group(_metaDataFile);
    QCOMPARE(group.satellites.cookedValueString(), missing);
    QVERIFY(!group.satellites.cookedValue().isValid());
    group.satellites.setRawValue(0);
    QCOMPARE(group.satellites.cookedValueString(), QStringLiteral("0"));
    QCOMPARE(group.gear.cookedValueString(), QStringLiteral("1")); // the file's default stands

    // Without any metadata as well; the id of a group with ids names it and is never missing.
    SpeedFactGroup speed(0, _metaDataFile);
    QCOMPARE(speed.Throttle.cookedValueString(), missing);
    FactGroupWithId withId(0, _metaDataFile);
    QCOMPARE(withId.id()->cookedValueString(), QStringLiteral("0"));
}

QTEST_GUILESS_MAIN(FactGroupTest)
#include "FactGroupTest.moc"
