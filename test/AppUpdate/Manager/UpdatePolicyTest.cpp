// The signed policy's checks, in the order a hostile or broken document meets them, and the
// version order the supersede and minimum-version decisions rest on.
#include "TestPolicySigner.h"
#include "UpdatePolicy.h"

#include <QtTest/QTest>

using namespace TestPolicySigner;

class UpdatePolicyTest : public QObject
{
    Q_OBJECT

private slots:
    void verifyDocument_data();
    void verifyDocument();
    void acceptedPayloadIsHandedOut();
    void buildWithoutKeyTrustsNothing();
    void compareVersions_data();
    void compareVersions();
    void minVersion_data();
    void minVersion();
    void isNewerThan_data();
    void isNewerThan();
};

// Named: the tests of this folder compile together.
namespace PolicyTestData {

const QString kChannel = QStringLiteral("linux-stable");
const QString kArtifactHash = QStringLiteral("ab").repeated(32);

QJsonObject basePayload()
{
    return payload(kChannel, QStringLiteral("5.2.0"), QStringLiteral("zelvaro-5.2.0.tar.zst"), kArtifactHash);
}

QByteArray compact(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QByteArray withEnvelope(const QJsonObject &payloadObject, const std::function<void(QJsonObject &)> &change)
{
    QJsonObject env = envelope(compact(payloadObject));
    change(env);
    return document(env);
}

QByteArray withPayload(const std::function<void(QJsonObject &)> &change)
{
    QJsonObject changed = basePayload();
    change(changed);
    return signedPolicy(changed);
}

QString base64Of(int bytes)
{
    return QString::fromLatin1(QByteArray(bytes, 'x').toBase64());
}

} // namespace PolicyTestData

using namespace PolicyTestData;

void UpdatePolicyTest::verifyDocument_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<int>("reason");

    const QJsonObject p = basePayload();
    const auto set = [](const char *key, const QJsonValue &value) {
        return [=](QJsonObject &o) { o.insert(QLatin1String(key), value); };
    };
    const auto drop = [](const char *key) { return [=](QJsonObject &o) { o.remove(QLatin1String(key)); }; };

    QTest::newRow("valid") << signedPolicy(p) << 0;
    QTest::newRow("schema 1.0") << withEnvelope(p, set("schema", 1.0)) << 0;
    QTest::newRow("unknown keys ignored") << withEnvelope(p, set("comment", "x")) << 0;
    QTest::newRow("empty artifacts") << withPayload(set("artifacts", QJsonArray())) << 0;
    QTest::newRow("min_version empty") << withPayload(set("min_version", "")) << 0;

    QTest::newRow("not json") << QByteArray("{\"schema\":") << int(UpdatePolicy::MalformedJson);
    QTest::newRow("array") << QByteArray("[1]") << int(UpdatePolicy::MalformedJson);
    QTest::newRow("schema as text") << withEnvelope(p, set("schema", "1")) << int(UpdatePolicy::UnsupportedSchema);
    QTest::newRow("schema 1.5") << withEnvelope(p, set("schema", 1.5)) << int(UpdatePolicy::UnsupportedSchema);
    QTest::newRow("schema 2") << withEnvelope(p, set("schema", 2)) << int(UpdatePolicy::UnsupportedSchema);
    QTest::newRow("no signature") << withEnvelope(p, drop("signature")) << int(UpdatePolicy::MalformedEnvelope);
    QTest::newRow("key id a number") << withEnvelope(p, set("key_id", 12345678)) << int(UpdatePolicy::MalformedEnvelope);
    QTest::newRow("key id upper case")
        << withEnvelope(p, set("key_id", trustedKey().keyId.toUpper())) << int(UpdatePolicy::UntrustedKey);
    QTest::newRow("other key id") << withEnvelope(p, set("key_id", "00000000")) << int(UpdatePolicy::UntrustedKey);
    QTest::newRow("63-byte signature") << withEnvelope(p, set("signature", base64Of(63))) << int(UpdatePolicy::MalformedEnvelope);
    QTest::newRow("65-byte signature") << withEnvelope(p, set("signature", base64Of(65))) << int(UpdatePolicy::MalformedEnvelope);
    QTest::newRow("payload outside base64")
        << withEnvelope(p, [](QJsonObject &o) { o.insert(QStringLiteral("payload"), o.value(QStringLiteral("payload")).toString() + QStringLiteral("*")); })
        << int(UpdatePolicy::MalformedEnvelope);
    QTest::newRow("empty payload") << withEnvelope(p, set("payload", "")) << int(UpdatePolicy::MalformedEnvelope);
    QTest::newRow("tampered payload")
        << withEnvelope(p, [](QJsonObject &o) {
               QJsonObject other = basePayload();
               other.insert(QStringLiteral("version"), QStringLiteral("9.9.9"));
               o.insert(QStringLiteral("payload"), QString::fromLatin1(compact(other).toBase64()));
           })
        << int(UpdatePolicy::BadSignature);
    QTest::newRow("critical as text") << withPayload(set("critical", "true")) << int(UpdatePolicy::MalformedPayload);
    QTest::newRow("artifact without sha256")
        << withPayload(set("artifacts", QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("a.tar.zst")}}}))
        << int(UpdatePolicy::MalformedPayload);
    QTest::newRow("min_version absent") << withPayload(drop("min_version")) << int(UpdatePolicy::MalformedPayload);
    QTest::newRow("empty version") << withPayload(set("version", "")) << int(UpdatePolicy::MalformedPayload);
    QTest::newRow("payload not an object")
        << document(envelope(QByteArrayLiteral("[\"linux-stable\"]"))) << int(UpdatePolicy::MalformedPayload);
    QTest::newRow("channel mismatch") << withPayload(set("channel", "linux-dev")) << int(UpdatePolicy::ChannelMismatch);
    QTest::newRow("channel case") << withPayload(set("channel", "Linux-stable")) << int(UpdatePolicy::ChannelMismatch);
}

void UpdatePolicyTest::verifyDocument()
{
    QFETCH(QByteArray, document);
    QFETCH(int, reason);
    UpdatePolicy::Payload out;
    out.version = QStringLiteral("untouched");
    QCOMPARE(UpdatePolicy::verify(document, kChannel, out, trustedKey()), reason);
    if (reason != 0) {
        QCOMPARE(out.version, QStringLiteral("untouched"));
    }
}

void UpdatePolicyTest::acceptedPayloadIsHandedOut()
{
    QJsonObject p = basePayload();
    p.insert(QStringLiteral("critical"), true);
    p.insert(QStringLiteral("min_version"), QStringLiteral("5.0.0"));
    UpdatePolicy::Payload out;
    QCOMPARE(UpdatePolicy::verify(signedPolicy(p), kChannel, out, trustedKey()), 0);
    QCOMPARE(out.version, QStringLiteral("5.2.0"));
    QVERIFY(out.critical);
    QCOMPARE(out.minVersion, QStringLiteral("5.0.0"));
    QCOMPARE(out.notes, QStringLiteral("Fixes and improvements."));
    QCOMPARE(UpdatePolicy::artifactSha256(out, QStringLiteral("zelvaro-5.2.0.tar.zst")), kArtifactHash);
    QCOMPARE(UpdatePolicy::artifactSha256(out, QStringLiteral("ZELVARO-5.2.0.tar.zst")), QString());
    QCOMPARE(UpdatePolicy::reasonText(UpdatePolicy::BadSignature), QStringLiteral("bad-signature"));
    QCOMPARE(UpdatePolicy::reasonText(42), QStringLiteral("unknown"));
}

void UpdatePolicyTest::buildWithoutKeyTrustsNothing()
{
    // The test build is configured without the product's key.
    UpdatePolicy::Payload out;
    QCOMPARE(UpdatePolicy::verify(signedPolicy(basePayload()), kChannel, out), int(UpdatePolicy::UntrustedKey));
}

void UpdatePolicyTest::compareVersions_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("order");
    QTest::newRow("pre-release below release") << "1.2.3-alpha" << "1.2.3" << -1;
    QTest::newRow("numeric identifiers by value") << "1.2.3-alpha.2" << "1.2.3-alpha.10" << -1;
    QTest::newRow("numeric below text") << "1.2.3-2" << "1.2.3-alpha" << -1;
    QTest::newRow("build metadata ignored") << "1.2.3+abc" << "1.2.3" << 0;
    QTest::newRow("minor by value") << "1.10.0" << "1.9.9" << 1;
    QTest::newRow("fewer identifiers lower") << "1.2.3-rc" << "1.2.3-rc.1" << -1;
    QTest::newRow("text identifiers by code") << "1.2.3-Beta" << "1.2.3-alpha" << -1;
    QTest::newRow("partial text keeps what was read") << "5.1.x" << "5.1.0" << 0;
    QTest::newRow("two texts without versions") << "" << "garbage" << 0;
    QTest::newRow("leading plus holds nothing") << "+5.0.0" << "0.0.0" << 0;
    QTest::newRow("trailing dash is not read") << "5.1.2-" << "0.0.0" << 0;
    QTest::newRow("too large number stops reading") << "1.99999999999.0" << "1.0.0" << 0;
}

void UpdatePolicyTest::compareVersions()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, order);
    QCOMPARE(UpdatePolicy::compareVersions(a, b), order);
    QCOMPARE(UpdatePolicy::compareVersions(b, a), -order);
}

void UpdatePolicyTest::minVersion_data()
{
    QTest::addColumn<QString>("minimum");
    QTest::addColumn<QString>("running");
    QTest::addColumn<bool>("satisfied");
    QTest::newRow("equal") << "5.1.106" << "5.1.106" << true;
    QTest::newRow("below") << "5.2.0" << "5.1.106" << false;
    QTest::newRow("pre-release of the minimum") << "5.2.0" << "5.2.0-rc.1" << false;
    QTest::newRow("no minimum") << "" << "0.0.1" << true;
    QTest::newRow("unreadable minimum") << "5.2" << "1.0.0" << true;
    QTest::newRow("unreadable running version") << "5.2.0" << "dev" << true;
}

void UpdatePolicyTest::minVersion()
{
    QFETCH(QString, minimum);
    QFETCH(QString, running);
    QFETCH(bool, satisfied);
    UpdatePolicy::Payload policy;
    policy.minVersion = minimum;
    QCOMPARE(UpdatePolicy::minVersionSatisfied(policy, running), satisfied);
}

void UpdatePolicyTest::isNewerThan_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("publishedAt");
    QTest::addColumn<QString>("lastVersion");
    QTest::addColumn<QString>("lastPublishedAt");
    QTest::addColumn<bool>("newer");
    const QString t1 = QStringLiteral("2026-01-01T00:00:00Z");
    const QString t2 = QStringLiteral("2026-02-01T00:00:00Z");
    QTest::newRow("nothing accepted yet") << "5.0.0" << t1 << "" << "" << true;
    QTest::newRow("same version, same time") << "5.2.0" << t1 << "5.2.0" << t1 << false;
    QTest::newRow("same version, later") << "5.2.0" << t2 << "5.2.0" << t1 << true;
    QTest::newRow("higher version, earlier") << "5.3.0" << t1 << "5.2.0" << t2 << false;
    QTest::newRow("higher version, later") << "5.3.0" << t2 << "5.2.0" << t1 << true;
    QTest::newRow("lower version, later") << "5.1.0" << t2 << "5.2.0" << t1 << false;
    QTest::newRow("higher version, bad time") << "5.3.0" << "soon" << "5.2.0" << t1 << true;
    QTest::newRow("same version, bad time") << "5.2.0" << "soon" << "5.2.0" << t1 << false;
    QTest::newRow("no last version, later") << "5.2.0" << t2 << "" << t1 << true;
}

void UpdatePolicyTest::isNewerThan()
{
    QFETCH(QString, version);
    QFETCH(QString, publishedAt);
    QFETCH(QString, lastVersion);
    QFETCH(QString, lastPublishedAt);
    QFETCH(bool, newer);
    UpdatePolicy::Payload policy;
    policy.version = version;
    policy.publishedAt = publishedAt;
    QCOMPARE(UpdatePolicy::isNewerThan(policy, lastVersion, lastPublishedAt), newer);
}

QTEST_GUILESS_MAIN(UpdatePolicyTest)
#include "UpdatePolicyTest.moc"
