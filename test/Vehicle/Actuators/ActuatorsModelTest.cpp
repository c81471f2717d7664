#include "Actuators.h"
#include "ActuatorsTestSupport.h"
#include "ConnectedSimulatedVehicle.h"
#include "GeometryImage.h"
#include "ParameterManager.h"
#include "QmlObjectListModel.h"
#include "TestWait.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <cmath>

using namespace ActuatorsTestSupport;

// The actuator model against a simulated PX4 vehicle's typed parameters: conditions and
// adapters, the parse, the output tree, the mixer and its rules, and the model's updates.
class ActuatorsModelTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void conditionGrammar_data();
    void conditionGrammar();
    void conditionFollowsParameter();
    void bitAndSignMirrors();
    void missingSections_data();
    void missingSections();
    void loadErrorSurvivesInit();
    void parseOutputsAndActions();
    void enableAndPrimaryAsymmetry();
    void mixerServosLabelsAndConstants();
    void rulesApplyOnChangeNotAtBuild();
    void modelRemovesGroupsAndShowsNotes();
    void functionLabelsRewriteDropDowns();
    void highlightsSurviveRedraws();
    void actuatorTestCyclesAndReportsFirstFailure();
    void actionDeletedInFlightIsIgnored();
    void motorAssignmentRejectsBadClicks();
    void motorAssignmentEscapesGroupLabel();

private:
    Fact *fact(const QString &name) const { return parameters()->getParameter(-1, name); }
    ParameterManager *parameters() const { return _connection.vehicle->parameterManager(); }
    void setParameter(const QString &name, const QVariant &value) { fact(name)->setRawValue(value); }
    std::unique_ptr<Actuators> model(const QJsonDocument &document);

    ConnectedSimulatedVehicle::Connection _connection;
    QList<SimulatedVehicle::Parameter> _initial;
};

void ActuatorsModelTest::initTestCase()
{
    _initial = vehicleParameters();
    _connection.sim.setComponentParameters(1, _initial);
    QVERIFY(_connection.connect());
    QVERIFY(parameters()->parametersReady());
}

void ActuatorsModelTest::cleanupTestCase()
{
    _connection.disconnect();
}

void ActuatorsModelTest::init()
{
    // Each case starts from the vehicle's first values.
    for (const SimulatedVehicle::Parameter &parameter : std::as_const(_initial)) {
        fact(parameter.name)->setRawValue(parameter.value);
    }
    if (auto *app = dynamic_cast<Application *>(QCoreApplication::instance())) {
        app->messages.clear();
    }
    _connection.sim.clearCommandScripts();
}

std::unique_ptr<Actuators> ActuatorsModelTest::model(const QJsonDocument &document)
{
    auto actuators = std::make_unique<Actuators>(nullptr, _connection.vehicle, _connection.vehicle->parameterManager());
    actuators->load(QStringLiteral("fixture.json"), document);
    actuators->init();
    return actuators;
}

void ActuatorsModelTest::conditionGrammar_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<bool>("result");
    QTest::addColumn<bool>("hasFact");

    QTest::newRow("empty") << "" << true << false;
    QTest::newRow("true") << "true" << true << false;
    QTest::newRow("false") << "false" << false << false;
    QTest::newRow("TRUE is unrecognised") << "TRUE" << true << false;
    QTest::newRow("False is unrecognised") << "False" << true << false;
    QTest::newRow("spaces") << "DSHOT_ON > 1" << true << false;
    QTest::newRow("plus sign") << "DSHOT_ON>+1" << true << false;
    QTest::newRow("single =") << "DSHOT_ON=5" << true << true;
    QTest::newRow("=>") << "DSHOT_ON=>5" << true << true;
    QTest::newRow("==") << "DSHOT_ON==1" << true << true;
    QTest::newRow("!=") << "DSHOT_ON!=1" << false << true;
    QTest::newRow(">") << "DSHOT_ON>1" << false << true;
    QTest::newRow(">= negative") << "DSHOT_ON>=-2" << true << true;
    QTest::newRow("<") << "DSHOT_ON<2" << true << true;
    QTest::newRow("<=") << "DSHOT_ON<=0" << false << true;
    QTest::newRow("beyond 32 bits compares with 0") << "DSHOT_ON>99999999999" << true << true;
    QTest::newRow("missing parameter") << "NO_SUCH_PARAM==0" << false << false;
    QTest::newRow("float parameter") << "CA_ROTOR0_PX<1" << false << false;
}

void ActuatorsModelTest::conditionGrammar()
{
    QFETCH(QString, expression);
    QFETCH(bool, result);
    QFETCH(bool, hasFact);
    const Condition condition(expression, parameters(), QStringLiteral("test"));
    QCOMPARE(condition.evaluate(), result);
    QCOMPARE(condition.fact() != nullptr, hasFact);
}

void ActuatorsModelTest::conditionFollowsParameter()
{
    const Condition condition(QStringLiteral("DSHOT_ON==1"), parameters());
    QVERIFY(condition.evaluate());
    setParameter(QStringLiteral("DSHOT_ON"), 0);
    QVERIFY(!condition.evaluate());
}

void ActuatorsModelTest::bitAndSignMirrors()
{
    QObject owner;
    Fact *reverse = fact(QStringLiteral("PWM_AUX_REV")); // 5
    FactBitset bit2(&owner, reverse, 2);
    QCOMPARE(bit2.rawValue().toBool(), true);
    bit2.setRawValue(false);
    QCOMPARE(reverse->rawValue().toInt(), 1);
    reverse->setRawValue(5);
    FactBitset bit1(&owner, reverse, 1);
    QCOMPARE(bit1.rawValue().toBool(), false);
    bit1.setRawValue(true);
    QCOMPARE(reverse->rawValue().toInt(), 7);
    QCOMPARE(bit2.rawValue().toBool(), true); // follows the parameter

    Fact *positive = fact(QStringLiteral("PWM_AUX_FAIL1")); // 0.5
    FactFloatAsBool sign(&owner, positive);
    QCOMPARE(sign.rawValue().toBool(), true);
    sign.setRawValue(false);
    QCOMPARE(positive->rawValue().toFloat(), -0.5f);
    Fact *negative = fact(QStringLiteral("PWM_AUX_FAIL2")); // -2
    FactFloatAsBool sign2(&owner, negative);
    QCOMPARE(sign2.rawValue().toBool(), false);
    sign2.setRawValue(true);
    QCOMPARE(negative->rawValue().toFloat(), 2.0f);

    // No bit 32 or -1: the cell gets no adapter at all.
    QVERIFY(!ActuatorOutputs::cellFact(&owner, reverse, Parameter::DisplayOption::Bitset, 32));
    QVERIFY(!ActuatorOutputs::cellFact(&owner, reverse, Parameter::DisplayOption::Bitset, -1));
    QVERIFY(ActuatorOutputs::cellFact(&owner, reverse, Parameter::DisplayOption::Bitset, 31));
}

void ActuatorsModelTest::missingSections_data()
{
    QTest::addColumn<QJsonObject>("root");
    QTest::addColumn<QString>("error");
    const QJsonObject all{{"outputs_v1", QJsonArray{}}, {"functions_v1", QJsonObject{}}, {"mixer_v1", QJsonObject{}}};
    QJsonObject noMixer = all;
    noMixer.remove("mixer_v1");
    QJsonObject nullFunctions = all;
    nullFunctions["functions_v1"] = QJsonValue::Null;
    QTest::newRow("complete") << all << QString();
    QTest::newRow("no mixer") << noMixer << "Missing required JSON sections: mixer_v1";
    QTest::newRow("null functions") << nullFunctions << "Missing required JSON sections: functions_v1";
    QTest::newRow("none") << QJsonObject{{"version", 1}}
                          << "Missing required JSON sections: outputs_v1, functions_v1, mixer_v1";
}

void ActuatorsModelTest::missingSections()
{
    QFETCH(QJsonObject, root);
    QFETCH(QString, error);
    const auto actuators = model(QJsonDocument(root));
    QCOMPARE(actuators->loadError(), error);
    QCOMPARE(actuators->isInitialized(), error.isEmpty());
    QCOMPARE(actuators->actuatorOutputs()->count(), 0);
    QCOMPARE(actuators->jsonMetadata().isNull(), error.isEmpty()); // kept for the next init
}

void ActuatorsModelTest::loadErrorSurvivesInit()
{
    Actuators actuators(nullptr, _connection.vehicle, _connection.vehicle->parameterManager());
    actuators.load(QStringLiteral("broken.json"), QJsonDocument());
    actuators.init();
    QVERIFY(!actuators.isInitialized());
    QCOMPARE(actuators.loadError(), QStringLiteral("Could not load metadata file: broken.json"));
    actuators.load(QStringLiteral("quad_x.json"), fixture(QStringLiteral("quad_x.json")));
    actuators.init();
    QVERIFY(actuators.isInitialized());
    QVERIFY(actuators.loadError().isEmpty());
}

void ActuatorsModelTest::parseOutputsAndActions()
{
    const auto actuators = model(fixture(QStringLiteral("plane.json")));
    QVERIFY(actuators->isInitialized());
    auto *output = actuators->actuatorOutputs()->value<ActuatorOutputs::ActuatorOutput>(0);
    auto *subgroup = output->subgroups()->value<ActuatorOutputs::ActuatorOutputSubgroup>(0);

    // Ascending key order; the unknown action is skipped.
    QCOMPARE(subgroup->actions().size(), 2);
    QCOMPARE(subgroup->actions()[0].type, ActuatorActions::Config::Type::Beep);
    QCOMPARE(subgroup->actions()[1].type, ActuatorActions::Config::Type::SpinDirection2);
    QCOMPARE(subgroup->actions()[0].actuatorTypes, QSet<QString>{QStringLiteral("servo")});
    QCOMPARE(subgroup->channelConfigs()->value<ActuatorOutputs::ChannelConfig>(1)->function(),
             ActuatorOutputs::ChannelConfig::Function::Unset);

    // Rows by channel, then by template; "${i}" takes the index, the bitset the index plus offset.
    QCOMPARE(subgroup->channels()->count(), 4);
    for (int c = 0; c < 3; ++c) {
        auto *channel = subgroup->channels()->value<ActuatorOutputs::ActuatorOutputChannel>(c);
        QCOMPARE(channel->configInstances()->count(), 3);
        auto cell = [channel](int i) { return channel->configInstances()->value<ActuatorOutputs::ChannelConfigInstance>(i); };
        QCOMPARE(cell(0)->fact(), fact(QStringLiteral("PWM_AUX_FUNC%1").arg(c + 1)));
        QCOMPARE(cell(0)->channelConfig()->label(), QStringLiteral("Function"));
        QVERIFY(qobject_cast<FactBitset *>(cell(1)->fact()));
        QCOMPARE(cell(1)->fact()->rawValue().toBool(), bool((5 >> c) & 1));
        QCOMPARE(cell(2)->channelConfig()->label(), QStringLiteral("Fails"));
    }
    // Channel 40: no such function parameter, and bit 39 does not exist.
    auto *last = subgroup->channels()->value<ActuatorOutputs::ActuatorOutputChannel>(3);
    QVERIFY(!last->configInstances()->value<ActuatorOutputs::ChannelConfigInstance>(0)->fact());
    QVERIFY(!last->configInstances()->value<ActuatorOutputs::ChannelConfigInstance>(1)->fact());

    QList<Fact *> functions;
    output->getAllChannelFunctions(functions);
    output->getAllChannelFunctions(functions);
    QCOMPARE(functions.size(), 6);
}

void ActuatorsModelTest::enableAndPrimaryAsymmetry()
{
    const QJsonArray outputs{QJsonObject{
        {"label", "G"},
        {"parameters", QJsonArray{QJsonObject{{"name", "DSHOT_ON"}, {"function", "enable"}},
                                  QJsonObject{{"name", "PWM_MAIN_EN"}, {"function", "enable"}},
                                  QJsonObject{{"name", "SYS_CTRL_ALLOC"}, {"function", "primary"}}}},
        {"subgroups",
         QJsonArray{QJsonObject{{"parameters", QJsonArray{QJsonObject{{"name", "NO_SUCH"}, {"function", "enable"}},
                                                          QJsonObject{{"name", "CA_AIRFRAME"}, {"function", "primary"}}}},
                                {"channels", QJsonArray{QJsonObject{{"label", "c"}, {"param-index", 1.5}}}}}}}}};
    const auto actuators = model(QJsonDocument(
        QJsonObject{{"outputs_v1", outputs}, {"functions_v1", QJsonObject{}}, {"mixer_v1", QJsonObject{}}}));
    auto *output = actuators->actuatorOutputs()->value<ActuatorOutputs::ActuatorOutput>(0);
    QVERIFY(output); // kept: it has an enable parameter
    QCOMPARE(output->enableParam()->fact(), fact(QStringLiteral("PWM_MAIN_EN")));
    QCOMPARE(output->configParams()->count(), 1);
    auto *subgroup = output->subgroups()->value<ActuatorOutputs::ActuatorOutputSubgroup>(0);
    QCOMPARE(subgroup->primaryParam()->fact(), fact(QStringLiteral("CA_AIRFRAME")));
    QCOMPARE(subgroup->configParams()->count(), 1);
    QVERIFY(!subgroup->configParams()->value<ActuatorOutputs::ConfigParameter>(0)->fact());
    QCOMPARE(subgroup->channels()->value<ActuatorOutputs::ActuatorOutputChannel>(0)->paramIndex(), 0);
}

void ActuatorsModelTest::mixerServosLabelsAndConstants()
{
    setParameter(QStringLiteral("CA_AIRFRAME"), 1);
    const auto actuators = model(fixture(QStringLiteral("plane.json")));
    Mixer::Mixers *mixer = actuators->mixer();
    QCOMPARE(mixer->title(), QStringLiteral("Plane"));
    QVERIFY(!actuators->isMultirotor());
    QCOMPARE(mixer->groups()->count(), 3);

    auto group = [mixer](int g) { return mixer->groups()->value<Mixer::MixerConfigGroup>(g); };
    auto row = [&](int g, int r) { return group(g)->channels()->value<Mixer::MixerChannel>(r); };
    auto cell = [&](int g, int r, int c) {
        return row(g, r)->configInstances()->value<Mixer::ChannelConfigInstance>(c);
    };

    // Servo numbering continues across groups of one actuator type.
    QCOMPARE(row(1, 0)->actuatorFunction(), 201);
    QCOMPARE(row(1, 1)->actuatorFunction(), 202);
    QCOMPARE(row(2, 0)->actuatorFunction(), 203);
    QCOMPARE(row(2, 2)->actuatorFunction(), 205);
    QCOMPARE(row(1, 1)->label(), QStringLiteral("Surface 2 (Servo 2)"));
    QCOMPARE(row(2, 0)->label(), QStringLiteral("Tilt A (Servo 3)"));
    ActuatorGeometry geometry;
    QVERIFY(!row(2, 2)->getGeometry(mixer->actuatorTypes(), group(2)->group(), geometry));
    QCOMPARE(geometry.index, 4);
    QCOMPARE(geometry.type, ActuatorGeometry::Type::Servo);

    // The servo type's own column first, indexed by the servo number.
    QCOMPARE(cell(2, 1, 0)->fact(), fact(QStringLiteral("CA_SV3_TRIM")));
    // Constants: read-only, four decimals, one value per row.
    for (int r = 0; r < 3; ++r) {
        QCOMPARE(cell(2, r, 1)->fact()->rawValue().toFloat(), float(r + 1));
        QVERIFY(cell(2, r, 1)->fact()->readOnly());
        QCOMPARE(cell(2, r, 1)->fact()->decimalPlaces(), 4);
    }
    // The motor's position comes from single constants, so it is drawn.
    QVERIFY(row(0, 0)->getGeometry(mixer->actuatorTypes(), group(0)->group(), geometry));

    // Two surfaces of the same type: the function label tells them apart.
    QCOMPARE(mixer->getSpecificLabelForFunction(201), QStringLiteral("0 (Servo 1)"));
    setParameter(QStringLiteral("CA_SV_CS1_TYPE"), 3);
    QCOMPARE(mixer->getSpecificLabelForFunction(201), QStringLiteral("0"));
    QCOMPARE(mixer->getSpecificLabelForFunction(203), QStringLiteral("Tilt A"));
    QVERIFY(mixer->getFunctions(true).isEmpty());
    QCOMPARE(mixer->getFunctions(false).size(), 6);

    // The count parameter gives the rows; none for 0, and a huge one is capped.
    setParameter(QStringLiteral("CA_SV_CS_COUNT"), 0);
    QCOMPARE(group(1)->channels()->count(), 0);
    QVERIFY(group(1)->countParam());
    setParameter(QStringLiteral("CA_SV_CS_COUNT"), 100000);
    QCOMPARE(group(1)->channels()->count(), Mixer::Mixers::kMaxRows);
}

void ActuatorsModelTest::rulesApplyOnChangeNotAtBuild()
{
    setParameter(QStringLiteral("CA_AIRFRAME"), 1);
    setParameter(QStringLiteral("CA_SV_CS1_TYPE"), 1);
    setParameter(QStringLiteral("CA_SV_CS1_TRQ_R"), 5.0f);
    const auto actuators = model(fixture(QStringLiteral("plane.json")));
    Mixer::Mixers *mixer = actuators->mixer();
    auto torque = [mixer](int r) {
        auto *group = mixer->groups()->value<Mixer::MixerConfigGroup>(1);
        return group->channels()->value<Mixer::MixerChannel>(r)->configInstances()->value<Mixer::ChannelConfigInstance>(2);
    };
    // Out of the rule's range at build time, and left so.
    QCOMPARE(fact(QStringLiteral("CA_SV_CS1_TRQ_R"))->rawValue().toFloat(), 5.0f);

    setParameter(QStringLiteral("CA_SV_CS0_TYPE"), 1);
    QCOMPARE(fact(QStringLiteral("CA_SV_CS0_TRQ_R"))->rawValue().toFloat(), -0.5f); // default on change
    setParameter(QStringLiteral("CA_SV_CS0_TRQ_R"), 2.0f);
    QCOMPARE(fact(QStringLiteral("CA_SV_CS0_TRQ_R"))->rawValue().toFloat(), 0.0f);
    setParameter(QStringLiteral("CA_SV_CS0_TRQ_R"), -3.0f);
    QCOMPARE(fact(QStringLiteral("CA_SV_CS0_TRQ_R"))->rawValue().toFloat(), -1.0f);

    setParameter(QStringLiteral("CA_SV_CS0_TYPE"), 3);
    QVERIFY(!torque(0)->visible());
    QVERIFY(torque(1)->visible());
    QVERIFY(torque(0)->channelConfig()->visible());
    setParameter(QStringLiteral("CA_SV_CS1_TYPE"), 3);
    QVERIFY(!torque(1)->channelConfig()->visible());
}

void ActuatorsModelTest::modelRemovesGroupsAndShowsNotes()
{
    const auto actuators = model(fixture(QStringLiteral("quad_x.json")));
    QCOMPARE(actuators->actuatorOutputs()->count(), 1); // the UAVCAN group has no function parameter
    auto *output = actuators->actuatorOutputs()->value<ActuatorOutputs::ActuatorOutput>(0);
    QVERIFY(output->notes().isEmpty());
    QVERIFY(!actuators->hasUnsetRequiredFunctions());
    QCOMPARE(actuators->mixer()->getFunctions(true).size(), 4);

    // The note's condition does not hold yet; two channels with the function show it twice.
    setParameter(QStringLiteral("PWM_MAIN_FUNC3"), 400);
    setParameter(QStringLiteral("PWM_MAIN_FUNC4"), 400);
    QVERIFY(output->notes().isEmpty());
    QVERIFY(actuators->hasUnsetRequiredFunctions());
    setParameter(QStringLiteral("DSHOT_ON"), 0);
    QCOMPARE(output->notes(), QStringList(2, QStringLiteral("Check the gear limits")));

    // Function 400 lies in no type's range but "DEFAULT" covers it; the motors keep theirs.
    ActuatorTesting::ActuatorTest *test = actuators->actuatorTest();
    QCOMPARE(test->actuators()->count(), 3);
    QCOMPARE(test->actuators()->value<ActuatorTesting::Actuator>(2)->function(), 400);
    QVERIFY(!test->actuators()->value<ActuatorTesting::Actuator>(2)->isMotor());
    QCOMPARE(test->allMotorsActuator()->function(), 102);
    QCOMPARE(test->allMotorsActuator()->label(), QStringLiteral("All Motors"));
    QVERIFY(std::isnan(test->allMotorsActuator()->defaultValue()));
}

void ActuatorsModelTest::functionLabelsRewriteDropDowns()
{
    Fact *function = fact(QStringLiteral("PWM_MAIN_FUNC1"));
    const QStringList oldStrings = function->enumStrings();
    const QVariantList oldValues = function->enumValues();
    function->setEnumInfo({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, {0, 101, 103});
    setParameter(QStringLiteral("CA_ROTOR_COUNT"), 2);

    const auto actuators = model(fixture(QStringLiteral("quad_x.json")));
    QCOMPARE(function->enumValues(), (QVariantList{0, 101, 102}));
    QCOMPARE(function->enumStrings(), (QStringList{"a", "Motor 1", "Motor 2"}));
    QCOMPARE(actuators->functionMetadataUpdates(), 1);

    QSignalSpy enums(function, &Fact::enumsChanged);
    setParameter(QStringLiteral("DSHOT_ON"), 0); // labels unchanged
    QCOMPARE(actuators->functionMetadataUpdates(), 1);
    QCOMPARE(enums.count(), 0);
    setParameter(QStringLiteral("CA_ROTOR_COUNT"), 3);
    QCOMPARE(actuators->functionMetadataUpdates(), 2);
    QCOMPARE(function->enumValues(), (QVariantList{0, 101, 102, 103}));
    function->setEnumInfo(oldStrings, oldValues);
}

void ActuatorsModelTest::highlightsSurviveRedraws()
{
    const auto actuators = model(fixture(QStringLiteral("quad_x.json")));
    QList<ActuatorGeometry> &drawn = GeometryImage::VehicleGeometryImageProvider::instance()->actuators();
    QCOMPARE(drawn.size(), 4);
    for (ActuatorGeometry &geometry : drawn) {
        geometry.highlight = true;
    }
    setParameter(QStringLiteral("CA_ROTOR1_PX"), -0.3f); // a geometry parameter: redraw only
    QCOMPARE(drawn.size(), 4);
    QVERIFY(std::all_of(drawn.cbegin(), drawn.cend(), [](const ActuatorGeometry &g) { return g.highlight; }));
    QCOMPARE(drawn[1].position.x(), -0.3f);
    setParameter(QStringLiteral("CA_ROTOR_COUNT"), 3);
    QVERIFY(std::none_of(drawn.cbegin(), drawn.cend(), [](const ActuatorGeometry &g) { return g.highlight; }));
}

void ActuatorsModelTest::actuatorTestCyclesAndReportsFirstFailure()
{
    QVERIFY(_connection.settle());
    SimulatedVehicle &sim = _connection.sim;
    sim.setCommandScript(MAV_CMD_ACTUATOR_TEST, {});
    const auto actuators = model(fixture(QStringLiteral("quad_x.json")));
    ActuatorTesting::ActuatorTest *test = actuators->actuatorTest();
    test->setChannelTo(0, 0.2f); // inactive: nothing
    test->setActive(true);
    const auto sentFunctions = [&sim] {
        QList<int> functions;
        for (const SimulatedVehicle::ReceivedCommand &command : sim.commands()) {
            if (command.command == MAV_CMD_ACTUATOR_TEST && !std::isnan(command.params[0])) {
                functions.append(int(command.params[4]) - 1000);
            }
        }
        return functions;
    };
    QElapsedTimer driving;
    driving.start();
    while (driving.elapsed() < 400) {
        test->setChannelTo(0, 0.2f);
        test->setChannelTo(2, 0.4f);
        QTest::qWait(20);
    }
    // The two driven channels take turns, one command at a time. A stalled event loop may let
    // the watchdog release one now and then, so a repeat is allowed, not a habit.
    const QList<int> functions = sentFunctions();
    QVERIFY(functions.count(101) >= 2 && functions.count(103) >= 2);
    int turns = 0;
    for (int i = 1; i < functions.size(); ++i) {
        turns += functions[i] != functions[i - 1] ? 1 : 0;
    }
    QVERIFY2(turns * 4 >= (functions.size() - 1) * 3, qPrintable(QStringLiteral("%1 turns in %2 commands")
                                                                     .arg(turns).arg(functions.size())));
    test->setActive(false);
    QVERIFY(_connection.settle());

    auto *app = dynamic_cast<Application *>(QCoreApplication::instance());
    sim.setCommandScript(MAV_CMD_ACTUATOR_TEST, {MAV_RESULT_DENIED});
    QSignalSpy failure(test, &ActuatorTesting::ActuatorTest::hadFailureChanged);
    test->setActive(true);
    test->setChannelTo(1, 0.5f);
    QVERIFY(TestWait::forSignals(failure));
    QVERIFY(test->hadFailure());
    sim.setCommandScript(MAV_CMD_ACTUATOR_TEST, {MAV_RESULT_UNSUPPORTED});
    const int sent = sim.commandCount(MAV_CMD_ACTUATOR_TEST);
    test->setChannelTo(1, 0.5f);
    QTRY_VERIFY(sim.commandCount(MAV_CMD_ACTUATOR_TEST) > sent);
    // The marker's answer follows the refusal.
    QVERIFY(ConnectedSimulatedVehicle::sendMarker(_connection.vehicle, sim));
    QCOMPARE(app->messages, QStringList{QStringLiteral("Actuator test command denied")});
    QCOMPARE(failure.count(), 1);
    test->setActive(false);
}

void ActuatorsModelTest::actionDeletedInFlightIsIgnored()
{
    QVERIFY(_connection.settle());
    SimulatedVehicle::CommandScript late;
    late.result = MAV_RESULT_DENIED;
    late.delayMs = 200;
    _connection.sim.setCommandScript(MAV_CMD_CONFIGURE_ACTUATOR, late);

    ActuatorActions::Config config;
    auto *group = new ActuatorActions::ActionGroup(nullptr, config.typeToLabel(), config.type);
    auto *action = new ActuatorActions::Action(group, config, QStringLiteral("Motor 1"), 101, _connection.vehicle);
    group->addAction(action);
    action->trigger();
    action->trigger(); // in flight: not sent again
    delete group;
    QVERIFY(TestWait::until([this] { return _connection.sim.commandCount(MAV_CMD_CONFIGURE_ACTUATOR) == 1; }));
    // Past a retry's timeout, and a round trip that brings a second one in.
    QTest::qWait(500);
    QVERIFY(ConnectedSimulatedVehicle::sendMarker(_connection.vehicle, _connection.sim));
    QCOMPARE(_connection.sim.commandCount(MAV_CMD_CONFIGURE_ACTUATOR), 1);
    QVERIFY(dynamic_cast<Application *>(QCoreApplication::instance())->messages.isEmpty());

    // A live action shows the failure.
    auto *live = new ActuatorActions::Action(nullptr, config, QStringLiteral("Motor 1"), 101, _connection.vehicle);
    live->trigger();
    QVERIFY(TestWait::until([] {
        return !dynamic_cast<Application *>(QCoreApplication::instance())->messages.isEmpty();
    }));
    delete live;
}

void ActuatorsModelTest::motorAssignmentRejectsBadClicks()
{
    const auto actuators = model(fixture(QStringLiteral("quad_x.json")));
    MotorAssignment *assignment = actuators->motorAssignment();
    QVERIFY(!assignment->initAssignment(0, 101, 0));
    QVERIFY(!assignment->message().isEmpty());
    QVERIFY(!assignment->initAssignment(5, 101, 4));

    assignment->setSpinDelay(60000, 60000); // no spins in this case
    QVERIFY(actuators->initMotorAssignment());
    actuators->startMotorAssignment();
    for (int motor : {1, 1, -1, 4, 3, 0}) {
        assignment->selectMotor(motor);
    }
    QCOMPARE(assignment->selectedMotors(), (QList<int>{1, 3, 0}));
    assignment->selectMotor(2);
    QVERIFY(!assignment->active());
    QList<int> functions;
    for (int i = 1; i <= 4; ++i) {
        functions.append(fact(QStringLiteral("PWM_MAIN_FUNC%1").arg(i))->rawValue().toInt());
    }
    QCOMPARE(functions, (QList<int>{102, 104, 101, 103}));
}

void ActuatorsModelTest::motorAssignmentEscapesGroupLabel()
{
    for (int i = 1; i <= 4; ++i) {
        setParameter(QStringLiteral("PWM_MAIN_FUNC%1").arg(i), 0);
    }
    QJsonObject root = fixture(QStringLiteral("quad_x.json")).object();
    QJsonArray outputs = root["outputs_v1"].toArray();
    QJsonObject first = outputs[0].toObject();
    first["label"] = "<b>Main</b> & co";
    outputs[0] = first;
    root["outputs_v1"] = outputs;
    const auto actuators = model(QJsonDocument(root));
    QVERIFY(actuators->initMotorAssignment());
    QVERIFY(actuators->motorAssignmentMessage().contains(QStringLiteral("No motors are assigned yet")));
    QVERIFY(actuators->motorAssignmentMessage().contains(QStringLiteral("(&lt;b&gt;Main&lt;/b&gt; &amp; co)")));

    actuators->motorAssignment()->setSpinDelay(60000, 60000);
    actuators->startMotorAssignment();
    QList<int> functions;
    for (int i = 1; i <= 4; ++i) {
        functions.append(fact(QStringLiteral("PWM_MAIN_FUNC%1").arg(i))->rawValue().toInt());
    }
    QCOMPARE(functions, (QList<int>{101, 102, 103, 104}));
    actuators->abortMotorAssignment();
    QVERIFY(!actuators->motorAssignmentActive());
}

ZVR_TEST_MAIN_FUNCTION(ActuatorsModelTest)
{
    Application app(argc, argv);
    app.setApplicationName(QStringLiteral("ZelvaroTest"));
    ActuatorsModelTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ActuatorsModelTest.moc"
