// Parameter metadata from a vehicle's component information, as the parameter manager uses
// it at every connect on the main thread: loading a 1 500-entry file with 100 "{n}"
// patterns, then the first request of 1 500 parameters, 500 of them through the patterns.

#include "BenchSupport.h"
#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>

#include <algorithm>
#include <cstdio>

#if __has_include("CompInfoParam.h") && __has_include("CompInfo.h")
#include "CompInfoParam.h"
#define ZVR_HAVE_COMPINFO_PARAM 1
#endif

namespace {

constexpr int kEntries = 1500;
constexpr int kPatterns = 100;
constexpr int kLookups = 1500;
constexpr int kPatternLookups = 500;
constexpr int kRounds = 7;

QByteArray generatedMetaData(QStringList *names)
{
    QJsonArray parameters;
    for (int i = 0; i < kEntries - kPatterns; ++i) {
        const QString name = QStringLiteral("GRP%1_P%2").arg(i / 20).arg(i % 20);
        if (names->size() < kLookups - kPatternLookups) {
            names->append(name);
        }
        QJsonArray values;
        for (int v = 0; v < 8; ++v) {
            values.append(QJsonObject{{"value", v}, {"description", QStringLiteral("Value %1 of %2").arg(v).arg(name)}});
        }
        parameters.append(QJsonObject{{"name", name},
                                      {"type", i % 2 ? "Int32" : "Float"},
                                      {"shortDesc", QStringLiteral("Short description of %1").arg(name)},
                                      {"longDesc", QStringLiteral("A longer description of %1, a sentence or two.").arg(name)},
                                      {"units", "m/s"},
                                      {"min", 0},
                                      {"max", 4096},
                                      {"default", 1},
                                      {"values", values}});
    }
    for (int p = 0; p < kPatterns; ++p) {
        parameters.append(QJsonObject{{"name", QStringLiteral("PAT%1_{n}_X").arg(p)},
                                      {"type", "Int32"},
                                      {"shortDesc", QStringLiteral("Pattern %1 element {n}").arg(p)},
                                      {"longDesc", QStringLiteral("Element {n} of pattern %1.").arg(p)}});
    }
    for (int i = 0; i < kPatternLookups; ++i) {
        names->append(QStringLiteral("PAT%1_%2_X").arg(i % kPatterns).arg(i / kPatterns + 1));
    }
    return QJsonDocument(QJsonObject{{"version", 1}, {"parameters", parameters}}).toJson();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
#ifndef ZVR_HAVE_COMPINFO_PARAM
    std::printf("component information parameter metadata: not in this revision\n");
    return 0;
#else
    QTemporaryDir dir;
    QStringList names;
    const QByteArray json = generatedMetaData(&names);
    const QString path = dir.filePath(QStringLiteral("parameter.json"));
    if (!writeBenchFile(path, json)) {
        return 1;
    }

    QList<double> loadMs;
    QList<double> lookupMs;
    QList<double> totalMs;
    for (int round = 0; round < kRounds; ++round) {
        CompInfoParam param(1, nullptr);
        QElapsedTimer timer;
        timer.start();
        param.setJson(path);
        const double load = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        timer.restart();
        for (const QString &name : std::as_const(names)) {
            (void) param.factMetaDataForName(name, FactMetaData::valueTypeInt32);
        }
        const double lookup = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        loadMs.append(load);
        lookupMs.append(lookup);
        totalMs.append(load + lookup);
    }
    std::printf("setJson of %d entries (%d patterns, %.1f MB): median of %d: %.1f ms\n", kEntries, kPatterns,
                static_cast<double>(json.size()) / (1024.0 * 1024.0), kRounds, median(loadMs));
    std::printf("factMetaDataForName of %d names (%d through patterns): median %.1f ms\n",
                static_cast<int>(names.size()), kPatternLookups, median(lookupMs));
    std::printf("both (the main thread's share of a connect, limit 150 ms): median %.1f ms\n", median(totalMs));
    return 0;
#endif
}
