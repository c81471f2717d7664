#include "MerovoCredentialStore.h"

#include "CredentialStore.h"
#include "KeychainJobs.h"
#include "MerovoDiagnostics.h"

#include <QtCore/QMetaObject>

namespace {

const QString kTokenKey = QStringLiteral("session-token");

class KeychainBackend : public MerovoCredentialStore::Backend
{
public:
    void run(MerovoCredentialStore::Operation operation, const QString &serviceName, const QString &key,
             const QString &token, QObject *context, Done done) override
    {
        using Operation = MerovoCredentialStore::Operation;
        // Without a session bus the answer is "no back end" at once, instead of after the bus times out.
        if (!CredentialStore::keychainPlausible()) {
            QMetaObject::invokeMethod(
                context, [done] { done(MerovoCredentialStore::kNoBackendAvailable, QString()); }, Qt::QueuedConnection);
            return;
        }
        // Through the one key-store thread of the process: the library breaks when driven from two.
        KeychainJobs::Operation jobOperation = KeychainJobs::Operation::Read;
        switch (operation) {
        case Operation::Store:
            jobOperation = KeychainJobs::Operation::Write;
            break;
        case Operation::Load:
            jobOperation = KeychainJobs::Operation::Read;
            break;
        case Operation::Delete:
            jobOperation = KeychainJobs::Operation::Delete;
            break;
        }
        KeychainJobs::run(jobOperation, serviceName, key, token, context,
                          [done](const KeychainJobs::Result &result) { done(result.error, result.text); });
    }
};

} // namespace

MerovoCredentialStore::MerovoCredentialStore(StorageMode mode, QObject *parent)
    : QObject(parent)
    // qtkeychain 0.13 cannot say beforehand whether a store answers: assume one does; the
    // first "no back end" answer switches to memory.
    , _persistentStorageAvailable(mode == Automatic)
    , _backend(std::make_unique<KeychainBackend>())
{
}

MerovoCredentialStore::~MerovoCredentialStore() = default;

void MerovoCredentialStore::setBackend(std::unique_ptr<Backend> backend)
{
    _backend = std::move(backend);
}

QString MerovoCredentialStore::serviceName()
{
    return QStringLiteral("org.zelvaro.zelvaro.merovo");
}

void MerovoCredentialStore::storeToken(const QString &token)
{
    if (!_persistentStorageAvailable) {
        _memoryToken = token;
        _finishMemoryOperation(Operation::Store, token);
        return;
    }
    _backend->run(Operation::Store, serviceName(), kTokenKey, token, this,
                  [this, token](int error, const QString &) { _onStored(error, token); });
}

void MerovoCredentialStore::loadToken()
{
    if (!_persistentStorageAvailable) {
        _finishMemoryOperation(Operation::Load, _memoryToken);
        return;
    }
    _backend->run(Operation::Load, serviceName(), kTokenKey, QString(), this,
                  [this](int error, const QString &data) { _onLoaded(error, data); });
}

void MerovoCredentialStore::deleteToken()
{
    _memoryToken.clear();
    if (!_persistentStorageAvailable) {
        _finishMemoryOperation(Operation::Delete, QString());
        return;
    }
    _backend->run(Operation::Delete, serviceName(), kTokenKey, QString(), this,
                  [this](int error, const QString &) { _onDeleted(error); });
}

void MerovoCredentialStore::_onStored(int error, const QString &token)
{
    if (error == kNoBackendAvailable) {
        _switchToMemory();
        _memoryToken = token;
        _finishMemoryOperation(Operation::Store, token);
        return;
    }
    MerovoDiagnostics::log(QStringLiteral("credentialStore.storeToken"), error == kNoError, error, QString());
    emit tokenStored(error == kNoError);
}

void MerovoCredentialStore::_onLoaded(int error, const QString &data)
{
    if (error == kEntryNotFound) {
        MerovoDiagnostics::log(QStringLiteral("credentialStore.loadToken"), true, 1, QString());
        emit tokenLoaded(QString());
        return;
    }
    if (error == kNoBackendAvailable) {
        _switchToMemory();
        _finishMemoryOperation(Operation::Load, _memoryToken);
        return;
    }
    MerovoDiagnostics::log(QStringLiteral("credentialStore.loadToken"), error == kNoError, error, QString());
    emit tokenLoaded(error == kNoError ? data : QString());
}

void MerovoCredentialStore::_onDeleted(int error)
{
    if (error == kNoBackendAvailable) {
        _switchToMemory();
        _finishMemoryOperation(Operation::Delete, QString());
        return;
    }
    const bool success = error == kNoError || error == kEntryNotFound;
    MerovoDiagnostics::log(QStringLiteral("credentialStore.deleteToken"), success, error, QString());
    emit tokenDeleted(success);
}

void MerovoCredentialStore::_switchToMemory()
{
    if (_persistentStorageAvailable) {
        _persistentStorageAvailable = false;
        emit persistentStorageAvailableChanged();
    }
}

void MerovoCredentialStore::_finishMemoryOperation(Operation operation, const QString &token)
{
    QMetaObject::invokeMethod(
        this,
        [this, operation, token] {
            switch (operation) {
            case Operation::Store:
                MerovoDiagnostics::log(QStringLiteral("credentialStore.storeToken"), true, 0, QString());
                emit tokenStored(true);
                break;
            case Operation::Load:
                MerovoDiagnostics::log(QStringLiteral("credentialStore.loadToken"), true, 0, QString());
                emit tokenLoaded(token);
                break;
            case Operation::Delete:
                MerovoDiagnostics::log(QStringLiteral("credentialStore.deleteToken"), true, 0, QString());
                emit tokenDeleted(true);
                break;
            }
        },
        Qt::QueuedConnection);
}

#include "moc_MerovoCredentialStore.cpp"
