#include "LogViewerParamMetaData.h"

#include "APMParameterMetaData.h"
#include "FactMetaData.h"
#include "PX4ParameterMetaData.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QFileInfo>
#include <QtCore/QVariantMap>

#include <memory>

ZVR_LOGGING_CATEGORY(LogViewerParamMetaDataLog, "AnalyzeView.LogViewerParamMetaData")

namespace {

void enrichParameters(QVariantList &parameters, ParameterMetaData &source)
{
    for (qsizetype i = 0; i < parameters.size(); ++i) {
        QVariantMap entry = parameters.at(i).toMap();
        const QString name = entry.value(QStringLiteral("name")).toString();
        const bool isFloat = entry.value(QStringLiteral("isFloat")).toBool();
        const FactMetaData *metaData = source.getMetaDataForFact(
            name, isFloat ? FactMetaData::valueTypeFloat : FactMetaData::valueTypeInt32);
        if (!metaData) {
            continue;
        }
        entry.insert(QStringLiteral("decimalPlaces"), metaData->decimalPlaces());
        entry.insert(QStringLiteral("units"), metaData->rawUnits());
        entry.insert(QStringLiteral("shortDescription"), metaData->shortDescription());
        entry.insert(QStringLiteral("enumStrings"), metaData->enumStrings());
        entry.insert(QStringLiteral("enumValues"), metaData->enumValues());
        parameters[i] = entry;
    }
}

QString vehicleWord(const QString &vehicleType)
{
    if (vehicleType == QLatin1String("ArduCopter")) {
        return QStringLiteral("Copter");
    }
    if (vehicleType == QLatin1String("ArduPlane")) {
        return QStringLiteral("Plane");
    }
    if (vehicleType == QLatin1String("ArduRover")) {
        return QStringLiteral("Rover");
    }
    if (vehicleType == QLatin1String("ArduSub")) {
        return QStringLiteral("Sub");
    }
    return QString();
}

} // namespace

void LogViewerParamMetaData::enrichForPX4(QVariantList &parameters)
{
    if (parameters.isEmpty()) {
        return;
    }
    auto source = std::make_unique<PX4ParameterMetaData>();
    source->loadParameterFactMetaDataFile(QStringLiteral(":/FirmwarePlugin/PX4/PX4ParameterFactMetaData.json"));
    enrichParameters(parameters, *source);
}

void LogViewerParamMetaData::enrichForAPM(QVariantList &parameters, const QString &vehicleType, int major, int minor)
{
    enrichForAPM(parameters, vehicleType, major, minor, QStringLiteral(":/FirmwarePlugin/APM"));
}

QString LogViewerParamMetaData::apmMetaDataFile(const QString &vehicleType, int major, int minor, const QString &resourceDir)
{
    const QString word = vehicleWord(vehicleType);
    if (word.isEmpty()) {
        qCDebug(LogViewerParamMetaDataLog) << "Unknown APM vehicle type:" << vehicleType;
        return QString();
    }
    const auto pathFor = [&](int fileMajor, int fileMinor) {
        return QStringLiteral("%1/APMParameterFactMetaData.%2.%3.%4.json").arg(resourceDir, word).arg(fileMajor).arg(fileMinor);
    };
    const auto exists = [](const QString &path) {
        const QFileInfo info(path);
        return info.exists() && info.isFile();
    };

    // Newest file at or below the log's version; minor 0 never occurs in this walk.
    int m = minor >= 0 ? minor : 99;
    if (m != 0) {
        int M = major >= 4 ? major : 9;
        while (M >= 4) {
            const QString path = pathFor(M, m);
            if (exists(path)) {
                return path;
            }
            if (m == 1) {
                m = 10;
                --M;
            } else {
                --m;
            }
        }
    }
    for (int i = 0; i <= 9; ++i) {
        const QString path = pathFor(4, i);
        if (exists(path)) {
            return path;
        }
    }
    qCDebug(LogViewerParamMetaDataLog) << "No APM metadata file found for" << vehicleType << major << "." << minor;
    return QString();
}

void LogViewerParamMetaData::enrichForAPM(QVariantList &parameters, const QString &vehicleType, int major, int minor,
                                          const QString &resourceDir)
{
    if (parameters.isEmpty()) {
        return;
    }
    const QString path = apmMetaDataFile(vehicleType, major, minor, resourceDir);
    if (path.isEmpty()) {
        return;
    }
    qCDebug(LogViewerParamMetaDataLog) << "Loading APM metadata:" << path;
    auto source = std::make_unique<APMParameterMetaData>();
    source->loadParameterFactMetaDataFile(path);
    enrichParameters(parameters, *source);
}
