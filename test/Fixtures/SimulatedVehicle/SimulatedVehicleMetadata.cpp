#include "SimulatedVehicle.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QRandomGenerator>

#include "TestArchive.h"

#include <zlib.h>

namespace {

// The CRC-32 a vehicle announces for a metadata file: over the bytes it serves.
double fileCrc(const QByteArray &bytes)
{
    return double(crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef *>(bytes.constData()), uInt(bytes.size())));
}

// Whether the bytes are an xz stream, which the vehicle names so.
bool isXz(const QByteArray &bytes)
{
    return bytes.startsWith(QByteArrayLiteral("\xFD" "7zXZ"));
}

} // namespace

QByteArray SimulatedVehicle::generatedParameterMetadata(int count)
{
    // Texts drawn from a vocabulary, so that the file compresses about as well as a real one.
    static const QStringList words = [] {
        QStringList list;
        const char *stems[] = {"rate", "gain", "angle", "thrust", "motor", "sensor", "filter", "limit", "speed", "yaw",
                               "roll", "pitch", "altitude", "battery", "voltage", "current", "offset", "scale", "mode",
                               "mission", "position", "velocity", "heading", "landing", "takeoff", "failsafe", "timeout",
                               "airspeed", "throttle", "estimator", "magnetometer", "accelerometer", "gyroscope", "vehicle",
                               "controller", "integrator", "derivative", "setpoint", "threshold", "delay", "frequency"};
        const char *endings[] = {"", "s", "ed", "ing", " of the", " for", " when", " is", " at", " above"};
        for (const char *stem : stems) {
            for (const char *ending : endings) {
                list.append(QString::fromLatin1(stem) + QString::fromLatin1(ending));
            }
        }
        return list;
    }();
    QRandomGenerator random(20261228);
    const auto sentence = [&](int from, int to) {
        QStringList picked;
        for (int n = from + int(random.bounded(to - from + 1)); n > 0; --n) {
            picked.append(words.at(int(random.bounded(qsizetype(words.size())))));
        }
        QString text = picked.join(QLatin1Char(' '));
        text[0] = text[0].toUpper();
        return text + QLatin1Char('.');
    };
    QJsonArray parameters;
    for (int i = 0; i < count; ++i) {
        const bool integer = i % 3 == 0; // as the runner's parameters SIM_Pnnnn are typed
        QJsonObject parameter{{"name", QStringLiteral("SIM_P%1").arg(i, 4, 10, QLatin1Char('0'))},
                              {"type", integer ? "Int32" : "Float"},
                              {"group", QStringLiteral("Group %1").arg(i / 40)},
                              {"shortDesc", sentence(3, 7)},
                              {"longDesc", sentence(12, 40) + QLatin1Char(' ') + sentence(8, 30)},
                              {"default", integer ? 0 : 0.5}};
        if (integer && i % 2 == 0) {
            QJsonArray values;
            for (int v = 0; v < 2 + i % 7; ++v) {
                values.append(QJsonObject{{"value", v}, {"description", sentence(1, 4)}});
            }
            parameter.insert("values", values);
        } else if (integer) {
            QJsonArray bits;
            for (int b = 0; b < 4 + i % 5; ++b) {
                bits.append(QJsonObject{{"index", b}, {"description", sentence(2, 5)}});
            }
            parameter.insert("bitmask", bits);
        } else {
            parameter.insert("min", -100 * (i % 4));
            parameter.insert("max", 10 + i % 1000);
            parameter.insert("units", i % 2 ? "m/s" : "deg");
            parameter.insert("decimalPlaces", 1 + i % 3);
            parameter.insert("increment", 0.1);
        }
        parameters.append(parameter);
    }
    return QJsonDocument(QJsonObject{{"version", 1}, {"parameters", parameters}}).toJson();
}

QByteArray SimulatedVehicle::xzCompressed(const QByteArray &bytes)
{
    return TestArchive::xz(bytes);
}

void SimulatedVehicle::setFtpFile(const QString &path, const QByteArray &contents)
{
    _ftpFiles.insert(path.split(QLatin1Char('/'), Qt::SkipEmptyParts).join(QLatin1Char('/')), contents);
}

void SimulatedVehicle::serveActuatorMetadata(const QByteArray &actuatorsJson, const QByteArray &parametersJson)
{
    // Files without a CRC are not fetched; one from the contents keeps the ground station's
    // metadata cache keyed to what is served.
    const QString component = QString::number(componentId());
    QJsonArray types{QJsonObject{{"type", int(COMP_METADATA_TYPE_ACTUATORS)},
                                 {"uri", QStringLiteral("mftp://[;comp=%1]/metadata/actuators.json").arg(component)},
                                 {"fileCrc", fileCrc(actuatorsJson)}}};
    if (!parametersJson.isEmpty()) {
        const QString file = isXz(parametersJson) ? QStringLiteral("metadata/parameters.json.xz")
                                                  : QStringLiteral("metadata/parameters.json");
        types.append(QJsonObject{{"type", int(COMP_METADATA_TYPE_PARAMETER)},
                                 {"uri", QStringLiteral("mftp://[;comp=%1]/%2").arg(component, file)},
                                 {"fileCrc", fileCrc(parametersJson)}});
        setFtpFile(file, parametersJson);
    }
    setFtpFile(QStringLiteral("metadata/actuators.json"), actuatorsJson);
    serveGeneralMetadata(types);
}

void SimulatedVehicle::serveEventsMetadata(const QByteArray &eventsJson)
{
    const QString component = QString::number(componentId());
    const QJsonArray types{QJsonObject{{"type", int(COMP_METADATA_TYPE_EVENTS)},
                                       {"uri", QStringLiteral("mftp://[;comp=%1]/metadata/events.json").arg(component)},
                                       {"fileCrc", fileCrc(eventsJson)}}};
    setFtpFile(QStringLiteral("metadata/events.json"), eventsJson);
    serveGeneralMetadata(types);
}

void SimulatedVehicle::serveGeneralMetadata(const QJsonArray &types)
{
    const QJsonObject general{{"version", 1}, {"metadataTypes", types}};
    const QByteArray generalBytes = QJsonDocument(general).toJson();
    setFtpFile(QStringLiteral("metadata/general.json"), generalBytes);
    setComponentMetadata(ComponentMetadataAnswer::ComponentMetadata,
                         QStringLiteral("mftp://[;comp=%1]/metadata/general.json").arg(componentId()),
                         uint32_t(fileCrc(generalBytes)));
}
