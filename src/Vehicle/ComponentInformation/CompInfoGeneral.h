#pragma once

#include <QtCore/QMap>

#include "CompInfo.h"

// The general metadata file: per metadata type, where its file and translation are
// fetched and the CRC its file must have.
class CompInfoGeneral : public CompInfo
{
    Q_OBJECT

public:
    CompInfoGeneral(uint8_t compId, VehicleServiceHost *vehicle, QObject *parent = nullptr);

    void setJson(const QString &metadataJsonFileName) override;

    // Copies the entry of compInfo's type into its uris, or clears them when none is listed.
    void setUris(CompInfo &compInfo) const;
    bool isTypeSupported(int type) const { return _typeToUris.contains(type); }

private:
    QMap<int, Uris> _typeToUris;
};
