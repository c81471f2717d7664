#include "CompInfoGeneral.h"

#include "ZVRLoggingCategory.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>

ZVR_LOGGING_CATEGORY(CompInfoGeneralLog, "ComponentInformation.CompInfoGeneral")

CompInfoGeneral::CompInfoGeneral(uint8_t compId, VehicleServiceHost *vehicle, QObject *parent)
    : CompInfo(COMP_METADATA_TYPE_GENERAL, compId, vehicle, parent)
{
}

void CompInfoGeneral::setJson(const QString &metadataJsonFileName)
{
    QJsonObject root;
    if (!_loadVersionedJson(metadataJsonFileName, QStringLiteral(":/json/component_metadata/general.schema.json"),
                            CompInfoGeneralLog(), "metadataTypes", root)) {
        return;
    }

    const auto readCrc = [](const QJsonObject &entry, const char *key, uint32_t &crc, bool &valid) {
        const double number = entry.value(QLatin1String(key)).toDouble();
        // Low 32 bits of a larger number, as the vehicle computed them; a number past 64 bits
        // is no CRC (and no integer to take bits from).
        constexpr double kInt64Range = 9223372036854775808.0;
        valid = entry.contains(QLatin1String(key)) && number > -kInt64Range && number < kInt64Range;
        crc = valid ? static_cast<uint32_t>(static_cast<qint64>(number)) : 0;
    };
    for (const QJsonValue &value : root.value("metadataTypes").toArray()) {
        const QJsonObject entry = value.toObject();
        const int type = entry.value("type").toInt(-1);
        if (type == -1) {
            continue;
        }
        Uris uris;
        uris.uriMetaData = entry.value("uri").toString();
        readCrc(entry, "fileCrc", uris.crcMetaData, uris.crcMetaDataValid);
        uris.uriMetaDataFallback = entry.value("uriFallback").toString();
        readCrc(entry, "fileCrcFallback", uris.crcMetaDataFallback, uris.crcMetaDataFallbackValid);
        uris.uriTranslation = entry.value("translationUri").toString();
        uris.uriTranslationFallback = entry.value("translationUriFallback").toString();

        if (!uris.uriMetaData.isEmpty() && uris.crcMetaDataValid) {
            _typeToUris[type] = uris;
            qCDebug(CompInfoGeneralLog) << "Metadata type : uri : crc" << type << uris.uriMetaData << uris.crcMetaData;
        } else {
            qCDebug(CompInfoGeneralLog) << "Metadata missing fields: type:uri:crcValid" << type << uris.uriMetaData
                                        << (uris.crcMetaDataValid ? "true" : "false");
        }
    }
}

void CompInfoGeneral::setUris(CompInfo &compInfo) const
{
    compInfo.uris = _typeToUris.value(compInfo.type);
}

#include "moc_CompInfoGeneral.cpp"
