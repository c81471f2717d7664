#pragma once

#include <mavlink.h>

#include "MAVLinkMessageEncoder.h"

#include <QtCore/QByteArrayView>
#include <QtCore/QObject>

#include "ZVRClock.h"

// Cuts RTCM correction blocks into GPS_RTCM_DATA messages and hands each to the vehicles,
// with one sequence counter and one bandwidth measure for every source of corrections.
class RTCMMavlink : public QObject
{
    Q_OBJECT
    // Counted with every block: the rate is measured once a second, but a single burst still shows.
    Q_PROPERTY(qint64 totalBytesSent READ totalBytesSent NOTIFY totalBytesSentChanged)
    Q_PROPERTY(double bandwidthKBps READ bandwidthKBps NOTIFY bandwidthChanged)

public:
    // The fragment id has two bits, so one sequence id can cover only four fragments.
    static constexpr int kFragmentBytes = 180;
    static constexpr int kMaxBlockBytes = 4 * kFragmentBytes;

    explicit RTCMMavlink(QObject *parent = nullptr);
    ~RTCMMavlink() override;

    // The vehicles sit above this component: their owner hands in the sender that reaches
    // every connected vehicle, and keeps it while this lives. Without one nothing goes out;
    // the counters still run.
    void setSender(MAVLinkMessageSender *sender) { _sender = sender; }
    // Tests move their own.
    void setClock(ZVRClock clock);

    qint64 totalBytesSent() const { return _totalBytes; }
    double bandwidthKBps() const { return _bandwidth / 1024.0; }

public slots:
    void RTCMDataUpdate(QByteArrayView data);

signals:
    void bandwidthChanged();
    void totalBytesSentChanged();

private:
    void _sendBlock(QByteArrayView block);
    void _measureBandwidth();

    MAVLinkMessageSender *_sender = nullptr;
    ZVRClock _clock;
    qint64 _windowStart = 0;
    quint8 _sequence = 0;
    qint64 _totalBytes = 0;
    qint64 _windowBytes = 0;
    double _bandwidth = 0.0;
};
