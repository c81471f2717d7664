#include "RecordedAppMessages.h"
#include "CredentialStore.h"
#include "FileSizeLimit.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

// The credential store on its file fallback (tests have no key store to answer), and
// the masking of secrets in texts for display and logs.
class CredentialStoreTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void storeReadRemove();
    void fileOnlyForTheUser();
    void looseFileTightened();
    void damagedFileSetAside();
    void fullDiskKeepsTheFile_data();
    void fullDiskKeepsTheFile();
    void keyStoreAbsentFailsFast();
    void fileOnlyWithConsent();
    void savedSecretsWaitForTheAnswer_data();
    void savedSecretsWaitForTheAnswer();
    void mask_data();
    void mask();

private:
    static CredentialStore *store() { return CredentialStore::instance(); }
    // Drops the cache, as a new session would start.
    static void newSession() { store()->setKeychainEnabled(false); }
    QString _path;
};

void CredentialStoreTest::initTestCase()
{
    QCoreApplication::setApplicationName(QStringLiteral("CredentialStoreTest"));
    store()->setKeychainEnabled(false);
    QVERIFY(!store()->keychainAvailable());
    _path = store()->fallbackFilePath();
    QVERIFY(!_path.isEmpty());
}

void CredentialStoreTest::init()
{
    QFile::remove(_path);
    newSession();
    store()->setFileConsent(CredentialStore::FileAllowed);
}

void CredentialStoreTest::storeReadRemove()
{
    QString error;
    QVERIFY(store()->store(QStringLiteral("NTRIP/ntripPassword"), QStringLiteral("pa:ss w\"ord"), &error));
    QVERIFY(store()->store(QStringLiteral("mapboxToken"), QStringLiteral("pk.token"), &error));
    QVERIFY(error.isEmpty());

    newSession();
    QCOMPARE(store()->secret(QStringLiteral("NTRIP/ntripPassword")), QStringLiteral("pa:ss w\"ord"));
    QVERIFY(store()->contains(QStringLiteral("mapboxToken")));
    QCOMPARE(store()->secret(QStringLiteral("unknown")), QString());

    QVERIFY(store()->remove(QStringLiteral("mapboxToken")));
    // An empty secret is a removal.
    QVERIFY(store()->store(QStringLiteral("NTRIP/ntripPassword"), QString()));
    newSession();
    QVERIFY(!store()->contains(QStringLiteral("mapboxToken")));
    QVERIFY(!store()->contains(QStringLiteral("NTRIP/ntripPassword")));
    QVERIFY(!QFile::exists(_path));
}

void CredentialStoreTest::fileOnlyForTheUser()
{
    QVERIFY(store()->store(QStringLiteral("key"), QStringLiteral("secret")));
    const QFileDevice::Permissions permissions = QFile::permissions(_path);
    QVERIFY(permissions & QFileDevice::ReadOwner);
    QCOMPARE(permissions & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther),
             QFileDevice::Permissions());
    // Rewritten after a change, still the user's alone.
    QVERIFY(store()->store(QStringLiteral("other"), QStringLiteral("secret2")));
    QCOMPARE(QFile::permissions(_path) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
}

void CredentialStoreTest::looseFileTightened()
{
    QVERIFY(store()->store(QStringLiteral("key"), QStringLiteral("secret")));
    QVERIFY(QFile::setPermissions(_path, QFile::permissions(_path) | QFileDevice::ReadOther | QFileDevice::ReadGroup));
    newSession();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("readable by others"));
    QCOMPARE(store()->secret(QStringLiteral("key")), QStringLiteral("secret"));
    QCOMPARE(QFile::permissions(_path) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
}

void CredentialStoreTest::damagedFileSetAside()
{
    QVERIFY(QDir().mkpath(QFileInfo(_path).absolutePath()));
    QFile damaged(_path);
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    damaged.write("{ \"secrets\": { \"key\": \"half");
    damaged.close();
    QFile::remove(_path + QStringLiteral(".corrupt"));

    RecordedAppMessages shown;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Credential file is damaged"));
    QCOMPARE(store()->secret(QStringLiteral("key")), QString());
    // The user is told where the damaged file went: its keys and passwords are not simply gone.
    QTRY_COMPARE(shown.messages.size(), 1);
    QVERIFY2(shown.messages.constFirst().contains(_path + QStringLiteral(".corrupt")), qPrintable(shown.messages.constFirst()));
    // Kept for the user, and the store works on.
    QFile aside(_path + QStringLiteral(".corrupt"));
    QVERIFY(aside.open(QIODevice::ReadOnly));
    QVERIFY(aside.readAll().contains("half"));
    QVERIFY(store()->store(QStringLiteral("key"), QStringLiteral("fresh")));
    newSession();
    QCOMPARE(store()->secret(QStringLiteral("key")), QStringLiteral("fresh"));
    aside.close();

    // Clearing every secret takes the copies set aside too: they hold the old passwords.
    QFile second(_path + QStringLiteral(".corrupt1"));
    QVERIFY(second.open(QIODevice::WriteOnly));
    second.write("{ \"secrets\": { \"old\": \"pass");
    second.close();
    QVERIFY(store()->removeAll({QStringLiteral("key")}));
    QVERIFY(!QFile::exists(_path));
    QVERIFY(!QFile::exists(_path + QStringLiteral(".corrupt")));
    QVERIFY(!QFile::exists(_path + QStringLiteral(".corrupt1")));
}

void CredentialStoreTest::fullDiskKeepsTheFile_data()
{
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<int>("secretSize");
    // A small file the disk refuses only when its buffer is flushed; a large one whose write
    // goes past the buffer and comes back short with no error set.
    QTest::newRow("refused at the flush") << qint64(16) << 6;
    QTest::newRow("cut short while written") << qint64(20000) << 64 * 1024;
}

void CredentialStoreTest::fullDiskKeepsTheFile()
{
    QFETCH(qint64, limit);
    QFETCH(int, secretSize);
    QVERIFY(store()->store(QStringLiteral("NTRIP/ntripPassword"), QStringLiteral("kept")));
    QFile before(_path);
    QVERIFY(before.open(QIODevice::ReadOnly));
    const QByteArray old = before.readAll();
    before.close();
    QString error;
    bool stored = true;
    {
        const FileSizeLimit full(limit);
        QVERIFY(full.active());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Could not store secret")));
        stored = store()->store(QStringLiteral("mapboxToken"), QString(secretSize, QLatin1Char('k')), &error);
    }
    QVERIFY(!stored);
    QVERIFY(!error.isEmpty());
    QFile after(_path);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), old);
    newSession();
    QCOMPARE(store()->secret(QStringLiteral("NTRIP/ntripPassword")), QStringLiteral("kept"));
}

void CredentialStoreTest::keyStoreAbsentFailsFast()
{
    // Only where no session bus is reachable: the test must never reach a real key ring.
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        QSKIP("a session bus is reachable");
    }
    store()->setKeychainEnabled(true);
    QVERIFY(!store()->keychainAvailable());
    QVERIFY(store()->store(QStringLiteral("key"), QStringLiteral("secret")));
    QVERIFY(QFile::exists(_path));
    store()->setKeychainEnabled(false);
}

void CredentialStoreTest::fileOnlyWithConsent()
{
    // Not asked yet: the secret is held for the session, nothing reaches the disk, the user is asked once.
    store()->setFileConsent(CredentialStore::Undecided);
    QSignalSpy asked(store(), &CredentialStore::fileConsentNeededChanged);
    QVERIFY(store()->store(QStringLiteral("Signing/key"), QStringLiteral("secret1")));
    QVERIFY(store()->store(QStringLiteral("NTRIP/ntripPassword"), QStringLiteral("secret2")));
    QVERIFY(!QFile::exists(_path));
    QVERIFY(store()->isSessionOnly(QStringLiteral("Signing/key")));
    QCOMPARE(store()->secret(QStringLiteral("Signing/key")), QStringLiteral("secret1"));
    QVERIFY(store()->fileConsentNeeded());
    QTRY_COMPARE(asked.size(), 1);

    // Agreed: what was held goes to the file and stays for the next session.
    store()->setFileConsent(CredentialStore::FileAllowed);
    QVERIFY(!store()->fileConsentNeeded());
    QVERIFY(QFile::exists(_path));
    QVERIFY(!store()->isSessionOnly(QStringLiteral("Signing/key")));
    newSession();
    QCOMPARE(store()->fileConsent(), CredentialStore::FileAllowed);
    QCOMPARE(store()->secret(QStringLiteral("NTRIP/ntripPassword")), QStringLiteral("secret2"));

    // The session only: the file goes, the secrets last until the session ends, and the answer is kept.
    store()->setFileConsent(CredentialStore::SessionOnly);
    QVERIFY(!QFile::exists(_path));
    QCOMPARE(store()->secret(QStringLiteral("Signing/key")), QStringLiteral("secret1"));
    QVERIFY(store()->store(QStringLiteral("Signing/other"), QStringLiteral("secret3")));
    QVERIFY(!QFile::exists(_path));
    newSession();
    QCOMPARE(store()->fileConsent(), CredentialStore::SessionOnly);
    QVERIFY(!store()->fileConsentNeeded());
    QCOMPARE(store()->secret(QStringLiteral("Signing/other")), QString());
}

void CredentialStoreTest::savedSecretsWaitForTheAnswer_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("kept");
    QTest::newRow("the file") << int(CredentialStore::FileAllowed) << true;
    QTest::newRow("this session only") << int(CredentialStore::SessionOnly) << false;
}

void CredentialStoreTest::savedSecretsWaitForTheAnswer()
{
    // A password an earlier version kept in the settings file: its copy there is dropped only
    // once the store keeps it, or once the user chose the session only, having been told.
    QFETCH(int, answer);
    QFETCH(bool, kept);
    store()->setFileConsent(CredentialStore::Undecided);
    QList<bool> settled;
    QObject context;
    const CredentialStore::Settle settle{&context, [&settled](bool keptForGood) { settled.append(keptForGood); }, true};
    QVERIFY(store()->store(QStringLiteral("NTRIP/ntripPassword"), QStringLiteral("old-plain"), nullptr, settle));
    QVERIFY(store()->isSessionOnly(QStringLiteral("NTRIP/ntripPassword")));
    QVERIFY(store()->fileConsentNeeded());
    QVERIFY(settled.isEmpty());

    if (!kept) {
        // Not told yet: "session only" keeps it waiting and asks again.
        store()->setFileConsent(CredentialStore::SessionOnly);
        QVERIFY(settled.isEmpty());
        QVERIFY(store()->fileConsentNeeded());
    }
    QCOMPARE(store()->savedSecretsToForget(), 1);
    store()->setFileConsent(CredentialStore::FileConsent(answer));
    QCOMPARE(settled, QList<bool>{kept});
    QVERIFY(!store()->fileConsentNeeded());
    QCOMPARE(QFile::exists(_path), kept);
    newSession();
    QCOMPARE(store()->secret(QStringLiteral("NTRIP/ntripPassword")), kept ? QStringLiteral("old-plain") : QString());

    // Kept at once where the store can keep it; a context gone hears nothing.
    settled.clear();
    if (kept) {
        QVERIFY(store()->store(QStringLiteral("mapboxToken"), QStringLiteral("pk.old"), nullptr, settle));
        QCOMPARE(settled, QList<bool>{true});
    } else {
        auto gone = std::make_unique<QObject>();
        QVERIFY(store()->store(QStringLiteral("mapboxToken"), QStringLiteral("pk.old"), nullptr,
                               {gone.get(), [&settled](bool keptForGood) { settled.append(keptForGood); }, true}));
        QCOMPARE(store()->savedSecretsToForget(), 1);
        gone.reset();
        store()->setFileConsent(CredentialStore::SessionOnly);
        QVERIFY(settled.isEmpty());
    }
}

void CredentialStoreTest::mask_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("masked");
    QTest::newRow("rtsp user info") << "rtsp://admin:hunter2@192.168.0.10:554/stream1"
                                    << "rtsp://[REDACTED]@192.168.0.10:554/stream1";
    QTest::newRow("user only") << "udp://me@host:5600" << "udp://[REDACTED]@host:5600";
    QTest::newRow("tile token") << "https://api.mapbox.com/{z}/{x}/{y}?access_token=pk.abc123&fresh=true"
                                << "https://api.mapbox.com/{z}/{x}/{y}?access_token=[REDACTED]&fresh=true";
    QTest::newRow("tianditu") << "http://t0.tianditu.gov.cn/img_w/wmts?tk=abcdef" << "http://t0.tianditu.gov.cn/img_w/wmts?tk=[REDACTED]";
    QTest::newRow("relay token") << "rtsp://relay.example/live?vt=XYZ" << "rtsp://relay.example/live?vt=[REDACTED]";
    QTest::newRow("bearer") << "Authorization: Bearer eyJhbGciOi.J9x-y_z=" << "Authorization: Bearer [REDACTED]";
    QTest::newRow("in a sentence") << "Testing rtsp://u:p@cam/1 and more" << "Testing rtsp://[REDACTED]@cam/1 and more";
    QTest::newRow("plain url") << "https://tiles.example.com/{z}/{x}/{y}.png" << "https://tiles.example.com/{z}/{x}/{y}.png";
    QTest::newRow("email-like path") << "https://example.com/a/b@c" << "https://example.com/a/b@c";
    QTest::newRow("keyword in text") << "monkey=banana" << "monkey=banana";
}

void CredentialStoreTest::mask()
{
    QFETCH(QString, text);
    QFETCH(QString, masked);
    QCOMPARE(CredentialStore::mask(text), masked);
}

QTEST_GUILESS_MAIN(CredentialStoreTest)
#include "CredentialStoreTest.moc"
