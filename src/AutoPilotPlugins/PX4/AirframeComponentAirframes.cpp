#include "AirframeComponentAirframes.h"

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>

QMap<QString, AirframeComponentAirframes::TypeEntry *> AirframeComponentAirframes::rgAirframeTypes;

namespace {

QString airframeImageResource(const QString &image)
{
    // The name comes from a file the vehicle's firmware may have carried: only plain names
    // may pick a resource.
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9_-]+$"));
    if (plainName.match(image).hasMatch()) {
        const QString path = QStringLiteral(":/qmlimages/Airframe/%1.svg").arg(image);
        if (QFile::exists(path)) {
            return QStringLiteral("qrc") + path;
        }
    }
    return QStringLiteral("qrc:/qmlimages/Airframe/AirframeUnknown.svg");
}

} // namespace

void AirframeComponentAirframes::insert(const QString &group, const QString &image, const QString &name, int autostartId)
{
    TypeEntry *type = rgAirframeTypes.value(group);
    if (!type) {
        type = new TypeEntry;
        type->name = group;
        type->imageResource = airframeImageResource(image);
        rgAirframeTypes.insert(group, type);
    }
    type->rgAirframeInfo.append(new FrameEntry{name, autostartId});
}

QList<AirframeComponentAirframes::TypeEntry *> AirframeComponentAirframes::sortedTypes()
{
    QList<TypeEntry *> types;
    for (const char *first : {"Quadrotor x", "Standard Plane", "Standard VTOL"}) {
        if (TypeEntry *type = rgAirframeTypes.value(QString::fromLatin1(first))) {
            types.append(type);
        }
    }
    for (TypeEntry *type : std::as_const(rgAirframeTypes)) {
        if (!types.contains(type)) {
            types.append(type);
        }
    }
    return types;
}

void AirframeComponentAirframes::clear()
{
    for (TypeEntry *type : std::as_const(rgAirframeTypes)) {
        qDeleteAll(type->rgAirframeInfo);
        delete type;
    }
    rgAirframeTypes.clear();
}
