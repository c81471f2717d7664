#pragma once

#include <algorithm>
#include <functional>

#include <QtCore/QtGlobal>

// A tile-set file's progress as the user sees it: the percentage, sent when it changed since
// the last call; the first call always goes.
class ZVRTileSetProgress
{
public:
    using Callback = std::function<void(int percent)>;

    explicit ZVRTileSetProgress(const Callback &progress) : _progress(progress) {}

    void step(quint64 processed, quint64 total)
    {
        if (!_progress || total == 0) {
            return;
        }
        const int percent = int(std::min<quint64>(100, processed * 100 / total));
        if (percent != _last) {
            _last = percent;
            _progress(percent);
        }
    }

    void send(int percent)
    {
        if (_progress) {
            _last = percent;
            _progress(percent);
        }
    }

private:
    const Callback &_progress;
    int _last = -1;
};
