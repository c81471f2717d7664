#pragma once

#include "FactMetaData.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <optional>

// A camera definition file read into plain values: the camera's constants and, when the
// parameters section is complete, its settings with their options, exclusions, range
// limits and re-read triggers. Building facts from it is the camera control's work.
struct CameraDefinition
{
    struct RangeLimit
    {
        QString target;
        QString condition;
        QStringList optionNames;
        QStringList optionValueTexts;
    };

    struct Option
    {
        QString name;
        QString valueText;
        QStringList excludes;
        QList<RangeLimit> ranges;
    };

    struct Parameter
    {
        QString name;
        FactMetaData::ValueType_t type = FactMetaData::valueTypeUint32;
        QString description;
        bool control = true;
        bool readOnly = false;
        bool writeOnly = false;
        std::optional<QString> defaultText;
        std::optional<QString> minText;
        std::optional<QString> maxText;
        std::optional<QString> stepText;
        std::optional<QString> decimalPlacesText;
        QString unit;
        QStringList updates;
        QList<Option> options;
    };

    int version = 0;
    QString model;
    QString vendor;
    bool hasParameters = false;
    // Every "parameter" whose "control" is not "0", in document order.
    QStringList controlSettings;
    QList<Parameter> parameters;

    // Reads one definition text. False with the reason when the constants are missing or
    // the text is not XML. A parameters section that fails a check leaves parameters and
    // controlSettings empty and sets parametersError: the camera is then basic.
    static bool parse(const QByteArray &data, CameraDefinition &out, QString *error);
    QString parametersError;

    // Replaces the texts of the matching locale entry in place; localeName as de_de.
    // False when the text is not XML. A translation past maxBytes is dropped, the text
    // stays untranslated and warning says so.
    static constexpr qsizetype kMaxLocalizedBytes = 16 * 1024 * 1024;
    static bool localize(QByteArray &data, const QString &localeName, QString *error, QString *warning = nullptr,
                         qsizetype maxBytes = kMaxLocalizedBytes);

    // Evaluates a range limit's condition from left to right (no precedence); valueOf gives
    // a setting's raw value as text, or nothing when there is no such setting.
    using ValueLookup = std::function<std::optional<QString>(const QString &name)>;
    static bool evaluateCondition(const QString &condition, const ValueLookup &valueOf);
    static bool evaluateConditionTerm(const QString &term, const ValueLookup &valueOf);
};
