#pragma once

#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QString>

#include "SettingsFact.h"

class FactMetaData;

// Declares the accessor, the constant QML property and the cached pointer of one key.
#define DEFINE_SETTINGFACT(NAME)                         \
private:                                                 \
    SettingsFact *_##NAME##Fact = nullptr;               \
                                                         \
public:                                                  \
    Q_PROPERTY(Fact *NAME READ NAME CONSTANT)            \
    SettingsFact *NAME();

// Defines the accessor: the fact of the key is created on first use and kept.
#define DECLARE_SETTINGSFACT(CLASS, NAME)                \
    SettingsFact *CLASS::NAME()                          \
    {                                                    \
        if (!_##NAME##Fact) {                            \
            _##NAME##Fact = _createSettingsFact(QStringLiteral(#NAME)); \
        }                                                \
        return _##NAME##Fact;                            \
    }

// The same for a secret (password, access token): the value lives in the credential
// store and the settings file only records that one is stored.
#define DECLARE_SECRET_SETTINGSFACT(CLASS, NAME)         \
    SettingsFact *CLASS::NAME()                          \
    {                                                    \
        if (!_##NAME##Fact) {                            \
            _##NAME##Fact = _createSecretSettingsFact(QStringLiteral(#NAME)); \
        }                                                \
        return _##NAME##Fact;                            \
    }

// Base of every settings group: owns the metadata loaded from ":/json/<name>.SettingsGroup.json"
// and hands out one SettingsFact per key.
class SettingsGroup : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool userVisible READ userVisible WRITE setUserVisible NOTIFY userVisibleChanged)

public:
    SettingsGroup(const QString &name, const QString &settingsGroup, QObject *parent = nullptr);

    virtual bool userVisible() const { return _visible; }
    virtual void setUserVisible(bool visible);

    QString name() const { return _name; }
    QString settingsGroup() const { return _settingsGroup; }

    // Where a secret of this group is kept in the credential store.
    QString credentialKey(const QString &name) const;

    // The metadata converts to the units chosen now (they were not final when it was loaded).
    void reselectUnits();

signals:
    void userVisibleChanged();

protected:
    SettingsFact *_createSettingsFact(const QString &name);
    SettingsFact *_createSecretSettingsFact(const QString &name);

    // Keeps the fact to the values of its enumeration: any other value, stored or
    // written, gives the default. For settings whose value is loaded as code.
    void _restrictToEnumeration(SettingsFact *fact);

    // Shows a message to the user through the application object, when there is one.
    static void _showAppMessage(const QString &message, const QString &title = QString());

    bool _visible = true;
    QString _name;
    QString _settingsGroup;
    QMap<QString, FactMetaData *> _nameToMetaDataMap;

private:
    QString _resourcePath() const;
};
