#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

#include <functional>
#include <memory>

// Keeps the cloud session token between runs: in the system key store when one answers,
// else in memory for this process. Never in a file or a setting. Every call answers once,
// asynchronously, with a signal. Main thread only.
class MerovoCredentialStore : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool persistentStorageAvailable READ persistentStorageAvailable NOTIFY persistentStorageAvailableChanged)

public:
    enum StorageMode { Automatic = 0, MemoryOnly = 1 };
    Q_ENUM(StorageMode)
    enum class Operation : quint8 { Store = 0, Load = 1, Delete = 2 };

    // The key store behind the jobs; tests install a fake. The answer carries the key
    // store's error number (0 none, 1 entry not found, 5 no back end, …) and the loaded text.
    class Backend
    {
    public:
        using Done = std::function<void(int error, const QString &data)>;
        virtual ~Backend() = default;
        virtual void run(Operation operation, const QString &serviceName, const QString &key, const QString &token,
                         QObject *context, Done done) = 0;
    };

    static constexpr int kNoError = 0;
    static constexpr int kEntryNotFound = 1;
    static constexpr int kNoBackendAvailable = 5;

    explicit MerovoCredentialStore(StorageMode mode = Automatic, QObject *parent = nullptr);
    ~MerovoCredentialStore() override;

    void setBackend(std::unique_ptr<Backend> backend);

    bool persistentStorageAvailable() const { return _persistentStorageAvailable; }
    static QString serviceName();

    void storeToken(const QString &token);
    void loadToken();
    void deleteToken();

signals:
    void tokenStored(bool success);
    void tokenLoaded(const QString &token);
    void tokenDeleted(bool success);
    void persistentStorageAvailableChanged();

private:
    void _finishMemoryOperation(Operation operation, const QString &token);
    void _switchToMemory();
    void _onStored(int error, const QString &token);
    void _onLoaded(int error, const QString &data);
    void _onDeleted(int error);

    bool _persistentStorageAvailable = false;
    QString _memoryToken;
    std::unique_ptr<Backend> _backend;
};
