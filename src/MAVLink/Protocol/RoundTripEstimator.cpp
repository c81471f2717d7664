#include "RoundTripEstimator.h"

#include <QtCore/QtGlobal>

void RoundTripEstimator::requestSent(uint32_t key, bool firstSend)
{
    _pending = firstSend;
    _key = key;
    if (firstSend) {
        _clock.start();
    }
}

bool RoundTripEstimator::answerReceived(uint32_t key)
{
    if (!_pending || key != _key) {
        return false;
    }
    _pending = false;
    _heldRepeats = 0;
    addSample(_clock.nsecsElapsed() / 1e6);
    return true;
}

void RoundTripEstimator::addSample(double msecs)
{
    if (_smoothedMs < 0.0) {
        _smoothedMs = msecs;
        _variationMs = msecs / 2.0;
    } else {
        _variationMs = 0.75 * _variationMs + 0.25 * qAbs(_smoothedMs - msecs);
        _smoothedMs = 0.875 * _smoothedMs + 0.125 * msecs;
    }
}

std::chrono::milliseconds RoundTripEstimator::timeout(std::chrono::milliseconds unmeasured, std::chrono::milliseconds floor,
                                                      std::chrono::milliseconds ceiling, int repeats) const
{
    using std::chrono::milliseconds;
    if (!measured()) {
        return unmeasured;
    }
    floor = qMin(floor, ceiling);
    const double wait = _smoothedMs + qMax(10.0, 4.0 * _variationMs);
    milliseconds result = qBound(floor, milliseconds(qRound64(wait)), ceiling);
    for (int i = 0; i < repeats && result < ceiling; ++i) {
        result = qMin(result * 2, ceiling);
    }
    return result;
}
