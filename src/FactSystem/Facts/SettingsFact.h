#pragma once

#include "Fact.h"

// A Fact whose raw value persists in the settings file under its group and name.
class SettingsFact : public Fact
{
    Q_OBJECT
    Q_PROPERTY(bool userVisible READ userVisible CONSTANT)

public:
    explicit SettingsFact(QObject *parent = nullptr);
    SettingsFact(const QString &settingsGroup, FactMetaData *metaData, QObject *parent = nullptr);
    SettingsFact(const SettingsFact &other, QObject *parent = nullptr);

    const SettingsFact &operator=(const SettingsFact &other);

    bool userVisible() const { return _visible; }
    // A group may show a setting again after the settings manager hid it.
    void setUserVisible(bool visible) { _visible = visible; }

    QString settingsGroup() const { return _settingsGroup; }

    // Override files and the core plugin may change a setting's metadata and hide it.
    // The settings install the adjuster; without one nothing changes and all are visible.
    using MetaDataAdjuster = void (*)(const QString &settingsGroup, FactMetaData &metaData, bool &visible);
    static void setMetaDataAdjuster(MetaDataAdjuster adjuster);
    static void adjustMetaData(const QString &settingsGroup, FactMetaData &metaData, bool &visible);

private slots:
    void _rawValueChanged(const QVariant &value);

private:
    QString _settingsGroup;
    bool _visible = true;
};
