#include "Fact.h"
#include "FakeVehicleServiceHost.h"
#include "SettingsManager.h"
#include "VehicleCameraControl.h"
#include "ZVRCameraParamIO.h"
#include "ZvrTestMain.h"

#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <cstring>

using namespace std::chrono_literals;

// One camera setting kept in step over PARAM_EXT with a recording sender: the value layout
// per type, the id field, reads and writes with their retries, and no link.
class ZVRCameraParamIOTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void encodeDecode_data();
    void encodeDecode();
    void stringsAndIds();
    void decodeInvalidType();
    void writeRetries();
    void ackResults_data();
    void ackResults();
    void readGivesUp();
    void forcedRefresh();
    void readOnlyAndWriteOnly();
    void noLink();

private:
    QTemporaryDir _settingsDir;
};

namespace {

// A camera that counts the settings changes its parameter I/O reports.
class ParamIOTestCamera : public VehicleCameraControl
{
public:
    ParamIOTestCamera() : VehicleCameraControl(nullptr, nullptr, 100) {}
    void factChanged(Fact *fact) override { changes.append(fact->name()); }
    QStringList changes;
};

// What the setting sent through its vehicle, of one message id.
int sentCount(const FakeVehicleServiceHost &host, uint32_t id)
{
    return static_cast<int>(
        std::count_if(host.sent.cbegin(), host.sent.cend(), [id](const mavlink_message_t &m) { return m.msgid == id; }));
}

constexpr ZVRCameraParamIO::Timings kParamIOTestTimings{40ms, 30ms};

mavlink_param_ext_ack_t paramIOTestAck(uint8_t result, const QVariant &value, FactMetaData::ValueType_t type)
{
    mavlink_param_ext_ack_t ack{};
    ack.param_result = result;
    ack.param_type = ZVRCameraParamIO::paramType(type);
    ZVRCameraParamIO::encodeValue(type, value, ack.param_value, nullptr);
    return ack;
}

} // namespace

void ZVRCameraParamIOTest::initTestCase()
{
    QVERIFY(_settingsDir.isValid());
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, _settingsDir.path());
    SettingsManager::instance()->init();
}

void ZVRCameraParamIOTest::encodeDecode_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariant>("raw");
    QTest::addColumn<int>("wireType");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QVariant>("decoded");
    QTest::newRow("bool") << int(FactMetaData::valueTypeBool) << QVariant(true) << int(MAV_PARAM_EXT_TYPE_UINT8)
                          << QByteArray("\x01", 1) << QVariant(1);
    QTest::newRow("uint8 low bits") << int(FactMetaData::valueTypeUint8) << QVariant(300) << int(MAV_PARAM_EXT_TYPE_UINT8)
                                    << QByteArray("\x2c", 1) << QVariant(44);
    QTest::newRow("int8") << int(FactMetaData::valueTypeInt8) << QVariant(-2) << int(MAV_PARAM_EXT_TYPE_INT8)
                          << QByteArray("\xfe", 1) << QVariant(-2);
    QTest::newRow("uint16") << int(FactMetaData::valueTypeUint16) << QVariant(0x1234) << int(MAV_PARAM_EXT_TYPE_UINT16)
                            << QByteArray("\x34\x12", 2) << QVariant(0x1234);
    QTest::newRow("int16") << int(FactMetaData::valueTypeInt16) << QVariant(-2) << int(MAV_PARAM_EXT_TYPE_INT16)
                           << QByteArray("\xfe\xff", 2) << QVariant(-2);
    QTest::newRow("uint32") << int(FactMetaData::valueTypeUint32) << QVariant(1600u) << int(MAV_PARAM_EXT_TYPE_UINT32)
                            << QByteArray("\x40\x06\x00\x00", 4) << QVariant(1600u);
    QTest::newRow("int32") << int(FactMetaData::valueTypeInt32) << QVariant(-1) << int(MAV_PARAM_EXT_TYPE_INT32)
                           << QByteArray("\xff\xff\xff\xff", 4) << QVariant(-1);
    QTest::newRow("uint64") << int(FactMetaData::valueTypeUint64) << QVariant(Q_UINT64_C(0x0102030405060708))
                            << int(MAV_PARAM_EXT_TYPE_UINT64) << QByteArray("\x08\x07\x06\x05\x04\x03\x02\x01", 8)
                            << QVariant(Q_UINT64_C(0x0102030405060708));
    QTest::newRow("int64") << int(FactMetaData::valueTypeInt64) << QVariant(qint64(-1)) << int(MAV_PARAM_EXT_TYPE_INT64)
                           << QByteArray(8, '\xff') << QVariant(qint64(-1));
    QTest::newRow("float") << int(FactMetaData::valueTypeFloat) << QVariant(1.5f) << int(MAV_PARAM_EXT_TYPE_REAL32)
                           << QByteArray("\x00\x00\xc0\x3f", 4) << QVariant(1.5f);
    QTest::newRow("double full width") << int(FactMetaData::valueTypeDouble) << QVariant(0.1) << int(MAV_PARAM_EXT_TYPE_REAL64)
                                       << QByteArray("\x9a\x99\x99\x99\x99\x99\xb9\x3f", 8) << QVariant(0.1);
    QTest::newRow("elapsed seconds as int32") << int(FactMetaData::valueTypeElapsedTimeInSeconds) << QVariant(7)
                                              << int(MAV_PARAM_EXT_TYPE_INT32) << QByteArray("\x07\x00\x00\x00", 4)
                                              << QVariant(7);
}

void ZVRCameraParamIOTest::encodeDecode()
{
    QFETCH(int, type);
    QFETCH(QVariant, raw);
    QFETCH(int, wireType);
    QFETCH(QByteArray, bytes);
    QFETCH(QVariant, decoded);
    const auto valueType = static_cast<FactMetaData::ValueType_t>(type);
    QCOMPARE(int(ZVRCameraParamIO::paramType(valueType)), wireType);
    char value[ZVRCameraParamIO::kValueLength];
    bool ok = false;
    ZVRCameraParamIO::encodeValue(valueType, raw, value, &ok);
    QVERIFY(ok);
    QCOMPARE(QByteArray(value, bytes.size()), bytes);
    QCOMPARE(QByteArray(value + bytes.size(), ZVRCameraParamIO::kValueLength - bytes.size()),
             QByteArray(ZVRCameraParamIO::kValueLength - bytes.size(), '\0'));
    const QVariant back = ZVRCameraParamIO::decodeValue(value, static_cast<uint8_t>(wireType));
    QCOMPARE(back, decoded);
    QCOMPARE(back.metaType(), decoded.metaType());
}

void ZVRCameraParamIOTest::stringsAndIds()
{
    char value[ZVRCameraParamIO::kValueLength];
    ZVRCameraParamIO::encodeValue(FactMetaData::valueTypeString, QString(200, QLatin1Char('x')), value, nullptr);
    QCOMPARE(QByteArray(value, sizeof(value)), QByteArray(128, 'x'));
    QCOMPARE(ZVRCameraParamIO::decodeValue(value, MAV_PARAM_EXT_TYPE_CUSTOM).toString(), QString(128, QLatin1Char('x')));
    ZVRCameraParamIO::encodeValue(FactMetaData::valueTypeCustom, QStringLiteral("ab"), value, nullptr);
    QCOMPARE(QByteArray(value, 4), QByteArray("ab\0\0", 4));
    QCOMPARE(ZVRCameraParamIO::decodeValue(value, MAV_PARAM_EXT_TYPE_CUSTOM).toString(), QStringLiteral("ab"));

    char id[ZVRCameraParamIO::kIdLength];
    ZVRCameraParamIO::encodeId(QStringLiteral("CAM_0123456789AB"), id); // exactly 16: no terminator
    QCOMPARE(QByteArray(id, sizeof(id)), QByteArray("CAM_0123456789AB"));
    ZVRCameraParamIO::encodeId(QStringLiteral("CAM_0123456789ABCDEF"), id);
    QCOMPARE(QByteArray(id, sizeof(id)), QByteArray("CAM_0123456789AB"));
    ZVRCameraParamIO::encodeId(QStringLiteral("CAM_EV"), id);
    QCOMPARE(QByteArray(id, sizeof(id)), QByteArray("CAM_EV\0\0\0\0\0\0\0\0\0\0", 16));

    // A string that is no number still goes out, as 0.
    bool ok = true;
    ZVRCameraParamIO::encodeValue(FactMetaData::valueTypeUint32, QStringLiteral("abc"), value, &ok);
    QVERIFY(!ok);
    QCOMPARE(QByteArray(value, 4), QByteArray(4, '\0'));
}

void ZVRCameraParamIOTest::decodeInvalidType()
{
    char value[ZVRCameraParamIO::kValueLength] = {5};
    for (const uint8_t type : {uint8_t(0), uint8_t(12), uint8_t(255)}) {
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("Invalid param_type used for camera setting:"));
        QCOMPARE(ZVRCameraParamIO::decodeValue(value, type), QVariant(0));
    }
}

void ZVRCameraParamIOTest::writeRetries()
{
    ParamIOTestCamera camera;
    Fact fact(100, QStringLiteral("CAM_EV"), FactMetaData::valueTypeFloat);
    FakeVehicleServiceHost recorder;
    ZVRCameraParamIO io(&camera, &fact, 1, &recorder, kParamIOTestTimings);

    // No answer: sent four times in all, then given up; the user's value stays.
    fact.setRawValue(1.5f);
    QCOMPARE(sentCount(recorder, MAVLINK_MSG_ID_PARAM_EXT_SET), 1);
    mavlink_param_ext_set_t set{};
    mavlink_msg_param_ext_set_decode(&recorder.sent.first(), &set);
    QCOMPARE(set.target_system, uint8_t(1));
    QCOMPARE(set.target_component, uint8_t(100));
    QCOMPARE(set.param_type, uint8_t(MAV_PARAM_EXT_TYPE_REAL32));
    QCOMPARE(ZVRCameraParamIO::decodeValue(set.param_value, set.param_type), QVariant(1.5f));
    QTRY_COMPARE_WITH_TIMEOUT(sentCount(recorder, MAVLINK_MSG_ID_PARAM_EXT_SET), 4, 2000);
    // Five write timeouts more: no fifth.
    QTest::qWait(150);
    QCOMPARE(sentCount(recorder, MAVLINK_MSG_ID_PARAM_EXT_SET), 4);
    QCOMPARE(fact.rawValue().toFloat(), 1.5f);

    // IN_PROGRESS keeps the write pending without using up retries: acknowledged every 20 ms,
    // the write outlasts its timeout without a resend. The timeout is long beside that
    // spacing, so a busy machine does not let it run out between two acknowledgements.
    constexpr ZVRCameraParamIO::Timings slowWrite{40ms, 150ms};
    Fact slowFact(100, QStringLiteral("CAM_EV"), FactMetaData::valueTypeFloat);
    FakeVehicleServiceHost slowRecorder;
    ZVRCameraParamIO slowIO(&camera, &slowFact, 1, &slowRecorder, slowWrite);
    slowFact.setRawValue(2.0f);
    QElapsedTimer pending;
    pending.start();
    while (pending.elapsed() < 2 * slowWrite.writeTimeout.count()) {
        QTest::qWait(20);
        slowIO.handleParamAck(paramIOTestAck(PARAM_ACK_IN_PROGRESS, 0, FactMetaData::valueTypeFloat));
    }
    QCOMPARE(sentCount(slowRecorder, MAVLINK_MSG_ID_PARAM_EXT_SET), 1);
    // FAILED resends after the write timeout; failures and resends share one count, so a
    // second FAILED ends the write.
    slowIO.handleParamAck(paramIOTestAck(PARAM_ACK_FAILED, 0, FactMetaData::valueTypeFloat));
    QTRY_COMPARE(sentCount(slowRecorder, MAVLINK_MSG_ID_PARAM_EXT_SET), 2);
    slowIO.handleParamAck(paramIOTestAck(PARAM_ACK_FAILED, 0, FactMetaData::valueTypeFloat));
    // Two write timeouts more: no third.
    QTest::qWait(2 * int(slowWrite.writeTimeout.count()));
    QCOMPARE(sentCount(slowRecorder, MAVLINK_MSG_ID_PARAM_EXT_SET), 2);
    QCOMPARE(slowFact.rawValue().toFloat(), 2.0f);
}

void ZVRCameraParamIOTest::ackResults_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("expected");
    // The camera's value wins after ACCEPTED, UNSUPPORTED and unknown results.
    QTest::newRow("accepted, adjusted") << int(PARAM_ACK_ACCEPTED) << 200;
    QTest::newRow("unsupported") << int(PARAM_ACK_VALUE_UNSUPPORTED) << 200;
    QTest::newRow("unknown result") << 9 << 200;
    QTest::newRow("failed keeps the user's") << int(PARAM_ACK_FAILED) << 1600;
}

void ZVRCameraParamIOTest::ackResults()
{
    QFETCH(int, result);
    QFETCH(int, expected);
    ParamIOTestCamera camera;
    Fact fact(100, QStringLiteral("CAM_ISO"), FactMetaData::valueTypeUint32);
    FakeVehicleServiceHost recorder;
    ZVRCameraParamIO io(&camera, &fact, 1, &recorder, kParamIOTestTimings);
    fact.setRawValue(1600u);
    recorder.sent.clear();
    io.handleParamAck(paramIOTestAck(static_cast<uint8_t>(result), 200u, FactMetaData::valueTypeUint32));
    QCOMPARE(fact.rawValue().toInt(), expected);
    // A value taken from the camera is never sent back: a send would have left at the
    // acknowledgement, as sending is synchronous (a FAILED one resends only at the timeout).
    QCOMPARE(sentCount(recorder, MAVLINK_MSG_ID_PARAM_EXT_SET), 0);
}

void ZVRCameraParamIOTest::readGivesUp()
{
    ParamIOTestCamera camera;
    Fact fact(100, QStringLiteral("CAM_ISO"), FactMetaData::valueTypeUint32);
    FakeVehicleServiceHost recorder;
    ZVRCameraParamIO io(&camera, &fact, 1, &recorder, kParamIOTestTimings);
    QSignalSpy done(&io, &ZVRCameraParamIO::becameDone);
    io.prepareBulkRequest();
    QVERIFY(!io.paramDone());
    // Three single requests after the bulk one, then done once.
    QTRY_VERIFY_WITH_TIMEOUT(io.paramDone(), 2000);
    QCOMPARE(sentCount(recorder, MAVLINK_MSG_ID_PARAM_EXT_REQUEST_READ), 3);
    mavlink_param_ext_request_read_t read{};
    mavlink_msg_param_ext_request_read_decode(&recorder.sent.first(), &read);
    QCOMPARE(read.param_index, int16_t(-1));
    QCOMPARE(QByteArray(read.param_id, 7), QByteArray("CAM_ISO"));
    QCOMPARE(done.count(), 1);
}

void ZVRCameraParamIOTest::forcedRefresh()
{
    ParamIOTestCamera camera;
    Fact fact(100, QStringLiteral("CAM_ISO"), FactMetaData::valueTypeUint32);
    fact.setRawValue(100u);
    FakeVehicleServiceHost recorder;
    ZVRCameraParamIO io(&camera, &fact, 1, &recorder, kParamIOTestTimings);
    QSignalSpy raw(&fact, &Fact::rawValueChanged);
    QSignalSpy cooked(&fact, &Fact::valueChanged);
    io.paramRequest(true);
    QCOMPARE(sentCount(recorder, MAVLINK_MSG_ID_PARAM_EXT_REQUEST_READ), 1);

    // The same value while the refresh is forced: bound controls still refresh, and the
    // camera control hears of it once.
    mavlink_param_ext_value_t value{};
    value.param_type = MAV_PARAM_EXT_TYPE_UINT32;
    ZVRCameraParamIO::encodeValue(FactMetaData::valueTypeUint32, 100u, value.param_value, nullptr);
    io.handleParamValue(value);
    QCOMPARE(raw.count(), 1);
    QCOMPARE(cooked.count(), 1);
    QCOMPARE(camera.changes, QStringList({"CAM_ISO"}));
    QVERIFY(io.paramDone());
    // Past two request timeouts: not asked again.
    QTest::qWait(100);
    QCOMPARE(sentCount(recorder, MAVLINK_MSG_ID_PARAM_EXT_REQUEST_READ), 1);
    QCOMPARE(sentCount(recorder, MAVLINK_MSG_ID_PARAM_EXT_SET), 0);
}

void ZVRCameraParamIOTest::readOnlyAndWriteOnly()
{
    ParamIOTestCamera camera;
    FactMetaData readOnlyMeta(FactMetaData::valueTypeUint8, QStringLiteral("CAM_RO"));
    readOnlyMeta.setReadOnly(true);
    Fact readOnly(100, QStringLiteral("CAM_RO"), FactMetaData::valueTypeUint8);
    readOnly.setMetaData(&readOnlyMeta);
    FactMetaData writeOnlyMeta(FactMetaData::valueTypeUint8, QStringLiteral("CAM_WO"));
    writeOnlyMeta.setWriteOnly(true);
    Fact writeOnly(100, QStringLiteral("CAM_WO"), FactMetaData::valueTypeUint8);
    writeOnly.setMetaData(&writeOnlyMeta);
    FakeVehicleServiceHost recorder;
    ZVRCameraParamIO roIO(&camera, &readOnly, 1, &recorder, kParamIOTestTimings);
    ZVRCameraParamIO woIO(&camera, &writeOnly, 1, &recorder, kParamIOTestTimings);

    QVERIFY(woIO.paramDone());
    woIO.paramRequest(true);
    woIO.prepareBulkRequest();
    readOnly.setRawValue(1);
    // Past two request timeouts: nothing asked or written.
    QTest::qWait(100);
    QVERIFY(recorder.sent.isEmpty());
    writeOnly.setRawValue(1);
    QCOMPARE(sentCount(recorder, MAVLINK_MSG_ID_PARAM_EXT_SET), 1);
    roIO.paramRequest(true);
    QCOMPARE(sentCount(recorder, MAVLINK_MSG_ID_PARAM_EXT_REQUEST_READ), 1);
}

void ZVRCameraParamIOTest::noLink()
{
    ParamIOTestCamera camera;
    Fact fact(100, QStringLiteral("CAM_ISO"), FactMetaData::valueTypeUint32);
    FakeVehicleServiceHost recorder;
    recorder.linkUp = false;
    ZVRCameraParamIO io(&camera, &fact, 1, &recorder, kParamIOTestTimings);
    // Nothing goes out, but the timers run and the setting is finally given up.
    io.paramRequest(true);
    QTRY_VERIFY_WITH_TIMEOUT(io.paramDone(), 2000);
    QVERIFY(recorder.sent.isEmpty());
}

ZVR_TEST_MAIN_FUNCTION(ZVRCameraParamIOTest)
{
    QCoreApplication app(argc, argv);
    ZVRCameraParamIOTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ZVRCameraParamIOTest.moc"
