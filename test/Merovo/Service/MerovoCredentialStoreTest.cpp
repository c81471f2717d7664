#include "MerovoCredentialStore.h"
#include "TestWait.h"

#include <QtCore/QHash>
#include <QtCore/QMetaObject>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

// A key store that answers from the event loop with scripted errors and keeps what it is given.
class ScriptedKeychain : public MerovoCredentialStore::Backend
{
public:
    QHash<QString, QString> *entries = nullptr;
    int nextError = -1; // -1: behave as a working store

    void run(MerovoCredentialStore::Operation operation, const QString &service, const QString &key, const QString &token,
             QObject *context, Done done) override
    {
        const QString id = service + QLatin1Char('/') + key;
        int error = nextError;
        QString data;
        if (error < 0) {
            error = MerovoCredentialStore::kNoError;
            switch (operation) {
            case MerovoCredentialStore::Operation::Store:
                entries->insert(id, token);
                break;
            case MerovoCredentialStore::Operation::Load:
                if (entries->contains(id)) {
                    data = entries->value(id);
                } else {
                    error = MerovoCredentialStore::kEntryNotFound;
                }
                break;
            case MerovoCredentialStore::Operation::Delete:
                error = entries->remove(id) ? MerovoCredentialStore::kNoError : MerovoCredentialStore::kEntryNotFound;
                break;
            }
        }
        QMetaObject::invokeMethod(context, [done, error, data] { done(error, data); }, Qt::QueuedConnection);
    }
};

class MerovoCredentialStoreTest : public QObject
{
    Q_OBJECT

private slots:
    void memoryAnswersAreQueued();
    void keyStoreKeepsTheTokenAcrossStores();
    void noBackendSwitchesToMemory();
    void failedDeleteStillClearsMemory();
};

void MerovoCredentialStoreTest::memoryAnswersAreQueued()
{
    MerovoCredentialStore store(MerovoCredentialStore::MemoryOnly);
    QVERIFY(!store.persistentStorageAvailable());
    QSignalSpy stored(&store, &MerovoCredentialStore::tokenStored);
    QSignalSpy loaded(&store, &MerovoCredentialStore::tokenLoaded);

    store.storeToken(QStringLiteral("abc"));
    QCOMPARE(stored.count(), 0); // never inside the call
    store.loadToken();
    QVERIFY(TestWait::forSignals(loaded));
    QCOMPARE(stored.count(), 1);
    QCOMPARE(stored.at(0).at(0).toBool(), true);
    QCOMPARE(loaded.at(0).at(0).toString(), QStringLiteral("abc"));
}

void MerovoCredentialStoreTest::keyStoreKeepsTheTokenAcrossStores()
{
    QHash<QString, QString> keychain;
    {
        MerovoCredentialStore store;
        auto backend = std::make_unique<ScriptedKeychain>();
        backend->entries = &keychain;
        store.setBackend(std::move(backend));
        QSignalSpy loaded(&store, &MerovoCredentialStore::tokenLoaded);
        store.loadToken();
        QVERIFY(TestWait::forSignals(loaded));
        QCOMPARE(loaded.at(0).at(0).toString(), QString()); // entry not found: no token, no error
        QSignalSpy stored(&store, &MerovoCredentialStore::tokenStored);
        store.storeToken(QStringLiteral("kept"));
        QVERIFY(TestWait::forSignals(stored));
    }
    QCOMPARE(keychain.value(MerovoCredentialStore::serviceName() + QStringLiteral("/session-token")), QStringLiteral("kept"));

    MerovoCredentialStore next;
    auto backend = std::make_unique<ScriptedKeychain>();
    backend->entries = &keychain;
    next.setBackend(std::move(backend));
    QSignalSpy loaded(&next, &MerovoCredentialStore::tokenLoaded);
    next.loadToken();
    QVERIFY(TestWait::forSignals(loaded));
    QCOMPARE(loaded.at(0).at(0).toString(), QStringLiteral("kept"));
    QVERIFY(next.persistentStorageAvailable());
}

void MerovoCredentialStoreTest::noBackendSwitchesToMemory()
{
    QHash<QString, QString> keychain;
    MerovoCredentialStore store;
    auto backend = std::make_unique<ScriptedKeychain>();
    backend->entries = &keychain;
    backend->nextError = MerovoCredentialStore::kNoBackendAvailable;
    store.setBackend(std::move(backend));
    QVERIFY(store.persistentStorageAvailable());
    QSignalSpy available(&store, &MerovoCredentialStore::persistentStorageAvailableChanged);
    QSignalSpy stored(&store, &MerovoCredentialStore::tokenStored);

    store.storeToken(QStringLiteral("in-memory"));
    QVERIFY(TestWait::forSignals(stored));
    QCOMPARE(stored.at(0).at(0).toBool(), true);
    QCOMPARE(available.count(), 1);
    QVERIFY(!store.persistentStorageAvailable());

    QSignalSpy loaded(&store, &MerovoCredentialStore::tokenLoaded);
    store.loadToken();
    QVERIFY(TestWait::forSignals(loaded));
    QCOMPARE(loaded.at(0).at(0).toString(), QStringLiteral("in-memory"));
    QVERIFY(keychain.isEmpty());
}

void MerovoCredentialStoreTest::failedDeleteStillClearsMemory()
{
    // The real back end: the tests have no session bus, so it answers "no back end".
    MerovoCredentialStore store;
    QSignalSpy stored(&store, &MerovoCredentialStore::tokenStored);
    store.storeToken(QStringLiteral("t"));
    QVERIFY(TestWait::forSignals(stored));
    QVERIFY(!store.persistentStorageAvailable());

    QSignalSpy deleted(&store, &MerovoCredentialStore::tokenDeleted);
    QSignalSpy loaded(&store, &MerovoCredentialStore::tokenLoaded);
    store.deleteToken();
    store.loadToken();
    QVERIFY(TestWait::forSignals(loaded));
    QCOMPARE(deleted.count(), 1);
    QCOMPARE(loaded.at(0).at(0).toString(), QString());
}

QTEST_GUILESS_MAIN(MerovoCredentialStoreTest)
#include "MerovoCredentialStoreTest.moc"
