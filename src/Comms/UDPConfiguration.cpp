#include "UDPConfiguration.h"

#include <QtCore/QSettings>
#include <QtNetwork/QHostInfo>

#include <algorithm>

#include "AutoConnectSettings.h"
#include "SettingsManager.h"

namespace {

// What the auto-connect role needs from the settings; defaults when the settings are not up.
struct AutoConnectValues
{
    quint16 listenPort = 14550;
    QString targetHost;
    quint16 targetPort = 14550;
};

AutoConnectValues autoConnectValues()
{
    AutoConnectValues values;
    SettingsManager *manager = SettingsManager::instance();
    AutoConnectSettings *settings = manager ? manager->autoConnectSettings() : nullptr;
    if (settings) {
        values.listenPort = quint16(settings->udpListenPort()->rawValue().toUInt());
        values.targetHost = settings->udpTargetHostIP()->rawValue().toString();
        values.targetPort = quint16(settings->udpTargetHostPort()->rawValue().toUInt());
    }
    return values;
}

// Splits "host[:port]"; false when the text holds more than one colon.
bool splitHostPort(const QString &text, QString &host, quint16 &port, bool &hasPort)
{
    if (!text.contains(QLatin1Char(':'))) {
        host = text;
        hasPort = false;
        return true;
    }
    const QStringList parts = text.split(QLatin1Char(':'), Qt::KeepEmptyParts);
    if (parts.size() != 2) {
        return false;
    }
    host = parts.at(0);
    bool ok = false;
    const uint value = parts.at(1).toUInt(&ok);
    port = ok ? quint16(value & 0xFFFF) : 0;
    hasPort = true;
    return true;
}

} // namespace

UDPConfiguration::UDPConfiguration(const QString &name, QObject *parent)
    : LinkConfiguration(name, parent)
{
}

UDPConfiguration::UDPConfiguration(const UDPConfiguration *source, QObject *parent)
    : LinkConfiguration(source, parent)
{
    qCDebug(UDPLinkLog) << this;
    UDPConfiguration::copyFrom(source);
}

UDPConfiguration::~UDPConfiguration()
{
    _clearTargetHosts();
    qCDebug(UDPLinkLog) << this;
}

QString UDPConfiguration::settingsTitle() const
{
    return tr("UDP Link Settings");
}

void UDPConfiguration::setLocalPort(quint16 port)
{
    if (_localPort.exchange(port) != port) {
        emit localPortChanged();
    }
}

QList<SharedUDPClientPtr> UDPConfiguration::targetHosts() const
{
    QMutexLocker locker(&_targetsMutex);
    return _targetHosts;
}

void UDPConfiguration::_clearTargetHosts()
{
    QMutexLocker locker(&_targetsMutex);
    _targetHosts.clear();
}

QString UDPConfiguration::resolveHostToIPv4(const QString &host)
{
    const QHostAddress literal(host);
    if (!literal.isNull()) {
        return host;
    }
    const QHostInfo info = QHostInfo::fromName(host);
    if (info.error() != QHostInfo::NoError) {
        return QString();
    }
    for (const QHostAddress &address : info.addresses()) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol) {
            return address.toString();
        }
    }
    return QString();
}

bool UDPConfiguration::_parseHostText(const QString &text, QString &hostName, quint16 &port) const
{
    bool hasPort = false;
    if (!splitHostPort(text, hostName, port, hasPort)) {
        qCWarning(UDPLinkLog) << "Invalid host format:" << text;
        return false;
    }
    if (!hasPort) {
        port = localPort();
    }
    return true;
}

void UDPConfiguration::addHost(const QString &host)
{
    QString hostName;
    quint16 port = 0;
    if (_parseHostText(host, hostName, port)) {
        addHost(hostName, port);
    }
}

void UDPConfiguration::addHost(const QString &host, quint16 port)
{
    const QString trimmed = host.trimmed();
    if (trimmed.isEmpty()) {
        return;
    }
    {
        QMutexLocker locker(&_targetsMutex);
        for (const SharedUDPClientPtr &target : std::as_const(_targetHosts)) {
            if (target->host == trimmed && target->port == port) {
                return;
            }
        }
    }

    // The lookup may block, so it runs without the lock.
    const QHostAddress address(resolveHostToIPv4(trimmed));
    if (address.isNull()) {
        qCWarning(UDPLinkLog) << "Could not resolve host:" << trimmed << "port:" << port << "- will retry on connect";
    }
    {
        QMutexLocker locker(&_targetsMutex);
        _targetHosts.append(std::make_shared<const UDPClient>(trimmed, address, port));
    }
    _updateHostList();
}

void UDPConfiguration::removeHost(const QString &host)
{
    QString hostName;
    quint16 port = 0;
    if (_parseHostText(host, hostName, port)) {
        removeHost(hostName, port);
    }
}

void UDPConfiguration::removeHost(const QString &host, quint16 port)
{
    const QString trimmed = host.trimmed();
    bool removed = false;
    {
        QMutexLocker locker(&_targetsMutex);
        for (qsizetype i = 0; i < _targetHosts.size(); ++i) {
            if (_targetHosts.at(i)->host == trimmed && _targetHosts.at(i)->port == port) {
                _targetHosts.removeAt(i);
                removed = true;
                break;
            }
        }
    }
    if (!removed) {
        const QHostAddress address(resolveHostToIPv4(trimmed));
        if (!address.isNull()) {
            QMutexLocker locker(&_targetsMutex);
            for (qsizetype i = 0; i < _targetHosts.size(); ++i) {
                if (_targetHosts.at(i)->address == address && _targetHosts.at(i)->port == port) {
                    _targetHosts.removeAt(i);
                    removed = true;
                    break;
                }
            }
        }
    }
    if (removed) {
        _updateHostList();
    } else {
        qCWarning(UDPLinkLog) << "Could not remove unknown host:" << trimmed << "port:" << port;
    }
}

void UDPConfiguration::setAutoConnect(bool autoConnect)
{
    if (autoConnect == isAutoConnect()) {
        return;
    }
    const AutoConnectValues values = autoConnectValues();
    if (autoConnect) {
        setLocalPort(values.listenPort);
        if (!values.targetHost.isEmpty()) {
            addHost(values.targetHost, values.targetPort);
        }
    } else {
        setLocalPort(0);
        if (!values.targetHost.isEmpty()) {
            removeHost(values.targetHost, values.targetPort);
        }
    }
    LinkConfiguration::setAutoConnect(autoConnect);
}

void UDPConfiguration::copyFrom(const LinkConfiguration *source)
{
    LinkConfiguration::copyFrom(source);
    const auto *udpSource = qobject_cast<const UDPConfiguration *>(source);
    if (!udpSource) {
        qCWarning(UDPLinkLog) << "Internal error: cannot copy from" << source;
        return;
    }

    setLocalPort(udpSource->localPort());
    setOnlyFromTargets(udpSource->onlyFromTargets());

    QList<SharedUDPClientPtr> copies;
    for (const SharedUDPClientPtr &target : udpSource->targetHosts()) {
        const bool duplicate = std::any_of(copies.cbegin(), copies.cend(), [&target](const SharedUDPClientPtr &copy) {
            return copy->host == target->host && copy->port == target->port;
        });
        if (!duplicate) {
            copies.append(std::make_shared<const UDPClient>(*target));
        }
    }
    {
        QMutexLocker locker(&_targetsMutex);
        _targetHosts = copies;
    }
    _updateHostList();
}

void UDPConfiguration::loadSettings(QSettings &settings, const QString &root)
{
    settings.beginGroup(root);

    const AutoConnectValues defaults = autoConnectValues();
    setLocalPort(quint16(settings.value(QStringLiteral("port"), defaults.listenPort).toUInt()));

    _clearTargetHosts();
    const qint64 hostCount = settings.value(QStringLiteral("hostCount"), 0).toLongLong();
    for (qint64 i = 0; i < hostCount; ++i) {
        const QString hostKey = QStringLiteral("host%1").arg(i);
        const QString portKey = QStringLiteral("port%1").arg(i);
        if (settings.contains(hostKey) && settings.contains(portKey)) {
            addHost(settings.value(hostKey).toString(), quint16(settings.value(portKey).toUInt()));
        }
    }
    _updateHostList();

    settings.endGroup();
}

void UDPConfiguration::saveSettings(QSettings &settings, const QString &root) const
{
    settings.beginGroup(root);

    const QList<SharedUDPClientPtr> targets = targetHosts();
    settings.setValue(QStringLiteral("hostCount"), qint64(targets.size()));
    settings.setValue(QStringLiteral("port"), int(localPort()));
    for (qsizetype i = 0; i < targets.size(); ++i) {
        const SharedUDPClientPtr &target = targets.at(i);
        const QString host = target->host.isEmpty() ? target->address.toString() : target->host;
        settings.setValue(QStringLiteral("host%1").arg(i), host);
        settings.setValue(QStringLiteral("port%1").arg(i), int(target->port));
    }

    settings.endGroup();
}

void UDPConfiguration::resolveHosts() const
{
    for (const SharedUDPClientPtr &target : targetHosts()) {
        if (target->host.isEmpty()) {
            continue;
        }
        const QHostAddress address(resolveHostToIPv4(target->host));
        if (address.isNull()) {
            qCWarning(UDPLinkLog) << "Could not resolve host:" << target->host << "port:" << target->port;
            continue;
        }
        if (address == target->address) {
            continue;
        }
        QMutexLocker locker(&_targetsMutex);
        // The record may have been removed while the name was looked up.
        const qsizetype index = _targetHosts.indexOf(target);
        if (index >= 0) {
            _targetHosts[index] = std::make_shared<const UDPClient>(target->host, address, target->port);
        }
    }
}

void UDPConfiguration::_updateHostList()
{
    QStringList list;
    for (const SharedUDPClientPtr &target : targetHosts()) {
        const QString host = target->host.isEmpty() ? target->address.toString() : target->host;
        list.append(host + QLatin1Char(':') + QString::number(target->port));
    }
    _hostList = list;
    emit hostListChanged();
}

#include "moc_UDPConfiguration.cpp"
