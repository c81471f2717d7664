#include "DataFlashParser.h"

#include "APMDataFlashUtility.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QCoreApplication>

#include <cmath>

ZVR_LOGGING_CATEGORY(DataFlashParserLog, "AnalyzeView.DataFlashParser")

namespace {

QString parserText(const char *text)
{
    return QCoreApplication::translate("DataFlashParser", text);
}

bool fail(QList<GeoTagData> &tags, QString &errorMessage, const char *text)
{
    tags.clear();
    errorMessage = parserText(text);
    return false;
}

double valueOr(const QVariantMap &values, const QString &name, double fallback = 0.0)
{
    const auto it = values.constFind(name);
    return it == values.constEnd() ? fallback : it->toDouble();
}

GeoTagData tagFromCam(const QVariantMap &values)
{
    GeoTagData tag;
    if (const auto it = values.constFind(QStringLiteral("TimeUS")); it != values.constEnd()) {
        tag.timestamp = qint64(it->toULongLong() / 1000000ULL);
    }
    if (const auto it = values.constFind(QStringLiteral("Img")); it != values.constEnd()) {
        tag.imageSequence = it->toUInt();
    }
    const double lat = valueOr(values, QStringLiteral("Lat"));
    const double lng = valueOr(values, QStringLiteral("Lng"));
    double alt = 0.0;
    if (values.contains(QStringLiteral("Alt"))) {
        alt = valueOr(values, QStringLiteral("Alt"));
    } else {
        alt = valueOr(values, QStringLiteral("GPSAlt"));
    }
    tag.coordinate = QGeoCoordinate(lat, lng, alt);
    tag.attitude = DataFlashParser::attitudeFromEuler(float(valueOr(values, QStringLiteral("R"))),
                                                      float(valueOr(values, QStringLiteral("P"))),
                                                      float(valueOr(values, QStringLiteral("Y"))));
    tag.captureResult = 1;
    return tag;
}

} // namespace

namespace DataFlashParser {

QQuaternion attitudeFromEuler(float rollDeg, float pitchDeg, float yawDeg)
{
    constexpr float pi = 3.14159274f;
    const auto half = [](float angle) { return ((angle * 0.5f) * pi) / 180.0f; };
    const float sr = std::sin(half(rollDeg)), cr = std::cos(half(rollDeg));
    const float sp = std::sin(half(pitchDeg)), cp = std::cos(half(pitchDeg));
    const float sy = std::sin(half(yawDeg)), cy = std::cos(half(yawDeg));
    return QQuaternion(cr * cp * cy + sr * sp * sy, sr * cp * cy - cr * sp * sy, cr * sp * cy + sr * cp * sy,
                       cr * cp * sy - sr * sp * cy);
}

bool getTagsFromLog(const char *data, qint64 size, QList<GeoTagData> &tags, QString &errorMessage)
{
    tags.clear();
    const auto *bytes = reinterpret_cast<const uint8_t *>(data);
    if (!data || size < 3 || bytes[0] != APMDataFlashUtility::kHeader1 || bytes[1] != APMDataFlashUtility::kHeader2) {
        return fail(tags, errorMessage, "Invalid DataFlash log format");
    }

    APMDataFlashUtility::FormatTable formats;
    if (!APMDataFlashUtility::parseFmtMessages(bytes, size, formats)) {
        return fail(tags, errorMessage, "No message formats found in log");
    }

    uint8_t camType = 0;
    for (auto it = formats.constBegin(); it != formats.constEnd(); ++it) {
        if (it->name == QLatin1String("CAM")) {
            camType = it.key();
            qCDebug(DataFlashParserLog) << "Found CAM format:" << it->name << "columns:" << it->columns;
            break;
        }
    }
    if (camType == 0) {
        return fail(tags, errorMessage, "No CAM (camera) messages found in log");
    }

    APMDataFlashUtility::iterateMessages(
        bytes, size, formats,
        [camType, &tags](uint8_t type, const uint8_t *body, int, const APMDataFlashUtility::MessageFormat &format) {
            if (type != camType) {
                return true;
            }
            const GeoTagData tag = tagFromCam(APMDataFlashUtility::parseMessage(body, format));
            if (tag.coordinate.isValid()) {
                tags.append(tag);
            }
            return true;
        },
        {});

    if (tags.isEmpty()) {
        return fail(tags, errorMessage, "No valid camera capture events found in log");
    }
    qCDebug(DataFlashParserLog) << "Parsed" << tags.size() << "camera capture events";
    return true;
}

} // namespace DataFlashParser
