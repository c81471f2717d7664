// The ArduPilot packed parameter file (parse and apply to Facts) and the PX4 cache hash,
// each for a set of 1 500 parameters. Budgets: 50 ms and 5 ms.
#if !__has_include("PackedParamFile.h")
// A revision before the packed file: nothing to measure, so a comparison still builds.
#include <cstdio>
int main()
{
    std::printf("packed parameter file: not in this revision\n");
    return 0;
}
#else
#include "Fact.h"
#include "FactMetaData.h"
#include "PackedParamFile.h"
#include "ParameterManager.h"

#include <QtCore/QBuffer>
#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QMap>
#include <QtCore/QtEndian>

#include <cstdio>
#include <memory>

namespace {

constexpr int kParams = 1500;
constexpr int kRepeats = 20;

QString paramName(int i)
{
    // Groups of shared prefixes, as a vehicle's names have.
    return QStringLiteral("GRP%1_PARAM_%2").arg(i / 40, 2, 10, QLatin1Char('0')).arg(i % 40, 2, 10, QLatin1Char('0'));
}

QByteArray packedFile()
{
    QByteArray bytes;
    const auto put16 = [&bytes](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        bytes.append(b, 2);
    };
    put16(0x671C);
    put16(kParams);
    put16(kParams);
    QByteArray previous;
    for (int i = 0; i < kParams; ++i) {
        const QByteArray name = paramName(i).toLatin1();
        int common = 0;
        while (common < 15 && common < previous.size() && common < name.size() - 1 && previous[common] == name[common]) {
            ++common;
        }
        const QByteArray rest = name.mid(common);
        const int ptype = (i % 2) ? 4 : 3;
        bytes.append(static_cast<char>(0x10 | ptype));
        bytes.append(static_cast<char>(((rest.size() - 1) << 4) | common));
        bytes.append(rest);
        char value[4];
        qToLittleEndian<qint32>(i, value);
        bytes.append(value, 4); // value
        bytes.append(value, 4); // default
        previous = name;
    }
    return bytes;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QByteArray file = packedFile();

    double bestParse = 1e9;
    int applied = 0;
    for (int run = 0; run < kRepeats; ++run) {
        QMap<QString, Fact *> facts;
        std::vector<std::unique_ptr<Fact>> owned;
        std::vector<std::unique_ptr<FactMetaData>> metaData;
        QBuffer buffer;
        buffer.setData(file);
        buffer.open(QIODevice::ReadOnly);
        QElapsedTimer timer;
        timer.start();
        int count = 0;
        const bool ok = PackedParamFile::parse(
            buffer,
            [&](const PackedParamFile::Entry &entry) {
                Fact *fact = facts.value(entry.name);
                if (!fact) {
                    owned.push_back(std::make_unique<Fact>(1, entry.name, entry.type));
                    metaData.push_back(std::make_unique<FactMetaData>(entry.type, entry.name));
                    fact = owned.back().get();
                    fact->setMetaData(metaData.back().get());
                    facts.insert(entry.name, fact);
                }
                if (entry.defaultValue.isValid()) {
                    fact->metaData()->setVehicleRawDefaultValue(entry.defaultValue);
                }
                fact->containerSetRawValue(entry.value);
            },
            &count);
        bestParse = qMin(bestParse, timer.nsecsElapsed() / 1e6);
        if (!ok) {
            std::printf("packed file did not parse\n");
            return 1;
        }
        applied = static_cast<int>(facts.count());
    }

    ParameterManager::CachedParamMap cache;
    for (int i = 0; i < kParams; ++i) {
        cache.insert(paramName(i), (i % 2) ? qMakePair(static_cast<int>(FactMetaData::valueTypeFloat), QVariant(i * 0.5f))
                                           : qMakePair(static_cast<int>(FactMetaData::valueTypeInt32), QVariant(i)));
    }
    double bestCrc = 1e9;
    quint32 crc = 0;
    for (int run = 0; run < kRepeats; ++run) {
        QElapsedTimer timer;
        timer.start();
        crc = ParameterManager::cacheCrc(cache, nullptr);
        bestCrc = qMin(bestCrc, timer.nsecsElapsed() / 1e6);
    }

    std::printf("Parameter files, best of %d runs\n", kRepeats);
    std::printf("packed file parse and apply, %d entries with defaults  %8.2f ms (budget 50 ms, %d Facts)\n", kParams,
                bestParse, applied);
    std::printf("cache hash, %d entries                               %8.3f ms (budget 5 ms, crc %08x)\n", kParams,
                bestCrc, crc);
    return (bestParse <= 50.0 && bestCrc <= 5.0) ? 0 : 1;
}
#endif
