#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QElapsedTimer>
#include <QtCore/QObject>
#include <QtCore/QReadWriteLock>
#include <QtQml/qqmlregistration.h>

#include <chrono>

#include <mavlink.h>

#include "LinkConfiguration.h"
#include "ZVRLoggingCategory.h"

ZVR_DECLARE_LOGGING_CATEGORY(LinkInterfaceLog)

class SigningController;

// The base of every live link. The link object lives on the main thread; each link type
// does its I/O on a worker thread of its own. The base holds the configuration, the MAVLink
// channel the receiver parses the link's bytes on, that channel's signing controller and
// the count of vehicles using the link.
class LinkInterface : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")

    friend class LinkManager;

public:
    ~LinkInterface() override;

    // Ends the connection, whatever state it is in; the link emits disconnected() once down.
    Q_INVOKABLE virtual void disconnect() = 0;
    virtual bool isConnected() const = 0;
    virtual bool isReplayLink() const { return false; }
    // Only links that cannot be reached from outside the host count: loopback network
    // links and direct USB serial links. The host's network medium never makes a link secure.
    virtual bool isSecureConnection() const { return false; }

    SharedLinkConfigurationPtr linkConfiguration() const { return _config; }

    bool mavlinkChannelIsSet() const;
    // 255 (with a warning) when no channel is set.
    uint8_t mavlinkChannel() const;

    // The signing controller of the link's channel; exists exactly while a channel is set.
    // Main thread only; senders on other threads go through sendMessageThreadSafe().
    SigningController *signingController() const { return _signingController; }

    // Callable from any thread; the write happens on the link's thread, in call order.
    void writeBytesThreadSafe(const char *bytes, int length);
    // Callable from any thread; signing may change the message's flags, signature and checksum.
    void sendMessageThreadSafe(mavlink_message_t &message);

    // Callable from any thread: whether a received frame carries a signature the link's
    // channel accepts; true while the channel does not sign. Used before trusting a sender.
    bool verifyIncomingSignature(const mavlink_message_t &message) const;

    void addVehicleReference();
    // The last reference going disconnects the link, unless keepConnected: a vehicle that was
    // never more than a heartbeat (noise on the port) goes without taking the port with it.
    void removeVehicleReference(bool keepConnected = false);
    int vehicleReferenceCount() const { return _vehicleReferenceCount; }

    // The receiver reports every MAVLink 1 frame other than HEARTBEAT and RADIO_STATUS;
    // the user is told once, if such frames still arrive the notice delay after the first one.
    void reportMavlinkV1Traffic();
    static constexpr std::chrono::milliseconds kMavlinkV1NoticeDelay{10000};
    void setMavlinkV1NoticeDelay(std::chrono::milliseconds delay) { _mavlinkV1NoticeDelay = delay; }
    // Set by the receiver on the first MAVLink 2 frame; silences the MAVLink 1 report.
    void setMavlink2Seen() { _mavlink2Seen = true; }
    bool mavlink2Seen() const { return _mavlink2Seen; }

signals:
    void bytesReceived(LinkInterface *link, const QByteArray &data);
    void bytesSent(LinkInterface *link, const QByteArray &data);
    void connected();
    void disconnected();
    void communicationError(const QString &title, const QString &error);

protected:
    explicit LinkInterface(const SharedLinkConfigurationPtr &config, QObject *parent = nullptr);

    // Called by the link manager when it creates the link and when the link has ended.
    virtual bool _allocateMavlinkChannel();
    virtual void _freeMavlinkChannel();
    // Starts connecting; false when the connection cannot even be started.
    virtual bool _connect() = 0;
    // True where _writeBytes only queues the bytes to a worker that lives as long as the link:
    // then a write from another thread (the heartbeat's) goes straight there, not behind
    // whatever the link's own thread is busy with.
    virtual bool _writesFromAnyThread() const { return false; }

private slots:
    // Writes the bytes on the link (each type hands them to its worker).
    virtual void _writeBytes(const QByteArray &bytes) = 0;

private:
    SharedLinkConfigurationPtr _config;
    uint8_t _mavlinkChannel = 255;
    int _vehicleReferenceCount = 0;
    bool _mavlinkV1Reported = false;
    bool _mavlink2Seen = false;
    QElapsedTimer _mavlinkV1Timer;
    std::chrono::milliseconds _mavlinkV1NoticeDelay = kMavlinkV1NoticeDelay;
    SigningController *_signingController = nullptr;
    // Guards _signingController against deletion while another thread signs with it.
    mutable QReadWriteLock _signingLock;
};
