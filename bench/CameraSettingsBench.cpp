// A camera definition with 300 settings, 3000 options, 300 exclusions and 600 range limits:
// loading it into a camera's settings, and one settings change (active list and range
// limits) afterwards. Budgets: 50 ms and 0.5 ms.
#if !__has_include("CameraDefinition.h")
#include <cstdio>
int main()
{
    std::printf("camera settings: not in this revision\n");
    return 0;
}
#else
#include "BenchSupport.h"
#include "Fact.h"
#include "SettingsManager.h"
#include "VehicleCameraControl.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

constexpr int kSettings = 300;
constexpr int kOptions = 10;
constexpr int kRepeats = 9;

QByteArray generatedDefinition()
{
    QByteArray xml = "<mavlinkcamera><definition version=\"1\"><model>B</model><vendor>V</vendor></definition><parameters>";
    for (int s = 0; s < kSettings; ++s) {
        const QByteArray name = "CAM_S" + QByteArray::number(s);
        const QByteArray next = "CAM_S" + QByteArray::number((s + 1) % kSettings);
        const QByteArray other = "CAM_S" + QByteArray::number((s + 7) % kSettings);
        xml += "<parameter name=\"" + name + "\" type=\"uint32\" default=\"0\"><description>Setting " + QByteArray::number(s)
               + "</description><options>";
        for (int o = 0; o < kOptions; ++o) {
            xml += "<option name=\"Option " + QByteArray::number(o) + "\" value=\"" + QByteArray::number(o) + "\">";
            if (o == 1) {
                xml += "<exclusions><exclude>" + other + "</exclude></exclusions>";
            }
            if (o == 2 || o == 3) {
                xml += "<parameterranges><parameterrange parameter=\"" + next + "\" condition=\"" + other + "=0\">";
                for (int r = 0; r < 3; ++r) {
                    xml += "<roption name=\"Option " + QByteArray::number(r) + "\" value=\"" + QByteArray::number(r) + "\"/>";
                }
                xml += "</parameterrange></parameterranges>";
            }
            xml += "</option>";
        }
        xml += "</options></parameter>";
    }
    return xml + "</parameters></mavlinkcamera>";
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir settingsDir;
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
    SettingsManager::instance()->init();
    qputenv("QT_LOGGING_RULES", "*.warning=false");

    const QByteArray definition = generatedDefinition();
    QList<double> loads;
    QList<double> changes;
    QList<double> parses;
    for (int round = 0; round < kRepeats; ++round) {
        VehicleCameraControl camera(nullptr, nullptr, 100);
        QElapsedTimer timer;
        timer.start();
        CameraDefinition parsed;
        (void) CameraDefinition::parse(definition, parsed, nullptr);
        parses.append(timer.nsecsElapsed() / 1e6);
        timer.restart();
        emit camera.dataReady(definition);
        loads.append(timer.nsecsElapsed() / 1e6);
        if (camera.activeSettings().size() != kSettings) {
            std::printf("camera settings: loaded %lld settings, expected %d\n",
                        static_cast<long long>(camera.activeSettings().size()), kSettings);
            return 1;
        }
        QList<double> roundChanges;
        for (int s = 0; s < kSettings; s += 10) {
            Fact *fact = camera.getFact(QStringLiteral("CAM_S%1").arg(s));
            fact->containerSetRawValue(uint((s / 10) % 4));
            timer.restart();
            camera.factChanged(fact);
            roundChanges.append(timer.nsecsElapsed() / 1e6);
        }
        changes.append(median(roundChanges));
    }
    std::printf("camera settings: load %d settings, %d options: %.2f ms (budget 50 ms)\n", kSettings, kSettings * kOptions,
                median(loads));
    std::printf("camera settings: of which reading the file: %.2f ms\n", median(parses));
    std::printf("camera settings: factChanged: %.3f ms (budget 0.5 ms)\n", median(changes));
    return 0;
}
#endif
