#include "MAVLinkSigningKeys.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDebug>
#include <QtCore/QMutex>
#include <QtCore/QRandomGenerator>
#include <QtCore/QSettings>
#include <QtNetwork/QPasswordDigestor>
#include <QtQml/QQmlEngine>

#include <algorithm>
#include <chrono>
#include <cstring>

#include "MAVLinkSigningKey.h"
#include "QmlObjectListModel.h"
#include "SigningController.h"
#include "SigningSecretStore.h"
#include "SigningStatus.h"
#include "ZVRLoggingCategory.h"

ZVR_LOGGING_CATEGORY(MAVLinkSigningKeysLog, "MAVLink.SigningKeys")

namespace {

const QString kGroup = QStringLiteral("MAVLinkSigningKeys");
const QString kManifest = QStringLiteral("manifest");
const QString kKeysPath = QStringLiteral("keys");
const QString kTimestampsPath = QStringLiteral("timestamps");
constexpr int kTimestampFlushMs = 5000;
constexpr std::chrono::milliseconds kDetectCooldown{2000};
constexpr int kPbkdf2Iterations = 600000;
// The highest timestamp a signature can carry (48 bits); a larger stored value is not ours.
constexpr uint64_t kMaxTimestamp = (uint64_t(1) << 48) - 1;
// Fixed, so that a passphrase gives the same key in every installation.
constexpr char kDerivationSalt[] = "Zelvaro MAVLink2 signing key salt";
static_assert(sizeof(kDerivationSalt) - 1 == 33);

QString entryPath(const QString &section, const QString &name)
{
    return QStringLiteral("%1/%2").arg(section, name);
}

QString secretKeyFor(const QString &name)
{
    return QStringLiteral("MAVLinkSigningKeys/%1").arg(name);
}

// The caller has checked the size.
MAVLinkSigning::SigningKey toSigningKey(const QByteArray &bytes)
{
    MAVLinkSigning::SigningKey key;
    for (size_t i = 0; i < key.size(); ++i) {
        key[i] = uint8_t(bytes.at(qsizetype(i)));
    }
    return key;
}

QMutex s_mavLinkSigningKeysMutex;
MAVLinkSigningKeys *s_mavLinkSigningKeys = nullptr;
bool s_processExiting = false;

// Destroys a store that outlived the application object when the process exits.
struct InstanceReaper
{
    ~InstanceReaper()
    {
        QMutexLocker locker(&s_mavLinkSigningKeysMutex);
        s_processExiting = true;
        delete s_mavLinkSigningKeys;
        s_mavLinkSigningKeys = nullptr;
    }
};
InstanceReaper s_reaper;

} // namespace

MAVLinkSigningKeys::MAVLinkSigningKeys(SigningSecretStore *secrets, QObject *parent)
    : QObject(parent)
    , _secrets(secrets)
    , _keys(new QmlObjectListModel(this))
    , _clipboardWiper(new ClipboardWiper(this))
{
    qCDebug(MAVLinkSigningKeysLog) << "MAVLinkSigningKeys ctor";
    QQmlEngine::setObjectOwnership(_keys, QQmlEngine::CppOwnership);
    QQmlEngine::setObjectOwnership(_clipboardWiper, QQmlEngine::CppOwnership);
    _load();

    _timestampTimer.setInterval(kTimestampFlushMs);
    connect(&_timestampTimer, &QTimer::timeout, this, &MAVLinkSigningKeys::flushTimestamps);
    _timestampTimer.start();
    if (QCoreApplication *app = QCoreApplication::instance()) {
        connect(app, &QCoreApplication::aboutToQuit, this, &MAVLinkSigningKeys::flushTimestamps);
    }
}

MAVLinkSigningKeys::~MAVLinkSigningKeys()
{
    _timestampTimer.stop();
    qCDebug(MAVLinkSigningKeysLog) << "MAVLinkSigningKeys dtor";
    // Deleting the key objects now wipes their bytes.
    const QList<QObject *> objects = _keys->objectList();
    _keys->clear();
    qDeleteAll(objects);
}

MAVLinkSigningKeys *MAVLinkSigningKeys::instance()
{
    QMutexLocker locker(&s_mavLinkSigningKeysMutex);
    if (s_mavLinkSigningKeys == nullptr && !s_processExiting) {
        QCoreApplication *app = QCoreApplication::instance();
        if (app == nullptr) {
            return nullptr;
        }
        s_mavLinkSigningKeys = new MAVLinkSigningKeys(SigningSecretStore::applicationStore());
        MAVLinkSigningKeys *created = s_mavLinkSigningKeys;
        QObject::connect(app, &QObject::destroyed, [created]() {
            QMutexLocker destroyLocker(&s_mavLinkSigningKeysMutex);
            if (s_mavLinkSigningKeys == created) {
                s_mavLinkSigningKeys = nullptr;
                delete created;
            }
        });
    }
    return s_mavLinkSigningKeys;
}

QStringList MAVLinkSigningKeys::storedSecretKeys(QSettings &settings)
{
    QStringList keys;
    const QStringList manifest = settings.value(entryPath(kGroup, kManifest)).toStringList();
    for (const QString &name : manifest) {
        if (!name.isEmpty()) {
            keys.append(secretKeyFor(name));
        }
    }
    return keys;
}

void MAVLinkSigningKeys::_load()
{
    QSettings settings;
    settings.beginGroup(kGroup);
    const QStringList manifest = settings.value(kManifest).toStringList();
    bool migrated = false;
    for (const QString &name : manifest) {
        QByteArray bytes = name.isEmpty() ? QByteArray() : _secrets->secret(secretKeyFor(name));
        const QString legacyPath = entryPath(kKeysPath, name);
        if (settings.contains(legacyPath)) {
            // Keys written by an earlier version sit in the settings file: moved out once the
            // credential store keeps them for good (or the user chose this session only).
            QByteArray legacy = settings.value(legacyPath).toByteArray();
            bool drop = true;
            if (bytes.isEmpty()) {
                bytes = QByteArray(legacy.constData(), legacy.size());
                if (bytes.size() == MAVLinkSigning::kSigningKeySize && !name.isEmpty()) {
                    drop = false;
                    const auto settled = [legacyPath](bool) {
                        QSettings later;
                        later.beginGroup(kGroup);
                        later.remove(legacyPath);
                        later.endGroup();
                        later.sync();
                    };
                    if (!_secrets->store(secretKeyFor(name), bytes, {this, settled, true})) {
                        qCWarning(MAVLinkSigningKeysLog) << "Key stays in the settings file until it can be stored:" << name;
                    }
                }
            }
            MAVLinkSigning::secureZero(legacy);
            if (drop) {
                settings.remove(legacyPath);
                migrated = true;
            }
        }
        if (bytes.isEmpty()) {
            continue;
        }
        if (bytes.size() != MAVLinkSigning::kSigningKeySize || name.isEmpty() || _index.contains(name)) {
            qCWarning(MAVLinkSigningKeysLog) << "Skipping malformed key entry:" << name;
            MAVLinkSigning::secureZero(bytes);
            continue;
        }
        MAVLinkSigning::SigningKey key = toSigningKey(bytes);
        MAVLinkSigning::secureZero(bytes);
        auto *object = new MAVLinkSigningKey(name, key, _keys);
        MAVLinkSigning::secureZero(key);
        _keys->append(object);
        _index.insert(name, object);
        bool ok = false;
        const uint64_t timestamp = settings.value(entryPath(kTimestampsPath, name)).toULongLong(&ok);
        if (ok && timestamp != 0 && timestamp <= kMaxTimestamp) {
            object->setTimestamp(timestamp);
        }
    }
    settings.endGroup();
    if (migrated) {
        settings.sync();
    }
}

void MAVLinkSigningKeys::_save()
{
    QSettings settings;
    settings.beginGroup(kGroup);
    const QStringList oldManifest = settings.value(kManifest).toStringList();
    QStringList manifest;
    for (const QObject *object : _keys->objectList()) {
        manifest.append(static_cast<const MAVLinkSigningKey *>(object)->name());
    }
    for (const QString &name : oldManifest) {
        if (!manifest.contains(name)) {
            settings.remove(entryPath(kKeysPath, name));
            settings.remove(entryPath(kTimestampsPath, name));
            if (!name.isEmpty()) {
                _secrets->remove(secretKeyFor(name));
            }
        }
    }
    settings.setValue(kManifest, manifest);
    settings.endGroup();
    settings.sync();
}

bool MAVLinkSigningKeys::_validateNewKey(const QString &name) const
{
    if (name.isEmpty()) {
        qCWarning(MAVLinkSigningKeysLog) << "Key name must not be empty";
        return false;
    }
    if (_keys->count() >= kMaxKeys) {
        qCWarning(MAVLinkSigningKeysLog) << "Maximum key count reached:" << kMaxKeys;
        return false;
    }
    if (_index.contains(name)) {
        qCWarning(MAVLinkSigningKeysLog) << "Key with name already exists:" << name;
        return false;
    }
    return true;
}

bool MAVLinkSigningKeys::_registerKey(const QString &name, MAVLinkSigning::SigningKey &key)
{
    QByteArray bytes(reinterpret_cast<const char *>(key.data()), MAVLinkSigning::kSigningKeySize);
    const bool stored = _secrets->store(secretKeyFor(name), bytes);
    // Wipes our copy only: should the store share it, writing detaches first.
    MAVLinkSigning::secureZero(bytes);
    if (!stored) {
        qCWarning(MAVLinkSigningKeysLog) << "Could not keep the key in the credential store:" << name;
        MAVLinkSigning::secureZero(key);
        return false;
    }
    auto *object = new MAVLinkSigningKey(name, key, _keys);
    MAVLinkSigning::secureZero(key);
    _keys->append(object);
    _index.insert(name, object);
    _save();
    emit keysChanged();
    return true;
}

bool MAVLinkSigningKeys::addKey(const QString &name, const QString &passphrase)
{
    if (passphrase.size() < kMinPassphraseLength) {
        qCWarning(MAVLinkSigningKeysLog) << "Passphrase must be at least" << kMinPassphraseLength << "characters";
        return false;
    }
    if (!_validateNewKey(name)) {
        return false;
    }
    QByteArray password = passphrase.toUtf8();
    QByteArray derived = QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password,
                                                            QByteArray::fromRawData(kDerivationSalt, 33),
                                                            kPbkdf2Iterations, MAVLinkSigning::kSigningKeySize);
    MAVLinkSigning::secureZero(password);
    if (derived.size() != MAVLinkSigning::kSigningKeySize) {
        MAVLinkSigning::secureZero(derived);
        return false;
    }
    MAVLinkSigning::SigningKey key = toSigningKey(derived);
    MAVLinkSigning::secureZero(derived);
    return _registerKey(name, key);
}

bool MAVLinkSigningKeys::addRawKey(const QString &name, const QString &hexKey)
{
    if (hexKey.isEmpty()) {
        qCWarning(MAVLinkSigningKeysLog) << "Hex key must not be empty";
        return false;
    }
    if (!_validateNewKey(name)) {
        return false;
    }
    QByteArray latin1 = hexKey.toLatin1();
    QByteArray decoded = QByteArray::fromHex(latin1);
    MAVLinkSigning::secureZero(latin1);
    if (decoded.size() != MAVLinkSigning::kSigningKeySize) {
        qCWarning(MAVLinkSigningKeysLog) << "Raw key must be exactly 32 bytes (64 hex chars), got" << decoded.size();
        MAVLinkSigning::secureZero(decoded);
        return false;
    }
    MAVLinkSigning::SigningKey key = toSigningKey(decoded);
    MAVLinkSigning::secureZero(decoded);
    return _registerKey(name, key);
}

QString MAVLinkSigningKeys::generateRandomHexKey() const
{
    quint32 words[8];
    QRandomGenerator::system()->fillRange(words);
    QByteArray hex = QByteArray(reinterpret_cast<const char *>(words), sizeof(words)).toHex();
    MAVLinkSigning::secureZero(words, sizeof(words));
    const QString result = QString::fromLatin1(hex);
    MAVLinkSigning::secureZero(hex);
    return result;
}

void MAVLinkSigningKeys::removeKey(const QString &name)
{
    MAVLinkSigningKey *object = _index.take(name);
    if (object == nullptr) {
        return;
    }
    const int row = int(_keys->objectList().indexOf(object));
    if (row >= 0) {
        _keys->removeAt(row);
    }
    object->deleteLater();
    _save();
    emit keysChanged();
}

void MAVLinkSigningKeys::removeAllKeys()
{
    if (_keys->count() == 0) {
        return;
    }
    _index.clear();
    _keys->clearAndDeleteContents();
    _save();
    emit keysChanged();
}

bool MAVLinkSigningKeys::isKeyInUse(const QString &name) const
{
    for (const QPointer<QObject> &source : _statusSources) {
        if (source && source->property("signingStatus").value<SigningStatus>().keyName == name) {
            return true;
        }
    }
    return false;
}

QString MAVLinkSigningKeys::keyHexByName(const QString &name) const
{
    const MAVLinkSigningKey *object = _index.value(name);
    if (object == nullptr) {
        return QString();
    }
    QByteArray bytes(reinterpret_cast<const char *>(object->key().data()), MAVLinkSigning::kSigningKeySize);
    QByteArray hex = bytes.toHex();
    const QString result = QString::fromLatin1(hex);
    MAVLinkSigning::secureZero(bytes);
    MAVLinkSigning::secureZero(hex);
    return result;
}

void MAVLinkSigningKeys::recordTimestamps(const QHash<QString, uint64_t> &timestamps)
{
    if (timestamps.isEmpty()) {
        return;
    }
    QSettings settings;
    settings.beginGroup(kGroup);
    bool written = false;
    for (auto it = timestamps.constBegin(); it != timestamps.constEnd(); ++it) {
        MAVLinkSigningKey *object = _index.value(it.key());
        if (object == nullptr || object->timestamp() >= it.value()) {
            continue;
        }
        object->setTimestamp(it.value());
        settings.setValue(entryPath(kTimestampsPath, it.key()), QVariant::fromValue<qulonglong>(it.value()));
        written = true;
    }
    settings.endGroup();
    if (written) {
        settings.sync();
    }
}

void MAVLinkSigningKeys::recordTimestamp(const QString &name, uint64_t timestamp)
{
    recordTimestamps({{name, timestamp}});
}

std::optional<MAVLinkSigning::SigningKey> MAVLinkSigningKeys::keyByName(const QString &name) const
{
    const MAVLinkSigningKey *object = _index.value(name);
    if (object == nullptr) {
        return std::nullopt;
    }
    return object->key();
}

uint64_t MAVLinkSigningKeys::timestampByName(const QString &name) const
{
    const MAVLinkSigningKey *object = _index.value(name);
    return object ? object->timestamp() : 0;
}

QString MAVLinkSigningKeys::tryDetectKey(SigningController *controller, const mavlink_message_t &message)
{
    if (controller == nullptr || !(message.incompat_flags & MAVLINK_IFLAG_SIGNED) || controller->isEnabled()) {
        return QString();
    }
    const SigningChannel::DetectSnapshot snapshot = controller->channel().detectSnapshot();
    if (snapshot.cooldownActive || snapshot.enablePending || snapshot.detectionSuppressed) {
        return QString();
    }
    for (const QObject *item : _keys->objectList()) {
        const auto *object = static_cast<const MAVLinkSigningKey *>(item);
        if (!MAVLinkSigning::verifySignature(object->key(), message)) {
            continue;
        }
        const QByteArrayView key(reinterpret_cast<const char *>(object->key().data()), MAVLinkSigning::kSigningKeySize);
        if (controller->initSigningImmediate(key, MAVLinkSigning::UnsignedAcceptancePolicy::SecureConnection,
                                             object->name())) {
            controller->channel().clearDetectCooldown();
            qCDebug(MAVLinkSigningKeysLog) << "Auto-detected signing key" << object->name();
            return object->name();
        }
    }
    controller->channel().armDetectCooldown(kDetectCooldown);
    return QString();
}

void MAVLinkSigningKeys::trackSigningStatusSource(QObject *source)
{
    if (source == nullptr || _statusSources.contains(source)) {
        return;
    }
    _statusSources.append(source);
    connect(source, SIGNAL(signingStatusChanged()), this, SIGNAL(keyUsageChanged()));
    _bumpKeyUsage();
}

void MAVLinkSigningKeys::untrackSigningStatusSource(QObject *source)
{
    if (source == nullptr) {
        return;
    }
    _statusSources.removeAll(source);
    disconnect(source, SIGNAL(signingStatusChanged()), this, SIGNAL(keyUsageChanged()));
    _bumpKeyUsage();
}

void MAVLinkSigningKeys::_bumpKeyUsage()
{
    _statusSources.removeAll(QPointer<QObject>());
    ++_keyUsageRevision;
    emit keyUsageChanged();
}

void MAVLinkSigningKeys::flushTimestamps()
{
    if (!_controllersProvider) {
        return;
    }
    QHash<QString, uint64_t> highest;
    for (const QPointer<SigningController> &controller : _controllersProvider()) {
        if (!controller) {
            continue;
        }
        const auto [timestamp, name] = controller->channel().currentTimestampAndName();
        if (name.isEmpty() || timestamp == 0) {
            continue;
        }
        uint64_t &value = highest[name];
        value = std::max(value, timestamp);
    }
    recordTimestamps(highest);
}

#include "moc_MAVLinkSigningKeys.cpp"
