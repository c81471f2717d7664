#pragma once

#include <QtCore/QDeadlineTimer>
#include <QtCore/QElapsedTimer>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>

#include "ZVRLoggingCategory.h"

ZVR_DECLARE_LOGGING_CATEGORY(LinkConfigurationLog)

class QSettings;
class LinkConfiguration;
class LinkInterface;
class LinkManager;

using SharedLinkInterfacePtr = std::shared_ptr<LinkInterface>;
using WeakLinkInterfacePtr = std::weak_ptr<LinkInterface>;
using SharedLinkConfigurationPtr = std::shared_ptr<LinkConfiguration>;
using WeakLinkConfigurationPtr = std::weak_ptr<LinkConfiguration>;

// The video stream that belongs to a link's vehicle: a type, an address and a STUN server.
// Values are stored as given; only isValid() trims the address for its checks.
struct VideoSourceSpec
{
    QString type;
    QString address;
    QString stunServer;

    static VideoSourceSpec fromVariantMap(const QVariantMap &map);
    // Always exactly the keys "type", "address" and "stunServer".
    QVariantMap toVariantMap() const;
    bool isValid() const;
    static QStringList supportedTypes();
};

// The description of one link: its name, type, the flags that tell the link manager how
// to treat it, its video source, and a weak reference to the live link made from it.
class LinkConfiguration : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_MOC_INCLUDE("LinkInterface.h")

    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(LinkInterface *link READ linkPtr NOTIFY linkChanged)
    Q_PROPERTY(bool linkActive READ linkActive NOTIFY linkActiveChanged)
    Q_PROPERTY(LinkType linkType READ type CONSTANT)
    Q_PROPERTY(bool dynamic READ isDynamic WRITE setDynamic NOTIFY dynamicChanged)
    Q_PROPERTY(bool autoConnect READ isAutoConnect WRITE setAutoConnect NOTIFY autoConnectChanged)
    Q_PROPERTY(QString settingsURL READ settingsURL CONSTANT)
    Q_PROPERTY(QString settingsTitle READ settingsTitle CONSTANT)
    Q_PROPERTY(bool highLatency READ isHighLatency WRITE setHighLatency NOTIFY highLatencyChanged)
    Q_PROPERTY(QVariantMap videoSource READ videoSource WRITE setVideoSource NOTIFY videoSourceChanged)

    // The link manager keeps the connection bookkeeping (requested, user-disconnected,
    // reconnect back-off) and the forwarding flag.
    friend class LinkManager;
    friend class LinkConfigurationTest;
    friend class LinkManagerTest;

public:
    enum LinkType {
        TypeSerial = 0,
        TypeUdp = 1,
        TypeTcp = 2,
        TypeBluetooth = 3,
        TypeLogReplay = 4,
        TypeLast = 5, // number of types; never a configuration's type
    };
    Q_ENUM(LinkType)

    explicit LinkConfiguration(const QString &name, QObject *parent = nullptr);
    // Copies the link reference, name, dynamic, auto-connect, high-latency and video source;
    // the forwarding flag and the link manager's bookkeeping start fresh.
    explicit LinkConfiguration(const LinkConfiguration *copy, QObject *parent = nullptr);
    ~LinkConfiguration() override;

    // ---- virtual interface

    virtual void setAutoConnect(bool autoConnect = true);
    // Subclasses call the base first and then copy their own fields.
    virtual void copyFrom(const LinkConfiguration *source);
    virtual LinkType type() const = 0;
    // The type's own keys below the entry root (the common keys are the link manager's).
    virtual void loadSettings(QSettings &settings, const QString &root) = 0;
    virtual void saveSettings(QSettings &settings, const QString &root) const = 0;
    virtual QString settingsURL() = 0;
    virtual QString settingsTitle() const = 0;

    // ---- factories; the caller owns the result

    // Null for a type outside 0 to 4.
    static LinkConfiguration *createSettings(int type, const QString &name);
    // A copy of the same class; null for a null source or an unknown type.
    static LinkConfiguration *duplicateSettings(const LinkConfiguration *source);

    // ---- fields

    QString name() const { return _name; }
    void setName(const QString &name);

    SharedLinkInterfacePtr link() const { return _link.lock(); }
    void setLink(const SharedLinkInterfacePtr &link);

    // True while a live link exists, or for an auto-connect configuration that waits to
    // be reconnected (requested and not disconnected by the user).
    bool linkActive() const;

    bool isDynamic() const { return _dynamic; }
    void setDynamic(bool dynamic = true);

    bool isAutoConnect() const { return _autoConnect; }

    bool isHighLatency() const { return _highLatency; }
    void setHighLatency(bool highLatency);

    // Frames received on a link of this configuration are not forwarded again.
    bool isForwardingLink() const { return _forwardingLink; }

    QVariantMap videoSource() const { return _videoSource; }
    // An invalid source is ignored; an empty map or empty type clears the stored one.
    void setVideoSource(const QVariantMap &source);
    void loadVideoSourceSettings(QSettings &settings, const QString &root);
    void saveVideoSourceSettings(QSettings &settings, const QString &root) const;

    // Read-only views of the link manager's bookkeeping.
    bool userDisconnected() const { return _userDisconnected; }
    bool connectRequested() const { return _connectRequested; }
    int reconnectAttempts() const { return _reconnectAttempts; }
    QDeadlineTimer nextReconnectAttempt() const { return _nextReconnectAttempt; }

signals:
    void nameChanged(const QString &name);
    void linkChanged();
    void linkActiveChanged();
    void dynamicChanged();
    void autoConnectChanged();
    void highLatencyChanged();
    void videoSourceChanged(const QVariantMap &source);

private:
    LinkInterface *linkPtr() const { return _link.lock().get(); }

    // Setters for the link manager; each emits linkActiveChanged when the value changes.
    void _setUserDisconnected(bool userDisconnected);
    void _setConnectRequested(bool connectRequested);
    void _resetReconnectBackoff();

    WeakLinkInterfacePtr _link;
    QString _name;
    bool _dynamic = false;
    bool _forwardingLink = false;
    bool _autoConnect = false;
    bool _highLatency = false;
    QVariantMap _videoSource;
    bool _userDisconnected = false;
    bool _connectRequested = false;
    int _reconnectAttempts = 0;
    QDeadlineTimer _nextReconnectAttempt{ Qt::CoarseTimer };
    QElapsedTimer _connectedTimer;
};
