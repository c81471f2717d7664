// The actuator model of an octocopter with eight servos: one parametersChanged (median,
// budget 2 ms), and a change of every parameter the model watches, one after another
// (budget 0.5 s in all). Both run on the main thread at parameter changes.
#include "Actuators.h"
#include "BenchSupport.h"
#include "MultiVehicleManager.h"
#include "ParameterManager.h"
#include "QmlObjectListModel.h"
#include "SettingsManager.h"
#include "Vehicle.h"
#include "VehicleBenchSupport.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtCore/QCoreApplication>

#include <mavlink.h>

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kMotors = 8;
constexpr int kServos = 8;
constexpr int kChannels = kMotors + kServos;
constexpr int kRepeats = 50;

QJsonObject metadata()
{
    QJsonArray channels;
    for (int i = 1; i <= kChannels; ++i) {
        channels.append(QJsonObject{{"label", QStringLiteral("MAIN %1").arg(i)}, {"param-index", i}});
    }
    QJsonArray perChannel;
    for (const char *function : {"function", "disarmed", "min", "max", "failsafe"}) {
        perChannel.append(QJsonObject{{"label", function},
                                      {"name", QStringLiteral("PWM_MAIN_%1${i}").arg(QString(function).left(4).toUpper())},
                                      {"function", function}});
    }
    const QJsonArray outputs{QJsonObject{
        {"label", "PWM MAIN"},
        {"subgroups", QJsonArray{QJsonObject{{"supported-actions", QJsonObject{{"beep", QJsonObject{{"supported-if", "DSHOT_ON==1"}}}}},
                                             {"per-channel-parameters", perChannel},
                                             {"channels", channels}}}}}};
    QJsonObject functions{{"0", QJsonObject{{"label", "Disabled"}}}};
    for (int i = 1; i <= 12; ++i) {
        functions[QString::number(100 + i)] = QJsonObject{{"label", QStringLiteral("Motor %1").arg(i)}};
    }
    for (int i = 1; i <= 8; ++i) {
        functions[QString::number(200 + i)] = QJsonObject{{"label", QStringLiteral("Servo %1").arg(i)}};
    }
    const QJsonObject types{
        {"motor", QJsonObject{{"function-min", 101}, {"function-max", 112}, {"values", QJsonObject{{"min", 0}, {"max", 1}}}}},
        {"servo", QJsonObject{{"function-min", 201}, {"function-max", 208}, {"values", QJsonObject{{"min", -1}, {"max", 1}}}}}};
    const QJsonArray groups{
        QJsonObject{{"actuator-type", "motor"},
                    {"count", "CA_ROTOR_COUNT"},
                    {"required", true},
                    {"per-item-parameters",
                     QJsonArray{QJsonObject{{"name", "CA_ROTOR${i}_PX"}, {"function", "posx"}},
                                QJsonObject{{"name", "CA_ROTOR${i}_PY"}, {"function", "posy"}},
                                QJsonObject{{"name", "CA_ROTOR${i}_PZ"}, {"function", "posz"}},
                                QJsonObject{{"name", "CA_ROTOR${i}_KM"}, {"function", "spin-dir"}, {"show-as", "true-if-positive"}}}}},
        QJsonObject{{"actuator-type", "servo"},
                    {"count", "CA_SV_CS_COUNT"},
                    {"item-label-prefix", "Surface ${i}"},
                    {"per-item-parameters",
                     QJsonArray{QJsonObject{{"name", "CA_SV_CS${i}_TYPE"}, {"function", "type"}, {"identifier", "type"}},
                                QJsonObject{{"name", "CA_SV_CS${i}_TRQ_R"}, {"identifier", "roll"}}}}}};
    const QJsonArray clamp{QJsonObject{{"min", -1}, {"max", 0}}};
    const QJsonObject rule{{"select-identifier", "type"},
                           {"apply-identifiers", QJsonArray{"roll"}},
                           {"items", QJsonObject{{"1", clamp}}}};
    const QJsonArray rules{rule};
    return QJsonObject{{"outputs_v1", outputs},
                       {"functions_v1", functions},
                       {"mixer_v1", QJsonObject{{"actuator-types", types},
                                                {"config", QJsonArray{QJsonObject{{"option", "true"}, {"type", "multirotor"}, {"actuators", groups}}}},
                                                {"rules", rules}}}};
}

QList<QPair<QString, float>> parameterValues()
{
    QList<QPair<QString, float>> values{{"DSHOT_ON", 1}, {"CA_ROTOR_COUNT", kMotors}, {"CA_SV_CS_COUNT", kServos}};
    for (int i = 0; i < kMotors; ++i) {
        const float angle = float(i) * 6.2831853f / kMotors;
        values.append({QStringLiteral("CA_ROTOR%1_PX").arg(i), std::cos(angle) * 0.3f});
        values.append({QStringLiteral("CA_ROTOR%1_PY").arg(i), std::sin(angle) * 0.3f});
        values.append({QStringLiteral("CA_ROTOR%1_PZ").arg(i), 0});
        values.append({QStringLiteral("CA_ROTOR%1_KM").arg(i), i % 2 ? 0.05f : -0.05f});
    }
    for (int i = 0; i < kServos; ++i) {
        values.append({QStringLiteral("CA_SV_CS%1_TYPE").arg(i), float(i % 3)});
        values.append({QStringLiteral("CA_SV_CS%1_TRQ_R").arg(i), 0.1f});
    }
    for (int i = 1; i <= kChannels; ++i) {
        values.append({QStringLiteral("PWM_MAIN_FUNC%1").arg(i), float(i <= kMotors ? 100 + i : 200 + i - kMotors)});
        for (const char *prefix : {"PWM_MAIN_DISA", "PWM_MAIN_MIN", "PWM_MAIN_MAX", "PWM_MAIN_FAIL"}) {
            values.append({QStringLiteral("%1%2").arg(prefix).arg(i), 1000});
        }
    }
    return values;
}

bool isInteger(const QString &name)
{
    return !name.contains(QStringLiteral("_P")) && !name.endsWith(QStringLiteral("_KM"))
        && !name.endsWith(QStringLiteral("_TRQ_R"));
}

void feedParameters(Vehicle *vehicle, const QList<QPair<QString, float>> &values)
{
    for (int i = 0; i < values.size(); ++i) {
        float wire = values[i].second;
        uint8_t type = MAV_PARAM_TYPE_REAL32;
        if (isInteger(values[i].first)) {
            // PARAM_VALUE carries an INT32 as its bytes in the float field.
            const int32_t integer = static_cast<int32_t>(values[i].second);
            std::memcpy(&wire, &integer, sizeof(wire));
            type = MAV_PARAM_TYPE_INT32;
        }
        feedParamValue(vehicle, vehicle->defaultComponentId(), values[i].first.toLatin1(), wire, type,
                       static_cast<int>(values.size()), i);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir home;
    Vehicle *vehicle = benchOfflineVehicle();
    if (!vehicle) {
        std::printf("no vehicle\n");
        return 1;
    }
    const QList<QPair<QString, float>> values = parameterValues();
    feedParameters(vehicle, values);

    Actuators actuators(nullptr, vehicle, vehicle->parameterManager());
    actuators.load(QStringLiteral("octo.json"), QJsonDocument(metadata()));
    actuators.init();
    if (!actuators.isInitialized() || actuators.mixer()->groups()->count() != 2) {
        std::printf("metadata not parsed: %s\n", qPrintable(actuators.loadError()));
        return 1;
    }

    QList<double> single;
    for (int repeat = 0; repeat < kRepeats; ++repeat) {
        QElapsedTimer timer;
        timer.start();
        actuators.parametersChanged();
        single.append(timer.nsecsElapsed() / 1e6);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QList<double> sweeps;
    ParameterManager *parameters = vehicle->parameterManager();
    for (int repeat = 0; repeat < 5; ++repeat) {
        QElapsedTimer timer;
        timer.start();
        for (const auto &[name, value] : values) {
            Fact *fact = parameters->getParameter(-1, name);
            // Counts keep their value so every sweep sees the same tree.
            const bool count = name.endsWith(QStringLiteral("_COUNT"));
            fact->setRawValue(count ? value : value + (repeat % 2 ? 0.0f : 1.0f));
        }
        sweeps.append(timer.nsecsElapsed() / 1e6);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    std::printf("actuators: octocopter with %d servos, %lld parameters: one parametersChanged %.2f ms median "
                "(budget 2 ms), every parameter changed once %.1f ms median (budget 500 ms)\n",
                kServos, static_cast<long long>(values.size()), median(single), median(sweeps));
    return 0;
}
