#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QSettings>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

#include "CredentialSigningSecretStore.h"
#include "CredentialStore.h"
#include "MAVLinkSigningKey.h"
#include "MAVLinkSigningKeys.h"
#include "QmlObjectListModel.h"
#include "SigningController.h"
#include "SigningSecretStore.h"
#include "SigningStatus.h"
#include "SigningTestSupport.h"

using namespace SigningTestSupport;

namespace {

// Stands in for a vehicle's signing controller: publishes the key its signing uses.
class FakeVehicleSigning : public QObject
{
    Q_OBJECT
    Q_PROPERTY(SigningStatus signingStatus READ signingStatus NOTIFY signingStatusChanged)

public:
    SigningStatus signingStatus() const { return m_status; }
    void setKeyName(const QString &name)
    {
        m_status.keyName = name;
        emit signingStatusChanged();
    }

signals:
    void signingStatusChanged();

private:
    SigningStatus m_status;
};

const QString kHexA = QStringLiteral("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");

} // namespace

// The named key store: adding, limits, persistence without key bytes in the settings
// file, recorded timestamps, usage and auto-detection.
class MAVLinkSigningKeysTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void passphraseLengthIsCheckedFirst();
    void samePassphraseGivesSameKey();
    void rawKeyForms_data();
    void rawKeyForms();
    void keyCountIsLimited();
    void duplicateNameIsRefused();
    void keyBytesNeverReachTheSettingsFile();
    void keysSurviveARestart();
    void removedKeyLeavesNoTrace();
    void removingNothingChangesNothing();
    void malformedEntriesAreSkipped();
    void keysFromTheSettingsFileMoveToTheCredentialStore();
    void keysFromTheSettingsFileWaitForTheAnswer_data();
    void keysFromTheSettingsFileWaitForTheAnswer();
    void timestampsOnlyRise();
    void flushGathersTheHighestTimestampPerKey();
    void exportRoundTrip();
    void randomKeys();
    void usageFollowsVehicles();
    void detectionUsesTheMatchingKey();

private:
    std::unique_ptr<MAVLinkSigningKeys> makeStore() { return std::make_unique<MAVLinkSigningKeys>(&m_secrets); }
    QByteArray settingsFileText() const;

    MemorySigningSecretStore m_secrets;
};

void MAVLinkSigningKeysTest::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("ZelvaroTest"));
    QCoreApplication::setApplicationName(QStringLiteral("MAVLinkSigningKeysTest"));
}

void MAVLinkSigningKeysTest::init()
{
    QSettings().clear();
    for (const QString &key : m_secrets.keys()) {
        m_secrets.remove(key);
    }
}

void MAVLinkSigningKeysTest::cleanup()
{
    QSettings().clear();
}

QByteArray MAVLinkSigningKeysTest::settingsFileText() const
{
    QSettings settings;
    settings.sync();
    QFile file(settings.fileName());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void MAVLinkSigningKeysTest::passphraseLengthIsCheckedFirst()
{
    auto store = makeStore();
    QTest::ignoreMessage(QtWarningMsg, "Passphrase must be at least 8 characters");
    QVERIFY(!store->addKey(QString(), QStringLiteral("1234567")));
    QVERIFY(store->addKey(QStringLiteral("eight"), QStringLiteral("12345678")));
    QCOMPARE(store->keys()->count(), 1);
}

void MAVLinkSigningKeysTest::samePassphraseGivesSameKey()
{
    auto store = makeStore();
    QVERIFY(store->addKey(QStringLiteral("one"), QStringLiteral("correct horse")));
    QVERIFY(store->addKey(QStringLiteral("two"), QStringLiteral("correct horse")));
    QCOMPARE(store->keyHexByName(QStringLiteral("one")), store->keyHexByName(QStringLiteral("two")));
    QVERIFY(store->addKey(QStringLiteral("three"), QStringLiteral("correct horsE")));
    QVERIFY(store->keyHexByName(QStringLiteral("one")) != store->keyHexByName(QStringLiteral("three")));
}

void MAVLinkSigningKeysTest::rawKeyForms_data()
{
    QTest::addColumn<QString>("hex");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("decodedLength");

    QTest::newRow("64 lower") << kHexA << true << 32;
    QTest::newRow("64 upper") << kHexA.toUpper() << true << 32;
    QTest::newRow("62 digits") << kHexA.left(62) << false << 31;
    QTest::newRow("63 digits") << kHexA.left(63) << true << 32;
    QTest::newRow("spaces between") << QString(kHexA).insert(8, "  ").insert(30, ' ') << true << 32;
    QTest::newRow("66 digits") << kHexA + "ab" << false << 33;
}

void MAVLinkSigningKeysTest::rawKeyForms()
{
    QFETCH(QString, hex);
    QFETCH(bool, accepted);
    QFETCH(int, decodedLength);
    auto store = makeStore();
    if (!accepted) {
        QTest::ignoreMessage(QtWarningMsg,
                             QStringLiteral("Raw key must be exactly 32 bytes (64 hex chars), got %1")
                                 .arg(decodedLength)
                                 .toUtf8()
                                 .constData());
    }
    QCOMPARE(store->addRawKey(QStringLiteral("k"), hex), accepted);
    QCOMPARE(store->keys()->count(), accepted ? 1 : 0);
    if (accepted && hex.size() >= 64) {
        QCOMPARE(store->keyHexByName(QStringLiteral("k")), kHexA);
    }
}

void MAVLinkSigningKeysTest::keyCountIsLimited()
{
    auto store = makeStore();
    for (int i = 0; i < MAVLinkSigningKeys::kMaxKeys; ++i) {
        QVERIFY(store->addRawKey(QStringLiteral("key %1").arg(i), kHexA));
    }
    QTest::ignoreMessage(QtWarningMsg, "Maximum key count reached: 64");
    QVERIFY(!store->addRawKey(QStringLiteral("one too many"), kHexA));
    store->removeKey(QStringLiteral("key 7"));
    QVERIFY(store->addRawKey(QStringLiteral("one too many"), kHexA));
    QCOMPARE(store->keys()->count(), MAVLinkSigningKeys::kMaxKeys);
}

void MAVLinkSigningKeysTest::duplicateNameIsRefused()
{
    auto store = makeStore();
    QVERIFY(store->addRawKey(QStringLiteral("fleet"), kHexA));
    QSignalSpy changed(store.get(), &MAVLinkSigningKeys::keysChanged);
    QTest::ignoreMessage(QtWarningMsg, "Key with name already exists: \"fleet\"");
    QVERIFY(!store->addRawKey(QStringLiteral("fleet"), QString(64, 'f')));
    QCOMPARE(store->keyHexByName(QStringLiteral("fleet")), kHexA);
    QTest::ignoreMessage(QtWarningMsg, "Key name must not be empty");
    QVERIFY(!store->addRawKey(QString(), kHexA));
    QCOMPARE(changed.size(), 0);
}

void MAVLinkSigningKeysTest::keyBytesNeverReachTheSettingsFile()
{
    auto store = makeStore();
    QVERIFY(store->addRawKey(QStringLiteral("fleet"), kHexA));
    const QByteArray text = settingsFileText();
    QVERIFY(text.contains("MAVLinkSigningKeys"));
    QVERIFY(text.contains("fleet"));
    QVERIFY(!text.contains(kHexA.toLatin1()));
    QVERIFY(!text.contains(QByteArray::fromHex(kHexA.toLatin1())));
    QVERIFY(!text.contains("\\x1\\x2\\x3")); // how QSettings would escape the raw bytes
    QSettings settings;
    QVERIFY(!settings.contains(QStringLiteral("MAVLinkSigningKeys/keys/fleet")));
    QCOMPARE(m_secrets.secret(QStringLiteral("MAVLinkSigningKeys/fleet")).toHex(), kHexA.toLatin1());
}

void MAVLinkSigningKeysTest::keysSurviveARestart()
{
    {
        auto store = makeStore();
        QVERIFY(store->addRawKey(QStringLiteral("b"), kHexA));
        QVERIFY(store->addRawKey(QStringLiteral("a"), QString(64, '7')));
        store->recordTimestamp(QStringLiteral("a"), 123456789);
    }
    auto store = makeStore();
    QCOMPARE(store->keys()->count(), 2);
    QCOMPARE(store->keys()->value<MAVLinkSigningKey>(0)->name(), QStringLiteral("b"));
    QCOMPARE(store->keys()->value<MAVLinkSigningKey>(1)->name(), QStringLiteral("a"));
    QCOMPARE(store->keyHexByName(QStringLiteral("b")), kHexA);
    QCOMPARE(store->timestampByName(QStringLiteral("a")), uint64_t(123456789));
    QCOMPARE(store->timestampByName(QStringLiteral("b")), uint64_t(0));
}

void MAVLinkSigningKeysTest::removedKeyLeavesNoTrace()
{
    auto store = makeStore();
    QVERIFY(store->addRawKey(QStringLiteral("gone"), kHexA));
    store->recordTimestamp(QStringLiteral("gone"), 5000);
    QSignalSpy changed(store.get(), &MAVLinkSigningKeys::keysChanged);
    store->removeKey(QStringLiteral("gone"));
    QCOMPARE(changed.size(), 1);
    QSettings settings;
    QVERIFY(!settings.contains(QStringLiteral("MAVLinkSigningKeys/timestamps/gone")));
    QVERIFY(m_secrets.secret(QStringLiteral("MAVLinkSigningKeys/gone")).isEmpty());
    QVERIFY(!store->keyByName(QStringLiteral("gone")));

    QVERIFY(store->addRawKey(QStringLiteral("gone"), kHexA));
    QCOMPARE(store->timestampByName(QStringLiteral("gone")), uint64_t(0));
    store->removeAllKeys();
    QCOMPARE(store->keys()->count(), 0);
    QVERIFY(m_secrets.keys().isEmpty());
}

void MAVLinkSigningKeysTest::removingNothingChangesNothing()
{
    auto store = makeStore();
    QSignalSpy changed(store.get(), &MAVLinkSigningKeys::keysChanged);
    store->removeAllKeys();
    store->removeKey(QStringLiteral("absent"));
    QCOMPARE(changed.size(), 0);
    QVERIFY(!QSettings().contains(QStringLiteral("MAVLinkSigningKeys/manifest")));
}

void MAVLinkSigningKeysTest::malformedEntriesAreSkipped()
{
    {
        QSettings settings;
        settings.setValue(QStringLiteral("MAVLinkSigningKeys/manifest"),
                          QStringList{"missing", "short", "good", QString()});
    }
    m_secrets.store(QStringLiteral("MAVLinkSigningKeys/short"), QByteArray(16, 'x'));
    m_secrets.store(QStringLiteral("MAVLinkSigningKeys/good"), QByteArray(32, 'g'));
    QTest::ignoreMessage(QtWarningMsg, "Skipping malformed key entry: \"short\"");
    auto store = makeStore();
    QCOMPARE(store->keys()->count(), 1);
    QCOMPARE(store->keys()->value<MAVLinkSigningKey>(0)->name(), QStringLiteral("good"));

    // The next save drops the names that did not load.
    QVERIFY(store->addRawKey(QStringLiteral("new"), kHexA));
    QCOMPARE(QSettings().value(QStringLiteral("MAVLinkSigningKeys/manifest")).toStringList(),
             (QStringList{"good", "new"}));
    QVERIFY(m_secrets.secret(QStringLiteral("MAVLinkSigningKeys/short")).isEmpty());
}

void MAVLinkSigningKeysTest::keysFromTheSettingsFileMoveToTheCredentialStore()
{
    {
        QSettings settings;
        settings.setValue(QStringLiteral("MAVLinkSigningKeys/manifest"), QStringList{"old", "odd"});
        settings.setValue(QStringLiteral("MAVLinkSigningKeys/keys/old"), QByteArray::fromHex(kHexA.toLatin1()));
        settings.setValue(QStringLiteral("MAVLinkSigningKeys/keys/odd"), QByteArray(16, 'x'));
    }
    QTest::ignoreMessage(QtWarningMsg, "Skipping malformed key entry: \"odd\"");
    auto store = makeStore();
    QCOMPARE(store->keyHexByName(QStringLiteral("old")), kHexA);
    QCOMPARE(m_secrets.secret(QStringLiteral("MAVLinkSigningKeys/old")).toHex(), kHexA.toLatin1());
    QSettings settings;
    QVERIFY(!settings.contains(QStringLiteral("MAVLinkSigningKeys/keys/old")));
    QVERIFY(!settings.contains(QStringLiteral("MAVLinkSigningKeys/keys/odd")));
}

void MAVLinkSigningKeysTest::keysFromTheSettingsFileWaitForTheAnswer_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("the file") << int(CredentialStore::FileAllowed);
    QTest::newRow("this session only") << int(CredentialStore::SessionOnly);
}

void MAVLinkSigningKeysTest::keysFromTheSettingsFileWaitForTheAnswer()
{
    // Without a key store and before the user said where keys may go, an earlier version's
    // key stays in the settings file: a process killed now still has it there.
    QFETCH(int, answer);
    CredentialStore *credentials = CredentialStore::instance();
    credentials->setKeychainEnabled(false);
    credentials->setFileConsent(CredentialStore::Undecided);
    QFile::remove(credentials->fallbackFilePath());
    {
        QSettings settings;
        settings.setValue(QStringLiteral("MAVLinkSigningKeys/manifest"), QStringList{"old"});
        settings.setValue(QStringLiteral("MAVLinkSigningKeys/keys/old"), QByteArray::fromHex(kHexA.toLatin1()));
    }
    CredentialSigningSecretStore secrets;
    {
        MAVLinkSigningKeys store(&secrets);
        QCOMPARE(store.keyHexByName(QStringLiteral("old")), kHexA);
        QVERIFY(settingsFileText().contains("keys\\old="));
        QCOMPARE(credentials->savedSecretsToForget(), 1);
        credentials->setFileConsent(CredentialStore::FileConsent(answer));
        QVERIFY(!settingsFileText().contains("keys\\old="));
    }
    credentials->setKeychainEnabled(false);
    MAVLinkSigningKeys restarted(&secrets);
    QCOMPARE(restarted.keyHexByName(QStringLiteral("old")), answer == CredentialStore::FileAllowed ? kHexA : QString());
    credentials->setFileConsent(CredentialStore::Undecided);
    QFile::remove(credentials->fallbackFilePath());
}

void MAVLinkSigningKeysTest::timestampsOnlyRise()
{
    {
        auto store = makeStore();
        QVERIFY(store->addRawKey(QStringLiteral("k"), kHexA));
        store->recordTimestamp(QStringLiteral("k"), 1000);
        store->recordTimestamp(QStringLiteral("k"), 900);
        QCOMPARE(store->timestampByName(QStringLiteral("k")), uint64_t(1000));
        QCOMPARE(QSettings().value(QStringLiteral("MAVLinkSigningKeys/timestamps/k")).toULongLong(), 1000ull);
        store->recordTimestamp(QStringLiteral("absent"), 5000);
        store->recordTimestamp(QStringLiteral("k"), 2000);
    }
    auto store = makeStore();
    QCOMPARE(store->timestampByName(QStringLiteral("k")), uint64_t(2000));
    QCOMPARE(store->timestampByName(QStringLiteral("absent")), uint64_t(0));
}

void MAVLinkSigningKeysTest::flushGathersTheHighestTimestampPerKey()
{
    auto store = makeStore();
    QVERIFY(store->addRawKey(QStringLiteral("k"), kHexA));
    constexpr uint8_t kFirst = 11;
    constexpr uint8_t kSecond = 12;
    resetChannel(kFirst);
    resetChannel(kSecond);
    SigningController first{mavlink_channel_t(kFirst)};
    SigningController second{mavlink_channel_t(kSecond)};
    SigningController idle{mavlink_channel_t(13)};
    const QByteArray key = QByteArray::fromHex(kHexA.toLatin1());
    QVERIFY(first.channel().init(mavlink_channel_t(kFirst), key, &MAVLinkSigning::secureConnectionAcceptUnsignedCallback,
                                 0, "k", true));
    QVERIFY(second.channel().init(mavlink_channel_t(kSecond), key,
                                  &MAVLinkSigning::secureConnectionAcceptUnsignedCallback,
                                  MAVLinkSigning::currentSigningTimestamp() + 100000000, "k", true));
    store->setControllersProvider([&]() {
        return QList<QPointer<SigningController>>{&first, &second, &idle, nullptr};
    });
    store->flushTimestamps();
    QCOMPARE(store->timestampByName(QStringLiteral("k")), second.channel().currentTimestampAndName().first);
    QVERIFY(first.channel().currentTimestampAndName().first < store->timestampByName(QStringLiteral("k")));
}

void MAVLinkSigningKeysTest::exportRoundTrip()
{
    auto store = makeStore();
    QVERIFY(store->keyHexByName(QStringLiteral("absent")).isEmpty());
    QVERIFY(store->addKey(QStringLiteral("pass"), QStringLiteral("a long passphrase")));
    const QString hex = store->keyHexByName(QStringLiteral("pass"));
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{64}$")).match(hex).hasMatch());
    QVERIFY(store->addRawKey(QStringLiteral("copy"), hex));
    QCOMPARE(store->keyByName(QStringLiteral("copy")), store->keyByName(QStringLiteral("pass")));
}

void MAVLinkSigningKeysTest::randomKeys()
{
    auto store = makeStore();
    const QString a = store->generateRandomHexKey();
    const QString b = store->generateRandomHexKey();
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{64}$")).match(a).hasMatch());
    QVERIFY(a != b);
    QCOMPARE(store->keys()->count(), 0);
}

void MAVLinkSigningKeysTest::usageFollowsVehicles()
{
    auto store = makeStore();
    QVERIFY(store->addRawKey(QStringLiteral("fleet"), kHexA));
    QVERIFY(!store->isKeyInUse(QStringLiteral("fleet")));
    QSignalSpy usage(store.get(), &MAVLinkSigningKeys::keyUsageChanged);
    auto vehicle = std::make_unique<FakeVehicleSigning>();
    store->trackSigningStatusSource(vehicle.get());
    QCOMPARE(usage.size(), 1);
    QCOMPARE(store->keyUsageRevision(), 1);

    vehicle->setKeyName(QStringLiteral("fleet"));
    QCOMPARE(usage.size(), 2);
    QCOMPARE(store->keyUsageRevision(), 1);
    QVERIFY(store->isKeyInUse(QStringLiteral("fleet")));
    QVERIFY(!store->isKeyInUse(QStringLiteral("other")));

    store->untrackSigningStatusSource(vehicle.get());
    QCOMPARE(store->keyUsageRevision(), 2);
    QVERIFY(!store->isKeyInUse(QStringLiteral("fleet")));
    vehicle->setKeyName(QString());
    QCOMPARE(usage.size(), 3);
}

void MAVLinkSigningKeysTest::detectionUsesTheMatchingKey()
{
    auto store = makeStore();
    QVERIFY(store->addRawKey(QStringLiteral("first"), QString(64, '1')));
    QVERIFY(store->addRawKey(QStringLiteral("second"), QString(64, '2')));
    QVERIFY(store->addRawKey(QStringLiteral("third"), kHexA));
    store->recordTimestamp(QStringLiteral("third"), 777);

    constexpr uint8_t kSender = 14;
    constexpr uint8_t kReceiver = 15;
    resetChannel(kSender);
    resetChannel(kReceiver);
    SigningChannel sender;
    QVERIFY(sender.init(mavlink_channel_t(kSender), QByteArray::fromHex(kHexA.toLatin1()),
                        &MAVLinkSigning::secureConnectionAcceptUnsignedCallback, 0, "v", true));
    mavlink_message_t msg = heartbeat(kSender);
    QVERIFY(sender.init(mavlink_channel_t(kSender), {}, nullptr, 0, {}, true));

    SigningController controller{mavlink_channel_t(kReceiver)};
    QCOMPARE(store->tryDetectKey(&controller, msg), QStringLiteral("third"));
    QCOMPARE(controller.state(), SigningStatus::State::On);
    QCOMPARE(controller.channel().keyName(), QStringLiteral("third"));
    QCOMPARE(store->tryDetectKey(&controller, msg), QString());

    // A key the store does not hold: one pass, then the cooldown spares the next frames.
    controller.clearSigning();
    msg.signature[12] ^= 0x01;
    QCOMPARE(store->tryDetectKey(&controller, msg), QString());
    QVERIFY(controller.channel().detectSnapshot().cooldownActive);
    msg.signature[12] ^= 0x01;
    QCOMPARE(store->tryDetectKey(&controller, msg), QString());
    QCOMPARE(controller.state(), SigningStatus::State::Off);
    resetChannel(kReceiver);
}

QTEST_GUILESS_MAIN(MAVLinkSigningKeysTest)
#include "MAVLinkSigningKeysTest.moc"
