#include "UpdatePolicy.h"

#include <QtCore/QDateTime>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QStringList>

#include <sodium.h>


namespace UpdatePolicy {

namespace {

struct ParsedVersion
{
    int numbers[3] = {0, 0, 0};
    QStringList preRelease;
    bool valid = false;
};

bool readNonNegative(const QString &text, int &value)
{
    bool ok = false;
    const int number = text.toInt(&ok, 10);
    if (!ok || number < 0) {
        return false;
    }
    value = number;
    return true;
}

ParsedVersion parseVersion(const QString &text)
{
    ParsedVersion parsed;
    const qsizetype plus = text.indexOf(QLatin1Char('+'));
    const QString withoutBuild = plus >= 0 ? text.left(plus) : text;
    if (plus == 0) {
        return parsed;
    }
    QString core = withoutBuild;
    const qsizetype dash = withoutBuild.indexOf(QLatin1Char('-'));
    if (dash >= 0) {
        if (dash == withoutBuild.size() - 1) {
            return parsed;
        }
        parsed.preRelease = withoutBuild.mid(dash + 1).split(QLatin1Char('.'));
        core = withoutBuild.left(dash);
    }
    const QStringList parts = core.split(QLatin1Char('.'));
    if (parts.size() != 3) {
        return parsed;
    }
    for (int i = 0; i < 3; ++i) {
        if (!readNonNegative(parts.at(i), parsed.numbers[i])) {
            return parsed;
        }
    }
    parsed.valid = true;
    return parsed;
}

int compareIdentifiers(const QString &a, const QString &b)
{
    bool aNumeric = false;
    bool bNumeric = false;
    const int aValue = a.toInt(&aNumeric, 10);
    const int bValue = b.toInt(&bNumeric, 10);
    if (aNumeric && bNumeric) {
        return aValue < bValue ? -1 : (aValue > bValue ? 1 : 0);
    }
    if (aNumeric != bNumeric) {
        return aNumeric ? -1 : 1;
    }
    const int c = QString::compare(a, b, Qt::CaseSensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int compareParsed(const ParsedVersion &a, const ParsedVersion &b)
{
    for (int i = 0; i < 3; ++i) {
        if (a.numbers[i] != b.numbers[i]) {
            return a.numbers[i] < b.numbers[i] ? -1 : 1;
        }
    }
    if (a.preRelease.isEmpty() != b.preRelease.isEmpty()) {
        return a.preRelease.isEmpty() ? 1 : -1;
    }
    const qsizetype shared = qMin(a.preRelease.size(), b.preRelease.size());
    for (qsizetype i = 0; i < shared; ++i) {
        if (const int c = compareIdentifiers(a.preRelease.at(i), b.preRelease.at(i))) {
            return c;
        }
    }
    if (a.preRelease.size() != b.preRelease.size()) {
        return a.preRelease.size() < b.preRelease.size() ? -1 : 1;
    }
    return 0;
}

// Standard alphabet, padding optional; any other character refuses the whole text.
bool decodeBase64(const QString &text, QByteArray &out)
{
    const auto result = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::Base64Encoding
                                                                             | QByteArray::AbortOnBase64DecodingErrors);
    if (!result) {
        return false;
    }
    out = *result;
    return true;
}

bool readString(const QJsonObject &object, const char *key, QString &out, bool nonEmpty)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isString()) {
        return false;
    }
    out = value.toString();
    return !nonEmpty || !out.isEmpty();
}

QDateTime parseTime(const QString &text)
{
    return QDateTime::fromString(text, Qt::ISODate);
}

} // namespace

TrustedKey buildTrustedKey()
{
    return TrustedKey{QStringLiteral(ZVR_UPDATE_KEY_ID), QStringLiteral(ZVR_UPDATE_PUBLIC_KEY)};
}

int verify(const QByteArray &document, const QString &expectedChannel, Payload &out)
{
    return verify(document, expectedChannel, out, buildTrustedKey());
}

int verify(const QByteArray &document, const QString &expectedChannel, Payload &out, const TrustedKey &key)
{
    QJsonParseError error;
    const QJsonDocument envelopeDoc = QJsonDocument::fromJson(document, &error);
    if (error.error != QJsonParseError::NoError || !envelopeDoc.isObject()) {
        return MalformedJson;
    }
    const QJsonObject envelope = envelopeDoc.object();
    const QJsonValue schema = envelope.value(QLatin1String("schema"));
    if (!schema.isDouble() || schema.toDouble() != 1.0) {
        return UnsupportedSchema;
    }
    const QJsonValue keyId = envelope.value(QLatin1String("key_id"));
    const QJsonValue payloadText = envelope.value(QLatin1String("payload"));
    const QJsonValue signatureText = envelope.value(QLatin1String("signature"));
    if (!keyId.isString() || !payloadText.isString() || !signatureText.isString()) {
        return MalformedEnvelope;
    }
    const QByteArray publicKey = QByteArray::fromHex(key.publicKeyHex.toLatin1());
    if (keyId.toString().size() != 8 || keyId.toString() != key.keyId || key.publicKeyHex.size() != 64
        || publicKey.size() != crypto_sign_PUBLICKEYBYTES) {
        return UntrustedKey;
    }
    QByteArray payloadBytes;
    QByteArray signature;
    if (!decodeBase64(payloadText.toString(), payloadBytes) || !decodeBase64(signatureText.toString(), signature)
        || signature.size() != crypto_sign_BYTES || payloadBytes.isEmpty()) {
        return MalformedEnvelope;
    }
    if (sodium_init() < 0
        || crypto_sign_verify_detached(reinterpret_cast<const unsigned char *>(signature.constData()),
                                       reinterpret_cast<const unsigned char *>(payloadBytes.constData()),
                                       static_cast<unsigned long long>(payloadBytes.size()),
                                       reinterpret_cast<const unsigned char *>(publicKey.constData()))
               != 0) {
        return BadSignature;
    }

    const QJsonDocument payloadDoc = QJsonDocument::fromJson(payloadBytes, &error);
    if (error.error != QJsonParseError::NoError || !payloadDoc.isObject()) {
        return MalformedPayload;
    }
    const QJsonObject object = payloadDoc.object();
    Payload payload;
    if (!readString(object, "channel", payload.channel, true) || !readString(object, "version", payload.version, true)
        || !readString(object, "min_version", payload.minVersion, false) || !readString(object, "notes", payload.notes, false)
        || !readString(object, "published_at", payload.publishedAt, false)) {
        return MalformedPayload;
    }
    const QJsonValue critical = object.value(QLatin1String("critical"));
    const QJsonValue artifacts = object.value(QLatin1String("artifacts"));
    if (!critical.isBool() || !artifacts.isArray()) {
        return MalformedPayload;
    }
    payload.critical = critical.toBool();
    for (const QJsonValue &entry : artifacts.toArray()) {
        Artifact artifact;
        if (!entry.isObject() || !readString(entry.toObject(), "name", artifact.name, true)
            || !readString(entry.toObject(), "sha256", artifact.sha256, true)) {
            return MalformedPayload;
        }
        payload.artifacts.append(artifact);
    }
    if (payload.channel != expectedChannel) {
        return ChannelMismatch;
    }
    out = payload;
    return Accepted;
}

QString reasonText(int reason)
{
    switch (reason) {
    case MalformedJson: return QStringLiteral("malformed-json");
    case UnsupportedSchema: return QStringLiteral("unsupported-schema");
    case MalformedEnvelope: return QStringLiteral("malformed-envelope");
    case UntrustedKey: return QStringLiteral("untrusted-key");
    case BadSignature: return QStringLiteral("bad-signature");
    case MalformedPayload: return QStringLiteral("malformed-payload");
    case ChannelMismatch: return QStringLiteral("channel-mismatch");
    default: return QStringLiteral("unknown");
    }
}

int compareVersions(const QString &a, const QString &b)
{
    return compareParsed(parseVersion(a), parseVersion(b));
}

bool isValidVersion(const QString &version)
{
    return parseVersion(version).valid;
}

bool minVersionSatisfied(const Payload &policy, const QString &runningVersion)
{
    const ParsedVersion minimum = parseVersion(policy.minVersion);
    const ParsedVersion running = parseVersion(runningVersion);
    if (!minimum.valid || !running.valid) {
        return true;
    }
    return compareParsed(running, minimum) >= 0;
}

bool isNewerThan(const Payload &policy, const QString &lastVersion, const QString &lastPublishedAt)
{
    if (lastVersion.isEmpty() && lastPublishedAt.isEmpty()) {
        return true;
    }
    const QDateTime published = parseTime(policy.publishedAt);
    const QDateTime lastPublished = parseTime(lastPublishedAt);
    const bool bothTimes = published.isValid() && lastPublished.isValid();
    if (bothTimes && published < lastPublished) {
        return false;
    }
    const bool later = bothTimes && published > lastPublished;
    if (lastVersion.isEmpty()) {
        return later;
    }
    const int c = compareVersions(policy.version, lastVersion);
    return c != 0 ? c == 1 : later;
}

QString artifactSha256(const Payload &policy, const QString &fileName)
{
    for (const Artifact &artifact : policy.artifacts) {
        if (artifact.name == fileName) {
            return artifact.sha256;
        }
    }
    return QString();
}

} // namespace UpdatePolicy
