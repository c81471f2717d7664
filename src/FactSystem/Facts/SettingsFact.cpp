#include "SettingsFact.h"

#include "SettingsFileFormat.h"

#include <QtCore/QSettings>

#include <atomic>

ZVR_LOGGING_CATEGORY(SettingsFactLog, "FactSystem.SettingsFact")

namespace {
std::atomic<SettingsFact::MetaDataAdjuster> s_metaDataAdjuster{nullptr};
}

void SettingsFact::setMetaDataAdjuster(MetaDataAdjuster adjuster)
{
    s_metaDataAdjuster.store(adjuster);
}

void SettingsFact::adjustMetaData(const QString &settingsGroup, FactMetaData &metaData, bool &visible)
{
    visible = true;
    if (MetaDataAdjuster adjuster = s_metaDataAdjuster.load()) {
        adjuster(settingsGroup, metaData, visible);
    }
}

SettingsFact::SettingsFact(QObject *parent)
    : Fact(parent)
{
}

SettingsFact::SettingsFact(const QString &settingsGroup, FactMetaData *metaData, QObject *parent)
    : Fact(0, metaData ? metaData->name() : QString(), metaData ? metaData->type() : FactMetaData::valueTypeInt32, parent)
    , _settingsGroup(settingsGroup)
{
    if (!metaData) {
        qCWarning(SettingsFactLog) << "Settings fact without meta data in group" << settingsGroup;
        return;
    }

    adjustMetaData(_settingsGroup, *metaData, _visible);
    setMetaData(metaData);

    if (metaData->defaultValueAvailable()) {
        const QVariant rawDefault = metaData->rawDefaultValue();
        QVariant value = rawDefault;
        if (_visible) {
            QSettings settings;
            if (!_settingsGroup.isEmpty()) {
                settings.beginGroup(_settingsGroup);
            }
            if (settings.contains(name())) {
                // A stored value that does not convert, or lies outside the range, is
                // not trusted: the default is used instead.
                QVariant typedValue;
                QString errorString;
                if (metaData->convertAndValidateRaw(settings.value(name()), false /* convertOnly */, typedValue, errorString)) {
                    value = typedValue;
                } else {
                    qCDebug(SettingsFactLog) << "Stored value rejected, default used:" << _settingsGroup << name() << errorString;
                }
            }
        }
        QVariant typedDefault;
        QString errorString;
        if (value == rawDefault && metaData->convertAndValidateRaw(rawDefault, true /* convertOnly */, typedDefault, errorString)) {
            value = typedDefault;
        }
        _setRawValueQuietly(value);
    }

    connect(this, &Fact::rawValueChanged, this, &SettingsFact::_rawValueChanged);
}

SettingsFact::SettingsFact(const SettingsFact &other, QObject *parent)
    : Fact(other, parent)
{
    *this = other;
}

const SettingsFact &SettingsFact::operator=(const SettingsFact &other)
{
    Fact::operator=(other);
    _settingsGroup = other._settingsGroup;
    return *this;
}

void SettingsFact::_rawValueChanged(const QVariant &value)
{
    QSettings settings;
    if (!_settingsGroup.isEmpty()) {
        settings.beginGroup(_settingsGroup);
    }
    settings.setValue(name(), value);
    // Written now, so that a change the disk refuses is told while the user makes it.
    settings.sync();
    SettingsFileFormat::checkSaved(settings);
}

#include "moc_SettingsFact.cpp"
