#include "LinkConfiguration.h"

#include "BluetoothConfiguration.h"
#include "LinkInterface.h"
#include "LogReplayConfiguration.h"
#include "SerialConfiguration.h"
#include "TCPConfiguration.h"
#include "UDPConfiguration.h"

#include <QtCore/QSettings>
#include <QtCore/QUrl>

ZVR_LOGGING_CATEGORY(LinkConfigurationLog, "Comms.LinkConfiguration")

// ---- VideoSourceSpec

namespace {

const QString kTypeKey = QStringLiteral("type");
const QString kAddressKey = QStringLiteral("address");
const QString kStunServerKey = QStringLiteral("stunServer");

bool portAbsentOrInRange(const QUrl &url)
{
    const int port = url.port();
    return port == -1 || (port >= 1 && port <= 65535);
}

bool isUrlWithScheme(const QString &address, const QStringList &schemes)
{
    const QUrl url(address.trimmed(), QUrl::TolerantMode);
    return schemes.contains(url.scheme().toLower()) && url.isValid() && !url.host().isEmpty()
           && portAbsentOrInRange(url);
}

// A bare host:port stream address, checked by giving it a scheme.
bool isHostAndPort(const QString &scheme, const QString &address)
{
    const QUrl url(scheme + QStringLiteral("://") + address.trimmed(), QUrl::TolerantMode);
    const int port = url.port();
    return url.isValid() && !url.host().isEmpty() && url.path().isEmpty() && url.userInfo().isEmpty()
           && !url.hasFragment() && port >= 1 && port <= 65535;
}

} // namespace

VideoSourceSpec VideoSourceSpec::fromVariantMap(const QVariantMap &map)
{
    return { map.value(kTypeKey).toString(), map.value(kAddressKey).toString(), map.value(kStunServerKey).toString() };
}

QVariantMap VideoSourceSpec::toVariantMap() const
{
    return { { kTypeKey, type }, { kAddressKey, address }, { kStunServerKey, stunServer } };
}

QStringList VideoSourceSpec::supportedTypes()
{
    static const QStringList types = {
        QStringLiteral("rtsp"),
        QStringLiteral("whep"),
        QStringLiteral("udp-h264"),
        QStringLiteral("udp-h265"),
        QStringLiteral("tcp-mpeg"),
        QStringLiteral("mpegts"),
        QStringLiteral("uvc"),
        QStringLiteral("preset.3dr-solo"),
        QStringLiteral("preset.parrot-discovery"),
        QStringLiteral("preset.yuneec-mantis-g"),
        QStringLiteral("preset.herelink-airunit"),
        QStringLiteral("preset.herelink-hotspot"),
    };
    return types;
}

bool VideoSourceSpec::isValid() const
{
    if (!supportedTypes().contains(type)) {
        return false;
    }
    if (type == QLatin1String("uvc")) {
        return !address.isEmpty() && stunServer.isEmpty();
    }
    if (type.startsWith(QLatin1String("preset."))) {
        return address.isEmpty() && stunServer.isEmpty();
    }
    if (type == QLatin1String("rtsp")) {
        static const QStringList schemes = { QStringLiteral("rtsp"),  QStringLiteral("rtspt"),  QStringLiteral("rtsps"),
                                             QStringLiteral("rtspu"), QStringLiteral("rtsph"),  QStringLiteral("rtspsu"),
                                             QStringLiteral("rtspsh") };
        return stunServer.isEmpty() && isUrlWithScheme(address, schemes);
    }
    if (type == QLatin1String("whep")) {
        static const QStringList schemes = { QStringLiteral("http"), QStringLiteral("whep"), QStringLiteral("https"),
                                             QStringLiteral("wheps") };
        return isUrlWithScheme(address, schemes);
    }
    if (type == QLatin1String("tcp-mpeg")) {
        return stunServer.isEmpty() && isHostAndPort(QStringLiteral("tcp"), address);
    }
    // udp-h264, udp-h265, mpegts
    return stunServer.isEmpty() && isHostAndPort(QStringLiteral("udp"), address);
}

// ---- LinkConfiguration

LinkConfiguration::LinkConfiguration(const QString &name, QObject *parent)
    : QObject(parent)
    , _name(name)
{
    qCDebug(LinkConfigurationLog) << "created" << this;
}

LinkConfiguration::LinkConfiguration(const LinkConfiguration *copy, QObject *parent)
    : QObject(parent)
{
    if (copy) {
        _link = copy->_link;
        _name = copy->_name;
        _dynamic = copy->_dynamic;
        _autoConnect = copy->_autoConnect;
        _highLatency = copy->_highLatency;
        _videoSource = copy->_videoSource;
    }
    qCDebug(LinkConfigurationLog) << "copied" << this;
}

LinkConfiguration::~LinkConfiguration()
{
    qCDebug(LinkConfigurationLog) << "destroyed" << this;
}

void LinkConfiguration::setAutoConnect(bool autoConnect)
{
    if (autoConnect != _autoConnect) {
        _autoConnect = autoConnect;
        emit autoConnectChanged();
        emit linkActiveChanged();
    }
}

void LinkConfiguration::copyFrom(const LinkConfiguration *source)
{
    if (!source) {
        qCWarning(LinkConfigurationLog) << "copyFrom: null source";
        return;
    }
    setLink(source->link());
    if (_name != source->_name) {
        _name = source->_name;
        emit nameChanged(_name);
    }
    if (_dynamic != source->_dynamic) {
        _dynamic = source->_dynamic;
        emit dynamicChanged();
    }
    setAutoConnect(source->_autoConnect);
    if (_highLatency != source->_highLatency) {
        _highLatency = source->_highLatency;
        emit highLatencyChanged();
    }
    setVideoSource(source->_videoSource);
}

void LinkConfiguration::setName(const QString &name)
{
    if (name != _name) {
        _name = name;
        emit nameChanged(_name);
    }
}

void LinkConfiguration::setLink(const SharedLinkInterfacePtr &link)
{
    if (_link.lock() == link) {
        return;
    }
    _link = link;
    emit linkChanged();
    emit linkActiveChanged();
    if (link) {
        // Queued so QML re-reads link and linkActive after the link manager has let go.
        (void) connect(link.get(), &LinkInterface::disconnected, this, &LinkConfiguration::linkChanged,
                       Qt::QueuedConnection);
    }
}

bool LinkConfiguration::linkActive() const
{
    if (_link.lock()) {
        return true;
    }
    return _autoConnect && _connectRequested && !_userDisconnected;
}

void LinkConfiguration::setDynamic(bool dynamic)
{
    if (dynamic != _dynamic) {
        _dynamic = dynamic;
        emit dynamicChanged();
    }
}

void LinkConfiguration::setHighLatency(bool highLatency)
{
    if (highLatency != _highLatency) {
        _highLatency = highLatency;
        emit highLatencyChanged();
    }
}

void LinkConfiguration::setVideoSource(const QVariantMap &source)
{
    const VideoSourceSpec spec = VideoSourceSpec::fromVariantMap(source);
    if (!source.isEmpty() && !spec.type.isEmpty()) {
        if (!spec.isValid()) {
            qCDebug(LinkConfigurationLog) << "ignoring invalid video source" << source;
            return;
        }
        const QVariantMap stored = spec.toVariantMap();
        if (stored != _videoSource) {
            _videoSource = stored;
            emit videoSourceChanged(_videoSource);
        }
    } else if (!_videoSource.isEmpty()) {
        _videoSource.clear();
        emit videoSourceChanged(_videoSource);
    }
}

void LinkConfiguration::loadVideoSourceSettings(QSettings &settings, const QString &root)
{
    const QString key = root + QStringLiteral("/video_source");
    setVideoSource(settings.contains(key) ? settings.value(key).toMap() : QVariantMap());
}

void LinkConfiguration::saveVideoSourceSettings(QSettings &settings, const QString &root) const
{
    const QString key = root + QStringLiteral("/video_source");
    if (_videoSource.isEmpty()) {
        settings.remove(key);
    } else {
        settings.setValue(key, _videoSource);
    }
}

void LinkConfiguration::_setUserDisconnected(bool userDisconnected)
{
    if (userDisconnected != _userDisconnected) {
        _userDisconnected = userDisconnected;
        emit linkActiveChanged();
    }
}

void LinkConfiguration::_setConnectRequested(bool connectRequested)
{
    if (connectRequested != _connectRequested) {
        _connectRequested = connectRequested;
        emit linkActiveChanged();
    }
}

void LinkConfiguration::_resetReconnectBackoff()
{
    _reconnectAttempts = 0;
    _nextReconnectAttempt = QDeadlineTimer(Qt::CoarseTimer);
}

// ---- factories

namespace {

// Null when the source's class does not match the type it reports.
template<class T>
LinkConfiguration *duplicateAs(const LinkConfiguration *source)
{
    const T *typed = qobject_cast<const T *>(source);
    return typed ? new T(typed) : nullptr;
}

} // namespace

LinkConfiguration *LinkConfiguration::createSettings(int type, const QString &name)
{
    switch (type) {
    case TypeSerial:
        return new SerialConfiguration(name);
    case TypeUdp:
        return new UDPConfiguration(name);
    case TypeTcp:
        return new TCPConfiguration(name);
    case TypeBluetooth:
        return new BluetoothConfiguration(name);
    case TypeLogReplay:
        return new LogReplayConfiguration(name);
    default:
        return nullptr;
    }
}

LinkConfiguration *LinkConfiguration::duplicateSettings(const LinkConfiguration *source)
{
    if (!source) {
        return nullptr;
    }
    switch (source->type()) {
    case TypeSerial:
        return duplicateAs<SerialConfiguration>(source);
    case TypeUdp:
        return duplicateAs<UDPConfiguration>(source);
    case TypeTcp:
        return duplicateAs<TCPConfiguration>(source);
    case TypeBluetooth:
        return duplicateAs<BluetoothConfiguration>(source);
    case TypeLogReplay:
        return duplicateAs<LogReplayConfiguration>(source);
    default:
        return nullptr;
    }
}

#include "moc_LinkConfiguration.cpp"
