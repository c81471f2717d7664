#include "CredentialStore.h"

#include "AppMessages.h"

#include "KeychainJobs.h"

#include "ZVRFileHelper.h"
#include "ZVRLoggingCategory.h"

#include <qt6keychain/keychain.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QMutexLocker>
#include <QtCore/QRegularExpression>
#include <QtCore/QSaveFile>
#include <QtCore/QSettings>
#include <QtCore/QStandardPaths>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

ZVR_LOGGING_CATEGORY(CredentialStoreLog, "Utilities.CredentialStore")

namespace {

constexpr int keychainTimeoutMs = 5000;
const char *const fileName = "credentials.json";
const char *const redacted = "[REDACTED]";

QString serviceName()
{
    const QString name = QCoreApplication::applicationName();
    return name.isEmpty() ? QStringLiteral("Zelvaro") : name;
}


QMutex s_credentialStoreMutex;
CredentialStore *s_credentialStore = nullptr;

} // namespace

// Without a session bus the Secret Service cannot answer; asking would only wait.
bool CredentialStore::keychainPlausible()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        return true;
    }
    const QString runtimeDir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtimeDir.isEmpty() && QFileInfo::exists(runtimeDir + QStringLiteral("/bus"));
#else
    return true;
#endif
}

CredentialStore::CredentialStore(QObject *parent)
    : QObject(parent)
{
}

CredentialStore::~CredentialStore() = default;

CredentialStore *CredentialStore::instance()
{
    QMutexLocker lock(&s_credentialStoreMutex);
    if (!s_credentialStore) {
        s_credentialStore = new CredentialStore();
        if (QCoreApplication::instance()) {
            qAddPostRoutine(_destroyInstance);
        }
    }
    return s_credentialStore;
}

void CredentialStore::_destroyInstance()
{
    CredentialStore *store = nullptr;
    {
        QMutexLocker lock(&s_credentialStoreMutex);
        store = s_credentialStore;
        s_credentialStore = nullptr;
    }
    delete store;
}

QString CredentialStore::storedMarker()
{
    return QStringLiteral("@CredentialStore");
}

void CredentialStore::setKeychainEnabled(bool enabled)
{
    QMutexLocker lock(&_mutex);
    _keychainEnabled = enabled;
    _startOver();
}

void CredentialStore::_startOver()
{
    // As a new session starts: what was held in memory only is gone, the answer is read again.
    _cache.clear();
    _knownAbsent.clear();
    _sessionOnly.clear();
    _pending.clear();
    _fileConsentLoaded = false;
    _fileConsentNeeded = false;
}

bool CredentialStore::keychainAvailable() const
{
    return _keychainEnabled && _keychainAnswers && keychainPlausible();
}

QString CredentialStore::fallbackFilePath() const
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(QString::fromLatin1(fileName));
}

bool CredentialStore::store(const QString &key, const QString &secret, QString *errorString, Settle settle)
{
    if (secret.isEmpty()) {
        return remove(key, errorString);
    }
    Settled settled;
    QMutexLocker lock(&_mutex);
    QString error;
    bool stored = false;
    bool kept = false;
    if (_keychainWrite(key, secret, error) == KeychainResult::Ok) {
        // No second, stale copy in the file.
        QString fileError;
        if (!_fileRemove(key, fileError)) {
            qCWarning(CredentialStoreLog) << "Could not remove the file copy of" << key << fileError;
        }
        stored = kept = true;
    } else if (_loadFileConsent() == FileAllowed) {
        if (!error.isEmpty()) {
            qCDebug(CredentialStoreLog) << "Key store refused" << key << error << "- using the file";
        }
        stored = kept = _fileStore(key, secret, error);
    } else {
        // Never in the clear without the user's word: held for this session meanwhile.
        stored = true;
        _sessionOnly.insert(key);
        if (_fileConsent == Undecided) {
            _raiseFileConsentNeeded();
        }
        _await(key, std::move(settle), settled);
    }
    if (kept) {
        _sessionOnly.remove(key);
        _settleKey(key, true, settled);
        _await(key, std::move(settle), settled);
    }
    if (stored) {
        _cache.insert(key, secret);
        _knownAbsent.remove(key);
    } else {
        qCWarning(CredentialStoreLog) << "Could not store secret" << key << error;
        if (errorString) {
            *errorString = error;
        }
    }
    lock.unlock();
    _runSettled(settled);
    return stored;
}

void CredentialStore::_raiseFileConsentNeeded()
{
    if (!_fileConsentNeeded) {
        _fileConsentNeeded = true;
        QMetaObject::invokeMethod(this, &CredentialStore::fileConsentNeededChanged, Qt::QueuedConnection);
    }
}

void CredentialStore::_await(const QString &key, Settle settle, Settled &settled)
{
    if (!settle.done) {
        return;
    }
    Pending pending{settle.context, settle.context != nullptr, std::move(settle.done), settle.savedBefore, false};
    if (!_sessionOnly.contains(key)) {
        settled.append({std::move(pending), true});
    } else if (_fileConsent == SessionOnly && !pending.savedBefore) {
        settled.append({std::move(pending), false});
    } else {
        if (pending.savedBefore) {
            // Saved before and about to be forgotten: the user is asked again, and told.
            if (_fileConsent == SessionOnly) {
                _raiseFileConsentNeeded();
            }
            QMetaObject::invokeMethod(this, &CredentialStore::savedSecretsChanged, Qt::QueuedConnection);
        }
        _pending[key].append(std::move(pending));
    }
}

void CredentialStore::_settleKey(const QString &key, bool kept, Settled &settled)
{
    for (Pending &pending : _pending.take(key)) {
        settled.append({std::move(pending), kept});
    }
}

void CredentialStore::_runSettled(const Settled &settled)
{
    for (const auto &[pending, kept] : settled) {
        if (pending.hasContext && !pending.context) {
            continue;
        }
        pending.done(kept);
    }
}

int CredentialStore::savedSecretsToForget()
{
    QMutexLocker lock(&_mutex);
    int count = 0;
    // A file written before the user was asked goes too.
    QHash<QString, QString> inFile;
    QString error;
    if (_loadFileConsent() == Undecided && _readFile(inFile, error)) {
        count = int(inFile.size());
    }
    for (auto it = _pending.begin(); it != _pending.end(); ++it) {
        bool saved = false;
        for (Pending &pending : *it) {
            if (pending.savedBefore) {
                pending.told = saved = true;
            }
        }
        count += (saved && !inFile.contains(it.key())) ? 1 : 0;
    }
    qCDebug(CredentialStoreLog) << "The user is asked where secrets may be kept;" << count << "saved earlier wait for the answer";
    return count;
}

QString CredentialStore::secret(const QString &key)
{
    QMutexLocker lock(&_mutex);
    if (const auto it = _cache.constFind(key); it != _cache.constEnd()) {
        return *it;
    }
    if (_knownAbsent.contains(key)) {
        return QString();
    }
    QString value;
    QString error;
    if (_keychainRead(key, value, error) != KeychainResult::Ok) {
        (void) _loadFileConsent();
        QHash<QString, QString> secrets;
        if (_readFile(secrets, error)) {
            value = secrets.value(key);
        } else {
            qCWarning(CredentialStoreLog) << "Could not read secret" << key << error;
            return QString();
        }
    }
    if (value.isEmpty()) {
        _knownAbsent.insert(key);
    } else {
        _cache.insert(key, value);
    }
    return value;
}

bool CredentialStore::isSessionOnly(const QString &key)
{
    QMutexLocker lock(&_mutex);
    return _sessionOnly.contains(key);
}

CredentialStore::FileConsent CredentialStore::_loadFileConsent()
{
    if (!_fileConsentLoaded) {
        _fileConsentLoaded = true;
        const int stored = QSettings().value(QString::fromLatin1(kFileConsentKey), int(Undecided)).toInt();
        _fileConsent = (stored == FileAllowed || stored == SessionOnly) ? FileConsent(stored) : Undecided;
        // A file written before the user was asked: the user is asked now.
        if (_fileConsent == Undecided && QFileInfo::exists(fallbackFilePath())) {
            _raiseFileConsentNeeded();
        }
    }
    return _fileConsent;
}

CredentialStore::FileConsent CredentialStore::fileConsent()
{
    QMutexLocker lock(&_mutex);
    return _loadFileConsent();
}

bool CredentialStore::fileConsentNeeded()
{
    QMutexLocker lock(&_mutex);
    (void) _loadFileConsent();
    return _fileConsentNeeded;
}

void CredentialStore::setFileConsent(FileConsent consent)
{
    bool changed = false;
    bool neededChanged = false;
    Settled settled;
    {
        QMutexLocker lock(&_mutex);
        (void) _loadFileConsent();
        changed = consent != _fileConsent;
        _fileConsent = consent;
        QSettings().setValue(QString::fromLatin1(kFileConsentKey), int(consent));
        neededChanged = _fileConsentNeeded && consent != Undecided;
        if (consent != Undecided) {
            _fileConsentNeeded = false;
        }
        QString error;
        if (consent == FileAllowed) {
            // What could not be written stays held, and its earlier copies stay where they are.
            const QSet<QString> held = _sessionOnly;
            for (const QString &key : held) {
                if (_fileStore(key, _cache.value(key), error)) {
                    _sessionOnly.remove(key);
                    _settleKey(key, true, settled);
                } else {
                    qCWarning(CredentialStoreLog) << "Could not store secret" << key << error;
                }
            }
        } else if (consent == SessionOnly) {
            QHash<QString, QString> secrets;
            if (_readFile(secrets, error)) {
                for (auto it = secrets.cbegin(); it != secrets.cend(); ++it) {
                    _cache.insert(it.key(), it.value());
                    _knownAbsent.remove(it.key());
                    _sessionOnly.insert(it.key());
                }
            }
            if (QFile::exists(fallbackFilePath()) && !QFile::remove(fallbackFilePath())) {
                qCWarning(CredentialStoreLog) << "Could not remove" << fallbackFilePath();
            }
            // Secrets saved before are forgotten only once the question has said so.
            bool untold = false;
            for (auto it = _pending.begin(); it != _pending.end();) {
                QList<Pending> waiting;
                for (Pending &pending : *it) {
                    if (pending.savedBefore && !pending.told) {
                        waiting.append(std::move(pending));
                    } else {
                        settled.append({std::move(pending), false});
                    }
                }
                untold = untold || !waiting.isEmpty();
                if (waiting.isEmpty()) {
                    it = _pending.erase(it);
                } else {
                    *it = std::move(waiting);
                    ++it;
                }
            }
            if (untold) {
                _raiseFileConsentNeeded();
            }
        }
    }
    _runSettled(settled);
    if (changed) {
        emit fileConsentChanged();
    }
    if (neededChanged) {
        emit fileConsentNeededChanged();
    }
}

bool CredentialStore::contains(const QString &key)
{
    return !secret(key).isEmpty();
}

bool CredentialStore::remove(const QString &key, QString *errorString)
{
    QMutexLocker lock(&_mutex);
    QString error;
    const KeychainResult result = _keychainDelete(key, error);
    if (result == KeychainResult::Failed) {
        qCWarning(CredentialStoreLog) << "Key store could not delete" << key << error;
    }
    const bool removed = _fileRemove(key, error);
    _cache.remove(key);
    _sessionOnly.remove(key);
    // Whoever removes a secret drops its copies too.
    _pending.remove(key);
    _knownAbsent.insert(key);
    if (!removed) {
        qCWarning(CredentialStoreLog) << "Could not remove secret" << key << error;
        if (errorString) {
            *errorString = error;
        }
    }
    return removed;
}

bool CredentialStore::removeAll(const QStringList &keys, QString *errorString)
{
    QMutexLocker lock(&_mutex);
    QStringList failures;
    for (const QString &key : keys) {
        QString error;
        const KeychainResult result = _keychainDelete(key, error);
        // Unavailable with a reason: the key store stopped answering, so its entries stay.
        if (result == KeychainResult::Failed || (result == KeychainResult::Unavailable && !error.isEmpty())) {
            failures.append(QStringLiteral("%1: %2").arg(key, error));
        }
    }
    const QString path = fallbackFilePath();
    QFile file(path);
    if (file.exists() && !file.remove()) {
        failures.append(QStringLiteral("%1: %2").arg(path, file.errorString()));
    }
    // The damaged files set aside beside it hold old secrets in the same form.
    const QFileInfo info(path);
    const QStringList asideNames =
        QDir(info.absolutePath()).entryList({info.fileName() + QStringLiteral(".corrupt*")}, QDir::Files | QDir::Hidden);
    for (const QString &name : asideNames) {
        QFile aside(info.absolutePath() + QLatin1Char('/') + name);
        if (!aside.remove()) {
            failures.append(QStringLiteral("%1: %2").arg(aside.fileName(), aside.errorString()));
        }
    }
    _startOver();
    if (!failures.isEmpty()) {
        qCWarning(CredentialStoreLog) << "Could not remove every secret:" << failures;
        if (errorString) {
            *errorString = failures.join(QLatin1Char('\n'));
        }
        return false;
    }
    return true;
}

CredentialStore::KeychainResult CredentialStore::_keychainRead(const QString &key, QString &secret, QString &errorString)
{
    return _keychainRun(KeychainJobs::Operation::Read, key, QString(), secret, errorString);
}

CredentialStore::KeychainResult CredentialStore::_keychainWrite(const QString &key, const QString &secret, QString &errorString)
{
    QString unused;
    return _keychainRun(KeychainJobs::Operation::Write, key, secret, unused, errorString);
}

CredentialStore::KeychainResult CredentialStore::_keychainDelete(const QString &key, QString &errorString)
{
    QString unused;
    return _keychainRun(KeychainJobs::Operation::Delete, key, QString(), unused, errorString);
}

CredentialStore::KeychainResult CredentialStore::_keychainRun(KeychainJobs::Operation operation, const QString &key, const QString &secret,
                                                              QString &result, QString &errorString)
{
    if (!keychainAvailable()) {
        return KeychainResult::Unavailable;
    }
    // The main thread waits with a time limit and without a nested event loop; a job that
    // outlasts it goes on by itself on the key-store thread.
    KeychainJobs::Result reply;
    if (!KeychainJobs::runAndWait(operation, serviceName(), key, secret, keychainTimeoutMs, reply)) {
        qCWarning(CredentialStoreLog) << "Key store did not answer; secrets go to" << fallbackFilePath();
        _keychainAnswers = false;
        errorString = tr("The key store did not answer");
        return KeychainResult::Unavailable;
    }
    switch (reply.error) {
    case QKeychain::NoError:
        result = reply.text;
        return KeychainResult::Ok;
    case QKeychain::EntryNotFound:
        return KeychainResult::NotFound;
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
        qCDebug(CredentialStoreLog) << "No key store:" << reply.errorString;
        _keychainAnswers = false;
        errorString = reply.errorString;
        return KeychainResult::Unavailable;
    default:
        errorString = reply.errorString;
        return KeychainResult::Failed;
    }
}

bool CredentialStore::_readFile(QHash<QString, QString> &secrets, QString &errorString)
{
    secrets.clear();
    const QString path = fallbackFilePath();
    QFile file(path);
    if (!file.exists()) {
        return true;
    }
    const QFileDevice::Permissions othersMay = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                               | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    if (file.permissions() & othersMay) {
        qCWarning(CredentialStoreLog) << "Credential file was readable by others; restricting it to the user:" << path;
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    if (!file.open(QIODevice::ReadOnly)) {
        errorString = tr("Cannot read %1: %2").arg(path, file.errorString());
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    file.close();
    const QJsonObject stored = document.object().value(QStringLiteral("secrets")).toObject();
    if (parseError.error != QJsonParseError::NoError || !document.isObject()
        || !document.object().value(QStringLiteral("secrets")).isObject()) {
        // Kept aside, never overwritten: whatever it holds can still be recovered by hand.
        QString aside = path + QStringLiteral(".corrupt");
        for (int i = 1; QFileInfo::exists(aside); ++i) {
            aside = path + QStringLiteral(".corrupt%1").arg(i);
        }
        if (!QFile::rename(path, aside)) {
            errorString = tr("Credential file %1 is damaged and could not be set aside").arg(path);
            return false;
        }
        qCWarning(CredentialStoreLog) << "Credential file is damaged; set aside as" << aside;
        // Without a word the user would find keys and passwords gone (a vehicle that needs
        // signing refusing every command) with no hint that they can be recovered.
        AppMessages::showAppMessage(tr("The file of saved passwords, tokens and signing keys was damaged and could not be "
                                       "read. It is kept as %1; its secrets are not used until they are entered again.")
                                        .arg(aside),
                                    tr("Secrets file damaged"));
        return true;
    }
    for (auto it = stored.constBegin(); it != stored.constEnd(); ++it) {
        if (it.value().isString()) {
            secrets.insert(it.key(), it.value().toString());
        }
    }
    return true;
}

bool CredentialStore::_writeFile(const QHash<QString, QString> &secrets, QString &errorString)
{
    const QString path = fallbackFilePath();
    if (secrets.isEmpty()) {
        if (QFile::exists(path) && !QFile::remove(path)) {
            errorString = tr("Cannot remove %1").arg(path);
            return false;
        }
        return true;
    }
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        errorString = tr("Cannot create the folder of %1").arg(path);
        return false;
    }
    QJsonObject stored;
    for (auto it = secrets.constBegin(); it != secrets.constEnd(); ++it) {
        stored.insert(it.key(), it.value());
    }
    QJsonObject root;
    root.insert(QStringLiteral("version"), 1);
    root.insert(QStringLiteral("secrets"), stored);

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        errorString = tr("Cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
#ifdef Q_OS_UNIX
    // Restricted before the first byte is written.
    if (::fchmod(file.handle(), S_IRUSR | S_IWUSR) != 0) {
        file.cancelWriting();
        errorString = tr("Cannot restrict the permissions of %1").arg(path);
        return false;
    }
#endif
    QString reason;
    if (!ZVRFileHelper::writeAll(file, QJsonDocument(root).toJson(QJsonDocument::Indented), &reason)) {
        file.cancelWriting();
        errorString = tr("Cannot write %1: %2").arg(path, reason);
        return false;
    }
    if (!ZVRFileHelper::commitSaveFile(file, &reason)) {
        errorString = tr("Cannot write %1: %2").arg(path, reason);
        return false;
    }
#ifndef Q_OS_UNIX
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
#endif
    return true;
}

bool CredentialStore::_fileStore(const QString &key, const QString &secret, QString &errorString)
{
    QHash<QString, QString> secrets;
    if (!_readFile(secrets, errorString)) {
        return false;
    }
    if (secrets.value(key) == secret) {
        return true;
    }
    secrets.insert(key, secret);
    return _writeFile(secrets, errorString);
}

bool CredentialStore::_fileRemove(const QString &key, QString &errorString)
{
    QHash<QString, QString> secrets;
    if (!_readFile(secrets, errorString)) {
        return false;
    }
    if (!secrets.contains(key)) {
        return true;
    }
    secrets.remove(key);
    return _writeFile(secrets, errorString);
}

QString CredentialStore::mask(const QString &text)
{
    // scheme://user:password@host -> scheme://[REDACTED]@host
    static const QRegularExpression userInfo(QStringLiteral("([A-Za-z][A-Za-z0-9+.\\-]*://)[^/\\s@?#]+@"));
    // Query items and key=value pairs whose name marks a secret.
    static const QRegularExpression secretItem(
        QStringLiteral("(^|[?&;\\s#])((?:access_?token|token|tk|vt|app-?token|api_?key|key|password|passwd|pwd|secret|"
                       "client_secret|auth|authorization|signature|sig)\\s*=\\s*)[^&#\\s\"']+"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression bearer(QStringLiteral("\\b(Bearer\\s+)[A-Za-z0-9\\-._~+/]+=*"),
                                           QRegularExpression::CaseInsensitiveOption);

    QString masked = text;
    masked.replace(userInfo, QStringLiteral("\\1%1@").arg(QLatin1String(redacted)));
    masked.replace(secretItem, QStringLiteral("\\1\\2%1").arg(QLatin1String(redacted)));
    masked.replace(bearer, QStringLiteral("\\1%1").arg(QLatin1String(redacted)));
    return masked;
}

#include "moc_CredentialStore.cpp"
