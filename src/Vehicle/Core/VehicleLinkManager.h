#pragma once

#include <QtCore/QElapsedTimer>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtCore/QMutex>
#include <QtCore/QTimer>
#include <QtQml/qqmlregistration.h>

#include <chrono>

#include <memory>

#include <mavlink_types.h>

#include "VehicleLinkFacts.h"

class LinkInterface;
class Vehicle;

// The links over which one vehicle is heard, the primary link it is commanded on,
// silence detection per link, and the end of the vehicle when its links are gone.
class VehicleLinkManager : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QString primaryLinkName READ primaryLinkName WRITE setPrimaryLinkByName NOTIFY primaryLinkChanged)
    Q_PROPERTY(QStringList linkNames READ linkNames NOTIFY linkNamesChanged)
    Q_PROPERTY(QStringList linkStatuses READ linkStatuses NOTIFY linkStatusesChanged)
    Q_PROPERTY(bool communicationLost READ communicationLost NOTIFY communicationLostChanged)
    Q_PROPERTY(bool communicationLostEnabled READ communicationLostEnabled WRITE setCommunicationLostEnabled NOTIFY communicationLostEnabledChanged)
    Q_PROPERTY(bool autoDisconnect READ autoDisconnect WRITE setAutoDisconnect NOTIFY autoDisconnectChanged)

public:
    explicit VehicleLinkManager(Vehicle *vehicle);
    ~VehicleLinkManager() override;

    // Every message the vehicle accepts, before anything else sees it.
    void mavlinkMessageReceived(LinkInterface *link, const mavlink_message_t &message);

    // Strong reference for one use; empty when the vehicle has no usable link.
    // Any thread: the joystick's polling thread sends through it.
    std::shared_ptr<LinkInterface> primaryLink() const;
    VehicleLinkFacts primaryLinkFacts() const;
    bool containsLink(LinkInterface *link) const;
    QList<LinkInterface *> links() const;
    // Since any of the links last heard the vehicle; -1 before the first message.
    qint64 msecsSinceHeard() const;

    QString primaryLinkName() const;
    QStringList linkNames() const;
    QStringList linkStatuses() const;
    bool communicationLost() const { return _communicationLost; }
    bool communicationLostEnabled() const { return _communicationLostEnabled; }
    bool autoDisconnect() const { return _autoDisconnect; }
    // The vehicle has sent something other than heartbeats (see heardBeyondHeartbeat()).
    bool hasHeardBeyondHeartbeat() const { return _heardBeyondHeartbeat; }
    // The vehicle has answered: sent its AUTOPILOT_VERSION or a parameter (see answered()).
    // Random traffic from its system id can be more than heartbeats, but it answers nothing.
    bool hasAnswered() const { return _answered; }
    void setAnswered();

    void setPrimaryLinkByName(const QString &name);
    void setCommunicationLostEnabled(bool enabled);
    void setAutoDisconnect(bool autoDisconnect);

    void _addLink(LinkInterface *link);

    Q_INVOKABLE void closeVehicle();
    Q_INVOKABLE void disconnectVehicle();

    // How often links are checked and how long one may stay silent before it counts as lost.
    struct Timings {
        std::chrono::milliseconds silenceCheck{1000};
        std::chrono::milliseconds lostTimeout{3500};
    };
    void setTimings(const Timings &timings);
    Timings timings() const { return _timings; }

signals:
    void primaryLinkChanged();
    // The primary link stayed and its high-latency setting changed.
    void primaryLinkHighLatencyChanged();
    void allLinksRemoved(Vehicle *vehicle);
    void communicationLostChanged(bool communicationLost);
    void communicationLostEnabledChanged(bool communicationLostEnabled);
    void linkNamesChanged();
    void linkStatusesChanged();
    void autoDisconnectChanged(bool autoDisconnect);
    // Once, at the vehicle's first message that is not a heartbeat: more than noise framed as one.
    void heardBeyondHeartbeat();
    // Once, at the vehicle's first AUTOPILOT_VERSION or PARAM_VALUE: what comes of random
    // bytes framed as heartbeats never answers, so only then may the vehicle reach the settings.
    void answered();

private slots:
    void _commLostCheck();

private:
    struct LinkRecord {
        std::shared_ptr<LinkInterface> link;
        bool lost = false;
        QElapsedTimer lastHeard;
        QMetaObject::Connection highLatencyWatch;
    };

    static bool _isParameter(const mavlink_message_t &message);
    int _recordIndex(LinkInterface *link) const;
    void _commRegainedOnLink(LinkInterface *link);
    bool _updatePrimaryLink();
    void _linkDisconnected();
    void _removeLink(LinkInterface *link, bool keepLinkConnected = false);
    // Removes every link and announces the vehicle's end; closeVehicle() with the links kept up.
    void _closeVehicle(bool keepLinksConnected);
    // Tells the vehicle to enter or leave high-latency mode, unless it was told so last.
    void _setHighLatencyMode(bool enable);
    // The link's configuration was switched to or from high latency while connected.
    void _linkHighLatencyChanged(LinkInterface *link);
    static bool _isHighLatency(const LinkInterface *link);

    Vehicle *_vehicle = nullptr;
    QTimer *_silenceCheckTimer = nullptr;
    QList<LinkRecord> _linkRecords;
    void _setPrimaryLink(const std::shared_ptr<LinkInterface> &link);
    // Guards _primaryLink: the main thread reassigns it while other threads read it.
    mutable QMutex _primaryLinkMutex;
    std::weak_ptr<LinkInterface> _primaryLink;
    bool _communicationLost = false;
    bool _communicationLostEnabled = true;
    bool _autoDisconnect = false;
    bool _allLinksRemovedEmitted = false;
    bool _highLatencyCommanded = false;
    bool _heardBeyondHeartbeat = false;
    bool _answered = false;
    Timings _timings;
};
