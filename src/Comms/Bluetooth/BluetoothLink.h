#pragma once

#include <QtQml/qqmlregistration.h>

#include "LinkInterface.h"

// A Bluetooth link. Bluetooth I/O arrives with Bluetooth link support; until then a
// connection attempt reports an error and fails, so the link manager frees its channel.
class BluetoothLink : public LinkInterface
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")

public:
    explicit BluetoothLink(const SharedLinkConfigurationPtr &config, QObject *parent = nullptr);
    ~BluetoothLink() override;

    void disconnect() override;
    bool isConnected() const override { return false; }

protected:
    bool _connect() override;

private slots:
    void _writeBytes(const QByteArray &bytes) override;
};
