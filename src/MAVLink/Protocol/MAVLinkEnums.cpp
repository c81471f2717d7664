#include "MAVLinkEnums.h"

#include <QtQml/qqml.h>

namespace MAVLinkEnums {

void registerQmlType()
{
    qmlRegisterUncreatableMetaObject(MAVLinkEnums::staticMetaObject, "ZVR", 1, 0, "MAVLinkEnums",
                                     QStringLiteral("Enumerations only"));
}

} // namespace MAVLinkEnums

#include "moc_MAVLinkEnums.cpp"
