#pragma once

#include <QtCore/QString>
#include <QtCore/QVariantList>

// Adds units, decimal places, short descriptions and enumerations from the firmware plugins'
// metadata files to a log's parameter list. Each call loads its file afresh; nothing is kept.
class LogViewerParamMetaData
{
public:
    static void enrichForPX4(QVariantList &parameters);
    // Version parts are -1 when the log does not give them.
    static void enrichForAPM(QVariantList &parameters, const QString &vehicleType, int major, int minor);

    // The ArduPilot metadata file for a log under resourceDir, or an empty string when the
    // vehicle is unknown or no file fits. The directory is a seam for tests.
    static QString apmMetaDataFile(const QString &vehicleType, int major, int minor,
                                   const QString &resourceDir = QStringLiteral(":/FirmwarePlugin/APM"));
    static void enrichForAPM(QVariantList &parameters, const QString &vehicleType, int major, int minor,
                             const QString &resourceDir);
};
