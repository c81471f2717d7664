#include "ZVRSizeText.h"

#include <QtCore/QLocale>

namespace ZVR {

QString bigSizeToString(quint64 bytes)
{
    const QLocale locale;
    constexpr double kilo = 1024.0;
    const double value = static_cast<double>(bytes);
    if (bytes < 1024ULL) {
        return locale.toString(static_cast<qulonglong>(bytes)) + QStringLiteral("B");
    }
    if (bytes < 1024ULL * 1024ULL) {
        return locale.toString(value / kilo, 'f', 1) + QStringLiteral("KB");
    }
    if (bytes < 1024ULL * 1024ULL * 1024ULL) {
        return locale.toString(value / (kilo * kilo), 'f', 1) + QStringLiteral("MB");
    }
    if (bytes < 1024ULL * 1024ULL * 1024ULL * 1024ULL) {
        return locale.toString(value / (kilo * kilo * kilo), 'f', 1) + QStringLiteral("GB");
    }
    return locale.toString(value / (kilo * kilo * kilo * kilo), 'f', 1) + QStringLiteral("TB");
}

QString bigSizeMBToString(quint64 megabytes)
{
    const QLocale locale;
    constexpr double kilo = 1024.0;
    const double value = static_cast<double>(megabytes);
    if (megabytes < 1024ULL) {
        return locale.toString(value, 'f', 0) + QStringLiteral(" MB");
    }
    if (megabytes < 1024ULL * 1024ULL) {
        return locale.toString(value / kilo, 'f', 1) + QStringLiteral(" GB");
    }
    return locale.toString(value / (kilo * kilo), 'f', 2) + QStringLiteral(" TB");
}

} // namespace ZVR
