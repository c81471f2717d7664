#include "CredentialStore.h"
#include "MerovoCredentialStore.h"
#include "PrivateSessionBus.h"
#include "TestWait.h"

#include <QtCore/QThread>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <atomic>
#include <memory>

// Both stores of secrets against a real key store (gnome-keyring on a private session bus):
// the settings' secrets from a thread of their own while the cloud token goes through the
// main thread, as at a start that moves secrets out of the settings file.
class KeyStoreThreadsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void bothStoresAtOnce();
    void storeGoneWhileItsJobRuns();

private:
    // A store, then a load, of the cloud token; false when either answer is wrong or missing.
    static bool roundTrip(MerovoCredentialStore &store, const QString &token);
};

void KeyStoreThreadsTest::initTestCase()
{
    QString why;
    if (!PrivateSessionBus::available(PrivateSessionBus::Kind::WithKeyStore, &why)) {
        QSKIP(qPrintable(why));
    }
    QVERIFY(PrivateSessionBus::forThisProcess(PrivateSessionBus::Kind::WithKeyStore));
    QCoreApplication::setApplicationName(QStringLiteral("KeyStoreThreadsTest"));
    CredentialStore::instance()->setKeychainEnabled(true);
    QVERIFY(CredentialStore::instance()->keychainAvailable());
}

bool KeyStoreThreadsTest::roundTrip(MerovoCredentialStore &store, const QString &token)
{
    QSignalSpy stored(&store, &MerovoCredentialStore::tokenStored);
    QSignalSpy loaded(&store, &MerovoCredentialStore::tokenLoaded);
    store.storeToken(token);
    if (!TestWait::forSignals(stored) || !stored.first().first().toBool()) {
        qWarning() << "token not stored" << stored;
        return false;
    }
    store.loadToken();
    if (!TestWait::forSignals(loaded) || loaded.first().first().toString() != token) {
        qWarning() << "token not loaded back" << loaded;
        return false;
    }
    return true;
}

void KeyStoreThreadsTest::bothStoresAtOnce()
{
    constexpr int rounds = 30;
    CredentialStore *credentials = CredentialStore::instance();
    std::atomic<int> wrong{0};
    std::unique_ptr<QThread> settings(QThread::create([credentials, &wrong] {
        for (int i = 0; i < rounds; ++i) {
            const QString key = QStringLiteral("NTRIP/secret%1").arg(i);
            const QString secret = QStringLiteral("secret-%1").arg(i);
            if (!credentials->store(key, secret) || credentials->isSessionOnly(key)) {
                ++wrong;
            }
        }
    }));
    settings->start();
    MerovoCredentialStore cloud(MerovoCredentialStore::Automatic);
    QVERIFY(cloud.persistentStorageAvailable());
    for (int i = 0; i < rounds; ++i) {
        QVERIFY(roundTrip(cloud, QStringLiteral("token-%1").arg(i)));
    }
    QVERIFY(TestWait::until([&settings] { return settings->isFinished(); }));
    QCOMPARE(wrong.load(), 0);

    // All of them reached the key store, none the file: read back past the cache.
    credentials->setKeychainEnabled(true);
    for (int i = 0; i < rounds; ++i) {
        QCOMPARE(credentials->secret(QStringLiteral("NTRIP/secret%1").arg(i)), QStringLiteral("secret-%1").arg(i));
    }
    QVERIFY(!QFile::exists(credentials->fallbackFilePath()));
    QVERIFY(cloud.persistentStorageAvailable());
}

void KeyStoreThreadsTest::storeGoneWhileItsJobRuns()
{
    // A store destroyed before the key store answered: its job still ends in the library,
    // without calling back into the store.
    for (int i = 0; i < 20; ++i) {
        auto doomed = std::make_unique<MerovoCredentialStore>(MerovoCredentialStore::Automatic);
        bool answered = false;
        connect(doomed.get(), &MerovoCredentialStore::tokenStored, this, [&answered] { answered = true; });
        doomed->storeToken(QStringLiteral("doomed-%1").arg(i));
        doomed.reset();
        QVERIFY(!answered);
    }
    // The library's one queue holds the later job behind the earlier ones.
    MerovoCredentialStore survivor(MerovoCredentialStore::Automatic);
    QVERIFY(roundTrip(survivor, QStringLiteral("after")));
}

QTEST_GUILESS_MAIN(KeyStoreThreadsTest)
#include "KeyStoreThreadsTest.moc"
