#pragma once

#include "UpdatePolicy.h"

#include <QtCore/QByteArray>
#include <QtCore/QCryptographicHash>
#include <QtCore/QDateTime>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <sodium.h>

// Signs update policies for tests with a key made only for tests. The seed below is public
// on purpose; no build trusts it (the product's key is a configure-time value).
namespace TestPolicySigner {

inline constexpr const char *kTestOnlySeedHex = "f63d656755f3377e5c7fea38d533fc2d3245ecfb97f102a9e7be01afe435d68a";

struct KeyPair
{
    QByteArray publicKey;
    QByteArray secretKey;
};

inline KeyPair keyPair()
{
    static const KeyPair pair = [] {
        KeyPair made;
        if (sodium_init() < 0) {
            qFatal("libsodium did not initialise");
        }
        const QByteArray seed = QByteArray::fromHex(kTestOnlySeedHex);
        made.publicKey.resize(crypto_sign_PUBLICKEYBYTES);
        made.secretKey.resize(crypto_sign_SECRETKEYBYTES);
        crypto_sign_seed_keypair(reinterpret_cast<unsigned char *>(made.publicKey.data()),
                                 reinterpret_cast<unsigned char *>(made.secretKey.data()),
                                 reinterpret_cast<const unsigned char *>(seed.constData()));
        return made;
    }();
    return pair;
}

inline UpdatePolicy::TrustedKey trustedKey()
{
    const QByteArray publicKey = keyPair().publicKey;
    return {QString::fromLatin1(QCryptographicHash::hash(publicKey, QCryptographicHash::Sha256).toHex().left(8)),
            QString::fromLatin1(publicKey.toHex())};
}

inline QByteArray signature(const QByteArray &payload)
{
    QByteArray signature(crypto_sign_BYTES, Qt::Uninitialized);
    crypto_sign_detached(reinterpret_cast<unsigned char *>(signature.data()), nullptr,
                         reinterpret_cast<const unsigned char *>(payload.constData()), quint64(payload.size()),
                         reinterpret_cast<const unsigned char *>(keyPair().secretKey.constData()));
    return signature;
}

inline QJsonObject envelope(const QByteArray &payload)
{
    return QJsonObject{{QStringLiteral("schema"), 1},
                       {QStringLiteral("key_id"), trustedKey().keyId},
                       {QStringLiteral("payload"), QString::fromLatin1(payload.toBase64())},
                       {QStringLiteral("signature"), QString::fromLatin1(signature(payload).toBase64())}};
}

inline QByteArray document(const QJsonObject &envelope)
{
    return QJsonDocument(envelope).toJson(QJsonDocument::Compact);
}

// A payload as a release would publish it, dated now.
inline QJsonObject payload(const QString &channel, const QString &version, const QString &fileName = QString(),
                           const QString &sha256 = QString())
{
    QJsonArray artifacts;
    if (!fileName.isEmpty()) {
        artifacts.append(QJsonObject{{QStringLiteral("name"), fileName}, {QStringLiteral("sha256"), sha256}});
    }
    return QJsonObject{{QStringLiteral("channel"), channel},
                       {QStringLiteral("version"), version},
                       {QStringLiteral("critical"), false},
                       {QStringLiteral("min_version"), QString()},
                       {QStringLiteral("notes"), QStringLiteral("Fixes and improvements.")},
                       {QStringLiteral("published_at"), QDateTime::currentDateTimeUtc().toString(Qt::ISODate)},
                       {QStringLiteral("artifacts"), artifacts}};
}

inline QByteArray signedPolicy(const QJsonObject &payload)
{
    return document(envelope(QJsonDocument(payload).toJson(QJsonDocument::Compact)));
}

} // namespace TestPolicySigner
