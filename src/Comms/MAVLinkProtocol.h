#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTimer>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <mavlink.h>

#include "MAVLinkMessageEncoder.h"
#include "ZVRLoggingCategory.h"

ZVR_DECLARE_LOGGING_CATEGORY(MAVLinkProtocolLog)

class LinkInterface;

// The process-wide receiver: parses every link's bytes on the link's MAVLink channel,
// counts losses per sender, forwards frames to the forwarding links, records the
// telemetry log and hands each message to whoever listens. Main thread only, except
// setLogReplaySuspended.
class MAVLinkProtocol : public QObject
{
    Q_OBJECT

public:
    static MAVLinkProtocol *instance();

    // Statistics of one channel, as mavlinkMessageStatus reports them.
    struct ChannelStatistics {
        quint64 received = 0;
        quint64 lost = 0;
        float lossPercent = 0.0f;
    };

    static constexpr int kChannelCount = MAVLINK_COMM_NUM_BUFFERS;
    static constexpr uint32_t kSetupSigningMessageId = 256;

    static constexpr const char *kTempLogTemplate = "FlightDataXXXXXX";
    static constexpr const char *kTempLogExtension = "mavlink";
    static constexpr const char *kSavedLogExtension = "tlog";
    static constexpr const char *kTelemetryFolder = "Telemetry";
    static constexpr const char *kLogDateTimeFormat = "yyyy-MM-dd hh-mm-ss";
    static constexpr qint64 kSaveChunkBytes = 262144;
    // Records reach the operating system at most this long after they are written (and at
    // a disarm or a lost vehicle), so a crash or a kill loses at most this much of the flight.
    static constexpr int kLogFlushIntervalMSecs = 1000;

    // Connects the vehicle manager's vehicleRemoved(Vehicle*) to _vehicleCountChanged and
    // remembers the manager, whose "vehicles" model gives the vehicle count.
    // The manager sits above the links, so it is handed in rather than linked to. Only the
    // first call has an effect.
    void init(QObject *multiVehicleManager = nullptr);
    bool initialized() const { return _initialized; }

    // Saves (or deletes, when empty) the telemetry logs an earlier run left behind.
    void checkForLostLogFiles();

    // The ground station's own MAVLink ids. The system id is the setting's; from another
    // thread (a vehicle's joystick sends, the ground station's heartbeat), the value the
    // setting last had on the main thread.
    int getSystemId() const;
    static int getComponentId() { return MAV_COMP_ID_MISSIONPLANNER; }
    // A message of our own for the link, packed by the callback with our ids and the link's channel.
    mavlink_message_t packOwnMessage(const LinkInterface &link, const MAVLinkMessageEncoder &encode) const;

    // Called from the log replay's worker thread while it plays.
    void setLogReplaySuspended(bool suspended);
    bool logReplaySuspended() const { return _logSuspendReplay.load(std::memory_order_relaxed); }

    // The link manager zeroes the totals for each link it creates.
    void resetChannelStatistics(const LinkInterface *link);
    // Forgets the senders and sequence numbers seen on the link's channel.
    void resetSequenceTracking(const LinkInterface *link);

    ChannelStatistics channelStatistics(const LinkInterface *link) const;

    // The temporary log being written, empty when none is open.
    QString tempLogFileName() const;
    bool logging() const { return _tempLogFile.isOpen(); }
    // Set when starting or writing the log failed; cleared when no vehicle is left.
    bool logSuspendedByError() const { return _logSuspendError; }

    // Every file of the temporary directory that this program's telemetry logs can be.
    static QStringList tempLogFiles();

    // Hands `receiver` the messages of one system, and those any system may take (system
    // id 0, RADIO_STATUS), before messageReceived goes to every listener: a fleet's vehicles
    // each looking at every frame would cost the main thread the fleet's size over again.
    // Dropped when the receiver is destroyed.
    using SystemMessageHandler = std::function<void(LinkInterface *link, const mavlink_message_t &message)>;
    void addSystemReceiver(int systemId, QObject *receiver, SystemMessageHandler handler);
    // The receiver hears nothing more, of any system, from now on.
    void removeSystemReceiver(QObject *receiver);

public slots:
    void receiveBytes(LinkInterface *link, const QByteArray &data);
    void logSentBytes(const LinkInterface *link, const QByteArray &data);

    // Offered for invocation by name; nothing calls it by itself.
    static void deleteTempLogFiles();

signals:
    void vehicleHeartbeatInfo(LinkInterface *link, int vehicleId, int componentId, int vehicleFirmwareType,
                              int vehicleType);
    void messageReceived(LinkInterface *link, const mavlink_message_t &message);
    void mavlinkMessageStatus(int sysid, quint64 totalSent, quint64 totalReceived, quint64 totalLoss,
                              float lossPercent);

private slots:
    void _vehicleCountChanged();

private:
    explicit MAVLinkProtocol(QObject *parent = nullptr);
    ~MAVLinkProtocol() override;

    // What the frames of one received buffer share, looked up once rather than per frame.
    struct ReceivedBuffer
    {
        QList<std::shared_ptr<LinkInterface>> forwardTargets; // see _forwardTargets
        quint64 logTimeUSecs = 0;                             // taken when its first frame is logged
    };

    void _handleFrame(LinkInterface *link, uint8_t channel, const mavlink_message_t &message, ReceivedBuffer &buffer);
    void _countLoss(uint8_t channel, const mavlink_message_t &message);
    void _dispatchToSystemReceivers(LinkInterface *link, const mavlink_message_t &message);
    // The forwarding links a frame from `link` goes to now; empty while forwarding is off.
    QList<std::shared_ptr<LinkInterface>> _forwardTargets(const LinkInterface *link) const;
    bool _writeRecord(const char *bytes, qint64 size);
    void _flushLog();
    void _logWriteFailed();
    void _startLogging();
    void _stopLogging();
    void _closeTempLogFile();
    bool _verifyTelemetrySaveDirectory();
    bool _saveTempLogFile(const QString &tempLogFileName);
    int _vehicleCount() const;

    static bool _isVehicleHeartbeat(const mavlink_message_t &message, const mavlink_heartbeat_t &heartbeat);

    QFile _tempLogFile;
    // Started by the first record not yet flushed.
    QTimer _logFlushTimer;
    bool _logSuspendError = false;
    std::atomic<bool> _logSuspendReplay{false};
    bool _vehicleWasArmed = false;
    // Systems whose last logged heartbeat said armed; a disarm flushes the log.
    QSet<uint8_t> _armedSystems;
    // Indexed channel, then system id, then component id.
    std::vector<uint8_t> _lastSequence;
    std::array<QSet<uint16_t>, kChannelCount> _knownSenders;
    std::array<quint64, kChannelCount> _receivedCount{};
    std::array<quint64, kChannelCount> _lostCount{};
    std::array<float, kChannelCount> _lossPercent{};
    bool _initialized = false;
    // Our system id for the other threads, and the setting it follows (main thread).
    mutable std::atomic<int> _systemId{255};
    mutable QPointer<QObject> _systemIdSetting;
    QPointer<QObject> _multiVehicleManager;

    struct SystemReceiver
    {
        QPointer<QObject> receiver;
        SystemMessageHandler handler;
    };
    // By system id, in the order added.
    QHash<int, QList<SystemReceiver>> _systemReceivers;

};
