#pragma once

#include "CameraDefinition.h"

#include <QtCore/QMap>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>

#include <functional>

class Fact;

// What a camera definition's options say about the other settings: an option that takes
// settings out of the active list while it is chosen, and one that limits the options of
// another setting (under a condition). Collected while the definition loads and applied
// each time a setting changes.
class CameraOptionRules
{
public:
    // The rule of one setting's option, as loaded from the definition.
    struct OptionRule
    {
        QString setting;
        QString optionValue;
        CameraDefinition::RangeLimit range; // range rules only
        QVariantList rangeValues;           // the range's options converted for its target
        QStringList excludes;               // exclusion rules only
    };
    // A setting's fact by name; null for a name the camera does not have.
    using SettingLookup = std::function<Fact *(const QString &name)>;

    // One option of a setting, with its value converted for the setting (invalid when it
    // did not convert), and the rules it carries.
    void addOption(const QString &setting, const CameraDefinition::Option &option, const QVariant &value);
    QStringList fullOptionNames(const QString &setting) const { return _fullOptionNames.value(setting); }
    QVariantList fullOptionValues(const QString &setting) const { return _fullOptionValues.value(setting); }

    // Converts each range's options for its target once the settings exist; an option the
    // target refuses is dropped with its name.
    void convertRanges(const SettingLookup &setting);
    // The settings the current values exclude.
    QStringList excludedSettings(const SettingLookup &setting) const;
    // Limits or restores the options of the settings whose ranges depend on the changed one.
    void applyRanges(const QString &changedName, const SettingLookup &setting) const;

private:
    QList<OptionRule> _optionExclusions;
    QList<OptionRule> _rangeLimits;
    QMap<QString, QStringList> _fullOptionNames;
    QMap<QString, QVariantList> _fullOptionValues;
};
