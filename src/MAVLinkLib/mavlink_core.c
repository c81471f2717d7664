// The MAVLink 2 protocol core: channels, framing, parsing with resynchronisation,
// checksums and message signing. Message-specific code is generated (see tools/mavlink-gen).

#include <sodium.h>
#include <string.h>

#include "mavlink_helpers.h"
#include "mavlink_types.h"

// Generated tables (mavlink_msg_table.c), sorted by message id.
extern const mavlink_msg_entry_t _mavlink_msg_entries[];
extern const mavlink_message_info_t _mavlink_message_infos[];
extern const uint16_t _mavlink_message_infos_by_name[];
extern const uint16_t _mavlink_msg_index_low[256];
extern const unsigned _mavlink_message_count;

// 60 s in signing-timestamp units (10 us): how far behind the link's newest
// timestamp a stream we have not seen yet may start.
#define SIGNING_NEW_STREAM_WINDOW (6000ULL * 1000ULL)

// ---- checksum ----

static const uint16_t s_crc_table[256] = {
    0x0000, 0x1189, 0x2312, 0x329b, 0x4624, 0x57ad, 0x6536, 0x74bf,
    0x8c48, 0x9dc1, 0xaf5a, 0xbed3, 0xca6c, 0xdbe5, 0xe97e, 0xf8f7,
    0x1081, 0x0108, 0x3393, 0x221a, 0x56a5, 0x472c, 0x75b7, 0x643e,
    0x9cc9, 0x8d40, 0xbfdb, 0xae52, 0xdaed, 0xcb64, 0xf9ff, 0xe876,
    0x2102, 0x308b, 0x0210, 0x1399, 0x6726, 0x76af, 0x4434, 0x55bd,
    0xad4a, 0xbcc3, 0x8e58, 0x9fd1, 0xeb6e, 0xfae7, 0xc87c, 0xd9f5,
    0x3183, 0x200a, 0x1291, 0x0318, 0x77a7, 0x662e, 0x54b5, 0x453c,
    0xbdcb, 0xac42, 0x9ed9, 0x8f50, 0xfbef, 0xea66, 0xd8fd, 0xc974,
    0x4204, 0x538d, 0x6116, 0x709f, 0x0420, 0x15a9, 0x2732, 0x36bb,
    0xce4c, 0xdfc5, 0xed5e, 0xfcd7, 0x8868, 0x99e1, 0xab7a, 0xbaf3,
    0x5285, 0x430c, 0x7197, 0x601e, 0x14a1, 0x0528, 0x37b3, 0x263a,
    0xdecd, 0xcf44, 0xfddf, 0xec56, 0x98e9, 0x8960, 0xbbfb, 0xaa72,
    0x6306, 0x728f, 0x4014, 0x519d, 0x2522, 0x34ab, 0x0630, 0x17b9,
    0xef4e, 0xfec7, 0xcc5c, 0xddd5, 0xa96a, 0xb8e3, 0x8a78, 0x9bf1,
    0x7387, 0x620e, 0x5095, 0x411c, 0x35a3, 0x242a, 0x16b1, 0x0738,
    0xffcf, 0xee46, 0xdcdd, 0xcd54, 0xb9eb, 0xa862, 0x9af9, 0x8b70,
    0x8408, 0x9581, 0xa71a, 0xb693, 0xc22c, 0xd3a5, 0xe13e, 0xf0b7,
    0x0840, 0x19c9, 0x2b52, 0x3adb, 0x4e64, 0x5fed, 0x6d76, 0x7cff,
    0x9489, 0x8500, 0xb79b, 0xa612, 0xd2ad, 0xc324, 0xf1bf, 0xe036,
    0x18c1, 0x0948, 0x3bd3, 0x2a5a, 0x5ee5, 0x4f6c, 0x7df7, 0x6c7e,
    0xa50a, 0xb483, 0x8618, 0x9791, 0xe32e, 0xf2a7, 0xc03c, 0xd1b5,
    0x2942, 0x38cb, 0x0a50, 0x1bd9, 0x6f66, 0x7eef, 0x4c74, 0x5dfd,
    0xb58b, 0xa402, 0x9699, 0x8710, 0xf3af, 0xe226, 0xd0bd, 0xc134,
    0x39c3, 0x284a, 0x1ad1, 0x0b58, 0x7fe7, 0x6e6e, 0x5cf5, 0x4d7c,
    0xc60c, 0xd785, 0xe51e, 0xf497, 0x8028, 0x91a1, 0xa33a, 0xb2b3,
    0x4a44, 0x5bcd, 0x6956, 0x78df, 0x0c60, 0x1de9, 0x2f72, 0x3efb,
    0xd68d, 0xc704, 0xf59f, 0xe416, 0x90a9, 0x8120, 0xb3bb, 0xa232,
    0x5ac5, 0x4b4c, 0x79d7, 0x685e, 0x1ce1, 0x0d68, 0x3ff3, 0x2e7a,
    0xe70e, 0xf687, 0xc41c, 0xd595, 0xa12a, 0xb0a3, 0x8238, 0x93b1,
    0x6b46, 0x7acf, 0x4854, 0x59dd, 0x2d62, 0x3ceb, 0x0e70, 0x1ff9,
    0xf78f, 0xe606, 0xd49d, 0xc514, 0xb1ab, 0xa022, 0x92b9, 0x8330,
    0x7bc7, 0x6a4e, 0x58d5, 0x495c, 0x3de3, 0x2c6a, 0x1ef1, 0x0f78,
};

// s_crc_slice[k][b]: the effect of byte b followed by k zero bytes (s_crc_slice[0] is the
// plain table), so that eight bytes take one round of independent lookups instead of a
// chain of eight.
static uint16_t s_crc_slice[8][256];
static bool s_crc_slice_ready;

__attribute__((constructor)) static void mavlink_init_crc_tables(void)
{
    for (int b = 0; b < 256; b++) {
        uint16_t crc = s_crc_table[b];
        s_crc_slice[0][b] = crc;
        for (int k = 1; k < 8; k++) {
            crc = (uint16_t)((crc >> 8) ^ s_crc_table[crc & 0xff]);
            s_crc_slice[k][b] = crc;
        }
    }
    s_crc_slice_ready = true;
}

static inline uint16_t crc_over(uint16_t crc, const uint8_t *p, size_t length)
{
    size_t i = 0;
    if (s_crc_slice_ready) {
        for (; i + 8 <= length; i += 8) {
            uint64_t w;
            memcpy(&w, &p[i], 8); // little-endian host (mavlink_types.h)
            w ^= crc;
            crc = (uint16_t)(s_crc_slice[7][w & 0xff] ^ s_crc_slice[6][(w >> 8) & 0xff]
                             ^ s_crc_slice[5][(w >> 16) & 0xff] ^ s_crc_slice[4][(w >> 24) & 0xff]
                             ^ s_crc_slice[3][(w >> 32) & 0xff] ^ s_crc_slice[2][(w >> 40) & 0xff]
                             ^ s_crc_slice[1][(w >> 48) & 0xff] ^ s_crc_slice[0][w >> 56]);
        }
        if (i + 4 <= length) {
            uint32_t w;
            memcpy(&w, &p[i], 4);
            w ^= crc;
            crc = (uint16_t)(s_crc_slice[3][w & 0xff] ^ s_crc_slice[2][(w >> 8) & 0xff]
                             ^ s_crc_slice[1][(w >> 16) & 0xff] ^ s_crc_slice[0][w >> 24]);
            i += 4;
        }
    }
    for (; i < length; i++) {
        crc = (uint16_t)((crc >> 8) ^ s_crc_table[(crc ^ p[i]) & 0xff]);
    }
    return crc;
}

void crc_accumulate_buffer(uint16_t *crcAccum, const char *pBuffer, uint16_t length)
{
    *crcAccum = crc_over(*crcAccum, (const uint8_t *)pBuffer, length);
}

static inline void crc_accumulate_fast(uint8_t data, uint16_t *crc)
{
    *crc = (uint16_t)((*crc >> 8) ^ s_crc_table[(*crc ^ data) & 0xff]);
}

// ---- message tables ----

const mavlink_msg_entry_t *mavlink_get_msg_entry(uint32_t msgid)
{
    if (msgid < 256) {
        const uint16_t index = _mavlink_msg_index_low[msgid];
        return index == 0xffff ? NULL : &_mavlink_msg_entries[index];
    }
    unsigned low = 0;
    unsigned high = _mavlink_message_count;
    while (low < high) {
        const unsigned mid = (low + high) / 2;
        const uint32_t id = _mavlink_msg_entries[mid].msgid;
        if (id == msgid) {
            return &_mavlink_msg_entries[mid];
        }
        if (id < msgid) {
            low = mid + 1;
        } else {
            high = mid;
        }
    }
    return NULL;
}

// The common case inline: most traffic has ids below 256.
static inline const mavlink_msg_entry_t *msg_entry(uint32_t msgid)
{
    if (msgid < 256) {
        const uint16_t index = _mavlink_msg_index_low[msgid];
        return index == 0xffff ? NULL : &_mavlink_msg_entries[index];
    }
    return mavlink_get_msg_entry(msgid);
}

const mavlink_message_info_t *mavlink_get_message_info_by_id(uint32_t msgid)
{
    const mavlink_msg_entry_t *entry = mavlink_get_msg_entry(msgid);
    // The two tables run in step.
    return entry ? &_mavlink_message_infos[entry - _mavlink_msg_entries] : NULL;
}

const mavlink_message_info_t *mavlink_get_message_info_by_name(const char *name)
{
    if (name == NULL) {
        return NULL;
    }
    unsigned low = 0;
    unsigned high = _mavlink_message_count;
    while (low < high) {
        const unsigned mid = (low + high) / 2;
        const mavlink_message_info_t *info = &_mavlink_message_infos[_mavlink_message_infos_by_name[mid]];
        const int cmp = strcmp(info->name, name);
        if (cmp == 0) {
            return info;
        }
        if (cmp < 0) {
            low = mid + 1;
        } else {
            high = mid;
        }
    }
    return NULL;
}

const mavlink_message_info_t *mavlink_get_message_info(const mavlink_message_t *msg)
{
    return msg ? mavlink_get_message_info_by_id(msg->msgid) : NULL;
}

const mavlink_message_info_t *mavlink_get_message_info_table(unsigned *count)
{
    if (count) {
        *count = _mavlink_message_count;
    }
    return _mavlink_message_infos;
}

// ---- channels ----

// Bytes of a refused frame that may hold the start of the next one, fed to the
// parser again before new input.
typedef struct {
    uint16_t pos;
    uint16_t len;
    mavlink_parse_state_t left_state; // parse state when the last call returned
    uint8_t bytes[2 * MAVLINK_MAX_PACKET_LEN];
} rescan_queue_t;

static mavlink_status_t s_channel_status[MAVLINK_COMM_NUM_BUFFERS];
static mavlink_message_t s_channel_buffer[MAVLINK_COMM_NUM_BUFFERS];
static rescan_queue_t s_rescan[MAVLINK_COMM_NUM_BUFFERS];

__attribute__((weak)) mavlink_status_t *mavlink_get_channel_status(uint8_t chan)
{
    return chan < MAVLINK_COMM_NUM_BUFFERS ? &s_channel_status[chan] : NULL;
}

// The parser asks for a channel's status once per byte; the record behind a channel
// never moves, so its address is remembered after the first (out-of-line) lookup.
static mavlink_status_t *s_known_status[MAVLINK_COMM_NUM_BUFFERS];

static inline mavlink_status_t *channel_status(uint8_t chan)
{
    if (chan >= MAVLINK_COMM_NUM_BUFFERS) {
        return mavlink_get_channel_status(chan);
    }
    mavlink_status_t *status = __atomic_load_n(&s_known_status[chan], __ATOMIC_RELAXED);
    if (status == NULL) {
        status = mavlink_get_channel_status(chan);
        __atomic_store_n(&s_known_status[chan], status, __ATOMIC_RELAXED);
    }
    return status;
}

mavlink_message_t *mavlink_get_channel_buffer(uint8_t chan)
{
    return chan < MAVLINK_COMM_NUM_BUFFERS ? &s_channel_buffer[chan] : NULL;
}

void mavlink_reset_channel_status(uint8_t chan)
{
    mavlink_status_t *status = mavlink_get_channel_status(chan);
    if (status == NULL || chan >= MAVLINK_COMM_NUM_BUFFERS) {
        return;
    }
    status->parse_state = MAVLINK_PARSE_STATE_IDLE;
    status->msg_received = MAVLINK_FRAMING_INCOMPLETE;
    status->packet_idx = 0;
    status->signature_wait = 0;
    s_rescan[chan].pos = 0;
    s_rescan[chan].len = 0;
}

// ---- signing ----

__attribute__((constructor)) static void mavlink_init_sodium(void)
{
    // Picks the fastest SHA-256 implementation for this CPU; hashing works without it.
    if (sodium_init() < 0) {
        return;
    }
}

static void put_uint48(uint8_t *dest, uint64_t value)
{
    for (int i = 0; i < 6; i++) {
        dest[i] = (uint8_t)(value >> (8 * i));
    }
}

static uint64_t get_uint48(const uint8_t *src)
{
    uint64_t value = 0;
    for (int i = 5; i >= 0; i--) {
        value = (value << 8) | src[i];
    }
    return value;
}

static void signature_digest(const uint8_t key[32], const uint8_t *header, uint8_t header_len, const uint8_t *packet,
                             uint8_t packet_len, const uint8_t crc[2], const uint8_t *link_and_timestamp,
                             uint8_t out[6])
{
    crypto_hash_sha256_state state;
    uint8_t digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256_init(&state);
    crypto_hash_sha256_update(&state, key, 32);
    crypto_hash_sha256_update(&state, header, header_len);
    crypto_hash_sha256_update(&state, packet, packet_len);
    crypto_hash_sha256_update(&state, crc, 2);
    crypto_hash_sha256_update(&state, link_and_timestamp, 7);
    crypto_hash_sha256_final(&state, digest);
    memcpy(out, digest, 6);
}

bool mavlink_sign_packet(mavlink_signing_t *signing, uint8_t signature[MAVLINK_SIGNATURE_BLOCK_LEN],
                         const uint8_t *header, uint8_t header_len, const uint8_t *packet, uint8_t packet_len,
                         const uint8_t crc[2])
{
    if (signing == NULL || !(signing->flags & MAVLINK_SIGNING_FLAG_SIGN_OUTGOING)) {
        return false;
    }
    signature[0] = signing->link_id;
    put_uint48(&signature[1], signing->timestamp);
    // Each frame carries a new timestamp so that receivers never see a replay.
    signing->timestamp++;
    signature_digest(signing->secret_key, header, header_len, packet, packet_len, crc, signature, &signature[7]);
    return true;
}

static uint8_t frame_header(const mavlink_message_t *msg, uint8_t *out)
{
    out[0] = msg->magic;
    out[1] = msg->len;
    if (msg->magic == MAVLINK_STX_MAVLINK1) {
        out[2] = msg->seq;
        out[3] = msg->sysid;
        out[4] = msg->compid;
        out[5] = (uint8_t)(msg->msgid & 0xff);
        return MAVLINK_CORE_HEADER_MAVLINK1_LEN + 1;
    }
    out[2] = msg->incompat_flags;
    out[3] = msg->compat_flags;
    out[4] = msg->seq;
    out[5] = msg->sysid;
    out[6] = msg->compid;
    out[7] = (uint8_t)(msg->msgid & 0xff);
    out[8] = (uint8_t)((msg->msgid >> 8) & 0xff);
    out[9] = (uint8_t)((msg->msgid >> 16) & 0xff);
    return MAVLINK_NUM_HEADER_BYTES;
}

bool mavlink_signature_check(mavlink_signing_t *signing, mavlink_signing_streams_t *signing_streams,
                             const mavlink_message_t *msg)
{
    if (signing == NULL) {
        return true;
    }
    uint8_t header[MAVLINK_NUM_HEADER_BYTES];
    const uint8_t header_len = frame_header(msg, header);
    uint8_t expected[6];
    signature_digest(signing->secret_key, header, header_len, (const uint8_t *)_MAV_PAYLOAD(msg), msg->len, msg->ck,
                     msg->signature, expected);
    if (memcmp(expected, &msg->signature[7], 6) != 0) {
        signing->last_status = MAVLINK_SIGNING_STATUS_BAD_SIGNATURE;
        return false;
    }
    if (signing_streams == NULL) {
        signing->last_status = MAVLINK_SIGNING_STATUS_NO_STREAMS;
        return false;
    }

    const uint8_t link_id = msg->signature[0];
    const uint64_t timestamp = get_uint48(&msg->signature[1]);
    const uint16_t count = signing_streams->num_signing_streams < MAVLINK_MAX_SIGNING_STREAMS
                               ? signing_streams->num_signing_streams
                               : MAVLINK_MAX_SIGNING_STREAMS;
    uint16_t i = 0;
    while (i < count && !(signing_streams->stream[i].link_id == link_id && signing_streams->stream[i].sysid == msg->sysid
                          && signing_streams->stream[i].compid == msg->compid)) {
        i++;
    }
    if (i == count) {
        if (count >= MAVLINK_MAX_SIGNING_STREAMS) {
            signing->last_status = MAVLINK_SIGNING_STATUS_TOO_MANY_STREAMS;
            return false;
        }
        // A stream we do not know yet must not start far in the past, or old
        // recorded traffic could be replayed under a fresh link id.
        if (timestamp + SIGNING_NEW_STREAM_WINDOW < signing->timestamp) {
            signing->last_status = MAVLINK_SIGNING_STATUS_OLD_TIMESTAMP;
            return false;
        }
        signing_streams->stream[i].link_id = link_id;
        signing_streams->stream[i].sysid = msg->sysid;
        signing_streams->stream[i].compid = msg->compid;
        signing_streams->num_signing_streams = (uint16_t)(count + 1);
    } else if (timestamp <= get_uint48(signing_streams->stream[i].timestamp_bytes)) {
        signing->last_status = MAVLINK_SIGNING_STATUS_REPLAY;
        return false;
    }
    put_uint48(signing_streams->stream[i].timestamp_bytes, timestamp);
    if (timestamp > signing->timestamp) {
        signing->timestamp = timestamp;
    }
    signing->last_status = MAVLINK_SIGNING_STATUS_OK;
    return true;
}

// ---- sending ----

uint16_t mavlink_finalize_message_buffer(mavlink_message_t *msg, uint8_t system_id, uint8_t component_id,
                                         mavlink_status_t *status, uint8_t min_length, uint8_t length,
                                         uint8_t crc_extra)
{
    if (msg == NULL || status == NULL) {
        return 0;
    }
    // MAVLink 1 cannot carry ids above 255; such messages go out as MAVLink 2.
    const bool mavlink1 = (status->flags & MAVLINK_STATUS_FLAG_OUT_MAVLINK1) && msg->msgid < 256;
    const bool signing = !mavlink1 && status->signing != NULL
                         && (status->signing->flags & MAVLINK_SIGNING_FLAG_SIGN_OUTGOING);
    const uint8_t *payload = (const uint8_t *)_MAV_PAYLOAD(msg);

    if (mavlink1) {
        msg->magic = MAVLINK_STX_MAVLINK1;
        msg->len = min_length; // extension fields do not exist in MAVLink 1
    } else {
        msg->magic = MAVLINK_STX;
        // Trailing zero bytes are implied; one byte always stays.
        uint8_t len = length;
        while (len > 1 && payload[len - 1] == 0) {
            len--;
        }
        msg->len = len;
    }
    msg->incompat_flags = signing ? MAVLINK_IFLAG_SIGNED : 0;
    msg->compat_flags = 0;
    msg->sysid = system_id;
    msg->compid = component_id;
    msg->seq = status->current_tx_seq;
    status->current_tx_seq = (uint8_t)(status->current_tx_seq + 1);

    uint8_t header[MAVLINK_NUM_HEADER_BYTES];
    const uint8_t header_len = frame_header(msg, header);
    uint16_t crc = X25_INIT_CRC;
    crc_accumulate_buffer(&crc, (const char *)&header[1], (uint16_t)(header_len - 1));
    crc_accumulate_buffer(&crc, (const char *)payload, msg->len);
    crc_accumulate(crc_extra, &crc);
    msg->checksum = crc;
    msg->ck[0] = (uint8_t)(crc & 0xff);
    msg->ck[1] = (uint8_t)(crc >> 8);

    uint16_t frame_len = (uint16_t)(header_len + msg->len + MAVLINK_NUM_CHECKSUM_BYTES);
    if (signing) {
        mavlink_sign_packet(status->signing, msg->signature, header, header_len, payload, msg->len, msg->ck);
        frame_len += MAVLINK_SIGNATURE_BLOCK_LEN;
    }
    return frame_len;
}

uint16_t mavlink_finalize_message_chan(mavlink_message_t *msg, uint8_t system_id, uint8_t component_id,
                                       uint8_t chan, uint8_t min_length, uint8_t length, uint8_t crc_extra)
{
    mavlink_status_t *status = mavlink_get_channel_status(chan);
    return mavlink_finalize_message_buffer(msg, system_id, component_id, status, min_length, length, crc_extra);
}

uint16_t mavlink_finalize_message(mavlink_message_t *msg, uint8_t system_id, uint8_t component_id,
                                  uint8_t min_length, uint8_t length, uint8_t crc_extra)
{
    return mavlink_finalize_message_chan(msg, system_id, component_id, MAVLINK_COMM_0, min_length, length, crc_extra);
}

uint16_t _mav_finalize_payload(mavlink_message_t *msg, uint8_t system_id, uint8_t component_id,
                               mavlink_status_t *status, uint32_t msgid, const void *payload,
                               uint8_t min_length, uint8_t length, uint8_t crc_extra)
{
    if (msg == NULL || status == NULL) {
        return 0;
    }
    memcpy(_MAV_PAYLOAD_NON_CONST(msg), payload, length);
    msg->msgid = msgid & 0xffffff;
    return mavlink_finalize_message_buffer(msg, system_id, component_id, status, min_length, length, crc_extra);
}

uint16_t mavlink_msg_get_send_buffer_length(const mavlink_message_t *msg)
{
    if (msg->magic == MAVLINK_STX_MAVLINK1) {
        return (uint16_t)(msg->len + MAVLINK_CORE_HEADER_MAVLINK1_LEN + 1 + MAVLINK_NUM_CHECKSUM_BYTES);
    }
    uint16_t len = (uint16_t)(msg->len + MAVLINK_NUM_NON_PAYLOAD_BYTES);
    if (msg->incompat_flags & MAVLINK_IFLAG_SIGNED) {
        len += MAVLINK_SIGNATURE_BLOCK_LEN;
    }
    return len;
}

uint16_t mavlink_msg_to_send_buffer(uint8_t *buf, const mavlink_message_t *msg)
{
    const uint8_t header_len = frame_header(msg, buf);
    uint16_t pos = header_len;
    memcpy(&buf[pos], _MAV_PAYLOAD(msg), msg->len);
    pos = (uint16_t)(pos + msg->len);
    buf[pos++] = msg->ck[0];
    buf[pos++] = msg->ck[1];
    if (msg->magic != MAVLINK_STX_MAVLINK1 && (msg->incompat_flags & MAVLINK_IFLAG_SIGNED)) {
        memcpy(&buf[pos], msg->signature, MAVLINK_SIGNATURE_BLOCK_LEN);
        pos = (uint16_t)(pos + MAVLINK_SIGNATURE_BLOCK_LEN);
    }
    return pos;
}

// ---- receiving ----

static inline bool is_stx(uint8_t c)
{
    return c == MAVLINK_STX || c == MAVLINK_STX_MAVLINK1;
}

// Puts the bytes of a refused frame after its first byte, from the next start
// byte on, in front of whatever is still queued.
static void queue_rescan(rescan_queue_t *queue, const uint8_t *frame, uint16_t frame_len)
{
    if (queue == NULL) {
        return;
    }
    uint16_t start = 1;
    while (start < frame_len && !is_stx(frame[start])) {
        start++;
    }
    const uint16_t add = (uint16_t)(frame_len - start);
    if (add == 0) {
        return;
    }
    const uint16_t remaining = (uint16_t)(queue->len - queue->pos);
    if (add + remaining > sizeof(queue->bytes)) {
        // Cannot happen with frames of at most MAVLINK_MAX_PACKET_LEN; stay safe anyway.
        queue->pos = queue->len = 0;
        return;
    }
    memmove(&queue->bytes[add], &queue->bytes[queue->pos], remaining);
    memcpy(queue->bytes, &frame[start], add);
    queue->pos = 0;
    queue->len = (uint16_t)(add + remaining);
}

static void refuse_header(mavlink_message_t *rx, mavlink_status_t *status, rescan_queue_t *queue, uint8_t received)
{
    uint8_t header[MAVLINK_NUM_HEADER_BYTES];
    frame_header(rx, header);
    status->parse_error++;
    status->parse_state = MAVLINK_PARSE_STATE_IDLE;
    queue_rescan(queue, header, received);
}

static void header_complete(mavlink_message_t *rx, mavlink_status_t *status, rescan_queue_t *queue)
{
    const mavlink_msg_entry_t *entry = msg_entry(rx->msgid);
    const bool mavlink1 = rx->magic == MAVLINK_STX_MAVLINK1;
    // Unknown ids could never pass the checksum (no CRC extra); refusing them and
    // impossible lengths here lets a false start byte cost at most a header.
    if (entry == NULL || rx->len > entry->max_msg_len || (mavlink1 && rx->len < entry->min_msg_len)) {
        refuse_header(rx, status, queue,
                      mavlink1 ? MAVLINK_CORE_HEADER_MAVLINK1_LEN + 1 : MAVLINK_NUM_HEADER_BYTES);
        return;
    }
    status->parse_state = rx->len > 0 ? MAVLINK_PARSE_STATE_GOT_MSGID3 : MAVLINK_PARSE_STATE_GOT_PAYLOAD;
}

static uint8_t frame_refused(mavlink_message_t *rx, mavlink_status_t *status, uint8_t result,
                             mavlink_message_t *r_message)
{
    status->parse_error++;
    status->packet_rx_drop_count++;
    status->msg_received = result;
    status->parse_state = MAVLINK_PARSE_STATE_IDLE;
    if (r_message != NULL && r_message != rx) {
        memcpy(r_message, rx, sizeof(*rx));
    }
    return result;
}

_Static_assert(offsetof(mavlink_message_t, signature) == offsetof(mavlink_message_t, ck) + 2,
               "checksum and signature are copied as one block");

static uint8_t frame_accepted(mavlink_message_t *rx, mavlink_status_t *status, mavlink_message_t *r_message)
{
    rx->checksum = (uint16_t)(rx->ck[0] | (rx->ck[1] << 8));
    status->current_rx_seq = rx->seq;
    status->packet_rx_success_count++;
    status->msg_received = MAVLINK_FRAMING_OK;
    status->parse_state = MAVLINK_PARSE_STATE_IDLE;

    // MAVLink 2 senders drop trailing zero bytes; give them back up to the full message.
    const mavlink_msg_entry_t *entry = msg_entry(rx->msgid);
    const size_t full = entry != NULL && entry->max_msg_len > rx->len ? entry->max_msg_len : rx->len;
    mavlink_message_t *out = r_message != NULL ? r_message : rx;
    if (out != rx) {
        // Only what the caller can read: header, payload, checksum and signature.
        memcpy(out, rx, offsetof(mavlink_message_t, payload64));
        memcpy(out->payload64, rx->payload64, rx->len);
        memcpy(out->ck, rx->ck, sizeof(rx->ck) + sizeof(rx->signature));
    }
    memset(_MAV_PAYLOAD_NON_CONST(out) + rx->len, 0, full - rx->len);
    return MAVLINK_FRAMING_OK;
}

static bool accept_unsigned(const mavlink_status_t *status, uint32_t msgid)
{
    const mavlink_accept_unsigned_t callback = status->signing->accept_unsigned_callback;
    return callback != NULL && callback(status, msgid);
}

static uint8_t checksum_complete(mavlink_message_t *rx, mavlink_status_t *status, rescan_queue_t *queue,
                                 mavlink_message_t *r_message)
{
    uint8_t frame[MAVLINK_NUM_HEADER_BYTES + MAVLINK_MAX_PAYLOAD_LEN + MAVLINK_NUM_CHECKSUM_BYTES];
    const uint8_t header_len = frame_header(rx, frame);
    const mavlink_msg_entry_t *entry = msg_entry(rx->msgid);
    uint16_t crc = X25_INIT_CRC;
    crc_accumulate_buffer(&crc, (const char *)&frame[1], (uint16_t)(header_len - 1));
    crc_accumulate_buffer(&crc, _MAV_PAYLOAD(rx), rx->len);
    crc_accumulate_fast(entry ? entry->crc_extra : 0, &crc);

    if (rx->ck[0] != (crc & 0xff) || rx->ck[1] != (crc >> 8)) {
        // The start byte may have been false: look for a frame inside these bytes.
        memcpy(&frame[header_len], _MAV_PAYLOAD(rx), rx->len);
        frame[header_len + rx->len] = rx->ck[0];
        frame[header_len + rx->len + 1] = rx->ck[1];
        frame_refused(rx, status, MAVLINK_FRAMING_BAD_CRC, r_message);
        queue_rescan(queue, frame, (uint16_t)(header_len + rx->len + MAVLINK_NUM_CHECKSUM_BYTES));
        return MAVLINK_FRAMING_BAD_CRC;
    }
    if (rx->magic == MAVLINK_STX && (rx->incompat_flags & MAVLINK_IFLAG_SIGNED)) {
        status->parse_state = MAVLINK_PARSE_STATE_SIGNATURE_WAIT;
        status->signature_wait = MAVLINK_SIGNATURE_BLOCK_LEN;
        return MAVLINK_FRAMING_INCOMPLETE;
    }
    status->flags &= (uint8_t)~(MAVLINK_STATUS_FLAG_IN_SIGNED | MAVLINK_STATUS_FLAG_IN_BADSIG);
    if (status->signing != NULL && !accept_unsigned(status, rx->msgid)) {
        return frame_refused(rx, status, MAVLINK_FRAMING_BAD_SIGNATURE, r_message);
    }
    return frame_accepted(rx, status, r_message);
}

static uint8_t signature_complete(mavlink_message_t *rx, mavlink_status_t *status, rescan_queue_t *queue,
                                  mavlink_message_t *r_message)
{
    status->flags |= MAVLINK_STATUS_FLAG_IN_SIGNED;
    bool ok = mavlink_signature_check(status->signing, status->signing_streams, rx);
    if (ok) {
        status->flags &= (uint8_t)~MAVLINK_STATUS_FLAG_IN_BADSIG;
    } else {
        status->flags |= MAVLINK_STATUS_FLAG_IN_BADSIG;
        ok = accept_unsigned(status, rx->msgid);
    }
    if (ok) {
        return frame_accepted(rx, status, r_message);
    }
    frame_refused(rx, status, MAVLINK_FRAMING_BAD_SIGNATURE, r_message);
    // A frame cut off before its signature borrows the next frame's first bytes as one.
    uint8_t block[1 + MAVLINK_SIGNATURE_BLOCK_LEN] = {0};
    memcpy(&block[1], rx->signature, MAVLINK_SIGNATURE_BLOCK_LEN);
    queue_rescan(queue, block, sizeof(block));
    return MAVLINK_FRAMING_BAD_SIGNATURE;
}

// One byte through the frame state machine. queue (may be NULL) receives the
// bytes of a refused frame for re-scanning.
static inline __attribute__((always_inline)) uint8_t parse_byte(mavlink_message_t *rx, mavlink_status_t *status, uint8_t c, rescan_queue_t *queue,
                          mavlink_message_t *r_message)
{
    status->msg_received = MAVLINK_FRAMING_INCOMPLETE;
    switch (status->parse_state) {
    case MAVLINK_PARSE_STATE_GOT_MSGID3:
        _MAV_PAYLOAD_NON_CONST(rx)[status->packet_idx] = (char)c;
        status->packet_idx++;
        if (status->packet_idx == rx->len) {
            status->parse_state = MAVLINK_PARSE_STATE_GOT_PAYLOAD;
        }
        return MAVLINK_FRAMING_INCOMPLETE;

    case MAVLINK_PARSE_STATE_UNINIT:
    case MAVLINK_PARSE_STATE_IDLE:
        if (c == MAVLINK_STX) {
            status->flags &= (uint8_t)~MAVLINK_STATUS_FLAG_IN_MAVLINK1;
        } else if (c == MAVLINK_STX_MAVLINK1) {
            status->flags |= MAVLINK_STATUS_FLAG_IN_MAVLINK1;
        } else {
            return MAVLINK_FRAMING_INCOMPLETE;
        }
        rx->magic = c;
        status->parse_state = MAVLINK_PARSE_STATE_GOT_STX;
        return MAVLINK_FRAMING_INCOMPLETE;

    case MAVLINK_PARSE_STATE_GOT_STX:
        rx->len = c;
        status->packet_idx = 0;
        if (rx->magic == MAVLINK_STX_MAVLINK1) {
            rx->incompat_flags = 0;
            rx->compat_flags = 0;
            status->parse_state = MAVLINK_PARSE_STATE_GOT_COMPAT_FLAGS;
        } else {
            status->parse_state = MAVLINK_PARSE_STATE_GOT_LENGTH;
        }
        return MAVLINK_FRAMING_INCOMPLETE;

    case MAVLINK_PARSE_STATE_GOT_LENGTH:
        rx->incompat_flags = c;
        if (c & ~MAVLINK_IFLAG_MASK) {
            // A flag we do not understand changes the frame layout: refuse the frame.
            refuse_header(rx, status, queue, 3);
        } else {
            status->parse_state = MAVLINK_PARSE_STATE_GOT_INCOMPAT_FLAGS;
        }
        return MAVLINK_FRAMING_INCOMPLETE;

    case MAVLINK_PARSE_STATE_GOT_INCOMPAT_FLAGS:
        rx->compat_flags = c;
        status->parse_state = MAVLINK_PARSE_STATE_GOT_COMPAT_FLAGS;
        return MAVLINK_FRAMING_INCOMPLETE;

    case MAVLINK_PARSE_STATE_GOT_COMPAT_FLAGS:
        rx->seq = c;
        status->parse_state = MAVLINK_PARSE_STATE_GOT_SEQ;
        return MAVLINK_FRAMING_INCOMPLETE;

    case MAVLINK_PARSE_STATE_GOT_SEQ:
        rx->sysid = c;
        status->parse_state = MAVLINK_PARSE_STATE_GOT_SYSID;
        return MAVLINK_FRAMING_INCOMPLETE;

    case MAVLINK_PARSE_STATE_GOT_SYSID:
        rx->compid = c;
        status->parse_state = MAVLINK_PARSE_STATE_GOT_COMPID;
        return MAVLINK_FRAMING_INCOMPLETE;

    case MAVLINK_PARSE_STATE_GOT_COMPID:
        rx->msgid = c;
        if (rx->magic == MAVLINK_STX_MAVLINK1) {
            header_complete(rx, status, queue);
        } else {
            status->parse_state = MAVLINK_PARSE_STATE_GOT_MSGID1;
        }
        return MAVLINK_FRAMING_INCOMPLETE;

    case MAVLINK_PARSE_STATE_GOT_MSGID1:
        rx->msgid = rx->msgid | ((uint32_t)c << 8);
        status->parse_state = MAVLINK_PARSE_STATE_GOT_MSGID2;
        return MAVLINK_FRAMING_INCOMPLETE;

    case MAVLINK_PARSE_STATE_GOT_MSGID2:
        rx->msgid = rx->msgid | ((uint32_t)c << 16);
        header_complete(rx, status, queue);
        return MAVLINK_FRAMING_INCOMPLETE;

    case MAVLINK_PARSE_STATE_GOT_PAYLOAD:
        rx->ck[0] = c;
        status->parse_state = MAVLINK_PARSE_STATE_GOT_CRC1;
        return MAVLINK_FRAMING_INCOMPLETE;

    case MAVLINK_PARSE_STATE_GOT_CRC1:
    case MAVLINK_PARSE_STATE_GOT_BAD_CRC1:
        rx->ck[1] = c;
        return status->msg_received = checksum_complete(rx, status, queue, r_message);

    case MAVLINK_PARSE_STATE_SIGNATURE_WAIT:
        if (status->signature_wait == 0 || status->signature_wait > MAVLINK_SIGNATURE_BLOCK_LEN) {
            // Only reachable when the status was edited from outside.
            status->parse_state = MAVLINK_PARSE_STATE_IDLE;
            return MAVLINK_FRAMING_INCOMPLETE;
        }
        rx->signature[MAVLINK_SIGNATURE_BLOCK_LEN - status->signature_wait] = c;
        status->signature_wait--;
        if (status->signature_wait > 0) {
            return MAVLINK_FRAMING_INCOMPLETE;
        }
        return status->msg_received = signature_complete(rx, status, queue, r_message);
    }
    status->parse_state = MAVLINK_PARSE_STATE_IDLE;
    return MAVLINK_FRAMING_INCOMPLETE;
}

// Feeds queued bytes until they run out or a frame is accepted.
static uint8_t drain_rescan(mavlink_message_t *rx, mavlink_status_t *status, rescan_queue_t *queue,
                            mavlink_message_t *r_message, uint8_t result)
{
    while (queue->pos < queue->len) {
        const uint8_t r = parse_byte(rx, status, queue->bytes[queue->pos++], queue, r_message);
        if (r == MAVLINK_FRAMING_OK) {
            return r;
        }
        if (r != MAVLINK_FRAMING_INCOMPLETE) {
            result = r;
        }
    }
    queue->pos = queue->len = 0;
    return result;
}

// Field by field: a struct copy right after the byte-sized stores above would
// stall on store forwarding, and this runs for every byte received.
static inline void copy_status(mavlink_status_t *to, const mavlink_status_t *from)
{
    if (to == NULL || to == from) {
        return;
    }
    to->msg_received = from->msg_received;
    to->buffer_overrun = from->buffer_overrun;
    to->parse_error = from->parse_error;
    to->parse_state = from->parse_state;
    to->packet_idx = from->packet_idx;
    to->current_rx_seq = from->current_rx_seq;
    to->current_tx_seq = from->current_tx_seq;
    to->packet_rx_success_count = from->packet_rx_success_count;
    to->packet_rx_drop_count = from->packet_rx_drop_count;
    to->flags = from->flags;
    to->signature_wait = from->signature_wait;
    to->signing = from->signing;
    to->signing_streams = from->signing_streams;
}

uint8_t mavlink_frame_char_buffer(mavlink_message_t *rxmsg, mavlink_status_t *status, uint8_t c,
                                  mavlink_message_t *r_message, mavlink_status_t *r_mavlink_status)
{
    if (rxmsg == NULL || status == NULL) {
        return MAVLINK_FRAMING_INCOMPLETE;
    }
    const uint8_t result = parse_byte(rxmsg, status, c, NULL, r_message);
    copy_status(r_mavlink_status, status);
    return result;
}

// Everything but a payload byte on a channel with nothing queued for re-scanning.
static __attribute__((noinline)) uint8_t frame_char_general(uint8_t chan, uint8_t c, mavlink_message_t *r_message,
                                                            mavlink_status_t *r_mavlink_status)
{
    mavlink_status_t *status = channel_status(chan);
    if (status == NULL) {
        return MAVLINK_FRAMING_INCOMPLETE;
    }
    mavlink_message_t *rx = &s_channel_buffer[chan];
    rescan_queue_t *queue = &s_rescan[chan];
    uint8_t result;

    if (queue->pos < queue->len && status->parse_state != queue->left_state) {
        // Someone reset the parser since the last byte: the queued bytes belong to the old stream.
        queue->pos = queue->len = 0;
    }
    if (queue->pos == queue->len) {
        result = parse_byte(rx, status, c, queue, r_message);
        if (queue->pos < queue->len && result != MAVLINK_FRAMING_OK) {
            result = drain_rescan(rx, status, queue, r_message, result);
        }
    } else {
        if (queue->len == sizeof(queue->bytes)) {
            memmove(queue->bytes, &queue->bytes[queue->pos], (size_t)(queue->len - queue->pos));
            queue->len = (uint16_t)(queue->len - queue->pos);
            queue->pos = 0;
        }
        queue->bytes[queue->len++] = c;
        result = drain_rescan(rx, status, queue, r_message, MAVLINK_FRAMING_INCOMPLETE);
    }
    // Only looked at while bytes are queued, and bytes are queued only here.
    queue->left_state = status->parse_state;
    status->msg_received = result;
    copy_status(r_mavlink_status, status);
    return result;
}

// Small enough to inline into both entry points: most bytes are payload and take only
// this path, without the full state machine.
static inline __attribute__((always_inline)) uint8_t frame_char(uint8_t chan, uint8_t c,
                                                                mavlink_message_t *r_message,
                                                                mavlink_status_t *r_mavlink_status)
{
    if (chan >= MAVLINK_COMM_NUM_BUFFERS) {
        return MAVLINK_FRAMING_INCOMPLETE;
    }
    // No call on this path, so that it needs no registers saved: a channel not looked up
    // yet goes the general way once.
    mavlink_status_t *status = __atomic_load_n(&s_known_status[chan], __ATOMIC_RELAXED);
    const rescan_queue_t *queue = &s_rescan[chan];
    if (status == NULL || status->parse_state != MAVLINK_PARSE_STATE_GOT_MSGID3 || queue->pos != queue->len) {
        return frame_char_general(chan, c, r_message, r_mavlink_status);
    }
    mavlink_message_t *rx = &s_channel_buffer[chan];
    const uint8_t idx = status->packet_idx;
    _MAV_PAYLOAD_NON_CONST(rx)[idx] = (char)c;
    status->packet_idx = (uint8_t)(idx + 1);
    if (status->packet_idx == rx->len) {
        status->parse_state = MAVLINK_PARSE_STATE_GOT_PAYLOAD;
    }
    status->msg_received = MAVLINK_FRAMING_INCOMPLETE;
    copy_status(r_mavlink_status, status);
    return MAVLINK_FRAMING_INCOMPLETE;
}

uint8_t mavlink_frame_char(uint8_t chan, uint8_t c, mavlink_message_t *r_message, mavlink_status_t *r_mavlink_status)
{
    return frame_char(chan, c, r_message, r_mavlink_status);
}

uint8_t mavlink_parse_char(uint8_t chan, uint8_t c, mavlink_message_t *r_message, mavlink_status_t *r_mavlink_status)
{
    return frame_char(chan, c, r_message, r_mavlink_status) == MAVLINK_FRAMING_OK ? 1 : 0;
}

// ---- receiving whole buffers ----

// The first start byte in [p, end), or end. Both start bytes are searched window by
// window, so a stream of one kind never has memchr run far ahead for the other.
static const uint8_t *find_stx(const uint8_t *p, const uint8_t *end)
{
    while (p < end) {
        const size_t window = (size_t)(end - p) < 512 ? (size_t)(end - p) : 512;
        const uint8_t *v2 = memchr(p, MAVLINK_STX, window);
        const uint8_t *v1 = memchr(p, MAVLINK_STX_MAVLINK1, v2 != NULL ? (size_t)(v2 - p) : window);
        if (v1 != NULL) {
            return v1;
        }
        if (v2 != NULL) {
            return v2;
        }
        p += window;
    }
    return end;
}

// Where the search goes on after refusing the frame at start whose first `refused` bytes
// were read: the next start byte among them, as the rescan queue of the byte-wise parser
// would find it; past them when there is no queue (caller-owned parser state).
static inline const uint8_t *resume_after(const uint8_t *start, size_t refused, const rescan_queue_t *queue)
{
    return queue != NULL ? find_stx(start + 1, start + refused) : start + refused;
}

static inline __attribute__((always_inline)) void put_frame(mavlink_message_t *out, const uint8_t *frame, bool mavlink1, uint8_t header_len,
                      uint32_t msgid)
{
    out->magic = frame[0];
    out->len = frame[1];
    out->incompat_flags = mavlink1 ? 0 : frame[2];
    out->compat_flags = mavlink1 ? 0 : frame[3];
    const uint8_t *ids = mavlink1 ? &frame[2] : &frame[4];
    out->seq = ids[0];
    out->sysid = ids[1];
    out->compid = ids[2];
    out->msgid = msgid;
    memcpy(out->payload64, &frame[header_len], frame[1]);
    out->ck[0] = frame[header_len + frame[1]];
    out->ck[1] = frame[header_len + frame[1] + 1];
}

// A stream's bytes through its parser: whole frames are taken straight from data; a frame
// the end of data cuts off, and bytes queued for re-scanning, go through parse_byte, so
// where the stream was cut never changes what is found. Stops after the first frame
// accepted or refused; *consumed tells where to go on.
static uint8_t parse_buffer(mavlink_message_t *rx, mavlink_status_t *status, rescan_queue_t *queue,
                            const uint8_t *data, size_t length, size_t *consumed, mavlink_message_t *r_message)
{
    static const uint8_t nothing = 0;
    if (data == NULL) {
        data = &nothing; // no arithmetic on a null pointer
        length = 0;
    }
    const uint8_t *p = data;
    const uint8_t *const end = data + length;
    mavlink_message_t *const out = r_message != NULL ? r_message : rx;
    uint8_t result = MAVLINK_FRAMING_INCOMPLETE;

    if (queue != NULL && queue->pos < queue->len && status->parse_state != queue->left_state) {
        // Someone reset the parser since the last call: the queued bytes belong to the old stream.
        queue->pos = queue->len = 0;
    }
    for (;;) {
        if (queue != NULL && queue->pos < queue->len) {
            result = parse_byte(rx, status, queue->bytes[queue->pos++], queue, r_message);
            if (result != MAVLINK_FRAMING_INCOMPLETE) {
                break;
            }
            continue;
        }
        if (p == end) {
            break;
        }
        if (status->parse_state != MAVLINK_PARSE_STATE_IDLE && status->parse_state != MAVLINK_PARSE_STATE_UNINIT) {
            result = parse_byte(rx, status, *p++, queue, r_message);
            if (result != MAVLINK_FRAMING_INCOMPLETE) {
                break;
            }
            continue;
        }

        if (!is_stx(*p)) {
            p = find_stx(p, end);
            if (p == end) {
                break;
            }
        }
        const uint8_t *const frame = p;
        const size_t available = (size_t)(end - frame);
        const bool mavlink1 = frame[0] == MAVLINK_STX_MAVLINK1;
        if (available < 3) {
            // Too little to tell the frame's length: the byte-wise parser takes it from here.
            p++;
            parse_byte(rx, status, frame[0], queue, r_message);
            continue;
        }
        status->parse_state = MAVLINK_PARSE_STATE_IDLE; // where the byte-wise parser ends up after any frame
        if (mavlink1) {
            status->flags |= MAVLINK_STATUS_FLAG_IN_MAVLINK1;
        } else {
            status->flags &= (uint8_t)~MAVLINK_STATUS_FLAG_IN_MAVLINK1;
            if (frame[2] & ~MAVLINK_IFLAG_MASK) {
                // A flag we do not understand changes the frame layout: refuse the frame.
                status->parse_error++;
                p = resume_after(frame, 3, queue);
                continue;
            }
        }
        const uint8_t header_len = mavlink1 ? MAVLINK_CORE_HEADER_MAVLINK1_LEN + 1 : MAVLINK_NUM_HEADER_BYTES;
        const uint8_t len = frame[1];
        const bool is_signed = !mavlink1 && (frame[2] & MAVLINK_IFLAG_SIGNED);
        const size_t unsigned_len = (size_t)header_len + len + MAVLINK_NUM_CHECKSUM_BYTES;
        const size_t frame_len = unsigned_len + (is_signed ? MAVLINK_SIGNATURE_BLOCK_LEN : 0);
        if (available < frame_len) {
            // Cut off by the end of data: the byte-wise parser takes it from here.
            p++;
            parse_byte(rx, status, frame[0], queue, r_message);
            continue;
        }

        const uint32_t msgid = mavlink1 ? frame[5] : (uint32_t)(frame[7] | (frame[8] << 8) | (frame[9] << 16));
        const mavlink_msg_entry_t *entry = msg_entry(msgid);
        if (entry == NULL || len > entry->max_msg_len || (mavlink1 && len < entry->min_msg_len)) {
            status->parse_error++;
            p = resume_after(frame, header_len, queue);
            continue;
        }

        uint16_t crc = crc_over(X25_INIT_CRC, &frame[1], (size_t)header_len - 1 + len);
        crc_accumulate_fast(entry->crc_extra, &crc);
        if (frame[unsigned_len - 2] != (crc & 0xff) || frame[unsigned_len - 1] != (crc >> 8)) {
            put_frame(out, frame, mavlink1, header_len, msgid);
            status->parse_error++;
            status->packet_rx_drop_count++;
            p = resume_after(frame, unsigned_len, queue);
            result = MAVLINK_FRAMING_BAD_CRC;
            break;
        }

        put_frame(out, frame, mavlink1, header_len, msgid);
        bool accepted;
        if (is_signed) {
            memcpy(out->signature, &frame[unsigned_len], MAVLINK_SIGNATURE_BLOCK_LEN);
            status->flags |= MAVLINK_STATUS_FLAG_IN_SIGNED;
            accepted = mavlink_signature_check(status->signing, status->signing_streams, out);
            if (accepted) {
                status->flags &= (uint8_t)~MAVLINK_STATUS_FLAG_IN_BADSIG;
            } else {
                status->flags |= MAVLINK_STATUS_FLAG_IN_BADSIG;
                accepted = accept_unsigned(status, msgid);
            }
            // Only the signature of a refused frame is searched again: the frame may have been
            // cut off before it, the next one's first bytes taken for it.
            p = accepted ? frame + frame_len
                         : resume_after(frame + unsigned_len - 1, MAVLINK_SIGNATURE_BLOCK_LEN + 1, queue);
        } else {
            status->flags &= (uint8_t)~(MAVLINK_STATUS_FLAG_IN_SIGNED | MAVLINK_STATUS_FLAG_IN_BADSIG);
            accepted = status->signing == NULL || accept_unsigned(status, msgid);
            p = frame + frame_len;
        }
        if (!accepted) {
            status->parse_error++;
            status->packet_rx_drop_count++;
            result = MAVLINK_FRAMING_BAD_SIGNATURE;
            break;
        }
        out->checksum = (uint16_t)(out->ck[0] | (out->ck[1] << 8));
        status->current_rx_seq = out->seq;
        status->packet_rx_success_count++;
        // MAVLink 2 senders drop trailing zero bytes; give them back up to the full message.
        if (entry->max_msg_len > len) {
            memset(_MAV_PAYLOAD_NON_CONST(out) + len, 0, (size_t)(entry->max_msg_len - len));
        }
        result = MAVLINK_FRAMING_OK;
        break;
    }

    status->msg_received = result;
    if (queue != NULL) {
        queue->left_state = status->parse_state;
    }
    *consumed = (size_t)(p - data);
    return result;
}

uint8_t mavlink_parse_buffer(uint8_t chan, const uint8_t *data, size_t length, size_t *consumed,
                             mavlink_message_t *r_message, mavlink_status_t *r_mavlink_status)
{
    size_t ignored;
    if (consumed == NULL) {
        consumed = &ignored;
    }
    mavlink_status_t *status = channel_status(chan);
    if (status == NULL || chan >= MAVLINK_COMM_NUM_BUFFERS || (data == NULL && length > 0)) {
        *consumed = length;
        return MAVLINK_FRAMING_INCOMPLETE;
    }
    const uint8_t result = parse_buffer(&s_channel_buffer[chan], status, &s_rescan[chan], data, length, consumed,
                                        r_message);
    copy_status(r_mavlink_status, status);
    return result;
}

uint8_t mavlink_parse_buffer_state(mavlink_message_t *rxmsg, mavlink_status_t *status, const uint8_t *data,
                                   size_t length, size_t *consumed, mavlink_message_t *r_message,
                                   mavlink_status_t *r_mavlink_status)
{
    size_t ignored;
    if (consumed == NULL) {
        consumed = &ignored;
    }
    if (rxmsg == NULL || status == NULL || (data == NULL && length > 0)) {
        *consumed = length;
        return MAVLINK_FRAMING_INCOMPLETE;
    }
    const uint8_t result = parse_buffer(rxmsg, status, NULL, data, length, consumed, r_message);
    copy_status(r_mavlink_status, status);
    return result;
}
