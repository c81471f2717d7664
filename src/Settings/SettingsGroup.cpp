#include "SettingsGroup.h"

#include "AppMessages.h"
#include "CredentialStore.h"
#include "FactMetaData.h"
#include "SettingsManager.h"
#include "ZVRLoggingCategory.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSettings>
#include <QtQml/QQmlEngine>

#include <cstdlib>

ZVR_LOGGING_CATEGORY(SettingsGroupLog, "Settings.SettingsGroup")

namespace {

struct RestrictedKey {
    const char *group;
    const char *key;
};

// Settings whose value names QML that the program loads: only what it ships may be named.
const RestrictedKey restrictedKeys[] = {
    { "FlyView", "instrumentQmlFile2" },
};

bool isRestricted(const QString &group, const QString &key)
{
    for (const RestrictedKey &restricted : restrictedKeys) {
        if (group == QLatin1String(restricted.group) && key == QLatin1String(restricted.key)) {
            return true;
        }
    }
    return false;
}

bool inEnumeration(const QVariantList &values, const QVariant &value)
{
    for (const QVariant &allowed : values) {
        if (allowed.toString() == value.toString()) {
            return true;
        }
    }
    return false;
}

} // namespace

SettingsGroup::SettingsGroup(const QString &name, const QString &settingsGroup, QObject *parent)
    : QObject(parent)
    , _visible(SettingsManager::settingsGroupVisible(name))
    , _name(name)
    , _settingsGroup(settingsGroup)
{
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
    _nameToMetaDataMap = FactMetaData::createMapFromJsonFile(_resourcePath(), this);
}

QString SettingsGroup::_resourcePath() const
{
    return QStringLiteral(":/json/%1.SettingsGroup.json").arg(_name);
}

void SettingsGroup::setUserVisible(bool visible)
{
    _visible = visible;
    emit userVisibleChanged();
}

void SettingsGroup::reselectUnits()
{
    for (FactMetaData *metaData : std::as_const(_nameToMetaDataMap)) {
        metaData->setBuiltInTranslator();
    }
}

QString SettingsGroup::credentialKey(const QString &name) const
{
    return _settingsGroup.isEmpty() ? name : _settingsGroup + QLatin1Char('/') + name;
}

SettingsFact *SettingsGroup::_createSettingsFact(const QString &name)
{
    FactMetaData *metaData = _nameToMetaDataMap.value(name, nullptr);
    if (!metaData) {
        // An accessor whose key the resource lacks is a build fault, not a user error.
        qCritical() << "Fact name " << name << "not found in" << _resourcePath();
        std::exit(-1);
    }
    if (metaData->label().isEmpty()) {
        qCritical() << "Missing or empty label for" << name << "in" << _resourcePath();
    }

    if (!isRestricted(_name, name)) {
        return new SettingsFact(_settingsGroup, metaData, this);
    }
    // Taken before override files and the core plugin may widen them.
    const QStringList shippedStrings = metaData->enumStrings();
    const QVariantList shippedValues = metaData->enumValues();
    const QVariant shippedDefault = metaData->rawDefaultValue();
    SettingsFact *fact = new SettingsFact(_settingsGroup, metaData, this);
    if (metaData->enumValues() != shippedValues) {
        qCWarning(SettingsGroupLog) << "Ignoring changed choices of" << _name << name;
        metaData->setEnumInfo(shippedStrings, shippedValues);
    }
    if (!inEnumeration(shippedValues, metaData->rawDefaultValue())) {
        qCWarning(SettingsGroupLog) << "Ignoring a default that is not one of the choices of" << _name << name;
        metaData->setRawDefaultValue(shippedDefault);
    }
    _restrictToEnumeration(fact);
    return fact;
}

void SettingsGroup::_restrictToEnumeration(SettingsFact *fact)
{
    const auto enforce = [fact]() {
        const QVariantList allowed = fact->metaData()->enumValues();
        if (allowed.isEmpty() || inEnumeration(allowed, fact->rawValue())) {
            return;
        }
        qCWarning(SettingsGroupLog) << "Value is not one of the choices of" << fact->settingsGroup() << fact->name()
                                    << "- using the default:" << CredentialStore::mask(fact->rawValue().toString());
        fact->setRawValue(fact->rawDefaultValue());
    };
    enforce();
    connect(fact, &Fact::rawValueChanged, this, enforce);
}

SettingsFact *SettingsGroup::_createSecretSettingsFact(const QString &name)
{
    SettingsFact *fact = _createSettingsFact(name);
    const QString key = credentialKey(name);
    CredentialStore *store = CredentialStore::instance();

    // The fact's own write-back would put the secret into the settings file.
    disconnect(fact, &Fact::rawValueChanged, fact, nullptr);

    // The marker stands in the settings file only for a secret kept beyond this session.
    const QString group = _settingsGroup;
    const auto settle = [group, name](bool kept) {
        QSettings settings;
        settings.beginGroup(group);
        if (kept) {
            settings.setValue(name, CredentialStore::storedMarker());
        } else {
            settings.remove(name);
        }
    };

    // Only a stored marker sends us to the store: no key-store traffic for unset secrets.
    QString value;
    QSettings settings;
    settings.beginGroup(_settingsGroup);
    const QString stored = settings.value(name).toString();
    if (stored == CredentialStore::storedMarker()) {
        value = store->secret(key);
        if (value.isEmpty()) {
            qCWarning(SettingsGroupLog) << "A stored secret is not available from the credential store:" << key;
            const QString label = fact->label().isEmpty() ? name : fact->label();
            _showAppMessage(tr("The saved %1 could not be read from the key store or the credentials file; "
                               "enter it again.")
                                .arg(_settingsGroup.isEmpty() ? label : QStringLiteral("%1 (%2)").arg(label, _settingsGroup)));
        }
    } else if (!stored.isEmpty()) {
        // In the clear from an earlier version: it stays there until the store keeps it for good.
        value = stored;
        QString error;
        if (store->store(key, stored, &error, {this, settle, true})) {
            qCDebug(SettingsGroupLog) << "Moving secret out of the settings file:" << key;
        } else {
            qCWarning(SettingsGroupLog) << "Secret stays in the settings file until it can be stored:" << key << error;
        }
    } else if (settings.contains(name)) {
        settings.remove(name);
    }
    settings.endGroup();
    if (fact->userVisible()) {
        fact->setRawValue(value);
    }

    connect(fact, &Fact::rawValueChanged, this, [this, name, key, settle](const QVariant &value) {
        QSettings settings;
        settings.beginGroup(_settingsGroup);
        const QString secret = value.toString();
        QString error;
        if (secret.isEmpty()) {
            CredentialStore::instance()->remove(key, &error);
            settings.remove(name);
        } else if (CredentialStore::instance()->store(key, secret, &error, {this, settle, false})) {
            if (CredentialStore::instance()->isSessionOnly(key)) {
                // Neither the old value nor a marker: nothing is kept until the user agrees.
                settings.remove(name);
            }
        } else {
            // Never written in the clear; kept for this session only.
            settings.remove(name);
            _showAppMessage(tr("%1 could not be saved and will be lost at exit: %2").arg(key, error));
        }
    });
    return fact;
}

void SettingsGroup::_showAppMessage(const QString &message, const QString &title)
{
    qCWarning(SettingsGroupLog) << CredentialStore::mask(message);
    (void) AppMessages::showAppMessage(message, title);
}

#include "moc_SettingsGroup.cpp"
