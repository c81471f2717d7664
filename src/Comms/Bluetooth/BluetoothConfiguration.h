#pragma once

#include <QtQml/qqmlregistration.h>

#include "LinkConfiguration.h"

// A Bluetooth link's configuration. Device selection arrives with Bluetooth link support;
// until then the configuration keeps no keys of its own.
class BluetoothConfiguration : public LinkConfiguration
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")

public:
    explicit BluetoothConfiguration(const QString &name, QObject *parent = nullptr);
    explicit BluetoothConfiguration(const BluetoothConfiguration *copy, QObject *parent = nullptr);

    LinkType type() const override { return TypeBluetooth; }
    void loadSettings(QSettings &settings, const QString &root) override;
    void saveSettings(QSettings &settings, const QString &root) const override;
    QString settingsURL() override { return QStringLiteral("BluetoothSettings.qml"); }
    QString settingsTitle() const override;
};
