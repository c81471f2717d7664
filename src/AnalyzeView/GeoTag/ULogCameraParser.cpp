#include "ULogCameraParser.h"

#include "PX4ULogUtility.h"
#include "ULogMessageFormat.h"

#include <QtCore/QCoreApplication>

#include <cmath>

namespace {

// Listed and resolved: an optional field that is merely declared is read as absent.
bool hasField(const ulog_cpp::TypedDataView &sample, const std::string &name)
{
    const auto &fields = sample.format().fieldMap();
    const auto it = fields.find(name);
    return it != fields.end() && it->second && it->second->definitionResolved();
}

GeoTagData captureFrom(const ulog_cpp::TypedDataView &sample)
{
    GeoTagData tag;
    tag.timestamp = qint64(sample["timestamp"].as<uint64_t>() / 1000000ULL);
    tag.imageSequence = sample["seq"].as<uint32_t>();
    // Wraps 180 to -180 but leaves values below -180 out of range, so they stay invalid.
    const double lon = std::fmod(sample["lon"].as<double>() + 180.0, 360.0) - 180.0;
    const double lat = sample["lat"].as<double>();
    const float alt = sample["alt"].as<float>();
    tag.coordinate = QGeoCoordinate(lat, lon, double(alt));
    if (hasField(sample, "timestamp_utc")) {
        tag.timestampUtc = qint64(sample["timestamp_utc"].as<uint64_t>() / 1000000ULL);
    }
    if (hasField(sample, "ground_distance")) {
        tag.groundDistance = sample["ground_distance"].as<float>();
    }
    if (hasField(sample, "q")) {
        const float w = sample["q"][0].as<float>();
        const float x = sample["q"][1].as<float>();
        const float y = sample["q"][2].as<float>();
        const float z = sample["q"][3].as<float>();
        tag.attitude = QQuaternion(w, x, y, z);
    }
    tag.captureResult = hasField(sample, "result") ? sample["result"].as<int8_t>() : int8_t(1);
    return tag;
}

} // namespace

namespace ULogParser {

bool getTagsFromLog(const char *data, qint64 size, QList<GeoTagData> &tags, QString &errorMessage)
{
    tags.clear();
    const bool read = PX4ULogUtility::iterateMessages(
        reinterpret_cast<const uint8_t *>(data), size, "camera_capture",
        [&tags](const ulog_cpp::TypedDataView &sample) {
            tags.append(captureFrom(sample));
            return true;
        },
        errorMessage);
    if (!read) {
        tags.clear();
        return false;
    }
    if (tags.isEmpty()) {
        errorMessage = QCoreApplication::translate("ULogParser", "Could not detect camera_capture packets in ULog");
        return false;
    }
    return true;
}

} // namespace ULogParser
