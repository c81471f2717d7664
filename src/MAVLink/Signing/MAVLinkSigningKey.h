#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtQml/qqmlregistration.h>

#include <cstdint>

#include "MAVLinkSigning.h"

// One named signing key of the key store. The bytes never reach QML.
class MAVLinkSigningKey : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QString name READ name CONSTANT)

public:
    MAVLinkSigningKey(const QString &name, const MAVLinkSigning::SigningKey &key, QObject *parent = nullptr);
    ~MAVLinkSigningKey() override;

    QString name() const { return _name; }
    const MAVLinkSigning::SigningKey &key() const { return _key; }
    uint64_t timestamp() const { return _timestamp; }
    void setTimestamp(uint64_t timestamp) { _timestamp = timestamp; }

private:
    const QString _name;
    MAVLinkSigning::SigningKey _key;
    uint64_t _timestamp = 0;
};
