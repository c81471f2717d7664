#pragma once

#include "SigningSecretStore.h"

// Signing keys in the application's credential store (the OS key store or its private
// fallback file), each as 64 hex digits under "MAVLinkSigningKeys/<name>".
class CredentialSigningSecretStore : public SigningSecretStore
{
public:
    bool store(const QString &key, const QByteArray &secret, CredentialStore::Settle settle = {}) override;
    QByteArray secret(const QString &key) const override;
    bool remove(const QString &key) override;
};
