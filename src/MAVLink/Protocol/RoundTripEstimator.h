#pragma once

#include <QtCore/QElapsedTimer>
#include <QtCore/QtGlobal>

#include <chrono>
#include <cstdint>

// The round trip of a request and its answer, smoothed as TCP's retransmission timer smooths
// it, and the wait for an answer it gives. Protocols that repeat unanswered requests (MAVLink
// FTP, the mission protocol) time their first sends with it, so that a fast link is not made
// to wait as long as a slow radio for each lost message.
class RoundTripEstimator
{
public:
    // A request went out. Only a first send is timed: the answer to a repeat cannot tell which
    // send it answers, so a repeat also drops the timing of the first.
    void requestSent(uint32_t key, bool firstSend);
    void dropTiming() { _pending = false; }
    // An answer to request `key` came; true when it was the timed one and gave a sample.
    bool answerReceived(uint32_t key);
    void addSample(double msecs);

    // Karn's rule for protocols that ask one thing after another: the repeats a request
    // needed are held for the requests after it, until an answer to a first send gives a
    // sample again, so a link whose round trip grew is not flooded with repeats.
    void holdRepeats(int repeats) { _heldRepeats = qMax(_heldRepeats, repeats); }
    int heldRepeats() const { return _heldRepeats; }

    bool measured() const { return _smoothedMs >= 0.0; }
    // -1 until a round trip was measured.
    double smoothedMs() const { return _smoothedMs; }

    // `unmeasured` until a round trip was timed; then the smoothed round trip and four times its
    // variation (at least 10 ms, as a loopback link measures 0 ms every time), kept within
    // [floor, ceiling] and doubled for each of `repeats` repeats, never above the ceiling.
    std::chrono::milliseconds timeout(std::chrono::milliseconds unmeasured, std::chrono::milliseconds floor,
                                      std::chrono::milliseconds ceiling, int repeats = 0) const;

private:
    QElapsedTimer _clock;
    bool _pending = false;
    uint32_t _key = 0;
    double _smoothedMs = -1.0;
    double _variationMs = 0.0;
    int _heldRepeats = 0;
};
