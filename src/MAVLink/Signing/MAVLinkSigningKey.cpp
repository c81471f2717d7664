#include "MAVLinkSigningKey.h"

#include <QtCore/QDebug>

#include "MAVLinkSigningKeys.h"

MAVLinkSigningKey::MAVLinkSigningKey(const QString &name, const MAVLinkSigning::SigningKey &key, QObject *parent)
    : QObject(parent)
    , _name(name)
    , _key(key)
{
    qCDebug(MAVLinkSigningKeysLog) << "MAVLinkSigningKey ctor:" << _name;
}

MAVLinkSigningKey::~MAVLinkSigningKey()
{
    MAVLinkSigning::secureZero(_key);
    qCDebug(MAVLinkSigningKeysLog) << "MAVLinkSigningKey dtor:" << _name;
}

#include "moc_MAVLinkSigningKey.cpp"
