#include "BluetoothConfiguration.h"

BluetoothConfiguration::BluetoothConfiguration(const QString &name, QObject *parent)
    : LinkConfiguration(name, parent)
{
}

BluetoothConfiguration::BluetoothConfiguration(const BluetoothConfiguration *copy, QObject *parent)
    : LinkConfiguration(copy, parent)
{
}

void BluetoothConfiguration::loadSettings(QSettings &settings, const QString &root)
{
    Q_UNUSED(settings)
    Q_UNUSED(root)
}

void BluetoothConfiguration::saveSettings(QSettings &settings, const QString &root) const
{
    Q_UNUSED(settings)
    Q_UNUSED(root)
}

QString BluetoothConfiguration::settingsTitle() const
{
    return tr("Bluetooth Link Settings");
}

#include "moc_BluetoothConfiguration.cpp"
