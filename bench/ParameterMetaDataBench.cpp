// Parameter metadata in the ArduPilot layout: loading a generated file of about 2 MB and
// 2 000 parameters, then building the metadata of every parameter once (the first request
// of each name, which is what a vehicle's parameter download asks for).

#include "BenchSupport.h"
#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>

#include <algorithm>
#include <cstdio>

#if __has_include("APMParameterMetaData.h")
#include "APMParameterMetaData.h"
#define ZVR_HAVE_PARAMETER_METADATA 1
#endif

namespace {

constexpr int kParameters = 2000;
constexpr int kRounds = 5;

QByteArray generatedMetaData(QStringList *names)
{
    QJsonObject root;
    for (int block = 0; block < kParameters / 20; ++block) {
        QJsonObject parameters;
        for (int i = 0; i < 20; ++i) {
            const QString name = QStringLiteral("GRP%1_PARAM_%2").arg(block).arg(i);
            names->append(name);
            QJsonObject values;
            QJsonObject bitmask;
            for (int v = 0; v < 12; ++v) {
                values.insert(QString::number(v), QStringLiteral("Value %1 of %2, a description of some length").arg(v).arg(name));
                bitmask.insert(QString::number(v), QStringLiteral("Bit %1").arg(v));
            }
            QJsonObject attributes{
                {QStringLiteral("DisplayName"), QStringLiteral("Display name of %1").arg(name)},
                {QStringLiteral("Description"),
                 QStringLiteral("A long description of %1, as the firmware documents its parameters, with a "
                                "sentence or two about what it does, when it applies and what to watch for.")
                     .arg(name)},
                {QStringLiteral("User"), i % 2 ? QStringLiteral("Standard") : QStringLiteral("Advanced")},
                {QStringLiteral("Units"), QStringLiteral("m/s")},
                {QStringLiteral("Increment"), QStringLiteral("1")},
                {QStringLiteral("Range"), QJsonObject{{QStringLiteral("low"), QStringLiteral("0")},
                                                      {QStringLiteral("high"), QStringLiteral("4096")}}},
                {QStringLiteral("RebootRequired"), QStringLiteral("True")},
            };
            attributes.insert(i % 2 ? QStringLiteral("Values") : QStringLiteral("Bitmask"), i % 2 ? values : bitmask);
            parameters.insert(name, attributes);
        }
        root.insert(QStringLiteral("GRP%1_").arg(block), parameters);
    }
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
#ifndef ZVR_HAVE_PARAMETER_METADATA
    std::printf("parameter metadata: not in this revision\n");
    return 0;
#else
    QTemporaryDir dir;
    QStringList names;
    const QByteArray json = generatedMetaData(&names);
    const QString path = dir.filePath(QStringLiteral("APMParameterFactMetaData.Bench.4.6.json"));
    if (!writeBenchFile(path, json)) {
        return 1;
    }

    QList<double> loadMs;
    QList<double> lookupMs;
    for (int round = 0; round < kRounds; ++round) {
        APMParameterMetaData metaData;
        QElapsedTimer timer;
        timer.start();
        metaData.loadParameterFactMetaDataFile(path);
        loadMs.append(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        timer.restart();
        for (const QString &name : std::as_const(names)) {
            (void) metaData.getMetaDataForFact(name, FactMetaData::valueTypeInt32);
        }
        lookupMs.append(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    const double megabytes = static_cast<double>(json.size()) / (1024.0 * 1024.0);
    const double load = median(loadMs);
    const double lookup = median(lookupMs);
    std::printf("load %.1f MB, %d parameters: %.1f loads/s (median of %d: %.1f ms)\n", megabytes,
                static_cast<int>(names.size()), 1000.0 / load, kRounds, load);
    std::printf("first request of every parameter: %.0f lookups/s (median of %d: %.1f ms for %d)\n",
                names.size() * 1000.0 / lookup, kRounds, lookup, static_cast<int>(names.size()));
    return 0;
#endif
}
