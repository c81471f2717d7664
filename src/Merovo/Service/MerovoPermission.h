#pragma once

#include <QtCore/QJsonObject>
#include <QtCore/QSet>
#include <QtCore/QString>

// What the signed-in user may do with terminals.
struct MerovoPermissionSet
{
    QString role;
    QSet<QString> permissions;
    bool isSuperAdmin = false;
    bool isGuestAdmin = false;

    bool canManageOwnOrg() const { return permissions.contains(QStringLiteral("org:manage")) && !isGuestAdmin; }
};

namespace MerovoPermission {

// The permission set of a user record ("role", "capabilities", "is_admin", "is_super_admin",
// "organization", "original_organization").
MerovoPermissionSet resolve(const QJsonObject &record);

// A JSON value as a script engine prints it; absent values are "undefined".
QString toScriptString(const QJsonValue &value);

} // namespace MerovoPermission
