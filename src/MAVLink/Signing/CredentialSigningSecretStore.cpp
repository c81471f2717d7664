#include "CredentialSigningSecretStore.h"

#include <QtCore/QDebug>

#include "CredentialStore.h"
#include "MAVLinkSigning.h"
#include "MAVLinkSigningKeys.h"

namespace {

// QString holds UTF-16; overwrite it in place before it is released.
void wipe(QString &text)
{
    if (!text.isEmpty()) {
        MAVLinkSigning::secureZero(text.data(), size_t(text.size()) * sizeof(QChar));
    }
}

} // namespace

bool CredentialSigningSecretStore::store(const QString &key, const QByteArray &secret, CredentialStore::Settle settle)
{
    QByteArray hex = secret.toHex();
    QString text = QString::fromLatin1(hex);
    MAVLinkSigning::secureZero(hex);
    QString error;
    const bool stored = CredentialStore::instance()->store(key, text, &error, std::move(settle));
    wipe(text);
    if (!stored) {
        qCWarning(MAVLinkSigningKeysLog) << "Credential store refused" << key << error;
    }
    return stored;
}

QByteArray CredentialSigningSecretStore::secret(const QString &key) const
{
    QString text = CredentialStore::instance()->secret(key);
    QByteArray latin1 = text.toLatin1();
    wipe(text);
    QByteArray bytes = QByteArray::fromHex(latin1);
    MAVLinkSigning::secureZero(latin1);
    return bytes;
}

bool CredentialSigningSecretStore::remove(const QString &key)
{
    QString error;
    const bool removed = CredentialStore::instance()->remove(key, &error);
    if (!removed) {
        qCWarning(MAVLinkSigningKeysLog) << "Credential store could not remove" << key << error;
    }
    return removed;
}
