#pragma once

#include <QtCore/QElapsedTimer>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QTimer>

#include <chrono>
#include <functional>

#include <mavlink.h>

#include "FTPManager.h"
#include "MavlinkFTP.h"
#include "RoundTripEstimator.h"

class VehicleServiceHost;

// The request and reply plumbing of the FTP client: one request outstanding at a time, its
// sequence number, the wait for its ACK or NAK with the repeats, the round trip that wait
// follows, and the list of steps of the operation under way. Owned by FTPManager; the
// transfers drive it.
class FTPRequestChannel : public QObject
{
    Q_OBJECT

public:
    enum class Operation { None, Download, Upload, List, Delete, RemoveDirectory };
    // What a step does for its transfer; a cancel asks it.
    enum class StepRole { Work, CloseSession, TerminateSession };

    // A request with its reply check and its timeout.
    struct Step
    {
        std::function<void()> begin;
        std::function<void(const MavlinkFTP::Request &)> ackOrNak;
        std::function<void()> timeout;
        StepRole role = StepRole::Work;
    };
    template<typename T>
    static Step step(T *owner, void (T::*begin)(), void (T::*ackOrNak)(const MavlinkFTP::Request &) = nullptr,
                     void (T::*timeout)() = nullptr, StepRole role = StepRole::Work)
    {
        Step result;
        result.begin = [owner, begin] { (owner->*begin)(); };
        if (ackOrNak) {
            result.ackOrNak = [owner, ackOrNak](const MavlinkFTP::Request &reply) { (owner->*ackOrNak)(reply); };
        }
        if (timeout) {
            result.timeout = [owner, timeout] { (owner->*timeout)(); };
        }
        result.role = role;
        return result;
    }

    // The vehicle: never null; requests go out and replies come in through it.
    FTPRequestChannel(VehicleServiceHost *vehicle, QObject *parent);

    void setTimings(const FTPManager::Timings &timings);
    const FTPManager::Timings &timings() const { return _timings; }
    std::chrono::milliseconds ackTimeout() const;
    // The wait for the reply to a request, from the round trips measured so far, doubled
    // `doublings` times.
    static std::chrono::milliseconds replyWait(const RoundTripEstimator &roundTrip, const FTPManager::Timings &timings,
                                               int doublings);
    // How often the wait of a request sent for the repeats-th time in a row is doubled, when
    // the link's losses allow retryLimit repeats: none within them (a lost answer says nothing
    // of the round trip; a late one lengthens the wait through the round trip it gives), one
    // more for each repeat past them, where the vehicle has fallen silent.
    static int repeatDoublings(int repeats, int retryLimit);

    // ---- the operation under way
    // True (and the refusal logged) while an operation runs.
    bool busy(const char *refusal) const;
    void start(Operation operation, const QList<Step> &steps);
    // Replaces the steps of the operation under way, which keeps its kind.
    void runSteps(const QList<Step> &steps);
    void advance();
    // Ends the operation; an ended late session is sent now that the numbers are free.
    void reset();
    Operation operation() const { return _operation; }
    bool running() const { return _currentStepIndex >= 0; }
    // Work when no step runs.
    StepRole currentStepRole() const;
    // The step that ends the session of a finished download or upload: this client's own only.
    Step closeSessionStep(const uint8_t *sessionId, int *retryCount);

    // ---- requests
    void setTargetComponent(uint8_t compId) { _ftpCompId = compId; }
    void sendRequestExpectAck(MavlinkFTP::Request *request);
    // First try: the retry count starts again; a repeat: the expected number steps back.
    void beginAttempt(bool firstRequest, int *retryCount);
    // maxRetries repeats, more on a link that loses many requests but answers: the repeats
    // of one request follow how often the vehicle answers, so that a lossy link that keeps
    // the transfer moving is not given up on at the first long run of losses.
    bool retryBudgetLeft(int *retryCount) const;
    int retryLimit() const { return _retryLimit; }
    // What `send` sends is a repeat: its wait backs off and its reply is not timed.
    void sendAsRepeat(const std::function<void()> &send);
    uint16_t expectedSeq() const { return _expectedIncomingSeqNumber; }
    void setExpectedSeq(uint16_t seq) { _expectedIncomingSeqNumber = seq; }
    void stopAckTimer() { _ackOrNakTimeoutTimer.stop(); }
    // Again with the wait of the request outstanding.
    void restartAckTimer() { _ackOrNakTimeoutTimer.start(); }
    static void fillPath(MavlinkFTP::Request *request, const QString &path);
    static QString errorMsgFromNak(const MavlinkFTP::Request &nak);

    // ---- bursts
    void noteBurstPacket();
    // Packets of a burst that arrive during one round trip; negative until both are measured.
    double packetsPerRoundTrip() const;

    // An open of a download given up on may still be answered; the session it opens is then ended.
    void watchLateOpen(const QString &path, int repeats);

    // Every message the vehicle receives; replies of the running operation are taken.
    void handleMessage(const mavlink_message_t &message);

private:
    void _ackOrNakTimeout();
    // An answer to a request already answered, of the last one that was repeated.
    void _noteSecondAnswer(const MavlinkFTP::Request &reply);
    bool _send(const MavlinkFTP::Request &request);
    uint8_t _vehicleId() const;
    uint8_t _gcsSystemId() const;
    // True when the reply belongs to a given-up open or to the end of its session.
    bool _takeLateOpenReply(const MavlinkFTP::Request &reply);
    void _lateOpenTick();
    void _terminateLateSession();

    VehicleServiceHost *_vehicle = nullptr;
    uint8_t _ftpCompId = MAV_COMP_ID_AUTOPILOT1;
    QList<Step> _operationSteps;
    Operation _operation = Operation::None;
    FTPManager::Timings _timings;
    QTimer _ackOrNakTimeoutTimer;
    int _currentStepIndex = -1;
    uint16_t _expectedIncomingSeqNumber = 0;
    // Keyed by the request's sequence number.
    RoundTripEstimator _roundTrip;
    int _repeats = 0; // repeats in a row of the request outstanding
    int _backoff = 0; // doublings of its wait
    // The last answered request that had been repeated: a second answer to it says the first
    // send was answered late, after this long.
    struct Repeated
    {
        bool valid = false;
        uint16_t replySeq = 0;
        double firstAnswerMs = 0.0;
    };
    Repeated _repeated;
    QElapsedTimer _sinceFirstSend;
    // Time between the packets of a burst: how many arrive during a round trip.
    QElapsedTimer _burstPacketClock;
    int _burstPacketsSinceRequest = 0;
    double _burstPacketIntervalMs = -1.0;
    bool _retrying = false; // set while a timeout handler runs
    // Share of requests answered before their wait ran out, smoothed over the last few
    // dozen; -1 until enough were seen to tell.
    void _noteAttempt(bool answered);
    // Fixed at a request's first send: its own losses do not stretch its budget.
    int _retryLimitFromRate() const;
    int _retryLimit = 0;
    bool _attemptOutstanding = false;
    int _attemptsSeen = 0;
    double _answerRate = -1.0;
    // Since the vehicle last answered, or the request outstanding was first sent.
    QElapsedTimer _silence;
    uint8_t _lastOpcode = 0;

    // The open of a download given up on, watched for a late answer, and the end of the
    // session such an answer opened: sent when no operation holds the sequence numbers.
    // An open given up at its first timeout is still repeated while the client is idle: the
    // vehicle answers a repeat of an open it carried out (its reply lost) with the same
    // reply, which tells the session to end.
    struct LateOpen
    {
        bool watching = false;
        uint16_t openReplySeq = 0;
        QString path;
        int repeats = 0;
        bool terminating = false;
        uint8_t session = 0;
        uint16_t terminateReplySeq = 0;
        int sends = 0;
    };
    LateOpen _lateOpen;
    QTimer _lateOpenTimer;
};
