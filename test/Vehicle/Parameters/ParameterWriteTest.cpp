#include "ConnectedSimulatedVehicle.h"
#include "TestWait.h"

#include "ParameterManager.h"
#include "ZVRStateMachine.h"
#include "ZvrTestMain.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QRegularExpression>

#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>

using namespace ConnectedSimulatedVehicle;
using namespace std::chrono_literals;

namespace {

// One attempt's wait and the bulk refresh's base pause, short so that silence takes a moment.
constexpr int kAckWaitMs = 80;
constexpr int kBulkBaseMs = 60;

// Also keeps the titles, which the bulk refresh's message has.
class TitleRecordingApplication : public RecordingApplication
{
public:
    using RecordingApplication::RecordingApplication;
    QStringList titles;
    void showAppMessage(const QString &message, const QString &title = QString()) override
    {
        RecordingApplication::showAppMessage(message, title);
        titles.append(title);
    }
};

TitleRecordingApplication *titleApp()
{
    return static_cast<TitleRecordingApplication *>(app());
}

QString fieldText(const char *field)
{
    return QString::fromUtf8(field, static_cast<qsizetype>(strnlen(field, 16)));
}

QList<mavlink_param_set_t> paramSets(const SimulatedVehicle &sim, const QString &name)
{
    QList<mavlink_param_set_t> sets;
    for (const mavlink_message_t &message : sim.received()) {
        if (message.msgid == MAVLINK_MSG_ID_PARAM_SET) {
            mavlink_param_set_t set;
            mavlink_msg_param_set_decode(&message, &set);
            if (fieldText(set.param_id) == name) {
                sets.append(set);
            }
        }
    }
    return sets;
}

QList<mavlink_param_request_read_t> reads(const SimulatedVehicle &sim, const QString &name = QString())
{
    QList<mavlink_param_request_read_t> requests;
    for (const mavlink_message_t &message : sim.received()) {
        if (message.msgid == MAVLINK_MSG_ID_PARAM_REQUEST_READ) {
            mavlink_param_request_read_t request;
            mavlink_msg_param_request_read_decode(&message, &request);
            if (name.isNull() || fieldText(request.param_id) == name) {
                requests.append(request);
            }
        }
    }
    return requests;
}

uint32_t bitsOf(float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

// A PARAM_VALUE from the simulated vehicle's side, outside any list.
mavlink_param_value_t writeTestParamValue(const QString &name, MAV_PARAM_TYPE type, uint32_t bits, uint16_t index = 65535)
{
    mavlink_param_value_t value{};
    const QByteArray bytes = name.toLatin1();
    std::memcpy(value.param_id, bytes.constData(), qMin<size_t>(bytes.size(), sizeof(value.param_id)));
    std::memcpy(&value.param_value, &bits, sizeof(bits));
    value.param_type = type;
    value.param_count = 1;
    value.param_index = index;
    return value;
}

} // namespace

class ParameterWriteTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void writeAnswered();
    void writeFailures_data();
    void writeFailures();
    void floatAcknowledgement_data();
    void floatAcknowledgement();
    void acknowledgementOnlyFromOwnComponentAndValue();
    void unconvertibleValueFailsWithoutSending();
    void wireValue_data();
    void wireValue();
    void resetAllToVehicleConfiguration_data();
    void resetAllToVehicleConfiguration();
    void prefixTexts();

    void refreshParameterReadsDefaultComponent();
    void readByIndex();
    void readFailures_data();
    void readFailures();

    void bulkResolution_data();
    void bulkResolution();
    void bulkSilentVehicle_data();
    void bulkSilentVehicle();
    void bulkLateSuccessEndsJob();

private:
    // A vehicle whose component 1 has `parameters`; the manager gets short timings.
    ParameterManager *_connect(const QList<SimulatedVehicle::Parameter> &parameters,
                               const std::function<void(SimulatedVehicle &)> &setup = {});
    // Gives a wrong extra send `msecs` to go out, then a round trip shows that whatever
    // was sent has reached the vehicle and whatever it sent back has been handled.
    bool _nothingMoreWithin(int msecs);

    std::unique_ptr<SimulatedVehicle> _sim;
    SharedLinkInterfacePtr _link;
    Vehicle *_vehicle = nullptr;
};

void ParameterWriteTest::initTestCase()
{
    QVERIFY(initServices());
}

void ParameterWriteTest::cleanup()
{
    if (_sim) {
        _sim->stop();
    }
    _link.reset();
    QVERIFY(VehicleTestSupport::disconnectAllAndWait());
    _sim.reset();
    _vehicle = nullptr;
    app()->messages.clear();
    app()->missingParameters.clear();
    titleApp()->titles.clear();
}

ParameterManager *ParameterWriteTest::_connect(const QList<SimulatedVehicle::Parameter> &parameters,
                                               const std::function<void(SimulatedVehicle &)> &setup)
{
    _sim = std::make_unique<SimulatedVehicle>();
    _sim->setAutopilot(MAV_AUTOPILOT_PX4);
    _sim->setHeartbeatInterval(200);
    _sim->setComponentParameters(1, parameters);
    if (setup) {
        setup(*_sim);
    }
    QObject context;
    connect(MultiVehicleManager::instance(), &MultiVehicleManager::vehicleAdded, &context, [this](Vehicle *vehicle) {
        if (_vehicle) {
            return;
        }
        _vehicle = vehicle;
        ParameterManager::Timings timings;
        timings.requestList = 250ms;
        timings.waitingParam = 250ms;
        timings.paramAckWait = std::chrono::milliseconds(kAckWaitMs);
        timings.bulkRefreshRetryBase = std::chrono::milliseconds(kBulkBaseMs);
        vehicle->parameterManager()->setTimings(timings);
    });
    quint16 port = 0;
    _link = VehicleTestSupport::connectUdpLink(QStringLiteral("Parameter write link"), &port);
    if (!_link || !_sim->start(port)) {
        return nullptr;
    }
    if (!TestWait::until([this] { return _vehicle && _vehicle->parameterManager()->parametersReady(); })) {
        return nullptr;
    }
    // The loading's last requests reach the vehicle before its record is cleared.
    if (!sendMarker(_vehicle, *_sim)) {
        qWarning() << "the marker command was not answered";
        return nullptr;
    }
    _sim->clearReceived();
    app()->messages.clear();
    return _vehicle->parameterManager();
}

bool ParameterWriteTest::_nothingMoreWithin(int msecs)
{
    QTest::qWait(msecs);
    return sendMarker(_vehicle, *_sim);
}

// ---- Writes

// COM_TEST_INT16 is no parameter the built-in metadata describes, so the fact takes the
// vehicle's own type (PX4's COM_RC_LOSS_T, used before, is a float there).
void ParameterWriteTest::writeAnswered()
{
    ParameterManager *manager = _connect({{QStringLiteral("MPC_XY_P"), MAV_PARAM_TYPE_REAL32, 0.5f},
                                          {QStringLiteral("COM_TEST_INT16"), MAV_PARAM_TYPE_INT16, -3}});
    QVERIFY(manager);
    QSignalSpy pending(manager, &ParameterManager::pendingWritesChanged);
    QSignalSpy success(manager, &ParameterManager::_paramSetSuccess);
    QSignalSpy failure(manager, &ParameterManager::_paramSetFailure);

    Fact *fact = manager->getParameter(1, QStringLiteral("COM_TEST_INT16"));
    fact->setRawValue(-7);
    QVERIFY(TestWait::forSignals(success));
    // No resend follows the answer.
    QVERIFY(_nothingMoreWithin(3 * kAckWaitMs));

    const QList<mavlink_param_set_t> sets = paramSets(*_sim, QStringLiteral("COM_TEST_INT16"));
    QCOMPARE(sets.count(), 1);
    QCOMPARE(sets.first().target_system, uint8_t(1));
    QCOMPARE(sets.first().target_component, uint8_t(1));
    QCOMPARE(sets.first().param_type, uint8_t(MAV_PARAM_TYPE_INT16));
    QCOMPARE(bitsOf(sets.first().param_value), uint32_t(0xFFF9));
    for (const mavlink_message_t &message : _sim->received()) {
        if (message.msgid == MAVLINK_MSG_ID_PARAM_SET) {
            QCOMPARE(message.compid, uint8_t(MAV_COMP_ID_MISSIONPLANNER));
        }
    }
    QCOMPARE(success.count(), 1);
    QCOMPARE(success.first().at(1).toString(), QStringLiteral("COM_TEST_INT16"));
    QCOMPARE(failure.count(), 0);
    QCOMPARE(pending.count(), 2);
    QCOMPARE(pending.at(0).first().toBool(), true);
    QCOMPARE(pending.at(1).first().toBool(), false);
    QVERIFY(!manager->pendingWrites());
    QVERIFY(app()->messages.isEmpty());
    QCOMPARE(fact->rawValue().toInt(), -7);
    // A finished write is released, not kept until the vehicle goes.
    QTRY_VERIFY(manager->findChildren<ZVRStateMachine *>().isEmpty());

    // A value from the vehicle goes into the Fact without being written back.
    _sim->sendParameter(1, 0);
    QTRY_COMPARE(manager->getParameter(1, QStringLiteral("MPC_XY_P"))->rawValue().toFloat(), 0.5f);
    QVERIFY(_nothingMoreWithin(50));
    QCOMPARE(_sim->receivedCount(MAVLINK_MSG_ID_PARAM_SET), 1);
}

void ParameterWriteTest::writeFailures_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("errorCode");
    QTest::addColumn<int>("dropFirst");
    QTest::addColumn<int>("sets");
    QTest::addColumn<bool>("succeeds");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<int>("readBacks");

    using A = SimulatedVehicle::ParamAnswer;
    const QString writeFailed = QStringLiteral("Parameter write failed: param: BAT_N_CELLS ");
    QTest::newRow("first PARAM_SET lost, sent again") << int(A::Echo) << 0 << 1 << 2 << true << QStringList() << 0;
    // The read-back meets the same silence and fails with its own message.
    QTest::newRow("silence") << int(A::Silence) << 0 << 0 << 3 << false
                             << QStringList{writeFailed, QStringLiteral("Parameter read failed: param: BAT_N_CELLS ")}
                             << 3;
    QTest::newRow("kept another value") << int(A::OtherValue) << 0 << 0 << 3 << false << QStringList{writeFailed} << 1;
    QTest::newRow("does not exist: no read-back")
        << int(A::Error) << 1 << 0 << 1 << false << QStringList{writeFailed + QStringLiteral(" - Parameter does not exist")}
        << 0;
    // The read-back is refused alike.
    QTest::newRow("out of range: read back")
        << int(A::Error) << 2 << 0 << 1 << false
        << QStringList{writeFailed + QStringLiteral(" - Value out of range"),
                       QStringLiteral("Parameter read failed: param: BAT_N_CELLS  - Value out of range")}
        << 1;
}

void ParameterWriteTest::writeFailures()
{
    QFETCH(int, answer);
    QFETCH(int, errorCode);
    QFETCH(int, dropFirst);
    QFETCH(int, sets);
    QFETCH(bool, succeeds);
    QFETCH(QStringList, messages);
    QFETCH(int, readBacks);

    ParameterManager *manager = _connect({{QStringLiteral("BAT_N_CELLS"), MAV_PARAM_TYPE_INT32, 4}});
    QVERIFY(manager);
    SimulatedVehicle::ParamScript script;
    script.answer = static_cast<SimulatedVehicle::ParamAnswer>(answer);
    script.errorCode = static_cast<uint8_t>(errorCode);
    script.dropFirst = dropFirst;
    script.otherValue = 4;
    _sim->setParamScript(1, QStringLiteral("BAT_N_CELLS"), script);

    QSignalSpy pending(manager, &ParameterManager::pendingWritesChanged);
    QSignalSpy success(manager, &ParameterManager::_paramSetSuccess);
    QSignalSpy failure(manager, &ParameterManager::_paramSetFailure);
    QSignalSpy readEnded(manager, &ParameterManager::_paramRequestReadFailure);
    QSignalSpy readSucceeded(manager, &ParameterManager::_paramRequestReadSuccess);
    QElapsedTimer clock;
    clock.start();
    // Timed where they are sent (the count rises just before each send): a busy machine may
    // hand the vehicle one late and the next on time.
    QList<qint64> setTimes;
    connect(manager, &ParameterManager::pendingWritesChanged, this, [&](bool writing) {
        if (writing) {
            setTimes.append(clock.elapsed());
        }
    });
    manager->getParameter(1, QStringLiteral("BAT_N_CELLS"))->setRawValue(6);

    QTRY_COMPARE(success.count() + failure.count(), 1);
    if (readBacks > 0) {
        QTRY_COMPARE(readEnded.count() + readSucceeded.count(), 1);
    }
    // Nothing is sent once the write and its read-back have ended.
    QVERIFY(_nothingMoreWithin(2 * kAckWaitMs));

    QCOMPARE(success.count(), succeeds ? 1 : 0);
    QCOMPARE(failure.count(), succeeds ? 0 : 1);
    QCOMPARE(paramSets(*_sim, QStringLiteral("BAT_N_CELLS")).count(), sets);
    // A resend follows a full attempt's wait (coarse timers may fire a little early).
    for (int i = 1; i < setTimes.count(); ++i) {
        QVERIFY2(setTimes.at(i) - setTimes.at(i - 1) >= kAckWaitMs * 85 / 100, qPrintable(QString::number(i)));
    }
    QCOMPARE(app()->messages, messages);
    QCOMPARE(reads(*_sim, QStringLiteral("BAT_N_CELLS")).count(), readBacks);
    // The count rose and fell around every send and ends at 0.
    QCOMPARE(pending.count(), 2 * sets);
    for (int i = 0; i < pending.count(); ++i) {
        QCOMPARE(pending.at(i).first().toBool(), i % 2 == 0);
    }
    QVERIFY(!manager->pendingWrites());
}

void ParameterWriteTest::floatAcknowledgement_data()
{
    QTest::addColumn<float>("echoed");
    QTest::addColumn<bool>("acknowledged");
    QTest::newRow("within fuzzy compare") << std::nextafter(0.1f, 1.0f) << true;
    QTest::newRow("another value") << 0.11f << false;
}

void ParameterWriteTest::floatAcknowledgement()
{
    QFETCH(float, echoed);
    QFETCH(bool, acknowledged);

    ParameterManager *manager = _connect({{QStringLiteral("MPC_XY_P"), MAV_PARAM_TYPE_REAL32, 0.5f}});
    QVERIFY(manager);
    SimulatedVehicle::ParamScript script;
    script.answer = SimulatedVehicle::ParamAnswer::OtherValue;
    script.otherValue = echoed;
    _sim->setParamScript(1, QStringLiteral("MPC_XY_P"), script);
    QSignalSpy success(manager, &ParameterManager::_paramSetSuccess);
    QSignalSpy failure(manager, &ParameterManager::_paramSetFailure);

    manager->getParameter(1, QStringLiteral("MPC_XY_P"))->setRawValue(0.1);
    QTRY_COMPARE(success.count() + failure.count(), 1);
    QCOMPARE(success.count(), acknowledged ? 1 : 0);
    QCOMPARE(paramSets(*_sim, QStringLiteral("MPC_XY_P")).count(), acknowledged ? 1 : 3);
}

void ParameterWriteTest::acknowledgementOnlyFromOwnComponentAndValue()
{
    ParameterManager *manager = _connect({{QStringLiteral("SAME_NAME"), MAV_PARAM_TYPE_INT32, 1}}, [](SimulatedVehicle &sim) {
        sim.setComponentParameters(2, {{QStringLiteral("SAME_NAME"), MAV_PARAM_TYPE_INT32, 1}});
    });
    QVERIFY(manager);
    // The test answers by hand: no attempt may time out meanwhile.
    ParameterManager::Timings timings;
    timings.paramAckWait = 5s;
    manager->setTimings(timings);
    SimulatedVehicle::ParamScript silent;
    silent.answer = SimulatedVehicle::ParamAnswer::Silence;
    _sim->setParamScript(1, QStringLiteral("SAME_NAME"), silent);
    QSignalSpy success(manager, &ParameterManager::_paramSetSuccess);
    QSignalSpy pending(manager, &ParameterManager::pendingWritesChanged);

    // Two writes of one parameter run side by side.
    manager->_mavlinkParamSet(1, QStringLiteral("SAME_NAME"), FactMetaData::valueTypeInt32, 5);
    manager->_mavlinkParamSet(1, QStringLiteral("SAME_NAME"), FactMetaData::valueTypeInt32, 6);
    QTRY_COMPARE(paramSets(*_sim, QStringLiteral("SAME_NAME")).count(), 2);
    QVERIFY(manager->pendingWrites());

    // The right name and value from another component is no answer.
    _sim->sendPayload(MAVLINK_MSG_ID_PARAM_VALUE, writeTestParamValue(QStringLiteral("SAME_NAME"), MAV_PARAM_TYPE_INT32, 6), -1, 2);
    QVERIFY(sendMarker(_vehicle, *_sim)); // the marker's answer comes after that value
    QCOMPARE(success.count(), 0);

    // Each write takes only its own value.
    _sim->sendPayload(MAVLINK_MSG_ID_PARAM_VALUE, writeTestParamValue(QStringLiteral("SAME_NAME"), MAV_PARAM_TYPE_INT32, 6), -1, 1);
    QTRY_COMPARE(success.count(), 1);
    QVERIFY(manager->pendingWrites());
    _sim->sendPayload(MAVLINK_MSG_ID_PARAM_VALUE, writeTestParamValue(QStringLiteral("SAME_NAME"), MAV_PARAM_TYPE_INT32, 5), -1, 1);
    QTRY_COMPARE(success.count(), 2);
    QVERIFY(!manager->pendingWrites());
    QCOMPARE(pending.count(), 2);

    // A 16-character name fills param_id without a terminator and still matches its echo.
    const QString longName = QStringLiteral("ABCDEFGHIJKLMNOP");
    _sim->setComponentParameters(1, {{longName, MAV_PARAM_TYPE_INT32, 1}});
    manager->_mavlinkParamSet(1, longName, FactMetaData::valueTypeInt32, 9);
    QTRY_COMPARE(success.count(), 3);
    const QList<mavlink_param_set_t> sets = paramSets(*_sim, longName);
    QCOMPARE(sets.count(), 1);
    QCOMPARE(QByteArray(sets.first().param_id, 16), longName.toLatin1());
}

void ParameterWriteTest::unconvertibleValueFailsWithoutSending()
{
    ParameterManager *manager = _connect({{QStringLiteral("BAT_N_CELLS"), MAV_PARAM_TYPE_INT32, 4}});
    QVERIFY(manager);
    QSignalSpy failure(manager, &ParameterManager::_paramSetFailure);
    QSignalSpy pending(manager, &ParameterManager::pendingWritesChanged);
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("Fact Failed to Convert to Param Type:")));

    manager->_mavlinkParamSet(1, QStringLiteral("BAT_N_CELLS"), FactMetaData::valueTypeInt32, QStringLiteral("four"));
    QVERIFY(TestWait::forSignals(failure));
    QTRY_COMPARE(reads(*_sim, QStringLiteral("BAT_N_CELLS")).count(), 1);
    QCOMPARE(_sim->receivedCount(MAVLINK_MSG_ID_PARAM_SET), 0);
    QCOMPARE(app()->messages, QStringList{QStringLiteral("Parameter write failed: param: BAT_N_CELLS ")});
    QCOMPARE(pending.count(), 0);
}

void ParameterWriteTest::wireValue_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<uint32_t>("bits");
    QTest::addColumn<bool>("unsupported");

    QTest::newRow("uint8") << int(FactMetaData::valueTypeUint8) << QVariant(0x1FFu) << 0xFFu << false;
    QTest::newRow("int8 negative") << int(FactMetaData::valueTypeInt8) << QVariant(-2) << 0xFEu << false;
    QTest::newRow("uint16") << int(FactMetaData::valueTypeUint16) << QVariant(0xABCDu) << 0xABCDu << false;
    QTest::newRow("int16 negative") << int(FactMetaData::valueTypeInt16) << QVariant(-2) << 0xFFFEu << false;
    QTest::newRow("uint32") << int(FactMetaData::valueTypeUint32) << QVariant(0xDEADBEEFu) << 0xDEADBEEFu << false;
    QTest::newRow("int32 negative") << int(FactMetaData::valueTypeInt32) << QVariant(-1) << 0xFFFFFFFFu << false;
    QTest::newRow("float") << int(FactMetaData::valueTypeFloat) << QVariant(1.5f) << bitsOf(1.5f) << false;
    QTest::newRow("int64 as int32") << int(FactMetaData::valueTypeInt64) << QVariant(qint64(-3)) << 0xFFFFFFFDu << true;
    QTest::newRow("double as int32") << int(FactMetaData::valueTypeDouble) << QVariant(7.0) << 7u << true;
    QTest::newRow("bool as int32") << int(FactMetaData::valueTypeBool) << QVariant(true) << 1u << true;
}

void ParameterWriteTest::wireValue()
{
    QFETCH(int, type);
    QFETCH(QVariant, value);
    QFETCH(uint32_t, bits);
    QFETCH(bool, unsupported);

    if (unsupported) {
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("Internal Error: Unsupported fact value type")));
    }
    float wire = 0.0f;
    QVERIFY(ParameterManager::paramSetWireValue(static_cast<FactMetaData::ValueType_t>(type), value, &wire));
    QCOMPARE(bitsOf(wire), bits);
}

void ParameterWriteTest::resetAllToVehicleConfiguration_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("sets");
    QTest::newRow("written as 2") << true << 0 << 1;
    QTest::newRow("already 2") << true << 2 << 0;
    QTest::newRow("absent") << false << 0 << 0;
}

void ParameterWriteTest::resetAllToVehicleConfiguration()
{
    QFETCH(bool, present);
    QFETCH(int, current);
    QFETCH(int, sets);

    QList<SimulatedVehicle::Parameter> parameters{{QStringLiteral("BAT_N_CELLS"), MAV_PARAM_TYPE_INT32, 4}};
    if (present) {
        parameters.append({QStringLiteral("SYS_AUTOCONFIG"), MAV_PARAM_TYPE_INT32, current});
    }
    ParameterManager *manager = _connect(parameters);
    QVERIFY(manager);
    manager->resetAllToVehicleConfiguration();
    QTRY_COMPARE(_sim->receivedCount(MAVLINK_MSG_ID_PARAM_SET), sets);
    QVERIFY(_nothingMoreWithin(2 * kAckWaitMs));

    const QList<mavlink_param_set_t> sent = paramSets(*_sim, QStringLiteral("SYS_AUTOCONFIG"));
    QCOMPARE(_sim->receivedCount(MAVLINK_MSG_ID_PARAM_SET), sets);
    if (sets) {
        QCOMPARE(sent.first().param_type, uint8_t(MAV_PARAM_TYPE_INT32));
        QCOMPARE(bitsOf(sent.first().param_value), 2u);
    }
    // Only this name counts: the setup pages read other parameters this small vehicle lacks.
    QCOMPARE(app()->missingParameters.contains(QStringLiteral("1:SYS_AUTOCONFIG")), !present);
}

void ParameterWriteTest::prefixTexts()
{
    ParameterManager *manager = _connect({{QStringLiteral("BAT_N_CELLS"), MAV_PARAM_TYPE_INT32, 4}});
    QVERIFY(manager);
    QCOMPARE(manager->vehicleAndComponentText(1), QString());

    // A second component's parameters.
    _sim->setComponentParameters(2, {{QStringLiteral("GMB_MODE"), MAV_PARAM_TYPE_INT32, 0}});
    _sim->sendParameter(2, 0);
    QTRY_VERIFY(manager->parameterExists(2, QStringLiteral("GMB_MODE")));
    QCOMPARE(manager->vehicleAndComponentText(1), QStringLiteral("comp: 1"));

    // A second vehicle heard on the same link.
    _sim->sendHeartbeatAs(2, 1, MAV_TYPE_QUADROTOR, MAV_AUTOPILOT_PX4);
    QTRY_COMPARE(MultiVehicleManager::instance()->vehicles()->count(), 2);
    QCOMPARE(manager->vehicleAndComponentText(1), QStringLiteral("veh: 1 comp: 1"));

    SimulatedVehicle::ParamScript refused;
    refused.answer = SimulatedVehicle::ParamAnswer::Error;
    refused.errorCode = 1;
    _sim->setParamScript(1, QStringLiteral("BAT_N_CELLS"), refused);
    QSignalSpy failure(manager, &ParameterManager::_paramSetFailure);
    manager->getParameter(1, QStringLiteral("BAT_N_CELLS"))->setRawValue(3);
    QVERIFY(TestWait::forSignals(failure));
    QVERIFY(app()->messages.contains(
        QStringLiteral("Parameter write failed: param: BAT_N_CELLS veh: 1 comp: 1 - Parameter does not exist")));
}

// ---- Reads

void ParameterWriteTest::refreshParameterReadsDefaultComponent()
{
    ParameterManager *manager = _connect({{QStringLiteral("BAT_N_CELLS"), MAV_PARAM_TYPE_INT32, 4}});
    QVERIFY(manager);
    QSignalSpy success(manager, &ParameterManager::_paramRequestReadSuccess);
    // The vehicle's value changed behind the ground station's back.
    _sim->setComponentParameters(1, {{QStringLiteral("BAT_N_CELLS"), MAV_PARAM_TYPE_INT32, 12}});

    manager->refreshParameter(-1, QStringLiteral("BAT_N_CELLS"));
    QVERIFY(TestWait::forSignals(success));
    QCOMPARE(success.first(), (QVariantList{1, QStringLiteral("BAT_N_CELLS"), -1}));
    const QList<mavlink_param_request_read_t> requests = reads(*_sim);
    QCOMPARE(requests.count(), 1);
    QCOMPARE(requests.first().target_component, uint8_t(1));
    QCOMPARE(requests.first().param_index, int16_t(-1));
    QCOMPARE(manager->getParameter(1, QStringLiteral("BAT_N_CELLS"))->rawValue().toInt(), 12);
    QVERIFY(_nothingMoreWithin(2 * kAckWaitMs)); // no second read
    QCOMPARE(reads(*_sim).count(), 1);
    QVERIFY(app()->messages.isEmpty());
    QVERIFY(manager->findChildren<ZVRStateMachine *>().isEmpty());
}

void ParameterWriteTest::readByIndex()
{
    QList<SimulatedVehicle::Parameter> parameters;
    for (int i = 0; i < 60; ++i) {
        parameters.append({QStringLiteral("P_%1").arg(i), MAV_PARAM_TYPE_INT32, i});
    }
    ParameterManager *manager = _connect(parameters, [](SimulatedVehicle &sim) {
        sim.setComponentParameters(2, {{QStringLiteral("OTHER"), MAV_PARAM_TYPE_INT32, 0}});
    });
    QVERIFY(manager);
    ParameterManager::Timings timings;
    timings.paramAckWait = 5s; // the test answers by hand
    manager->setTimings(timings);
    _sim->setComponentAnswering(1, false);
    QSignalSpy success(manager, &ParameterManager::_paramRequestReadSuccess);

    manager->_mavlinkParamRequestRead(1, QString(), 57, false);
    QTRY_COMPARE(reads(*_sim).count(), 1);
    // Another index, or the right index from another component, is no answer.
    _sim->sendPayload(MAVLINK_MSG_ID_PARAM_VALUE, writeTestParamValue(QStringLiteral("P_56"), MAV_PARAM_TYPE_INT32, 56, 56), -1, 1);
    _sim->sendPayload(MAVLINK_MSG_ID_PARAM_VALUE, writeTestParamValue(QStringLiteral("P_57"), MAV_PARAM_TYPE_INT32, 57, 57), -1, 2);
    QVERIFY(sendMarker(_vehicle, *_sim)); // the marker's answer comes after those values
    QCOMPARE(success.count(), 0);
    // Any name at index 57 answers; the signal carries the request's own values.
    _sim->sendPayload(MAVLINK_MSG_ID_PARAM_VALUE, writeTestParamValue(QStringLiteral("RENAMED"), MAV_PARAM_TYPE_INT32, 57, 57), -1, 1);
    QVERIFY(TestWait::forSignals(success));
    QCOMPARE(success.first(), (QVariantList{1, QString(), 57}));
    QCOMPARE(reads(*_sim).first().param_index, int16_t(57));
}

void ParameterWriteTest::readFailures_data()
{
    QTest::addColumn<int>("errorCode"); // 0: silence
    QTest::addColumn<bool>("fromRefresh");
    QTest::addColumn<int>("requests");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("silence") << 0 << true << 3 << QStringList{QStringLiteral("Parameter read failed: param: BAT_N_CELLS ")};
    QTest::newRow("silence, no message asked") << 0 << false << 3 << QStringList();
    QTest::newRow("does not exist")
        << 1 << true << 1
        << QStringList{QStringLiteral("Parameter read failed: param: BAT_N_CELLS  - Parameter does not exist")};
}

void ParameterWriteTest::readFailures()
{
    QFETCH(int, errorCode);
    QFETCH(bool, fromRefresh);
    QFETCH(int, requests);
    QFETCH(QStringList, messages);

    ParameterManager *manager = _connect({{QStringLiteral("BAT_N_CELLS"), MAV_PARAM_TYPE_INT32, 4}});
    QVERIFY(manager);
    SimulatedVehicle::ParamScript script;
    script.answer = errorCode ? SimulatedVehicle::ParamAnswer::Error : SimulatedVehicle::ParamAnswer::Silence;
    script.errorCode = static_cast<uint8_t>(errorCode);
    _sim->setParamScript(1, QStringLiteral("BAT_N_CELLS"), script);
    QSignalSpy failure(manager, &ParameterManager::_paramRequestReadFailure);

    if (fromRefresh) {
        manager->refreshParameter(1, QStringLiteral("BAT_N_CELLS"));
    } else {
        manager->_mavlinkParamRequestRead(1, QStringLiteral("BAT_N_CELLS"), -1, false);
    }
    QVERIFY(TestWait::forSignals(failure));
    QCOMPARE(failure.first(), (QVariantList{1, QStringLiteral("BAT_N_CELLS"), -1}));
    QVERIFY(_nothingMoreWithin(kAckWaitMs)); // no request after the failure
    QCOMPARE(reads(*_sim).count(), requests);
    QCOMPARE(app()->messages, messages);
    QCOMPARE(manager->getParameter(1, QStringLiteral("BAT_N_CELLS"))->rawValue().toInt(), 4);
}

// ---- Bulk refresh

void ParameterWriteTest::bulkResolution_data()
{
    QTest::addColumn<int>("componentId");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("read");
    QTest::addColumn<QStringList>("warnings");

    const QStringList calibration{QStringLiteral("COMPASS_OFS_X"), QStringLiteral("COMPASS_OFS_Y"),
                                  QStringLiteral("COMPASS_OFS_Z"), QStringLiteral("INS_ACCOFFS_X"),
                                  QStringLiteral("INS_ACCOFFS_Y"), QStringLiteral("INS_ACCOFFS_Z"),
                                  QStringLiteral("COMPASS_*"),     QStringLiteral("INS_*")};
    QTest::newRow("calibration list, each name once")
        << -1 << calibration
        << QStringList{QStringLiteral("COMPASS_OFS_X"), QStringLiteral("COMPASS_USE"), QStringLiteral("INS_GYRO")}
        << QStringList{QStringLiteral("COMPASS_OFS_Y"), QStringLiteral("COMPASS_OFS_Z"), QStringLiteral("INS_ACCOFFS_X"),
                       QStringLiteral("INS_ACCOFFS_Y"), QStringLiteral("INS_ACCOFFS_Z")};
    QTest::newRow("case-sensitive") << 1 << QStringList{QStringLiteral("compass_ofs_x"), QStringLiteral("compass_*")}
                                    << QStringList() << QStringList{QStringLiteral("compass_ofs_x")};
    QTest::newRow("bare star") << 1 << QStringList{QStringLiteral("*")} << QStringList()
                               << QStringList{QStringLiteral("bare")};
    QTest::newRow("bare star and a name") << 1 << QStringList{QStringLiteral("*"), QStringLiteral("RC1_MIN")}
                                          << QStringList{QStringLiteral("RC1_MIN")} << QStringList{QStringLiteral("bare")};
    QTest::newRow("unknown component") << 99 << QStringList{QStringLiteral("RC1_MIN"), QStringLiteral("*")}
                                       << QStringList() << QStringList();
}

void ParameterWriteTest::bulkResolution()
{
    QFETCH(int, componentId);
    QFETCH(QStringList, names);
    QFETCH(QStringList, read);
    QFETCH(QStringList, warnings);

    ParameterManager *manager = _connect({{QStringLiteral("COMPASS_OFS_X"), MAV_PARAM_TYPE_REAL32, 1.0f},
                                          {QStringLiteral("COMPASS_USE"), MAV_PARAM_TYPE_INT32, 1},
                                          {QStringLiteral("INS_GYRO"), MAV_PARAM_TYPE_INT32, 1},
                                          {QStringLiteral("RC1_MIN"), MAV_PARAM_TYPE_INT32, 1000}});
    QVERIFY(manager);
    for (const QString &warning : warnings) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(warning)));
    }
    QSignalSpy success(manager, &ParameterManager::_paramRequestReadSuccess);

    manager->bulkRefresh(componentId, names, true);
    QTRY_COMPARE(success.count(), read.count());
    QVERIFY(_nothingMoreWithin(2 * kAckWaitMs)); // no name is read twice

    QStringList requested;
    for (const mavlink_param_request_read_t &request : reads(*_sim)) {
        requested.append(fieldText(request.param_id));
    }
    requested.sort();
    QCOMPARE(requested, read);
    QVERIFY(app()->messages.isEmpty());
}

void ParameterWriteTest::bulkSilentVehicle_data()
{
    QTest::addColumn<bool>("notifyFailure");
    QTest::newRow("with message") << true;
    QTest::newRow("without message") << false;
}

void ParameterWriteTest::bulkSilentVehicle()
{
    QFETCH(bool, notifyFailure);

    ParameterManager *manager = _connect({{QStringLiteral("CAL_ACC0_ID"), MAV_PARAM_TYPE_INT32, 1},
                                          {QStringLiteral("CAL_GYRO0_ID"), MAV_PARAM_TYPE_INT32, 2}});
    QVERIFY(manager);
    _sim->setParametersAnswering(false);
    QList<qint64> requestTimes;
    QElapsedTimer clock;
    clock.start();
    connect(_sim.get(), &SimulatedVehicle::messageReceived, this, [&](const mavlink_message_t &message) {
        if (message.msgid == MAVLINK_MSG_ID_PARAM_REQUEST_READ) {
            requestTimes.append(clock.elapsed());
        }
    });

    manager->bulkRefresh(-1, {QStringLiteral("CAL_*")}, notifyFailure);
    const int expected = 2 * 12;
    QTRY_COMPARE(requestTimes.count(), expected);
    QVERIFY(_nothingMoreWithin(kAckWaitMs * 2)); // no fifth round
    QCOMPARE(requestTimes.count(), expected);
    QCOMPARE(reads(*_sim, QStringLiteral("CAL_ACC0_ID")).count(), 12);

    // Four rounds of three attempts; between rounds the pause doubles. Coarse timers may
    // fire a little early, hence the margin.
    for (int round = 1; round <= 3; ++round) {
        const qint64 gap = requestTimes.at(round * 6) - requestTimes.at(round * 6 - 1);
        QVERIFY2(gap >= (kAckWaitMs + (kBulkBaseMs << (round - 1))) * 85 / 100, qPrintable(QString::number(gap)));
    }

    if (notifyFailure) {
        QTRY_COMPARE(app()->messages.count(), 1);
        const QString message = app()->messages.first();
        QVERIFY(message.startsWith(QStringLiteral("Parameter refresh failed for: ")));
        QVERIFY(message.contains(QStringLiteral("CAL_ACC0_ID")) && message.contains(QStringLiteral("CAL_GYRO0_ID")));
        // The setup plugin may add its own untitled notice about this small vehicle.
        QCOMPARE(titleApp()->titles.count(QStringLiteral("Parameter Bulk Refresh")), 1);
    } else {
        QVERIFY(app()->messages.isEmpty());
    }
}

void ParameterWriteTest::bulkLateSuccessEndsJob()
{
    ParameterManager *manager = _connect({{QStringLiteral("CAL_ACC0_ID"), MAV_PARAM_TYPE_INT32, 1}});
    QVERIFY(manager);
    // A long pause before round 1, during which the name is read elsewhere.
    ParameterManager::Timings timings;
    timings.paramAckWait = std::chrono::milliseconds(kAckWaitMs);
    timings.bulkRefreshRetryBase = 3 * kAckWaitMs * 1ms * 2;
    manager->setTimings(timings);
    SimulatedVehicle::ParamScript script;
    script.dropFirst = 3;
    _sim->setParamScript(1, QStringLiteral("CAL_ACC0_ID"), script);
    QSignalSpy failure(manager, &ParameterManager::_paramRequestReadFailure);
    QSignalSpy success(manager, &ParameterManager::_paramRequestReadSuccess);

    manager->bulkRefresh(1, {QStringLiteral("CAL_ACC0_ID")}, true);
    QVERIFY(TestWait::forSignals(failure));
    manager->refreshParameter(1, QStringLiteral("CAL_ACC0_ID"));
    QVERIFY(TestWait::forSignals(success));
    // Round 1 never starts.
    QVERIFY(_nothingMoreWithin(static_cast<int>(timings.bulkRefreshRetryBase.count()) + 2 * kAckWaitMs));
    QCOMPARE(reads(*_sim).count(), 4);
    QVERIFY(app()->messages.isEmpty());
}

ZVR_TEST_MAIN_FUNCTION(ParameterWriteTest)
{
    TitleRecordingApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("ZelvaroTest"));
    ParameterWriteTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ParameterWriteTest.moc"
