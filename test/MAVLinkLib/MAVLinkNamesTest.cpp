#include <QtTest/QTest>

#include <cstring>

#include <mavlink.h>

#include "MAVLinkUsedNames.h"

// The MAVLink names the other components use exist, with the values they
// expect; most of it is checked by compiling this file.

#define ZVR_CHECK_MESSAGE(name, id) static_assert(MAVLINK_MSG_ID_##name == id, #name);
ZVR_MAVLINK_USED_MESSAGES(ZVR_CHECK_MESSAGE)

#define ZVR_CHECK_CONSTANT(name, value) static_assert(name == value, #name);
ZVR_MAVLINK_USED_CONSTANTS(ZVR_CHECK_CONSTANT)

#define ZVR_USE_NAME(name) static_cast<long long>(name),
[[maybe_unused]] static const long long usedNames[] = {
    ZVR_MAVLINK_USED_NAMES(ZVR_USE_NAME) ZVR_MAVLINK_USED_MESSAGE_IDS(ZVR_USE_NAME)};

#define ZVR_USE_TYPE(name) sizeof(name),
[[maybe_unused]] static const size_t usedEnums[] = {ZVR_MAVLINK_USED_ENUMS(ZVR_USE_TYPE)};

// Types and message structs named across the program.
[[maybe_unused]] static const size_t usedTypes[] = {
    sizeof(mavlink_message_t), sizeof(mavlink_status_t), sizeof(mavlink_signing_t),
    sizeof(mavlink_signing_streams_t), sizeof(mavlink_accept_unsigned_t), sizeof(mavlink_channel_t),
    sizeof(mavlink_system_t), sizeof(mavlink_msg_entry_t), sizeof(mavlink_message_info_t),
    sizeof(mavlink_command_ack_t), sizeof(mavlink_camera_information_t), sizeof(mavlink_request_event_t),
    sizeof(mavlink_param_ext_value_t), sizeof(mavlink_param_ext_ack_t), sizeof(mavlink_obstacle_distance_t),
    sizeof(mavlink_video_stream_status_t), sizeof(mavlink_video_stream_information_t), sizeof(mavlink_sys_status_t),
    sizeof(mavlink_storage_information_t), sizeof(mavlink_event_t), sizeof(mavlink_camera_tracking_image_status_t),
    sizeof(mavlink_camera_settings_t), sizeof(mavlink_camera_capture_status_t), sizeof(mavlink_battery_status_t),
    sizeof(mavlink_esc_info_t), sizeof(mavlink_esc_status_t), sizeof(mavlink_param_error_t),
    sizeof(mavlink_current_event_sequence_t), sizeof(mavlink_response_event_error_t)};

static_assert(MAVLINK_MAX_PACKET_LEN == 280);
static_assert(MAVLINK_COMM_NUM_BUFFERS == 16);
static_assert(MAVLINK_MAX_SIGNING_STREAMS == 16);
static_assert(MAVLINK_STATUS_FLAG_OUT_MAVLINK1 == 0x02);
static_assert(MAVLINK_SIGNING_STATUS_REPLAY == 6);
static_assert(alignof(mavlink_message_t) == 8 && offsetof(mavlink_message_t, payload64) % 8 == 0);

class MAVLinkNamesTest : public QObject
{
    Q_OBJECT

private slots:
    void messageTableKnowsUsedMessages();
    void tableLookups();
    void fieldOffsetsOthersRelyOn_data();
    void fieldOffsetsOthersRelyOn();
};

void MAVLinkNamesTest::messageTableKnowsUsedMessages()
{
#define ZVR_CHECK_INFO(name, id)                                                                                       \
    QVERIFY2(mavlink_get_message_info_by_name(#name) && mavlink_get_message_info_by_name(#name)->msgid == id, #name);
    ZVR_MAVLINK_USED_MESSAGES(ZVR_CHECK_INFO)
#undef ZVR_CHECK_INFO
}

void MAVLinkNamesTest::tableLookups()
{
    unsigned count = 0;
    const mavlink_message_info_t *infos = mavlink_get_message_info_table(&count);
    QCOMPARE(count, unsigned(MAVLINK_DIALECT_MESSAGE_COUNT));
    for (unsigned i = 0; i < count; i++) {
        QVERIFY(i == 0 || infos[i - 1].msgid < infos[i].msgid);
        QCOMPARE(mavlink_get_message_info_by_id(infos[i].msgid), &infos[i]);
        QCOMPARE(mavlink_get_message_info_by_name(infos[i].name), &infos[i]);
        const mavlink_msg_entry_t *entry = mavlink_get_msg_entry(infos[i].msgid);
        QVERIFY(entry);
        QCOMPARE(entry->msgid, infos[i].msgid);
        // Fields lie back to back in wire order and fill the payload.
        unsigned end = 0;
        for (unsigned k = 0; k < infos[i].num_fields; k++) {
            const mavlink_field_info_t &f = infos[i].fields[k];
            QCOMPARE(f.wire_offset, end);
            end += (f.array_length ? f.array_length : 1) * (f.type == MAVLINK_TYPE_CHAR || f.type <= MAVLINK_TYPE_INT8_T ? 1
                                                             : f.type <= MAVLINK_TYPE_INT16_T                           ? 2
                                                             : f.type <= MAVLINK_TYPE_INT32_T || f.type == MAVLINK_TYPE_FLOAT ? 4
                                                                                                                      : 8);
        }
        QCOMPARE(end, unsigned(entry->max_msg_len));
    }
    QVERIFY(mavlink_get_msg_entry(0xfffffe) == nullptr);
    QVERIFY(mavlink_get_msg_entry(3) == nullptr);
    QVERIFY(mavlink_get_message_info_by_name("NO_SUCH_MESSAGE") == nullptr);
    QVERIFY(mavlink_get_message_info_by_name(nullptr) == nullptr);

    const mavlink_msg_entry_t *commandLong = mavlink_get_msg_entry(MAVLINK_MSG_ID_COMMAND_LONG);
    QCOMPARE(commandLong->flags, uint8_t(MAV_MSG_ENTRY_FLAG_HAVE_TARGET_SYSTEM | MAV_MSG_ENTRY_FLAG_HAVE_TARGET_COMPONENT));
    QCOMPARE(commandLong->target_system_ofs, uint8_t(offsetof(mavlink_command_long_t, target_system)));
    QCOMPARE(commandLong->target_component_ofs, uint8_t(offsetof(mavlink_command_long_t, target_component)));
    QCOMPARE(mavlink_get_msg_entry(MAVLINK_MSG_ID_HEARTBEAT)->flags, uint8_t(0));
}

void MAVLinkNamesTest::fieldOffsetsOthersRelyOn_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("type");
    // Read straight from payloads elsewhere in the program.
    QTest::newRow("ESC_STATUS index") << "ESC_STATUS" << "index" << 56 << int(MAVLINK_TYPE_UINT8_T);
    QTest::newRow("ESC_INFO index") << "ESC_INFO" << "index" << 42 << int(MAVLINK_TYPE_UINT8_T);
    QTest::newRow("SETUP_SIGNING initial_timestamp") << "SETUP_SIGNING" << "initial_timestamp" << 0 << int(MAVLINK_TYPE_UINT64_T);
    QTest::newRow("SETUP_SIGNING target_system") << "SETUP_SIGNING" << "target_system" << 8 << int(MAVLINK_TYPE_UINT8_T);
    QTest::newRow("SETUP_SIGNING secret_key") << "SETUP_SIGNING" << "secret_key" << 10 << int(MAVLINK_TYPE_UINT8_T);
    QTest::newRow("DEBUG ind") << "DEBUG" << "ind" << 8 << int(MAVLINK_TYPE_UINT8_T);
    QTest::newRow("EVENT arguments") << "EVENT" << "arguments" << 13 << int(MAVLINK_TYPE_UINT8_T);
    QTest::newRow("PARAM_ERROR param_id") << "PARAM_ERROR" << "param_id" << 4 << int(MAVLINK_TYPE_CHAR);
}

void MAVLinkNamesTest::fieldOffsetsOthersRelyOn()
{
    QFETCH(QString, message);
    QFETCH(QString, field);
    QFETCH(int, offset);
    QFETCH(int, type);
    const mavlink_message_info_t *info = mavlink_get_message_info_by_name(qPrintable(message));
    QVERIFY(info);
    const mavlink_field_info_t *found = nullptr;
    for (unsigned i = 0; i < info->num_fields; i++) {
        if (field == QLatin1String(info->fields[i].name)) {
            found = &info->fields[i];
        }
    }
    QVERIFY(found);
    QCOMPARE(int(found->wire_offset), offset);
    QCOMPARE(int(found->type), type);
}

QTEST_GUILESS_MAIN(MAVLinkNamesTest)
#include "MAVLinkNamesTest.moc"
