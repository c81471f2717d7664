// Core MAVLink 2 types: the message record, per-channel parser status and signing state.
// Names and meanings follow the MAVLink C library so code written against it reads the same.
#pragma once

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

#define MAVLINK_STX 253
#define MAVLINK_STX_MAVLINK1 0xFE

#define MAVLINK_MAX_PAYLOAD_LEN 255
#define MAVLINK_CORE_HEADER_LEN 9
#define MAVLINK_CORE_HEADER_MAVLINK1_LEN 5
#define MAVLINK_NUM_HEADER_BYTES (MAVLINK_CORE_HEADER_LEN + 1)
#define MAVLINK_NUM_CHECKSUM_BYTES 2
#define MAVLINK_NUM_NON_PAYLOAD_BYTES (MAVLINK_NUM_HEADER_BYTES + MAVLINK_NUM_CHECKSUM_BYTES)
#define MAVLINK_SIGNATURE_BLOCK_LEN 13
#define MAVLINK_MAX_PACKET_LEN (MAVLINK_MAX_PAYLOAD_LEN + MAVLINK_NUM_NON_PAYLOAD_BYTES + MAVLINK_SIGNATURE_BLOCK_LEN)
#define MAVLINK_MAX_FIELDS 64

#define MAVLINK_LITTLE_ENDIAN 1
#define MAVLINK_ENDIAN MAVLINK_LITTLE_ENDIAN

// Incompatibility flags of the MAVLink 2 header.
#define MAVLINK_IFLAG_SIGNED 0x01
#define MAVLINK_IFLAG_MASK 0x01

#define MAVLINK_COMM_NUM_BUFFERS 16
#define MAVLINK_MAX_SIGNING_STREAMS 16

// mavlink_status_t.flags
#define MAVLINK_STATUS_FLAG_IN_MAVLINK1 1  // last frame received was MAVLink 1
#define MAVLINK_STATUS_FLAG_OUT_MAVLINK1 2 // frame outgoing messages as MAVLink 1
#define MAVLINK_STATUS_FLAG_IN_SIGNED 4    // last frame received was signed
#define MAVLINK_STATUS_FLAG_IN_BADSIG 8    // last signed frame received failed its check

// mavlink_signing_t.flags
#define MAVLINK_SIGNING_FLAG_SIGN_OUTGOING 1

// mavlink_msg_entry_t.flags
#define MAV_MSG_ENTRY_FLAG_HAVE_TARGET_SYSTEM 1
#define MAV_MSG_ENTRY_FLAG_HAVE_TARGET_COMPONENT 2

#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ != __ORDER_LITTLE_ENDIAN__
#error "The MAVLink structs are copied to and from the wire as they lie in memory; a little-endian host is required."
#endif

typedef struct __mavlink_system {
    uint8_t sysid;
    uint8_t compid;
} mavlink_system_t;

typedef struct __mavlink_message {
    uint16_t checksum; // sent at the end of the packet
    uint8_t magic;     // MAVLINK_STX or MAVLINK_STX_MAVLINK1
    uint8_t len;       // payload length as framed (after MAVLink 2 truncation)
    uint8_t incompat_flags;
    uint8_t compat_flags;
    uint8_t seq;
    uint8_t sysid;
    uint8_t compid;
    uint32_t msgid : 24;
    uint64_t payload64[(MAVLINK_MAX_PAYLOAD_LEN + MAVLINK_NUM_CHECKSUM_BYTES + 7) / 8];
    uint8_t ck[2];
    uint8_t signature[MAVLINK_SIGNATURE_BLOCK_LEN];
} mavlink_message_t;

#define _MAV_PAYLOAD(msg) ((const char *)(&((msg)->payload64[0])))
#define _MAV_PAYLOAD_NON_CONST(msg) ((char *)(&((msg)->payload64[0])))

typedef enum {
    MAVLINK_TYPE_CHAR = 0,
    MAVLINK_TYPE_UINT8_T = 1,
    MAVLINK_TYPE_INT8_T = 2,
    MAVLINK_TYPE_UINT16_T = 3,
    MAVLINK_TYPE_INT16_T = 4,
    MAVLINK_TYPE_UINT32_T = 5,
    MAVLINK_TYPE_INT32_T = 6,
    MAVLINK_TYPE_UINT64_T = 7,
    MAVLINK_TYPE_INT64_T = 8,
    MAVLINK_TYPE_FLOAT = 9,
    MAVLINK_TYPE_DOUBLE = 10
} mavlink_message_type_t;

typedef struct __mavlink_field_info {
    const char *name;
    const char *print_format; // always NULL here
    mavlink_message_type_t type;
    unsigned int array_length; // 0 for a scalar
    unsigned int wire_offset;
    unsigned int structure_offset; // equals wire_offset: structs are laid out in wire order
} mavlink_field_info_t;

typedef struct __mavlink_message_info {
    uint32_t msgid;
    const char *name;
    unsigned num_fields;
    const mavlink_field_info_t *fields; // wire order
} mavlink_message_info_t;

typedef struct __mavlink_msg_entry {
    uint32_t msgid;
    uint8_t crc_extra;
    uint8_t min_msg_len; // without extension fields
    uint8_t max_msg_len; // with extension fields
    uint8_t flags;       // MAV_MSG_ENTRY_FLAG_*
    uint8_t target_system_ofs;
    uint8_t target_component_ofs;
} mavlink_msg_entry_t;

typedef enum {
    MAVLINK_COMM_0,
    MAVLINK_COMM_1,
    MAVLINK_COMM_2,
    MAVLINK_COMM_3,
    MAVLINK_COMM_4,
    MAVLINK_COMM_5,
    MAVLINK_COMM_6,
    MAVLINK_COMM_7,
    MAVLINK_COMM_8,
    MAVLINK_COMM_9,
    MAVLINK_COMM_10,
    MAVLINK_COMM_11,
    MAVLINK_COMM_12,
    MAVLINK_COMM_13,
    MAVLINK_COMM_14,
    MAVLINK_COMM_15
} mavlink_channel_t;

typedef enum {
    MAVLINK_PARSE_STATE_UNINIT = 0,
    MAVLINK_PARSE_STATE_IDLE,
    MAVLINK_PARSE_STATE_GOT_STX,
    MAVLINK_PARSE_STATE_GOT_LENGTH,
    MAVLINK_PARSE_STATE_GOT_INCOMPAT_FLAGS,
    MAVLINK_PARSE_STATE_GOT_COMPAT_FLAGS,
    MAVLINK_PARSE_STATE_GOT_SEQ,
    MAVLINK_PARSE_STATE_GOT_SYSID,
    MAVLINK_PARSE_STATE_GOT_COMPID,
    MAVLINK_PARSE_STATE_GOT_MSGID1,
    MAVLINK_PARSE_STATE_GOT_MSGID2,
    MAVLINK_PARSE_STATE_GOT_MSGID3,
    MAVLINK_PARSE_STATE_GOT_PAYLOAD,
    MAVLINK_PARSE_STATE_GOT_CRC1,
    MAVLINK_PARSE_STATE_GOT_BAD_CRC1,
    MAVLINK_PARSE_STATE_SIGNATURE_WAIT
} mavlink_parse_state_t;

// Results of mavlink_frame_char.
typedef enum {
    MAVLINK_FRAMING_INCOMPLETE = 0,
    MAVLINK_FRAMING_OK = 1,
    MAVLINK_FRAMING_BAD_CRC = 2,
    MAVLINK_FRAMING_BAD_SIGNATURE = 3
} mavlink_framing_t;

// What the parser concluded about the last signed frame it checked.
typedef enum {
    MAVLINK_SIGNING_STATUS_NONE = 0,
    MAVLINK_SIGNING_STATUS_OK = 1,
    MAVLINK_SIGNING_STATUS_BAD_SIGNATURE = 2,
    MAVLINK_SIGNING_STATUS_NO_STREAMS = 3,
    MAVLINK_SIGNING_STATUS_TOO_MANY_STREAMS = 4,
    MAVLINK_SIGNING_STATUS_OLD_TIMESTAMP = 5,
    MAVLINK_SIGNING_STATUS_REPLAY = 6
} mavlink_signing_status_t;

struct __mavlink_status;

// Asked about every frame that fails the signature test (unsigned or refused);
// returning true lets the frame through as good.
typedef bool (*mavlink_accept_unsigned_t)(const struct __mavlink_status *status, uint32_t msgid);

typedef struct __mavlink_signing {
    uint8_t flags;      // MAVLINK_SIGNING_FLAG_*
    uint8_t link_id;    // sent in the signature of outgoing frames
    uint64_t timestamp; // 10 us units since 1 Jan 2015 GMT; advanced per signed frame
    uint8_t secret_key[32];
    mavlink_accept_unsigned_t accept_unsigned_callback;
    mavlink_signing_status_t last_status;
} mavlink_signing_t;

// The newest timestamp seen from each (link id, system, component) that signs to us.
typedef struct __mavlink_signing_streams {
    uint16_t num_signing_streams;
    struct __mavlink_signing_stream {
        uint8_t link_id;
        uint8_t sysid;
        uint8_t compid;
        uint8_t timestamp_bytes[6];
    } stream[MAVLINK_MAX_SIGNING_STREAMS];
} mavlink_signing_streams_t;

typedef struct __mavlink_status {
    uint8_t msg_received;                // mavlink_framing_t of the last byte parsed
    uint8_t buffer_overrun;              // unused; kept for code written against MAVLink C
    uint32_t parse_error;                // frames refused: header, length, CRC or signature (cumulative)
    mavlink_parse_state_t parse_state;
    uint8_t packet_idx;                  // payload bytes received of the current frame
    uint8_t current_rx_seq;              // sequence number of the last good frame
    uint8_t current_tx_seq;              // sequence number of the next frame sent
    uint32_t packet_rx_success_count;    // good frames (cumulative)
    uint32_t packet_rx_drop_count;       // complete frames dropped for CRC or signature (cumulative)
    uint8_t flags;                       // MAVLINK_STATUS_FLAG_*
    uint8_t signature_wait;              // signature bytes still expected
    mavlink_signing_t *signing;          // non-null: check incoming and sign outgoing frames
    mavlink_signing_streams_t *signing_streams;
} mavlink_status_t;
