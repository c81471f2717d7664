#pragma once

#include <QtCore/QHash>
#include <QtCore/QMutex>
#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QString>

class QThread;
class KeychainWorker;

// Keeps secrets (passwords, access tokens, user info of URLs) out of the settings file:
// in the OS key store where it answers, otherwise in a file in the per-user data
// location that only the user may read (mode 0600). Keys are free-form names, by
// convention the settings path of the secret ("NTRIP/ntripPassword").
class CredentialStore : public QObject
{
    Q_OBJECT

public:
    static CredentialStore *instance();

    // Stores the secret under the key; an empty secret removes the key. False with
    // the reason when it could be kept nowhere.
    bool store(const QString &key, const QString &secret, QString *errorString = nullptr);
    // The stored secret, or an empty string when there is none.
    QString secret(const QString &key);
    bool contains(const QString &key);
    bool remove(const QString &key, QString *errorString = nullptr);

    // The key store is asked only while enabled and while it answers; the first
    // failure to answer leaves the file for the rest of the session.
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

private:
    explicit CredentialStore(QObject *parent = nullptr);
    ~CredentialStore() override;

    static void _destroyInstance();

    enum class KeychainResult { Ok, NotFound, Failed, Unavailable };
    KeychainResult _keychainRead(const QString &key, QString &secret, QString &errorString);
    KeychainResult _keychainWrite(const QString &key, const QString &secret, QString &errorString);
    KeychainResult _keychainDelete(const QString &key, QString &errorString);
    KeychainResult _keychainRun(int operation, const QString &key, const QString &secret, QString &result,
                                QString &errorString);

    bool _readFile(QHash<QString, QString> &secrets, QString &errorString);
    bool _writeFile(const QHash<QString, QString> &secrets, QString &errorString);
    bool _fileStore(const QString &key, const QString &secret, QString &errorString);
    bool _fileRemove(const QString &key, QString &errorString);

    // Guards the cache, the file and the key-store state; callers may be on any thread.
    QMutex _mutex;
    QHash<QString, QString> _cache;
    QSet<QString> _knownAbsent;
    bool _keychainEnabled = true;
    bool _keychainAnswers = true;
    QThread *_keychainThread = nullptr;
    KeychainWorker *_keychainWorker = nullptr;
};
