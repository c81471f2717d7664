// Framing, parsing, checksum and signing functions of the MAVLink 2 library.
#pragma once

#include <string.h>

#include "mavlink_types.h"

#ifdef __cplusplus
extern "C" {
#endif

// ---- CRC-16/MCRF4XX, the checksum MAVLink calls X.25 ----

#define X25_INIT_CRC 0xffff
#define X25_VALIDATE_CRC 0xf0b8

static inline void crc_accumulate(uint8_t data, uint16_t *crcAccum)
{
    uint8_t tmp = (uint8_t)(data ^ (uint8_t)(*crcAccum & 0xff));
    tmp ^= (uint8_t)(tmp << 4);
    *crcAccum = (uint16_t)((*crcAccum >> 8) ^ ((uint16_t)tmp << 8) ^ ((uint16_t)tmp << 3) ^ ((uint16_t)tmp >> 4));
}

static inline void crc_init(uint16_t *crcAccum)
{
    *crcAccum = X25_INIT_CRC;
}

// Table-driven; used where whole frames are checked.
void crc_accumulate_buffer(uint16_t *crcAccum, const char *pBuffer, uint16_t length);

static inline uint16_t crc_calculate(const uint8_t *pBuffer, uint16_t length)
{
    uint16_t crcTmp = X25_INIT_CRC;
    crc_accumulate_buffer(&crcTmp, (const char *)pBuffer, length);
    return crcTmp;
}

// ---- channels ----

// The status record of a channel, or NULL for a channel outside 0..MAVLINK_COMM_NUM_BUFFERS-1.
// The library carries a default with 16 static records; a program may define its
// own (a strong definition replaces the library's weak one).
mavlink_status_t *mavlink_get_channel_status(uint8_t chan);

// The frame under assembly on a channel, or NULL for an invalid channel.
mavlink_message_t *mavlink_get_channel_buffer(uint8_t chan);

// Forgets the half-parsed frame and any bytes held for re-scanning on a channel.
void mavlink_reset_channel_status(uint8_t chan);

// ---- message tables ----

const mavlink_msg_entry_t *mavlink_get_msg_entry(uint32_t msgid);
const mavlink_message_info_t *mavlink_get_message_info_by_id(uint32_t msgid);
const mavlink_message_info_t *mavlink_get_message_info_by_name(const char *name);
const mavlink_message_info_t *mavlink_get_message_info(const mavlink_message_t *msg);
// All message descriptions, sorted by id; *count receives their number.
const mavlink_message_info_t *mavlink_get_message_info_table(unsigned *count);

// ---- sending ----

// Frames msg (already holding msgid and payload) for the channel: header, sequence,
// MAVLink 1 or 2 per the channel's flags, v2 payload truncation, checksum and, when
// the channel signs, the signature. Returns the frame length, 0 for an invalid channel.
uint16_t mavlink_finalize_message_chan(mavlink_message_t *msg, uint8_t system_id, uint8_t component_id,
                                       uint8_t chan, uint8_t min_length, uint8_t length, uint8_t crc_extra);
uint16_t mavlink_finalize_message(mavlink_message_t *msg, uint8_t system_id, uint8_t component_id,
                                  uint8_t min_length, uint8_t length, uint8_t crc_extra);
uint16_t mavlink_finalize_message_buffer(mavlink_message_t *msg, uint8_t system_id, uint8_t component_id,
                                         mavlink_status_t *status, uint8_t min_length, uint8_t length,
                                         uint8_t crc_extra);

// Writes the frame of a finalized message; buf needs MAVLINK_MAX_PACKET_LEN bytes.
uint16_t mavlink_msg_to_send_buffer(uint8_t *buf, const mavlink_message_t *msg);
uint16_t mavlink_msg_get_send_buffer_length(const mavlink_message_t *msg);

// Used by the generated pack and encode functions: copies the payload and finalizes.
uint16_t _mav_finalize_payload(mavlink_message_t *msg, uint8_t system_id, uint8_t component_id,
                               mavlink_status_t *status, uint32_t msgid, const void *payload,
                               uint8_t min_length, uint8_t length, uint8_t crc_extra);

// ---- receiving ----

// Feeds one byte of a channel's stream. Returns a mavlink_framing_t; on OK, BAD_CRC and
// BAD_SIGNATURE the frame is copied to r_message (payload zero-filled to the message's
// full length). Frames with an unknown id, an impossible length or unknown
// incompatibility flags are refused at the header. After a refused frame the bytes
// that followed its start byte are searched again, so a false or cut-off start does
// not cost the frames behind it; when that search holds more than one frame, the
// first is returned at once and each further one with the next byte fed.
// Refused frames count in parse_error; complete frames dropped for their checksum or
// signature also in packet_rx_drop_count.
uint8_t mavlink_frame_char(uint8_t chan, uint8_t c, mavlink_message_t *r_message, mavlink_status_t *r_mavlink_status);

// Like mavlink_frame_char on a caller-owned frame buffer and status, without re-scanning.
uint8_t mavlink_frame_char_buffer(mavlink_message_t *rxmsg, mavlink_status_t *status, uint8_t c,
                                  mavlink_message_t *r_message, mavlink_status_t *r_mavlink_status);

// Returns 1 when c completes a good frame (copied to r_message), else 0.
uint8_t mavlink_parse_char(uint8_t chan, uint8_t c, mavlink_message_t *r_message, mavlink_status_t *r_mavlink_status);

// Feeds a received buffer of a channel's stream and stops at the first frame accepted or
// refused: returns its mavlink_framing_t (r_message as with mavlink_frame_char) and sets
// *consumed to the bytes of data taken. Call again with the rest until it returns
// MAVLINK_FRAMING_INCOMPLETE, which it does only once all of data is taken:
//
//     for (;;) {
//         const uint8_t r = mavlink_parse_buffer(chan, p, n, &used, &msg, NULL);
//         p += used; n -= used;
//         if (r == MAVLINK_FRAMING_INCOMPLETE) break;
//         if (r == MAVLINK_FRAMING_OK) handle(&msg);
//     }
//
// The same frames, counters, signing checks and search after a refused frame as feeding
// the bytes one by one to mavlink_frame_char, whatever way the stream is cut into
// buffers and mixed with single bytes; only the frames a re-search finds come out at
// once instead of one per byte fed.
uint8_t mavlink_parse_buffer(uint8_t chan, const uint8_t *data, size_t length, size_t *consumed,
                             mavlink_message_t *r_message, mavlink_status_t *r_mavlink_status);
#define MAVLINK_HAVE_PARSE_BUFFER 1

// Like mavlink_parse_buffer on a caller-owned frame buffer and status, without
// re-scanning, as mavlink_frame_char_buffer.
uint8_t mavlink_parse_buffer_state(mavlink_message_t *rxmsg, mavlink_status_t *status, const uint8_t *data,
                                   size_t length, size_t *consumed, mavlink_message_t *r_message,
                                   mavlink_status_t *r_mavlink_status);

// ---- signing ----

// Fills signature (link id, 48-bit timestamp, first 6 bytes of SHA-256 over key, header,
// payload, checksum, link id and timestamp) and advances signing->timestamp.
bool mavlink_sign_packet(mavlink_signing_t *signing, uint8_t signature[MAVLINK_SIGNATURE_BLOCK_LEN],
                         const uint8_t *header, uint8_t header_len, const uint8_t *packet, uint8_t packet_len,
                         const uint8_t crc[2]);

// Checks a received signed frame against the key, the stream table and the timestamp
// rules; records the outcome in signing->last_status. A NULL signing accepts.
bool mavlink_signature_check(mavlink_signing_t *signing, mavlink_signing_streams_t *signing_streams,
                             const mavlink_message_t *msg);

// ---- payload helpers for the generated code ----

// Copies a string into a fixed char field: stops at its end, zero-fills the rest.
static inline void mav_array_assign_char(char *dest, const char *src, size_t length)
{
    size_t i = 0;
    if (src != NULL) {
        for (; i < length && src[i] != '\0'; i++) {
            dest[i] = src[i];
        }
    }
    memset(dest + i, 0, length - i);
}

static inline void mav_array_assign(void *dest, const void *src, size_t bytes)
{
    if (src != NULL) {
        memcpy(dest, src, bytes);
    } else {
        memset(dest, 0, bytes);
    }
}

#ifdef __cplusplus
}
#endif
