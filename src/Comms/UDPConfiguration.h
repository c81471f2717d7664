#pragma once

#include <QtCore/QList>
#include <QtCore/QMutex>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtNetwork/QHostAddress>

#include <atomic>
#include <memory>

#include "LinkConfiguration.h"
#include "ZVRLoggingCategory.h"

// "Comms.UDPLink": the configuration, the worker and the link log here.
ZVR_DECLARE_LOGGING_CATEGORY(UDPLinkLog)

// One target of a UDP link. A record never changes once it is in a list: a new address
// replaces the whole record, so copies of a list can be read on another thread.
struct UDPClient
{
    UDPClient() = default;
    UDPClient(const QString &host_, const QHostAddress &address_, quint16 port_)
        : host(host_), address(address_), port(port_) {}

    QString host;         // as given, trimmed; empty for a peer learned from a datagram
    QHostAddress address; // null while the host text is unresolved
    quint16 port = 0;
};

using SharedUDPClientPtr = std::shared_ptr<const UDPClient>;

// The settings of one UDP link: the local port it binds and the hosts every outgoing
// block is also sent to.
class UDPConfiguration : public LinkConfiguration
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")

    Q_PROPERTY(QStringList hostList READ hostList NOTIFY hostListChanged)
    Q_PROPERTY(quint16 localPort READ localPort WRITE setLocalPort NOTIFY localPortChanged)

public:
    explicit UDPConfiguration(const QString &name, QObject *parent = nullptr);
    explicit UDPConfiguration(const UDPConfiguration *source, QObject *parent = nullptr);
    ~UDPConfiguration() override;

    Q_INVOKABLE void addHost(const QString &host);
    Q_INVOKABLE void addHost(const QString &host, quint16 port);
    Q_INVOKABLE void removeHost(const QString &host);
    Q_INVOKABLE void removeHost(const QString &host, quint16 port);

    void setAutoConnect(bool autoConnect = true) override;
    void copyFrom(const LinkConfiguration *source) override;
    LinkType type() const override { return LinkConfiguration::TypeUdp; }
    void loadSettings(QSettings &settings, const QString &root) override;
    void saveSettings(QSettings &settings, const QString &root) const override;
    QString settingsURL() override { return QStringLiteral("UdpSettings.qml"); }
    QString settingsTitle() const override;

    QStringList hostList() const { return _hostList; }
    // Safe from any thread: the worker reads it when it binds.
    quint16 localPort() const { return _localPort.load(); }
    void setLocalPort(quint16 port);

    // A copy of the configured targets; safe to call from any thread.
    QList<SharedUDPClientPtr> targetHosts() const;

    // Only the configured targets may speak on the link: datagrams from any other sender
    // are dropped and no reply peer is learned. For a link to one relay, where a stranger
    // reaching the local port must not be taken for the vehicle. Safe from any thread.
    bool onlyFromTargets() const { return _onlyFromTargets.load(); }
    void setOnlyFromTargets(bool only) { _onlyFromTargets = only; }

    // Looks every named target up again; the link's worker calls it at each connect.
    // A name that does not resolve keeps its previous address.
    void resolveHosts() const;

    // An IP literal as it is, else the first IPv4 address of the name; empty on failure.
    static QString resolveHostToIPv4(const QString &host);

signals:
    void hostListChanged();
    void localPortChanged();

private:
    // "host" or "host:port"; without a port the local port is meant.
    bool _parseHostText(const QString &text, QString &hostName, quint16 &port) const;
    void _updateHostList();
    void _clearTargetHosts();

    QStringList _hostList;
    // Guards _targetHosts: the main thread edits it while the worker thread reads it
    // and refreshes addresses.
    mutable QMutex _targetsMutex;
    mutable QList<SharedUDPClientPtr> _targetHosts;
    std::atomic<quint16> _localPort{0};
    std::atomic<bool> _onlyFromTargets{false};
};
