#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>

// The signed per-channel update policy: which release a channel offers and the SHA-256
// of each of its files. Free functions without state; safe on any thread.
namespace UpdatePolicy {

struct Artifact
{
    QString name;
    QString sha256;
};

struct Payload
{
    QString channel;
    QString version;
    bool critical = false;
    QString minVersion;
    QString notes;
    QString publishedAt;
    QList<Artifact> artifacts;
};

// The one Ed25519 key policies are signed with: 64 lower-case hex characters and its
// 8-character identifier.
struct TrustedKey
{
    QString keyId;
    QString publicKeyHex;
};

enum Reason {
    Accepted = 0,
    MalformedJson = 1,
    UnsupportedSchema = 2,
    MalformedEnvelope = 3,
    UntrustedKey = 4,
    BadSignature = 5,
    MalformedPayload = 6,
    ChannelMismatch = 7,
};

// The key this build trusts (set at configure time; empty when none was given).
TrustedKey buildTrustedKey();

// A reason code; out is written only when the document is accepted.
int verify(const QByteArray &document, const QString &expectedChannel, Payload &out);
int verify(const QByteArray &document, const QString &expectedChannel, Payload &out, const TrustedKey &key);
// The text a reason code is reported under ("unknown" for any other value).
QString reasonText(int reason);

// -1, 0 or 1; texts that do not read compare by what was read before reading stopped.
int compareVersions(const QString &a, const QString &b);
bool isValidVersion(const QString &version);
bool minVersionSatisfied(const Payload &policy, const QString &runningVersion);
// Whether the policy supersedes the last accepted one.
bool isNewerThan(const Payload &policy, const QString &lastVersion, const QString &lastPublishedAt);
QString artifactSha256(const Payload &policy, const QString &fileName);

} // namespace UpdatePolicy
