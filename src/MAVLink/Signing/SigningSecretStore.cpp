#include "SigningSecretStore.h"

#include <QtCore/QMutex>

#include "CredentialSigningSecretStore.h"
#include "MAVLinkSigning.h"

namespace {

QMutex s_applicationStoreMutex;
std::unique_ptr<SigningSecretStore> s_applicationStore;

} // namespace

SigningSecretStore *SigningSecretStore::applicationStore()
{
    QMutexLocker locker(&s_applicationStoreMutex);
    if (!s_applicationStore) {
        s_applicationStore = std::make_unique<CredentialSigningSecretStore>();
    }
    return s_applicationStore.get();
}

void SigningSecretStore::setApplicationStore(std::unique_ptr<SigningSecretStore> store)
{
    QMutexLocker locker(&s_applicationStoreMutex);
    s_applicationStore = std::move(store);
}

MemorySigningSecretStore::~MemorySigningSecretStore()
{
    for (QByteArray &secret : _secrets) {
        MAVLinkSigning::secureZero(secret);
    }
}

bool MemorySigningSecretStore::store(const QString &key, const QByteArray &secret, CredentialStore::Settle settle)
{
    QByteArray &slot = _secrets[key];
    MAVLinkSigning::secureZero(slot);
    // A deep copy, so that wiping ours never touches the caller's bytes or theirs ours.
    slot = QByteArray(secret.constData(), secret.size());
    if (settle.done) {
        settle.done(true);
    }
    return true;
}

QByteArray MemorySigningSecretStore::secret(const QString &key) const
{
    const auto it = _secrets.constFind(key);
    return it == _secrets.constEnd() ? QByteArray() : QByteArray(it->constData(), it->size());
}

bool MemorySigningSecretStore::remove(const QString &key)
{
    auto it = _secrets.find(key);
    if (it != _secrets.end()) {
        MAVLinkSigning::secureZero(*it);
        _secrets.erase(it);
    }
    return true;
}
