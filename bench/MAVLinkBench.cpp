// Throughput of the MAVLink library: parsing large streams (a recorded one and synthetic
// mixes), byte by byte with mavlink_parse_char and in link-sized reads with
// mavlink_parse_buffer, and sending (pack + finalize + to_send_buffer).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <mavlink.h>
#include <mavlink_test_dispatch.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr size_t kStreamBytes = 64u << 20;
constexpr size_t kRecordedBytes = 25u << 20;
constexpr size_t kReadBytes = 4096; // what a link hands the receiver at a time
constexpr int kRepeats = 3;

double seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void append(std::vector<uint8_t> &stream, const mavlink_message_t &msg)
{
    uint8_t buf[MAVLINK_MAX_PACKET_LEN];
    const uint16_t len = mavlink_msg_to_send_buffer(buf, &msg);
    stream.insert(stream.end(), buf, buf + len);
}

// The messages a vehicle streams most, in rough proportion.
std::vector<uint8_t> telemetryStream(uint8_t chan, size_t bytes)
{
    std::vector<uint8_t> stream;
    stream.reserve(bytes + 1024);
    mavlink_message_t msg;
    const uint16_t rc[18] = {1500, 1500, 1000, 1500, 1100, 1900, 1500, 1500};
    for (uint32_t i = 0; stream.size() < bytes; i++) {
        mavlink_msg_attitude_pack_chan(1, 1, chan, &msg, i, 0.01f, -0.02f, 1.5f, 0.001f, 0.002f, 0.003f);
        append(stream, msg);
        mavlink_msg_global_position_int_pack_chan(1, 1, chan, &msg, i, 473977418, 85455939, 488000, 20000, 12, -3, 1, 9000);
        append(stream, msg);
        mavlink_msg_vfr_hud_pack_chan(1, 1, chan, &msg, 12.5f, 13.1f, 90, 55, 488.0f, 0.1f);
        append(stream, msg);
        mavlink_msg_servo_output_raw_pack_chan(1, 1, chan, &msg, i, 0, 1500, 1500, 1500, 1500, 0, 0, 0, 0,
                                               0, 0, 0, 0, 0, 0, 0, 0);
        append(stream, msg);
        if (i % 4 == 0) {
            mavlink_msg_rc_channels_pack_chan(1, 1, chan, &msg, i, 8, rc[0], rc[1], rc[2], rc[3], rc[4], rc[5], rc[6],
                                              rc[7], 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 200);
            append(stream, msg);
            mavlink_msg_gps_raw_int_pack_chan(1, 1, chan, &msg, i, 3, 473977418, 85455939, 488000, 80, 120, 1250,
                                              9000, 14, 0, 0, 0, 0, 0, 0);
            append(stream, msg);
            mavlink_msg_sys_status_pack_chan(1, 1, chan, &msg, 0x3fffff, 0x3fffff, 0x3fffff, 250, 12400, 1500, 80, 0,
                                             0, 0, 0, 0, 0, 0, 0, 0);
            append(stream, msg);
        }
        if (i % 10 == 0) {
            mavlink_msg_heartbeat_pack_chan(1, 1, chan, &msg, MAV_TYPE_QUADROTOR, MAV_AUTOPILOT_PX4, 0x81, 0,
                                            MAV_STATE_ACTIVE);
            append(stream, msg);
            mavlink_msg_statustext_pack_chan(1, 1, chan, &msg, MAV_SEVERITY_INFO, "Takeoff detected", 0, 0);
            append(stream, msg);
        }
    }
    return stream;
}

// Every message of the dialect with random content, MAVLink 1 where it can be.
std::vector<uint8_t> dialectStream(uint8_t chan, size_t bytes, std::mt19937 &rng)
{
    std::vector<uint8_t> stream;
    stream.reserve(bytes + 1024);
    std::vector<uint8_t> fields(MAVLINK_MAX_PAYLOAD_LEN);
    mavlink_message_t msg;
    mavlink_status_t *status = mavlink_get_channel_status(chan);
    for (size_t i = 0; stream.size() < bytes; i++) {
        const mavlink_test_dispatch_t &d = mavlink_test_dispatch[i % mavlink_test_dispatch_count];
        for (auto &b : fields) {
            b = uint8_t(rng() % 4 ? rng() : 0);
        }
        status->flags = (i % 5 == 0) ? MAVLINK_STATUS_FLAG_OUT_MAVLINK1 : 0;
        d.encode_chan(1, 1, chan, &msg, fields.data());
        append(stream, msg);
    }
    status->flags = 0;
    return stream;
}

enum class Parser { ByteWise, Buffers };

uint64_t parseOnce(Parser parser, uint8_t chan, const std::vector<uint8_t> &stream)
{
    mavlink_message_t msg;
    mavlink_status_t status;
    uint64_t count = 0;
    if (parser == Parser::ByteWise) {
        for (const uint8_t c : stream) {
            count += mavlink_parse_char(chan, c, &msg, &status);
        }
        return count;
    }
    for (size_t at = 0; at < stream.size(); at += kReadBytes) {
        const uint8_t *p = stream.data() + at;
        size_t left = std::min(kReadBytes, stream.size() - at);
#ifdef MAVLINK_HAVE_PARSE_BUFFER
        for (;;) {
            size_t used = 0;
            const uint8_t result = mavlink_parse_buffer(chan, p, left, &used, &msg, &status);
            p += used;
            left -= used;
            if (result == MAVLINK_FRAMING_INCOMPLETE) {
                break;
            }
            count += result == MAVLINK_FRAMING_OK;
        }
#else
        // A library from before the buffer parser: its receiver went byte by byte.
        for (; left > 0; left--) {
            count += mavlink_parse_char(chan, *p++, &msg, &status);
        }
#endif
    }
    return count;
}

void benchParse(const char *name, uint8_t chan, const std::vector<uint8_t> &stream,
                mavlink_signing_streams_t *streams = nullptr)
{
    for (const Parser parser : {Parser::ByteWise, Parser::Buffers}) {
        double best = 1e9;
        uint64_t messages = 0;
        for (int r = 0; r < kRepeats; r++) {
            mavlink_reset_channel_status(chan);
            mavlink_get_channel_status(chan)->parse_error = 0;
            if (streams) {
                // Each run replays the same signed frames; start the table afresh.
                *streams = mavlink_signing_streams_t{};
            }
            const Clock::time_point start = Clock::now();
            messages = parseOnce(parser, chan, stream);
            const double s = seconds(start);
            if (s < best) {
                best = s;
            }
        }
        const std::string label = std::string(name) + (parser == Parser::ByteWise ? ", byte by byte" : ", 4 KiB reads");
        const double mb = double(stream.size()) / (1024.0 * 1024.0);
        std::printf("parse %-50s %8.1f MB/s %12.0f messages/s  (%.0f MiB, %llu messages, %u errors)\n", label.c_str(),
                    mb / best, double(messages) / best, mb, static_cast<unsigned long long>(messages),
                    mavlink_get_channel_status(chan)->parse_error);
        std::fflush(stdout);
    }
}

// The recording, named from the top of the source tree: ZVR_SOURCE_DIR, or the folder that
// holds the build folder this program lies in (build/bench/bin).
std::string recordingPath()
{
    std::error_code error;
    const char *given = std::getenv("ZVR_SOURCE_DIR");
    const std::filesystem::path top = given ? std::filesystem::path(given)
        : std::filesystem::canonical("/proc/self/exe", error).parent_path().parent_path().parent_path().parent_path();
    return (top / ZVR_MAVLINK_RECORDING).string();
}

// node-mavlink's recording of a real vehicle, repeated to kRecordedBytes; empty when missing.
std::vector<uint8_t> recordedStream()
{
    std::ifstream file(recordingPath(), std::ios::binary);
    const std::vector<uint8_t> once((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<uint8_t> stream;
    if (once.empty()) {
        return stream;
    }
    stream.reserve(kRecordedBytes + once.size());
    while (stream.size() < kRecordedBytes) {
        stream.insert(stream.end(), once.begin(), once.end());
    }
    return stream;
}

void benchSend(const char *name, uint8_t chan, bool sign)
{
    mavlink_signing_t signing{};
    if (sign) {
        signing.flags = MAVLINK_SIGNING_FLAG_SIGN_OUTGOING;
        mavlink_get_channel_status(chan)->signing = &signing;
    }
    const int n = sign ? 300000 : 3000000;
    double best = 1e9;
    uint64_t bytes = 0;
    for (int r = 0; r < kRepeats; r++) {
        mavlink_message_t msg;
        uint8_t buf[MAVLINK_MAX_PACKET_LEN];
        bytes = 0;
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < n; i++) {
            mavlink_msg_global_position_int_pack_chan(1, 1, chan, &msg, uint32_t(i), 473977418, 85455939, 488000,
                                                      20000, 12, -3, 1, 9000);
            bytes += mavlink_msg_to_send_buffer(buf, &msg);
        }
        const double s = seconds(start);
        if (s < best) {
            best = s;
        }
    }
    mavlink_get_channel_status(chan)->signing = nullptr;
    std::printf("send  %-34s %12.0f messages/s  (%.1f MB/s of frames)\n", name, n / best,
                double(bytes) / (1024.0 * 1024.0) / best);
}

} // namespace

int main()
{
    std::mt19937 rng(2026);
    std::printf("MAVLink library, one core, best of %d runs\n", kRepeats);

    const std::vector<uint8_t> recorded = recordedStream();
    if (recorded.empty()) {
        std::printf("(no recording at %s)\n", recordingPath().c_str());
    } else {
        benchParse("recorded stream (3412-packet file)", 9, recorded);
    }

    const std::vector<uint8_t> telemetry = telemetryStream(1, kStreamBytes);
    benchParse("telemetry mix (MAVLink 2)", 2, telemetry);

    const std::vector<uint8_t> dialect = dialectStream(1, kStreamBytes, rng);
    benchParse("whole dialect (v1 + v2)", 3, dialect);

    // Noise between frames: every 16th frame is preceded by random bytes.
    std::vector<uint8_t> noisy;
    noisy.reserve(telemetry.size() + telemetry.size() / 8);
    for (size_t i = 0; i < telemetry.size(); i++) {
        if (telemetry[i] == MAVLINK_STX && rng() % 16 == 0) {
            for (int k = 0; k < 24; k++) {
                noisy.push_back(uint8_t(rng()));
            }
        }
        noisy.push_back(telemetry[i]);
    }
    benchParse("telemetry mix with noise", 4, noisy);

    // Signed frames cost a SHA-256 each on the way in.
    mavlink_signing_t sendSigning{};
    sendSigning.flags = MAVLINK_SIGNING_FLAG_SIGN_OUTGOING;
    mavlink_get_channel_status(5)->signing = &sendSigning;
    const std::vector<uint8_t> signedStream = telemetryStream(5, 8u << 20);
    mavlink_signing_t receiveSigning{};
    mavlink_signing_streams_t streams{};
    mavlink_get_channel_status(6)->signing = &receiveSigning;
    mavlink_get_channel_status(6)->signing_streams = &streams;
    benchParse("telemetry mix, signed", 6, signedStream, &streams);
    mavlink_get_channel_status(6)->signing = nullptr;
    mavlink_get_channel_status(6)->signing_streams = nullptr;
    benchParse("telemetry mix, signed, unchecked", 6, signedStream);

    benchSend("GLOBAL_POSITION_INT", 7, false);
    benchSend("GLOBAL_POSITION_INT, signed", 8, true);
    return 0;
}
