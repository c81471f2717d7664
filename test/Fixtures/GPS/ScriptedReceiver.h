#pragma once

#include "GPSHelper.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>

#include <cstring>
#include <functional>

// A GNSS receiver behind a driver's callback: it answers what the driver writes through a
// script, streams what the test queues, and keeps its own clock, which a read that finds
// nothing moves on by the read's timeout, so no driver wait takes real time.
class ScriptedReceiver
{
public:
    // The bytes the receiver sends back for one write, at the line speed in use.
    using Script = std::function<QByteArray(const QByteArray &written, uint32_t baud)>;

    void setScript(Script script) { _script = std::move(script); }
    void queue(const QByteArray &bytes) { _pending += bytes; }
    void advance(uint64_t microseconds) { time.advanceUs(int64_t(microseconds)); }
    // A read error on the next read.
    void failNextRead() { _failRead = true; }

    // For GPSHelper::setClock.
    ZVRClock clock() const { return time.clock(); }
    static int callback(GPSCallbackKind kind, void *data, int value, void *user)
    {
        return static_cast<ScriptedReceiver *>(user)->_answer(kind, data, value);
    }

    ZVRManualClock time{1000};
    uint32_t baud = 0;
    QList<QByteArray> writes;
    QList<uint32_t> bauds;
    QList<QByteArray> rtcmFrames;
    QList<SurveyInReport> surveyReports;
    QList<ClockTime> clocks;
    int reads = 0;

    // All writes that begin with the text.
    QList<QByteArray> writesStartingWith(const QByteArray &prefix) const
    {
        QList<QByteArray> found;
        for (const QByteArray &write : writes) {
            if (write.startsWith(prefix)) {
                found.append(write);
            }
        }
        return found;
    }

private:
    int _answer(GPSCallbackKind kind, void *data, int value)
    {
        switch (kind) {
        case GPSCallbackKind::ReadData: {
            ++reads;
            if (_failRead) {
                _failRead = false;
                return -1;
            }
            int32_t timeoutMs = 0;
            std::memcpy(&timeoutMs, data, sizeof(timeoutMs));
            if (_pending.isEmpty()) {
                time.advanceMs(timeoutMs > 0 ? timeoutMs : 1);
                return 0;
            }
            const int count = int(qMin<qsizetype>(value, _pending.size()));
            std::memcpy(data, _pending.constData(), size_t(count));
            _pending.remove(0, count);
            time.advanceUs(100); // reading takes a little time
            return count;
        }
        case GPSCallbackKind::WriteData: {
            const QByteArray written(static_cast<const char *>(data), value);
            writes.append(written);
            if (_script) {
                _pending += _script(written, baud);
            }
            return value;
        }
        case GPSCallbackKind::SetBaudRate:
            baud = uint32_t(value);
            bauds.append(baud);
            return 0;
        case GPSCallbackKind::RtcmOutput:
            rtcmFrames.append(QByteArray(static_cast<const char *>(data), value));
            return 0;
        case GPSCallbackKind::SurveyInUpdate:
            surveyReports.append(*static_cast<const SurveyInReport *>(data));
            return 0;
        case GPSCallbackKind::SetClock:
            clocks.append(*static_cast<const ClockTime *>(data));
            return 0;
        case GPSCallbackKind::RelativePosition:
            return 0;
        }
        return 0;
    }

    Script _script;
    QByteArray _pending;
    bool _failRead = false;
};
