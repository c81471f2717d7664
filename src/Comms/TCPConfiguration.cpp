#include "TCPConfiguration.h"

#include <QtCore/QSettings>

TCPConfiguration::TCPConfiguration(const QString &name, QObject *parent)
    : LinkConfiguration(name, parent)
{
    qCDebug(TCPLinkLog) << this;
}

TCPConfiguration::TCPConfiguration(const TCPConfiguration *copy, QObject *parent)
    : LinkConfiguration(copy, parent)
    , _host(copy->host())
    , _port(copy->port())
{
    qCDebug(TCPLinkLog) << this;
}

TCPConfiguration::~TCPConfiguration()
{
    qCDebug(TCPLinkLog) << this;
}

void TCPConfiguration::setHost(const QString &host)
{
    const QString trimmed = host.trimmed();
    if (trimmed != _host) {
        _host = trimmed;
        emit hostChanged();
    }
}

void TCPConfiguration::setPort(quint16 port)
{
    if (port != _port) {
        _port = port;
        emit portChanged();
    }
}

void TCPConfiguration::copyFrom(const LinkConfiguration *source)
{
    LinkConfiguration::copyFrom(source);
    const auto *tcpSource = qobject_cast<const TCPConfiguration *>(source);
    if (!tcpSource) {
        qCWarning(TCPLinkLog) << "copyFrom: source is not a TCP configuration";
        return;
    }
    setHost(tcpSource->host());
    setPort(tcpSource->port());
}

void TCPConfiguration::loadSettings(QSettings &settings, const QString &root)
{
    settings.beginGroup(root);
    setHost(settings.value(QStringLiteral("host"), _host).toString());
    bool ok = false;
    const int port = settings.value(QStringLiteral("port"), _port).toInt(&ok);
    if (ok && port >= 0 && port <= 65535) {
        setPort(static_cast<quint16>(port));
    } else {
        qCWarning(TCPLinkLog) << "Ignoring invalid port in settings:" << settings.value(QStringLiteral("port"));
    }
    settings.endGroup();
}

void TCPConfiguration::saveSettings(QSettings &settings, const QString &root) const
{
    settings.beginGroup(root);
    settings.setValue(QStringLiteral("host"), _host);
    settings.setValue(QStringLiteral("port"), static_cast<int>(_port));
    settings.endGroup();
}

QString TCPConfiguration::settingsTitle() const
{
    return tr("TCP Link Settings");
}

#include "moc_TCPConfiguration.cpp"
