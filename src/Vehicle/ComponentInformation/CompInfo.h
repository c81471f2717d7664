#pragma once

#include <QtCore/QJsonDocument>
#include <QtCore/QLoggingCategory>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <mavlink.h>

class VehicleServiceHost;

// The metadata of one (component, metadata type) pair of a vehicle: where its file is
// fetched, the CRCs it must have, and what is done with the file once fetched.
class CompInfo : public QObject
{
    Q_OBJECT

public:
    struct Uris
    {
        bool crcMetaDataValid = false;
        bool crcMetaDataFallbackValid = false;
        uint32_t crcMetaData = 0;
        uint32_t crcMetaDataFallback = 0;
        QString uriMetaData;
        QString uriMetaDataFallback;
        QString uriTranslation;
        QString uriTranslationFallback;

        bool operator==(const Uris &other) const = default;
    };

    CompInfo(COMP_METADATA_TYPE type, uint8_t compId, VehicleServiceHost *vehicle, QObject *parent = nullptr);

    // metadataJsonFileName: the local, possibly translated, metadata file; empty when the
    // type has no metadata.
    virtual void setJson(const QString &metadataJsonFileName) = 0;

    static QString typeName(int type);

    const COMP_METADATA_TYPE type;
    VehicleServiceHost *const vehicle;
    const uint8_t compId;
    Uris uris;

protected:
    enum class LoadResult { NoFile, ReadFailed, Loaded };
    // Reads the file (compressed or not) and checks it against the schema; a schema
    // failure is only logged, the program's own checks decide.
    LoadResult _loadJson(const QString &fileName, const QString &schemaResource, const QLoggingCategory &category,
                         QJsonDocument &document) const;
    // As _loadJson, then the root must hold a number "version" of 1 and the array listKey.
    bool _loadVersionedJson(const QString &fileName, const QString &schemaResource, const QLoggingCategory &category,
                            const char *listKey, QJsonObject &root) const;
    // The checks of _loadVersionedJson on a file's content already parsed.
    bool _checkVersionedJson(const QJsonDocument &document, const QString &schemaResource,
                             const QLoggingCategory &category, const char *listKey, QJsonObject &root) const;

private:
    LoadResult _readJson(const QString &fileName, const QLoggingCategory &category, QJsonDocument &document) const;
    void _validateSchema(const QJsonDocument &document, const QString &schemaResource,
                         const QLoggingCategory &category) const;
};
