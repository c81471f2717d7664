#include "MerovoPermission.h"

#include <QtCore/QJsonArray>
#include <QtCore/QLocale>

namespace MerovoPermission {

QString toScriptString(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Undefined:
        return QStringLiteral("undefined");
    case QJsonValue::Null:
        return QStringLiteral("null");
    case QJsonValue::Object:
        return QStringLiteral("[object Object]");
    case QJsonValue::Array: {
        QStringList parts;
        for (const QJsonValue &element : value.toArray()) {
            parts.append(element.isNull() || element.isUndefined() ? QString() : toScriptString(element));
        }
        return parts.join(QLatin1Char(','));
    }
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double:
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QJsonValue::String:
        return value.toString();
    }
    return {};
}

MerovoPermissionSet resolve(const QJsonObject &record)
{
    MerovoPermissionSet set;
    if (record.isEmpty()) {
        return set;
    }
    set.isSuperAdmin = record.value(QStringLiteral("is_super_admin")).toBool(false);

    const QJsonValue roleValue = record.value(QStringLiteral("role"));
    if (!roleValue.isUndefined() && !roleValue.isNull()) {
        set.role = roleValue.toString();
    } else {
        set.role = record.value(QStringLiteral("is_admin")).toBool(false) ? QStringLiteral("admin") : QStringLiteral("viewer");
    }
    if (set.role != QLatin1String("viewer") && set.role != QLatin1String("admin") && set.role != QLatin1String("pilot")) {
        set.role = QStringLiteral("viewer");
    }
    const bool admin = set.role == QLatin1String("admin");

    const QJsonValue capabilities = record.value(QStringLiteral("capabilities"));
    if (capabilities.isArray()) {
        for (const QJsonValue &capability : capabilities.toArray()) {
            if (capability.isString()) {
                set.permissions.insert(capability.toString());
            }
        }
    } else {
        set.permissions.insert(QStringLiteral("terminal:view"));
        if (set.isSuperAdmin || admin || set.role == QLatin1String("pilot")) {
            set.permissions.insert(QStringLiteral("terminal:operate"));
        }
        if (set.isSuperAdmin || admin) {
            set.permissions.insert(QStringLiteral("org:manage"));
        }
    }

    if (!set.isSuperAdmin && admin) {
        const QJsonValue original = record.value(QStringLiteral("original_organization"));
        const bool unset = original.isUndefined() || original.isNull() || (original.isBool() && !original.toBool())
                           || (original.isDouble() && original.toDouble() == 0.0)
                           || (original.isString() && original.toString().isEmpty());
        if (!unset) {
            set.isGuestAdmin = toScriptString(original) != toScriptString(record.value(QStringLiteral("organization")));
        }
    }
    return set;
}

} // namespace MerovoPermission
