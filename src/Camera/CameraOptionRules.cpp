#include "CameraOptionRules.h"

#include "Fact.h"
#include "VehicleCameraControl.h"

#include <QtCore/QSet>

#include <optional>

void CameraOptionRules::addOption(const QString &setting, const CameraDefinition::Option &option, const QVariant &value)
{
    _fullOptionNames[setting].append(option.name);
    _fullOptionValues[setting].append(value);
    if (!option.excludes.isEmpty()) {
        qCDebug(VehicleCameraControlVerboseLog) << "New exclusions:" << setting << option.valueText << option.excludes;
        _optionExclusions.append(OptionRule{setting, option.valueText, {}, {}, option.excludes});
    }
    for (const CameraDefinition::RangeLimit &range : option.ranges) {
        qCDebug(VehicleCameraControlVerboseLog) << "New range limit:" << setting << option.valueText << range.target
                                                << range.condition << range.optionNames << range.optionValueTexts;
        _rangeLimits.append(OptionRule{setting, option.valueText, range, {}, {}});
    }
}

void CameraOptionRules::convertRanges(const SettingLookup &setting)
{
    QString error;
    for (OptionRule &rule : _rangeLimits) {
        Fact *target = setting(rule.range.target);
        if (!target || !target->metaData()) {
            continue;
        }
        QStringList names;
        for (qsizetype i = 0; i < rule.range.optionValueTexts.size(); ++i) {
            QVariant value;
            const QString &text = rule.range.optionValueTexts.at(i);
            if (target->metaData()->convertAndValidateRaw(text, false, value, error)) {
                names.append(rule.range.optionNames.at(i));
                rule.rangeValues.append(value);
            } else {
                // Dropped with its name, so names and values stay aligned.
                qCWarning(VehicleCameraControlLog) << "Invalid roption value, name:" << rule.range.target
                                                   << " type:" << target->type() << " value:" << text << " error:" << error;
            }
        }
        rule.range.optionNames = names;
    }
}

QStringList CameraOptionRules::excludedSettings(const SettingLookup &setting) const
{
    QStringList excluded;
    for (const OptionRule &rule : std::as_const(_optionExclusions)) {
        const Fact *fact = setting(rule.setting);
        if (fact && fact->rawValueString() == rule.optionValue) {
            excluded.append(rule.excludes);
        }
    }
    return excluded;
}

void CameraOptionRules::applyRanges(const QString &changedName, const SettingLookup &setting) const
{
    const auto valueOf = [&setting](const QString &name) -> std::optional<QString> {
        const Fact *fact = setting(name);
        return fact ? std::optional<QString>(fact->rawValueString()) : std::nullopt;
    };
    const auto concerns = [&changedName](const OptionRule &rule) {
        return rule.setting == changedName || rule.range.condition.contains(changedName);
    };

    QSet<QString> limited;
    QList<const OptionRule *> toLimit;
    for (const OptionRule &rule : std::as_const(_rangeLimits)) {
        if (limited.contains(rule.range.target) || !concerns(rule)) {
            continue;
        }
        Fact *target = setting(rule.range.target);
        const std::optional<QString> value = valueOf(rule.setting);
        if (!target || !value || *value != rule.optionValue || !CameraDefinition::evaluateCondition(rule.range.condition, valueOf)) {
            continue;
        }
        // The first applicable limit of a target wins.
        limited.insert(rule.range.target);
        if (target->enumStrings() != rule.range.optionNames) {
            toLimit.append(&rule);
        }
    }
    QStringList toReset;
    QSet<QString> looked;
    for (const OptionRule &rule : std::as_const(_rangeLimits)) {
        const QString &target = rule.range.target;
        if (limited.contains(target) || looked.contains(target) || !concerns(rule)) {
            continue;
        }
        Fact *fact = setting(target);
        if (!fact) {
            continue;
        }
        looked.insert(target);
        if (fact->enumStrings() != _fullOptionNames.value(target)) {
            toReset.append(target);
        }
    }
    for (const OptionRule *rule : std::as_const(toLimit)) {
        Fact *target = setting(rule->range.target);
        target->setEnumInfo(rule->range.optionNames, rule->rangeValues);
        qCDebug(VehicleCameraControlVerboseLog) << "Limited set of options for:" << target->name() << rule->range.optionNames;
    }
    for (const QString &name : std::as_const(toReset)) {
        Fact *target = setting(name);
        target->setEnumInfo(_fullOptionNames.value(name), _fullOptionValues.value(name));
        qCDebug(VehicleCameraControlVerboseLog) << "Restore full set of options for:" << name << _fullOptionNames.value(name);
    }
}
