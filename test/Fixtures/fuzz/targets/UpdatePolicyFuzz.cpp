// Update policies from the update server: the envelope as it arrives, and payloads that
// passed a signature (signed here with a key made for the run), with the version order.
#include "FuzzEnvironment.h"
#include "UpdatePolicy.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <sodium.h>

#include <cstddef>
#include <cstdint>

namespace {

unsigned char s_publicKey[crypto_sign_PUBLICKEYBYTES];
unsigned char s_secretKey[crypto_sign_SECRETKEYBYTES];
UpdatePolicy::TrustedKey s_key;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv, "UpdatePolicy");
    if (sodium_init() < 0) {
        return 1;
    }
    crypto_sign_keypair(s_publicKey, s_secretKey);
    const QByteArray publicKey(reinterpret_cast<const char *>(s_publicKey), sizeof(s_publicKey));
    s_key = {QString::fromLatin1(QCryptographicHash::hash(publicKey, QCryptographicHash::Sha256).toHex().left(8)),
             QString::fromLatin1(publicKey.toHex())};
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0) {
        return 0;
    }
    const QByteArray input = FuzzEnvironment::bytes(data + 1, size - 1);
    QByteArray document = input;
    if (data[0] & 1) {
        unsigned char signature[crypto_sign_BYTES];
        crypto_sign_detached(signature, nullptr, reinterpret_cast<const unsigned char *>(input.constData()),
                             quint64(input.size()), s_secretKey);
        document = QJsonDocument(QJsonObject{
            {QStringLiteral("schema"), 1},
            {QStringLiteral("key_id"), s_key.keyId},
            {QStringLiteral("payload"), QString::fromLatin1(input.toBase64())},
            {QStringLiteral("signature"), QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(signature), sizeof(signature)).toBase64())},
        }).toJson();
    }
    UpdatePolicy::Payload payload;
    if (UpdatePolicy::verify(document, QStringLiteral("linux-stable"), payload, s_key) == UpdatePolicy::Accepted) {
        (void)UpdatePolicy::minVersionSatisfied(payload, QStringLiteral("5.1.106"));
        (void)UpdatePolicy::isNewerThan(payload, QStringLiteral("5.1.0-rc.1"), QStringLiteral("2026-01-01T00:00:00Z"));
        (void)UpdatePolicy::artifactSha256(payload, payload.version);
    }
    // The version order takes any two texts.
    const QString text = QString::fromUtf8(input);
    const qsizetype half = text.size() / 2;
    (void)UpdatePolicy::compareVersions(text.left(half), text.mid(half));
    return 0;
}
