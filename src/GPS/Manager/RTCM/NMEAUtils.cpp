#include "NMEAUtils.h"

#include <QtCore/QDateTime>

#include <cmath>

namespace {

QByteArray nmeaChecksum(QByteArrayView body)
{
    uint8_t checksum = 0;
    for (const char c : body) {
        checksum ^= static_cast<uint8_t>(c);
    }
    return QByteArray::number(checksum, 16).toUpper().rightJustified(2, '0');
}

QByteArray nmeaAngle(double value, int degreeDigits)
{
    const double magnitude = std::fabs(value);
    int degrees = static_cast<int>(magnitude);
    double minutes = std::trunc((magnitude - degrees) * 60.0 * 10000.0 + 0.5) / 10000.0;
    if (minutes >= 60.0) {
        minutes -= 60.0;
        ++degrees;
    }
    QByteArray minuteText = QByteArray::number(minutes, 'f', 4);
    if (minutes < 10.0) {
        minuteText.prepend('0');
    }
    return QByteArray::number(degrees).rightJustified(degreeDigits, '0') + minuteText;
}

} // namespace

namespace NMEAUtils {

QByteArray makeGGA(const QGeoCoordinate &coordinate, double altitude, int fixQuality, int satellites)
{
    return makeGGA(coordinate, altitude, fixQuality, satellites, QDateTime::currentDateTimeUtc().time());
}

QByteArray makeGGA(const QGeoCoordinate &coordinate, double altitude, int fixQuality, int satellites,
                   const QTime &utcTime)
{
    const double latitude = coordinate.latitude();
    const double longitude = coordinate.longitude();
    if (!std::isfinite(altitude)) {
        altitude = 0.0;
    }
    QByteArray body = "GPGGA,";
    body += utcTime.toString(QStringLiteral("hhmmss")).toLatin1() + ',';
    body += nmeaAngle(latitude, 2) + ',' + (latitude >= 0 ? "N" : "S") + ',';
    body += nmeaAngle(longitude, 3) + ',' + (longitude >= 0 ? "E" : "W") + ',';
    body += QByteArray::number(fixQuality) + ',' + QByteArray::number(satellites) + ',';
    body += "1.0,";
    body += QByteArray::number(altitude, 'f', 1) + ",M,0.0,M,,";
    return '$' + body + '*' + nmeaChecksum(body) + "\r\n";
}

QByteArray repairChecksum(const QByteArray &sentence)
{
    // A line ending given with the sentence is no part of its checksum.
    QByteArray trimmed = sentence;
    while (trimmed.endsWith('\n') || trimmed.endsWith('\r')) {
        trimmed.chop(1);
    }
    const QByteArray &input = trimmed.size() >= 5 ? trimmed : sentence;
    QByteArray result = input;
    if (input.size() >= 5 && sentence.startsWith('$')) {
        const qsizetype star = input.lastIndexOf('*');
        if (star <= 1) {
            result += '*' + nmeaChecksum(QByteArrayView(input).sliced(1));
        } else {
            const QByteArray checksum = nmeaChecksum(QByteArrayView(input).sliced(1, star - 1));
            const QByteArray given = input.mid(star + 1, 2).toUpper();
            if (given != checksum) {
                result = input.left(star + 1) + checksum;
            }
        }
    }
    if (!result.endsWith("\r\n")) {
        result += "\r\n";
    }
    return result;
}

} // namespace NMEAUtils
