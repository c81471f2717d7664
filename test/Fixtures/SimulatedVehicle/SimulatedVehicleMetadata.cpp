#include "SimulatedVehicle.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <zlib.h>

namespace {

// The CRC-32 a vehicle announces for a metadata file: over the bytes it serves.
double fileCrc(const QByteArray &bytes)
{
    return double(crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef *>(bytes.constData()), uInt(bytes.size())));
}

} // namespace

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
        types.append(QJsonObject{{"type", int(COMP_METADATA_TYPE_PARAMETER)},
                                 {"uri", QStringLiteral("mftp://[;comp=%1]/metadata/parameters.json").arg(component)},
                                 {"fileCrc", fileCrc(parametersJson)}});
        setFtpFile(QStringLiteral("metadata/parameters.json"), parametersJson);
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
