#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <chrono>
#include <functional>
#include <memory>

#include <mavlink.h>

#include "RoundTripEstimator.h"
#include "VehicleServiceHost.h"
#include "ZVRLoggingCategory.h"

ZVR_DECLARE_LOGGING_CATEGORY(PlanManagerLog)

class MissionItem;
class QTimer;
class VehicleServiceHost;

// Moves one kind of plan (mission, geofence or rally points) between the ground station and
// one vehicle over the MAVLink mission protocol: write, read and remove-all, one at a time.
// It keeps the vehicle's list as last read or successfully written.
class PlanManager : public QObject
{
    Q_OBJECT

public:
    PlanManager(VehicleServiceHost *vehicle, MAV_MISSION_TYPE planType);
    ~PlanManager() override;

    // Starts a write; the manager takes over the items (unless it refuses: busy or offline vehicle).
    void writeMissionItems(const QList<MissionItem *> &items);
    void loadFromVehicle();
    void removeAll();

    VehicleServiceHost *vehicle() const { return _vehicle; }
    MAV_MISSION_TYPE planType() const { return _planType; }
    const QList<MissionItem *> &missionItems() const { return _items; }
    bool inProgress() const { return _transaction != TransactionIdle; }
    int currentIndex() const { return _currentIndex; }
    int lastCurrentIndex() const { return _lastCurrentIndex; }

    typedef enum {
        ErrorInternal = 0,
        ErrorTimeout = 1,
        ErrorProtocol = 2,
        ErrorRequestOutOfRange = 3,
        ErrorUnsupportedItem = 4,
        ErrorVehicleResult = 5,
        ErrorRetriesExhausted = 7,
    } ErrorCode_t;

    typedef enum {
        AckNone = 0,
        AckMissionCount = 1,
        AckMissionItem = 2,
        AckMissionRequest = 3,
        AckClearAll = 4,
        AckGuidedItem = 5,
    } AckType_t;

    typedef enum {
        TransactionIdle = 0,
        TransactionRead = 1,
        TransactionWrite = 2,
        TransactionRemoveAll = 3,
    } TransactionType_t;

    // How long a transfer waits for an answer and how often it asks again. Once a round trip
    // of the link has been measured (the vehicle answers a read's requests at once, and during
    // a write asks for the next item as it takes the last), every wait follows it, doubled for
    // each repeat: a read's item wait from minTimeout, the others from itemTimeout, up to
    // ackTimeout or twice the measured wait where the link is slower than that. Before any
    // measurement a read's items wait itemTimeout and everything else ackTimeout.
    struct Timings
    {
        std::chrono::milliseconds ackTimeout{1500};
        // The wait for each requested item while a plan is read, before the link is measured.
        std::chrono::milliseconds itemTimeout{250};
        int maxRetries = 6;
        // The shortest wait, however fast the link: a busy machine answers late now and then.
        std::chrono::milliseconds minTimeout{20};
    };

    // Tests only: the timings of every manager from its next wait on ({} restores them).
    // Global because the vehicle makes its managers and starts their downloads as it connects.
    static void setTimings(const Timings &timings);
    static Timings timings();

signals:
    void newMissionItemsAvailable(bool removeAllRequested);
    void inProgressChanged(bool inProgress);
    void error(int errorCode, const QString &errorMsg);
    void currentIndexChanged(int currentIndex);
    void lastCurrentIndexChanged(int lastCurrentIndex);
    void progressPctChanged(double progressPercentPct);
    void removeAllComplete(bool error);
    void sendComplete(bool error);
    void resumeMissionReady();
    void resumeMissionUploadFail();

protected slots:
    void _mavlinkMessageReceived(const mavlink_message_t &message);
    void _ackTimeout();

protected:
    bool _sendHomePositionToVehicle() const;
    void _writeMissionItemsWorker();
    void _clearAndDeleteWriteMissionItems();
    void _deleteMissionItems();
    void _startAckTimeout(AckType_t ack);
    bool _checkForExpectedAck(AckType_t receivedAck);
    void _endTransaction(bool success, bool guidedItem = false);
    void _setTransactionInProgress(TransactionType_t type);
    void _sendError(ErrorCode_t errorCode, const QString &errorMsg);
    void _connectToMavlink();
    void _disconnectFromMavlink();
    // Packs with the ground station's ids on the primary link's channel and sends; false without a link.
    bool _sendMessage(const VehicleServiceHost::MessageEncoder &pack);
    QString _ackTypeToString(AckType_t ackType) const;
    QString _missionResultToString(int result) const;
    QString _planTypeString() const;

    VehicleServiceHost *_vehicle = nullptr;
    MAV_MISSION_TYPE _planType = MAV_MISSION_TYPE_MISSION;
    QTimer *_ackTimer = nullptr;
    AckType_t _awaitedAck = AckNone;
    int _retryCount = 0;
    TransactionType_t _transaction = TransactionIdle;
    bool _resumeUpload = false;
    QList<int> _seqsToWrite;
    QList<int> _seqsToRead;
    int _lastRequestedSeq = -1;
    int _readCount = -1;
    QList<MissionItem *> _items;
    QList<MissionItem *> _writeItems;
    int _currentIndex = -1;
    int _lastCurrentIndex = -1;

private:
    void _writeMissionCount();
    void _sendWriteItem(int seq);
    // Sends the last requested item (the count, for an empty write) again: the vehicle's
    // next request or its final acknowledgement did not come.
    void _resendLastItem();
    void _requestList();
    void _requestNextMissionItem();
    void _readTransactionComplete();
    void _removeAllWorker();
    void _handleMissionRequest(const mavlink_message_t &message, bool missionItemInt);
    void _handleMissionCount(const mavlink_message_t &message);
    void _handleMissionItem(const mavlink_message_t &message);
    void _handleMissionAck(const mavlink_message_t &message);
    bool _isForUs(uint8_t targetSystem, uint8_t targetComponent) const;

    QObject *_transactionListener = nullptr;
    // The link's round trip, from a read's requests, which the vehicle answers at once, and from
    // the vehicle's requests of a write; shared by the vehicle's plan managers.
    std::shared_ptr<RoundTripEstimator> _roundTrip;
    // The link's held backoff when the request outstanding was first sent.
    int _heldAtFirstSend = 0;
};
