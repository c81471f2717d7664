#include "ZVRSizeText.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLocale>

namespace {

// Units are shown in the interface language ("КБ" in Ukrainian); untranslated they stay as written.
QString unit(const char *text)
{
    return QCoreApplication::translate("ZVRSizeText", text);
}

} // namespace

namespace ZVR {

QString bigSizeToString(quint64 bytes)
{
    const QLocale locale;
    constexpr double kilo = 1024.0;
    const double value = static_cast<double>(bytes);
    if (bytes < 1024ULL) {
        return locale.toString(static_cast<qulonglong>(bytes)) + unit(QT_TRANSLATE_NOOP("ZVRSizeText", "B"));
    }
    if (bytes < 1024ULL * 1024ULL) {
        return locale.toString(value / kilo, 'f', 1) + unit(QT_TRANSLATE_NOOP("ZVRSizeText", "KB"));
    }
    if (bytes < 1024ULL * 1024ULL * 1024ULL) {
        return locale.toString(value / (kilo * kilo), 'f', 1) + unit(QT_TRANSLATE_NOOP("ZVRSizeText", "MB"));
    }
    if (bytes < 1024ULL * 1024ULL * 1024ULL * 1024ULL) {
        return locale.toString(value / (kilo * kilo * kilo), 'f', 1) + unit(QT_TRANSLATE_NOOP("ZVRSizeText", "GB"));
    }
    return locale.toString(value / (kilo * kilo * kilo * kilo), 'f', 1) + unit(QT_TRANSLATE_NOOP("ZVRSizeText", "TB"));
}

QString bigSizeMBToString(quint64 megabytes)
{
    const QLocale locale;
    constexpr double kilo = 1024.0;
    const double value = static_cast<double>(megabytes);
    if (megabytes < 1024ULL) {
        return locale.toString(value, 'f', 0) + QStringLiteral(" ") + unit(QT_TRANSLATE_NOOP("ZVRSizeText", "MB"));
    }
    if (megabytes < 1024ULL * 1024ULL) {
        return locale.toString(value / kilo, 'f', 1) + QStringLiteral(" ") + unit(QT_TRANSLATE_NOOP("ZVRSizeText", "GB"));
    }
    return locale.toString(value / (kilo * kilo), 'f', 2) + QStringLiteral(" ") + unit(QT_TRANSLATE_NOOP("ZVRSizeText", "TB"));
}

} // namespace ZVR
