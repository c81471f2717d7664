#pragma once

#include <QtCore/QLoggingCategory>
#include <QtCore/QString>

// Registers one dotted category name with the logging-category registry, so the
// user can list, enable and persist it. One static instance per declared category.
class ZVRLoggingCategory
{
public:
    explicit ZVRLoggingCategory(const QString &name);
};

// Declares a category in a header.
#define ZVR_DECLARE_LOGGING_CATEGORY(var) Q_DECLARE_LOGGING_CATEGORY(var)

// Defines a category in a source file: the Qt category (debug and info off until
// the registry enables it) and its registration.
#define ZVR_LOGGING_CATEGORY(var, name) \
    ZVR_LOGGING_CATEGORY_WITH_THRESHOLD(var, name, QtWarningMsg)

#define ZVR_LOGGING_CATEGORY_WITH_THRESHOLD(var, name, threshold) \
    Q_LOGGING_CATEGORY(var, name, threshold)                      \
    static const ZVRLoggingCategory zvrLoggingCategoryRegistration_##var(QStringLiteral(name));
