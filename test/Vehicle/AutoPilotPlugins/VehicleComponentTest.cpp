#include "ConnectedSimulatedVehicle.h"

#include "AutoPilotPlugin.h"
#include "Fact.h"
#include "ParameterManager.h"
#include "TestSourceTree.h"
#include "VehicleComponent.h"

using namespace ConnectedSimulatedVehicle;

namespace {

// A page with the test's page definition, a settable state and trigger list.
class TestComponent : public VehicleComponent
{
public:
    TestComponent(Vehicle *vehicle, AutoPilotPlugin *plugin, AutoPilotPlugin::KnownVehicleComponent kind,
                  const QString &definition = QString())
        : VehicleComponent(vehicle, plugin, kind, plugin)
        , definitionPath(definition)
    {
    }

    QString name() const override { return QStringLiteral("Test"); }
    QString iconResource() const override { return QString(); }
    bool requiresSetup() const override { return true; }
    bool setupComplete() const override { return complete; }
    QUrl setupSource() const override { return QUrl(); }
    QUrl summaryQmlSource() const override { return QUrl(); }
    QString vehicleConfigJson() const override { return definitionPath; }
    QStringList setupCompleteChangedTriggerList() const override { return triggers; }

    void setComplete(bool value)
    {
        complete = value;
        emit setupCompleteChanged();
    }

    QString definitionPath;
    QStringList triggers;
    bool complete = true;
};

// A plugin whose pages the test hands it.
class TestPlugin : public AutoPilotPlugin
{
public:
    using AutoPilotPlugin::AutoPilotPlugin;

    const QVariantList &vehicleComponents() override { return pages; }
    QString prerequisiteSetup(VehicleComponent *) const override { return QString(); }

    QVariantList pages;
};

QString sectionsDefinition()
{
    return zvrSourcePath(QStringLiteral("test/Vehicle/AutoPilotPlugins/VehicleConfig/Sections.VehicleConfig.json"));
}

QList<SimulatedVehicle::Parameter> monitors(const QStringList &prefixes, const QStringList &disabled = {})
{
    QList<SimulatedVehicle::Parameter> parameters;
    for (const QString &prefix : prefixes) {
        parameters.append({prefix + QStringLiteral("MONITOR"), MAV_PARAM_TYPE_INT8, disabled.contains(prefix) ? 0 : 4});
    }
    return parameters;
}

QStringList batteryMonitorNames(int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i) {
        names.append(QStringLiteral("Battery Monitor ") + (i < 9 ? QString::number(i + 1) : QString(QChar(56 + i))));
    }
    return names;
}

} // namespace

// The setup plugin and page base: the setup flag, known pages, and the sections a page
// definition lists for a vehicle's parameters.
class VehicleComponentTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void setupCompleteFlag();
    void knownComponents();
    void sections_data();
    void sections();
    void keywordsAndSignals();
    void withoutDefinition();

private:
    std::unique_ptr<Connection> _connect(const QList<SimulatedVehicle::Parameter> &parameters);

    std::unique_ptr<Connection> _connection;
};

std::unique_ptr<Connection> VehicleComponentTest::_connect(const QList<SimulatedVehicle::Parameter> &parameters)
{
    _connection.reset();
    constexpr uint32_t copter450 = (4u << 24) | (5u << 16) | FIRMWARE_VERSION_TYPE_OFFICIAL;
    return connectArduPilot(MAV_TYPE_QUADROTOR, copter450, parameters);
}

void VehicleComponentTest::initTestCase()
{
    FirmwarePlugin::setValidateSleepMSecs(10);
    _connection = _connect(monitors({QStringLiteral("BATT_")}) + QList<SimulatedVehicle::Parameter>{
        {QStringLiteral("FRAME_CLASS"), MAV_PARAM_TYPE_INT8, 1}});
    QVERIFY(_connection);
}

void VehicleComponentTest::cleanupTestCase()
{
    _connection.reset();
}

void VehicleComponentTest::setupCompleteFlag()
{
    Vehicle *vehicle = _connection->vehicle;
    app()->messages.clear();

    // No pages: complete after the first check, and nothing to tell the user.
    TestPlugin empty(vehicle);
    QVERIFY(!empty.setupComplete());
    empty.parametersReadyPreChecks();
    QVERIFY(empty.setupComplete());
    QVERIFY(app()->messages.isEmpty());

    TestPlugin plugin(vehicle);
    auto *done = new TestComponent(vehicle, &plugin, AutoPilotPlugin::UnknownVehicleComponent);
    auto *pending = new TestComponent(vehicle, &plugin, AutoPilotPlugin::UnknownVehicleComponent);
    pending->complete = false;
    plugin.pages = {QVariant::fromValue<VehicleComponent *>(done), QVariant::fromValue<VehicleComponent *>(pending),
                    QVariant(42)};
    plugin.parametersReadyPreChecks();
    QVERIFY(!plugin.setupComplete());
    QCOMPARE(app()->messages.size(), 1);

    // A second load adds no second connection (one change, one signal) and no second notice.
    plugin.parametersReadyPreChecks();
    QCOMPARE(app()->messages.size(), 1);
    QSignalSpy changed(&plugin, &AutoPilotPlugin::setupCompleteChanged);
    pending->setComplete(true);
    QCOMPARE(changed.count(), 1);
    QVERIFY(plugin.setupComplete());
    done->setComplete(true);
    QCOMPARE(changed.count(), 1);
}

void VehicleComponentTest::knownComponents()
{
    Vehicle *vehicle = _connection->vehicle;
    TestPlugin plugin(vehicle);
    auto *unknown = new TestComponent(vehicle, &plugin, AutoPilotPlugin::UnknownVehicleComponent);
    auto *firstPower = new TestComponent(vehicle, &plugin, AutoPilotPlugin::KnownPowerVehicleComponent);
    auto *secondPower = new TestComponent(vehicle, &plugin, AutoPilotPlugin::KnownPowerVehicleComponent);
    plugin.pages = {QVariant::fromValue<VehicleComponent *>(unknown), QVariant::fromValue<VehicleComponent *>(firstPower),
                    QVariant::fromValue<VehicleComponent *>(secondPower)};

    QCOMPARE(plugin.findKnownVehicleComponent(AutoPilotPlugin::UnknownVehicleComponent), nullptr);
    QVERIFY(!plugin.knownVehicleComponentAvailable(AutoPilotPlugin::UnknownVehicleComponent));
    QCOMPARE(plugin.findKnownVehicleComponent(AutoPilotPlugin::KnownPowerVehicleComponent), firstPower);
    QVERIFY(plugin.knownVehicleComponentAvailable(AutoPilotPlugin::KnownPowerVehicleComponent));
    QVERIFY(!plugin.knownVehicleComponentAvailable(AutoPilotPlugin::KnownJoystickVehicleComponent));
    QCOMPARE(int(AutoPilotPlugin::KnownJoystickVehicleComponent), 5);
    QCOMPARE(int(AutoPilotPlugin::UnknownVehicleComponent), 7);
}

void VehicleComponentTest::sections_data()
{
    QTest::addColumn<QList<SimulatedVehicle::Parameter>>("parameters");
    QTest::addColumn<QStringList>("expected");

    const QList<SimulatedVehicle::Parameter> twoSources{{QStringLiteral("BAT1_SOURCE"), MAV_PARAM_TYPE_INT8, 1},
                                                        {QStringLiteral("BAT2_SOURCE"), MAV_PARAM_TYPE_INT8, 1}};
    const QStringList ten{"BATT_", "BATT2_", "BATT3_", "BATT4_", "BATT5_", "BATT6_", "BATT7_", "BATT8_", "BATT9_", "BATTA_"};
    QStringList tenShown = batteryMonitorNames(10);
    tenShown.removeAt(1);
    QTest::newRow("numbered and lettered, one disabled")
        << twoSources + monitors(ten, {QStringLiteral("BATT2_")})
        << QStringList{"Battery 1", "Battery 2"} + tenShown
               + QStringList{"Twin", "Missing Probe", "Disabled Batteries"};

    QStringList seventeen = ten;
    seventeen << "BATTB_" << "BATTC_" << "BATTD_" << "BATTE_" << "BATTF_" << "BATTG_" << "BATTH_";
    QTest::newRow("one source, sixteen batteries probed")
        << QList<SimulatedVehicle::Parameter>{{QStringLiteral("BAT1_SOURCE"), MAV_PARAM_TYPE_INT8, 1}} + monitors(seventeen)
        << QStringList{"Battery"} + batteryMonitorNames(16) + QStringList{"Twin", "Missing Probe"};

    QTest::newRow("a single disabled battery")
        << monitors({QStringLiteral("BATT_")}, {QStringLiteral("BATT_")})
        << QStringList{"Battery", "Twin", "Missing Probe", "Disabled Batteries"};
}

void VehicleComponentTest::sections()
{
    QFETCH(QList<SimulatedVehicle::Parameter>, parameters);
    QFETCH(QStringList, expected);

    auto connection = _connect(parameters);
    QVERIFY(connection);
    TestPlugin plugin(connection->vehicle);
    TestComponent page(connection->vehicle, &plugin, AutoPilotPlugin::UnknownVehicleComponent, sectionsDefinition());
    page.setupTriggerSignals();
    QCOMPARE(page.sections(), expected);
}

void VehicleComponentTest::keywordsAndSignals()
{
    _connection = _connect(monitors({QStringLiteral("BATT_"), QStringLiteral("BATT2_")}, {QStringLiteral("BATT2_")})
                           + QList<SimulatedVehicle::Parameter>{{QStringLiteral("FRAME_CLASS"), MAV_PARAM_TYPE_INT8, 0}});
    QVERIFY(_connection);
    Vehicle *vehicle = _connection->vehicle;
    TestPlugin plugin(vehicle);
    TestComponent page(vehicle, &plugin, AutoPilotPlugin::UnknownVehicleComponent, sectionsDefinition());
    page.triggers = {QStringLiteral("FRAME_CLASS"), QStringLiteral("NOT_THERE")};
    page.setupTriggerSignals();

    const QVariantMap keywords = page.sectionKeywords();
    // The later section of a title gives the words; duplicates and empty labels drop out.
    QCOMPARE(keywords.value(QStringLiteral("Twin")).toStringList(), (QStringList{"Twin", "second", "Right"}));
    QCOMPARE(keywords.value(QStringLiteral("Battery Monitor 2")).toStringList(),
             (QStringList{"Battery Monitor", "Monitor"}));
    QVERIFY(!keywords.contains(QStringLiteral("Disabled Batteries")));
    QVERIFY(page.sections().contains(QStringLiteral("Disabled Batteries")));

    QSignalSpy sectionsChanged(&page, &VehicleComponent::sectionsChanged);
    QSignalSpy setupChanged(&page, &VehicleComponent::setupCompleteChanged);
    vehicle->parameterManager()->getParameter(-1, QStringLiteral("BATT2_MONITOR"))->setRawValue(4);
    QTRY_COMPARE(sectionsChanged.count(), 1);
    QCOMPARE(page.sections(), (QStringList{"Battery", "Battery Monitor 1", "Battery Monitor 2", "Twin", "Missing Probe"}));
    QCOMPARE(setupChanged.count(), 0);
    vehicle->parameterManager()->getParameter(-1, QStringLiteral("FRAME_CLASS"))->setRawValue(1);
    QTRY_COMPARE(setupChanged.count(), 1);
}

void VehicleComponentTest::withoutDefinition()
{
    Vehicle *vehicle = _connection->vehicle;
    TestPlugin plugin(vehicle);
    TestComponent none(vehicle, &plugin, AutoPilotPlugin::UnknownVehicleComponent);
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    QVERIFY(none.sections().isEmpty());
    QVERIFY(none.sectionKeywords().isEmpty());

    TestComponent missing(vehicle, &plugin, AutoPilotPlugin::UnknownVehicleComponent, QStringLiteral(":/nowhere.json"));
    // The definition named above is not there: reported once, by its path.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Failed to open page definition:.*nowhere")));
    QVERIFY(missing.sections().isEmpty());
    // Not read again.
    QVERIFY(missing.sections().isEmpty());
}

ZVR_VEHICLE_TEST_MAIN(VehicleComponentTest)
#include "VehicleComponentTest.moc"
