#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QString>

#include <memory>

#include "CredentialStore.h"

// Where signing keys keep their bytes: a credential store, never the settings file.
class SigningSecretStore
{
public:
    virtual ~SigningSecretStore() = default;

    // settle: as CredentialStore::store; a store that keeps its secrets settles at once.
    virtual bool store(const QString &key, const QByteArray &secret, CredentialStore::Settle settle = {}) = 0;
    // Empty when there is no such secret. The caller wipes the returned bytes.
    virtual QByteArray secret(const QString &key) const = 0;
    virtual bool remove(const QString &key) = 0;

    // The store used by MAVLinkSigningKeys::instance(): the application's credential
    // store unless setApplicationStore installed another one (tests do).
    static SigningSecretStore *applicationStore();
    static void setApplicationStore(std::unique_ptr<SigningSecretStore> store);
};

// Keeps secrets in process memory only; wipes them when replaced or removed.
class MemorySigningSecretStore : public SigningSecretStore
{
public:
    ~MemorySigningSecretStore() override;

    bool store(const QString &key, const QByteArray &secret, CredentialStore::Settle settle = {}) override;
    QByteArray secret(const QString &key) const override;
    bool remove(const QString &key) override;

    QList<QString> keys() const { return _secrets.keys(); }

private:
    QHash<QString, QByteArray> _secrets;
};
