#include "BluetoothLink.h"

BluetoothLink::BluetoothLink(const SharedLinkConfigurationPtr &config, QObject *parent)
    : LinkInterface(config, parent)
{
}

BluetoothLink::~BluetoothLink() = default;

void BluetoothLink::disconnect()
{
    // Never connected, so there is nothing to tear down and no disconnected() to report.
}

bool BluetoothLink::_connect()
{
    emit communicationError(tr("Bluetooth Link Error"), tr("Bluetooth links are not supported in this version."));
    return false;
}

void BluetoothLink::_writeBytes(const QByteArray &bytes)
{
    Q_UNUSED(bytes)
}

#include "moc_BluetoothLink.cpp"
