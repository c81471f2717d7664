#include "Actuators.h"
#include "ActuatorsTestSupport.h"
#include "AutoPilotPlugin.h"
#include "ConnectedSimulatedVehicle.h"
#include "GeometryImage.h"
#include "ParameterManager.h"
#include "QmlObjectListModel.h"
#include "MavCommandQueue.h"
#include "TestWait.h"
#include "VehicleCommandSender.h"
#include "ZVRCompression.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <cmath>

using namespace ActuatorsTestSupport;

// A simulated PX4 quad on loopback UDP serves its actuator metadata over MAVLink FTP and its
// parameters; the model is driven as the setup page drives it, the drawing shown offscreen.
class ActuatorsEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void initBuildsModelFromServedMetadata();
    void geometryImageShowsNumberedDiscs();
    void sliderDrivesUntilWatchdogReleases();
    void beepSendsConfigureActuator();
    void motorIdentificationRewritesFunctions();
    void axisPresetWritesVehicleParameters();
    void deniedActionToldUnlessGone();

private:
    QList<SimulatedVehicle::ReceivedCommand> commands(uint16_t command) const;
    int parameterValue(const QString &name) const;
    float realParameter(const QString &name) const;
    Actuators *actuators() const { return _connection.vehicle->actuators(); }

    ConnectedSimulatedVehicle::Connection _connection;
    QTemporaryDir _ftpRoot;
    std::unique_ptr<QQmlEngine> _engine;
    std::unique_ptr<QQuickWindow> _window;
    std::unique_ptr<QObject> _image;
};

void ActuatorsEndToEndTest::initTestCase()
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QVERIFY(_ftpRoot.isValid());
    QVERIFY(QFile::copy(fixturePath(QStringLiteral("quad_x.json")), _ftpRoot.filePath(QStringLiteral("actuators.json"))));
    QFile actuatorsFile(_ftpRoot.filePath(QStringLiteral("actuators.json")));
    QVERIFY(actuatorsFile.open(QIODevice::ReadOnly));
    // Only files with a CRC are fetched; one from the contents keeps the cache honest.
    const double crc = ZVRCompression::crc32(actuatorsFile.readAll());
    const QJsonObject general{
        {"version", 1},
        {"metadataTypes",
         QJsonArray{QJsonObject{{"type", 5}, {"uri", "mftp://[;comp=1]/actuators.json"}, {"fileCrc", crc}}}}};
    QFile generalFile(_ftpRoot.filePath(QStringLiteral("general.json")));
    QVERIFY(generalFile.open(QIODevice::WriteOnly));
    const QByteArray generalBytes = QJsonDocument(general).toJson();
    generalFile.write(generalBytes);
    generalFile.close();

    SimulatedVehicle &sim = _connection.sim;
    sim.setComponentParameters(1, vehicleParameters());
    sim.setFtpRoot(_ftpRoot.path());
    sim.setComponentMetadata(SimulatedVehicle::ComponentMetadataAnswer::ComponentMetadata,
                             QStringLiteral("mftp://[;comp=1]/general.json"), ZVRCompression::crc32(generalBytes));
    sim.setCommandScript(MAV_CMD_ACTUATOR_TEST, {});
    sim.setCommandScript(MAV_CMD_CONFIGURE_ACTUATOR, {});
    QVERIFY(_connection.connect());
    QVERIFY(_connection.vehicle->parameterManager()->parametersReady());
}

void ActuatorsEndToEndTest::cleanupTestCase()
{
    _image.reset();
    _window.reset();
    _engine.reset();
    _connection.disconnect();
}

QList<SimulatedVehicle::ReceivedCommand> ActuatorsEndToEndTest::commands(uint16_t command) const
{
    QList<SimulatedVehicle::ReceivedCommand> found;
    for (const SimulatedVehicle::ReceivedCommand &received : _connection.sim.commands()) {
        if (received.command == command) {
            found.append(received);
        }
    }
    return found;
}

int ActuatorsEndToEndTest::parameterValue(const QString &name) const
{
    for (const SimulatedVehicle::Parameter &parameter : _connection.sim.componentParameters(1)) {
        if (parameter.name == name) {
            return parameter.value.toInt();
        }
    }
    return -1;
}

float ActuatorsEndToEndTest::realParameter(const QString &name) const
{
    for (const SimulatedVehicle::Parameter &parameter : _connection.sim.componentParameters(1)) {
        if (parameter.name == name) {
            return parameter.value.toFloat();
        }
    }
    return NAN;
}

void ActuatorsEndToEndTest::initBuildsModelFromServedMetadata()
{
    QVERIFY(actuators());
    // The PX4 setup plugin builds the model when it lists its pages.
    (void) _connection.vehicle->autopilotPlugin()->vehicleComponents();
    QVERIFY2(actuators()->isInitialized(), qPrintable(actuators()->loadError()));
    QVERIFY(actuators()->showUi().evaluate());
    // The UAVCAN group has no function parameter on this vehicle.
    QCOMPARE(actuators()->actuatorOutputs()->count(), 1);
    QVERIFY(actuators()->isMultirotor());
    QCOMPARE(actuators()->actuatorTest()->actuators()->count(), 4);
    QVERIFY(!actuators()->hasUnsetRequiredFunctions());
    QCOMPARE(GeometryImage::VehicleGeometryImageProvider::instance()->actuators().size(), 4);
}

void ActuatorsEndToEndTest::geometryImageShowsNumberedDiscs()
{
    Actuators::registerQmlTypes();
    _engine = std::make_unique<QQmlEngine>();
    _engine->addImageProvider(QStringLiteral("actuators"), GeometryImage::VehicleGeometryImageProvider::instance());
    _engine->rootContext()->setContextProperty(QStringLiteral("actuatorModel"), actuators());
    QQmlComponent component(_engine.get());
    component.setData(R"(
        import QtQuick
        Image {
            objectName: "geometry"
            width: 200; height: 200
            cache: false
            sourceSize: Qt.size(200, 200)
            source: "image://actuators/geometry/" + actuatorModel.imageRefreshFlag
        })", QUrl());
    _image.reset(component.create());
    QVERIFY2(_image, qPrintable(component.errorString()));
    _window = std::make_unique<QQuickWindow>();
    _window->setColor(Qt::white);
    _window->resize(200, 200);
    qobject_cast<QQuickItem *>(_image.get())->setParentItem(_window->contentItem());
    _window->show();
    QVERIFY(QTest::qWaitForWindowExposed(_window.get()));

    const QImage shot = _window->grabWindow();
    const QList<ActuatorGeometry> drawn = GeometryImage::VehicleGeometryImageProvider::instance()->actuators();
    const GeometryImage::Layout layout = GeometryImage::computeLayout(drawn, QSize(200, 200));
    QVERIFY(layout.valid);
    for (const ActuatorGeometry &motor : drawn) {
        const QPointF centre = layout.imagePoint(motor.position);
        // Below the number, inside the disc.
        const QColor disc = shot.pixelColor((centre + QPointF(0, 0.32 * layout.diameter)).toPoint());
        if (motor.spinDirection == ActuatorGeometry::SpinDirection::ClockWise) {
            QVERIFY2(disc.green() > disc.red() + 50 && disc.green() > disc.blue() + 50, qPrintable(disc.name()));
        } else {
            QVERIFY2(disc.blue() > disc.red() + 80 && disc.blue() >= disc.green(), qPrintable(disc.name()));
        }
        // The number: pixels of the text colour at the disc's centre.
        bool text = false;
        const int half = static_cast<int>(layout.fontSize / 2);
        for (int dx = -half; dx <= half && !text; ++dx) {
            for (int dy = -half; dy <= half && !text; ++dy) {
                const QColor pixel = shot.pixelColor(centre.toPoint() + QPoint(dx, dy));
                text = qAbs(pixel.red() - disc.red()) + qAbs(pixel.green() - disc.green())
                           + qAbs(pixel.blue() - disc.blue()) > 150;
            }
        }
        QVERIFY2(text, qPrintable(QStringLiteral("no number on motor %1").arg(motor.index)));
    }
}

void ActuatorsEndToEndTest::sliderDrivesUntilWatchdogReleases()
{
    QVERIFY(_connection.settle());
    ActuatorTesting::ActuatorTest *test = actuators()->actuatorTest();
    test->setActive(true);
    for (int i = 0; i < 6; ++i) {
        test->setChannelTo(0, 0.3f);
        QTest::qWait(50);
    }
    // The page stops refreshing: the watchdog releases the motor.
    QVERIFY(TestWait::until([this] {
        const auto sent = commands(MAV_CMD_ACTUATOR_TEST);
        return !sent.isEmpty() && std::isnan(sent.last().params[0]);
    }));
    const auto sent = commands(MAV_CMD_ACTUATOR_TEST);
    QVERIFY(sent.size() >= 2);
    for (int i = 0; i < sent.size() - 1; ++i) {
        QCOMPARE(sent[i].params[0], 0.3f);
        QCOMPARE(sent[i].params[1], 1.0f);
        QCOMPARE(sent[i].params[4], 1101.0f);
        QCOMPARE(sent[i].targetComponent, uint8_t(MAV_COMP_ID_AUTOPILOT1));
    }
    QCOMPARE(sent.last().params[1], 0.0f);
    QCOMPARE(sent.last().params[4], 1101.0f);
    // Nothing more: past a few refreshes, and a round trip that brings one in.
    QTest::qWait(300);
    QVERIFY(ConnectedSimulatedVehicle::sendMarker(_connection.vehicle, _connection.sim));
    QCOMPARE(commands(MAV_CMD_ACTUATOR_TEST).size(), sent.size());
    test->setActive(false);
}

void ActuatorsEndToEndTest::beepSendsConfigureActuator()
{
    QVERIFY(_connection.settle());
    QmlObjectListModel *groups = actuators()->actuatorActions();
    QCOMPARE(groups->count(), 2);
    auto *beep = groups->value<ActuatorActions::ActionGroup>(0);
    QCOMPARE(beep->label(), QStringLiteral("Beep"));
    QCOMPARE(beep->actions()->count(), 4);
    beep->actions()->value<ActuatorActions::Action>(2)->trigger();
    QVERIFY(TestWait::until([this] { return commands(MAV_CMD_CONFIGURE_ACTUATOR).size() == 1; }));
    const auto sent = commands(MAV_CMD_CONFIGURE_ACTUATOR).first();
    QCOMPARE(sent.params[0], 1.0f);
    QCOMPARE(sent.params[4], 1103.0f);
    QCOMPARE(sent.commandInt, false);
}

void ActuatorsEndToEndTest::motorIdentificationRewritesFunctions()
{
    QVERIFY(_connection.settle());
    actuators()->motorAssignment()->setSpinDelay(20, 20);
    QVERIFY(actuators()->motorAssignmentEnabled());
    QVERIFY(actuators()->initMotorAssignment());
    actuators()->startMotorAssignment();
    QVERIFY(actuators()->motorAssignmentActive());

    auto *provider = GeometryImage::VehicleGeometryImageProvider::instance();
    const QSize size(200, 200);
    for (int motor : {2, 0, 3, 1}) {
        // The motor that turned.
        const int spins = commands(MAV_CMD_ACTUATOR_TEST).size();
        QVERIFY(TestWait::until([&] { return commands(MAV_CMD_ACTUATOR_TEST).size() > spins; }));
        const auto spin = commands(MAV_CMD_ACTUATOR_TEST).last();
        QCOMPARE(spin.params[0], 0.15f);
        QCOMPARE(spin.params[1], 0.5f);

        (void) provider->requestPixmap(QStringLiteral("geometry"), nullptr, size);
        const GeometryImage::Layout layout = GeometryImage::computeLayout(provider->actuators(), size);
        QPointF at;
        for (const ActuatorGeometry &geometry : provider->actuators()) {
            if (geometry.index == motor) {
                at = layout.imagePoint(geometry.position);
            }
        }
        actuators()->imageClicked(QSizeF(size), at.x(), at.y());
    }
    QVERIFY(!actuators()->motorAssignmentActive());
    const QList<int> expected{103, 101, 104, 102};
    QVERIFY(TestWait::until([&] {
        for (int i = 0; i < 4; ++i) {
            if (parameterValue(QStringLiteral("PWM_MAIN_FUNC%1").arg(i + 1)) != expected[i]) {
                return false;
            }
        }
        return true;
    }));
}

void ActuatorsEndToEndTest::axisPresetWritesVehicleParameters()
{
    QVERIFY(_connection.settle());
    Actuators axis(nullptr, _connection.vehicle, _connection.vehicle->parameterManager());
    axis.load(QStringLiteral("axis.json"), fixture(QStringLiteral("axis.json")));
    axis.init();
    QVERIFY(axis.isInitialized());
    auto *group = axis.mixer()->groups()->value<Mixer::MixerConfigGroup>(0);
    auto *row = group->channels()->value<Mixer::MixerChannel>(1);
    auto *preset = row->configInstances()->value<Mixer::ChannelConfigInstance>(2);
    QVERIFY(preset->fact());
    QCOMPARE(preset->fact()->rawValue().toInt(), 0); // custom (0.3, 0.2, 0.7)
    preset->fact()->setRawValue(3); // forwards
    QVERIFY(TestWait::until([this] {
        return realParameter(QStringLiteral("CA_ROTOR1_AX")) == 1.0f && realParameter(QStringLiteral("CA_ROTOR1_AY")) == 0.0f
            && realParameter(QStringLiteral("CA_ROTOR1_AZ")) == 0.0f;
    }));
}

// A refused action tells the user; an action rebuilt away while its command waits (the
// actions are remade on every parameter change) takes the answer with it, unheard.
void ActuatorsEndToEndTest::deniedActionToldUnlessGone()
{
    QVERIFY(_connection.settle());
    SimulatedVehicle::CommandScript denied;
    denied.result = MAV_RESULT_DENIED;
    denied.delayMs = 100;
    _connection.sim.setCommandScript(MAV_CMD_CONFIGURE_ACTUATOR, denied);
    auto *app = static_cast<Application *>(QCoreApplication::instance());
    const VehicleCommandSender &sender = _connection.vehicle->mavCommandQueue()->commandSender();
    auto *beep = actuators()->actuatorActions()->value<ActuatorActions::ActionGroup>(0);

    app->messages.clear();
    beep->actions()->value<ActuatorActions::Action>(0)->trigger();
    QVERIFY(TestWait::until([&sender] { return sender.pendingCallbacks() == 0; }));
    QCOMPARE(app->messages, QStringList{QStringLiteral("Actuator action command failed")});

    app->messages.clear();
    auto *action = beep->actions()->value<ActuatorActions::Action>(1);
    action->trigger();
    QCOMPARE(sender.pendingCallbacks(), 1);
    beep->actions()->removeAt(1);
    delete action;
    QVERIFY(TestWait::until([&sender] { return sender.pendingCallbacks() == 0; }));
    QVERIFY(app->messages.isEmpty());
    _connection.sim.setCommandScript(MAV_CMD_CONFIGURE_ACTUATOR, {});
}

ZVR_TEST_MAIN_FUNCTION(ActuatorsEndToEndTest)
{
    Application app(argc, argv);
    app.setApplicationName(QStringLiteral("ZelvaroTest"));
    ActuatorsEndToEndTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ActuatorsEndToEndTest.moc"
