#include "PrearmTextFilter.h"

PrearmTextFilter::PrearmTextFilter() = default;

bool PrearmTextFilter::accept(const QString &text)
{
    const qint64 now = _clock.nowMs();
    const auto it = _lastAccepted.constFind(text);
    if (it != _lastAccepted.constEnd() && now - it.value() < kWindowMSecs) {
        return false;
    }
    // Texts outside the window decide nothing any more; dropping them keeps a vehicle
    // that sends ever new texts from growing the map without end.
    _lastAccepted.removeIf([now](const QHash<QString, qint64>::iterator &entry) {
        return now - entry.value() >= kWindowMSecs;
    });
    _lastAccepted.insert(text, now);
    return true;
}
