#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMutex>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

namespace KeychainJobs {
enum class Operation;
}

// Told once a stored secret is settled: done(true) when it reached the key store or the
// file the user agreed to, done(false) when the user chose this session only. A copy kept
// elsewhere (an earlier version's clear value in the settings file) stays until then.
// savedBefore: such a copy exists; "session only" forgets it only after the question said
// so (CredentialStore::savedSecretsToForget). Called unlocked, on the thread that settles
// it, and not at all once the context is gone.
struct CredentialSettle
{
    QObject *context = nullptr;
    std::function<void(bool kept)> done;
    bool savedBefore = false;
};

// Keeps secrets (passwords, access tokens, signing keys) out of the settings file: in
// the OS key store where it answers. Without one, a secret goes to a file in the per-user
// data location that only the user may read (mode 0600) only once the user agreed to
// that; until then, and after the user chose the session only, it is held in memory and
// forgotten at exit. Keys are free-form names, by convention the settings path of the
// secret ("NTRIP/ntripPassword").
class CredentialStore : public QObject
{
    Q_OBJECT
    Q_PROPERTY(FileConsent fileConsent READ fileConsent WRITE setFileConsent NOTIFY fileConsentChanged)
    Q_PROPERTY(bool fileConsentNeeded READ fileConsentNeeded NOTIFY fileConsentNeededChanged)
    Q_PROPERTY(QString fallbackFilePath READ fallbackFilePath CONSTANT)

public:
    // Whether secrets may go to the private file when the key store does not answer.
    enum FileConsent { Undecided = 0, FileAllowed = 1, SessionOnly = 2 };
    Q_ENUM(FileConsent)

    static CredentialStore *instance();

    using Settle = CredentialSettle;

    // Stores the secret under the key; an empty secret removes the key. False with
    // the reason when it could be kept nowhere. True also for a secret held for this
    // session only (isSessionOnly tells).
    bool store(const QString &key, const QString &secret, QString *errorString = nullptr, Settle settle = {});
    // The secret is held in memory only and is lost at exit.
    bool isSessionOnly(const QString &key);

    FileConsent fileConsent();
    // FileAllowed writes the secrets held so far to the file; SessionOnly moves what the
    // file holds into memory and removes the file. The answer is kept for later sessions.
    Q_INVOKABLE void setFileConsent(FileConsent consent);
    // A secret waits in memory for the user's answer: ask once.
    bool fileConsentNeeded();
    // How many of the waiting secrets were saved before (by an earlier version, or in the
    // file before the user was asked), which "session only" would forget. The question
    // that shows the count calls this; from then on they count as told.
    Q_INVOKABLE int savedSecretsToForget();
    // The stored secret, or an empty string when there is none.
    QString secret(const QString &key);
    bool contains(const QString &key);
    bool remove(const QString &key, QString *errorString = nullptr);
    // Removes every secret: the keys given from the key store, and the fallback file with
    // whatever it holds. False with the reasons when something could not be removed.
    bool removeAll(const QStringList &keys, QString *errorString = nullptr);

    // The key store is asked only while enabled and while it answers; the first
    // failure to answer leaves the file for the rest of the session. Starts over as a new
    // session would: secrets held in memory only are dropped.
    void setKeychainEnabled(bool enabled);
    bool keychainAvailable() const;

    // The fallback file; exists only once a secret had to go there.
    QString fallbackFilePath() const;

    // The text with user info of URLs, secret query values ("token=", "access_token=",
    // "password=" ...) and bearer tokens replaced by "[REDACTED]"; for display and logs.
    static QString mask(const QString &text);

    // Marker written to the settings file in place of a secret that the store holds.
    static QString storedMarker();

    // Whether a key store of this desktop can answer at all: without a session bus the
    // Secret Service cannot, and asking would only wait for the bus's time-out.
    static bool keychainPlausible();

    // The settings key of the user's answer.
    static constexpr const char *kFileConsentKey = "CredentialStore/fileConsent";

signals:
    void fileConsentChanged();
    void fileConsentNeededChanged();
    // Another secret saved before waits for the answer: savedSecretsToForget says more.
    void savedSecretsChanged();

private:
    explicit CredentialStore(QObject *parent = nullptr);
    ~CredentialStore() override;

    static void _destroyInstance();

    enum class KeychainResult { Ok, NotFound, Failed, Unavailable };
    KeychainResult _keychainRead(const QString &key, QString &secret, QString &errorString);
    KeychainResult _keychainWrite(const QString &key, const QString &secret, QString &errorString);
    KeychainResult _keychainDelete(const QString &key, QString &errorString);
    KeychainResult _keychainRun(KeychainJobs::Operation operation, const QString &key, const QString &secret, QString &result,
                                QString &errorString);

    bool _readFile(QHash<QString, QString> &secrets, QString &errorString);
    bool _writeFile(const QHash<QString, QString> &secrets, QString &errorString);
    bool _fileStore(const QString &key, const QString &secret, QString &errorString);
    bool _fileRemove(const QString &key, QString &errorString);

    // Guards the cache, the file and the key-store state; callers may be on any thread.
    QMutex _mutex;
    QHash<QString, QString> _cache;
    QSet<QString> _knownAbsent;
    // Held in memory only: no key store, and no consent to the file.
    QSet<QString> _sessionOnly;
    FileConsent _fileConsent = Undecided;
    bool _fileConsentLoaded = false;
    bool _fileConsentNeeded = false;
    FileConsent _loadFileConsent();
    // Callers hold _mutex.
    void _startOver();
    void _raiseFileConsentNeeded();

    struct Pending
    {
        QPointer<QObject> context;
        bool hasContext = false;
        std::function<void(bool kept)> done;
        bool savedBefore = false;
        bool told = false;
    };
    using Settled = QList<std::pair<Pending, bool>>;
    // Keeps the settle until the secret is settled; otherwise settles it at once.
    void _await(const QString &key, Settle settle, Settled &settled);
    void _settleKey(const QString &key, bool kept, Settled &settled);
    static void _runSettled(const Settled &settled);
    // Settles waiting for the user's answer, by key.
    QHash<QString, QList<Pending>> _pending;
    bool _keychainEnabled = true;
    bool _keychainAnswers = true;
};
