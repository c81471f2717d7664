#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QLoggingCategory>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTimer>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

#include <mavlink.h>

#include "ClipboardWiper.h"
#include "MAVLinkSigning.h"
#include "QmlObjectListModel.h"

Q_DECLARE_LOGGING_CATEGORY(MAVLinkSigningKeysLog)

class QSettings;
class MAVLinkSigningKey;
class SigningController;
class SigningSecretStore;

// The application's named MAVLink 2 signing keys. Names, order and recorded timestamps
// live in the settings file; the key bytes live in the credential store.
class MAVLinkSigningKeys : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QmlObjectListModel *keys READ keys CONSTANT)
    Q_PROPERTY(int keyUsageRevision READ keyUsageRevision NOTIFY keyUsageChanged)
    Q_PROPERTY(ClipboardWiper *clipboardWiper READ clipboardWiper CONSTANT)

public:
    using ControllersProvider = std::function<QList<QPointer<SigningController>>()>;

    static constexpr int kMaxKeys = 64;
    static constexpr int kMinPassphraseLength = 8;

    // The secret store must outlive the key store.
    explicit MAVLinkSigningKeys(SigningSecretStore *secrets, QObject *parent = nullptr);
    ~MAVLinkSigningKeys() override;

    // The application's store; null without an application object and after process exit began.
    static MAVLinkSigningKeys *instance();
    // The secret-store keys of the signing keys the settings list.
    static QStringList storedSecretKeys(QSettings &settings);

    QmlObjectListModel *keys() const { return _keys; }
    int keyUsageRevision() const { return _keyUsageRevision; }
    // Wipes exported keys from the clipboard; outlives every page that exports.
    ClipboardWiper *clipboardWiper() const { return _clipboardWiper; }

    Q_INVOKABLE bool addKey(const QString &name, const QString &passphrase);
    Q_INVOKABLE bool addRawKey(const QString &name, const QString &hexKey);
    Q_INVOKABLE QString generateRandomHexKey() const;
    Q_INVOKABLE void removeKey(const QString &name);
    Q_INVOKABLE void removeAllKeys();
    Q_INVOKABLE bool isKeyInUse(const QString &name) const;
    Q_INVOKABLE QString keyHexByName(const QString &name) const;

    void recordTimestamps(const QHash<QString, uint64_t> &timestamps);
    void recordTimestamp(const QString &name, uint64_t timestamp);
    std::optional<MAVLinkSigning::SigningKey> keyByName(const QString &name) const;
    uint64_t timestampByName(const QString &name) const;
    QString tryDetectKey(SigningController *controller, const mavlink_message_t &message);

    // Link side: the signing controllers of the live links, copied under the link
    // manager's lock. Asked by the timestamp flush; the application hands the link
    // manager's. Without it no timestamp reaches the settings file but through clearSigning.
    void setControllersProvider(ControllersProvider provider) { _controllersProvider = std::move(provider); }

    // Vehicle side: an object with a `signingStatus` property (SigningStatus) and a
    // `signingStatusChanged` signal, one per vehicle.
    void trackSigningStatusSource(QObject *source);
    void untrackSigningStatusSource(QObject *source);

    // Writes the channels' current timestamps; run by the timer and at quit.
    void flushTimestamps();

signals:
    void keysChanged();
    void keyUsageChanged();

private:
    void _load();
    void _save();
    bool _validateNewKey(const QString &name) const;
    bool _registerKey(const QString &name, MAVLinkSigning::SigningKey &key);
    void _bumpKeyUsage();

    SigningSecretStore *const _secrets;
    QmlObjectListModel *_keys = nullptr;
    ClipboardWiper *_clipboardWiper = nullptr;
    QHash<QString, MAVLinkSigningKey *> _index;
    int _keyUsageRevision = 0;
    QTimer _timestampTimer;
    ControllersProvider _controllersProvider;
    QList<QPointer<QObject>> _statusSources;
};
