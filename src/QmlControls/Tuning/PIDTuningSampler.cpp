#include "PIDTuningSampler.h"

#include "ZVRLoggingCategory.h"

#include <QtCharts/QXYSeries>

#include <algorithm>
#include <cmath>

ZVR_LOGGING_CATEGORY(PIDTuningSamplerLog, "QMLControls.PIDTuningSampler")

namespace {

bool isMultipleOfStep(double value)
{
    return std::fmod(value, PIDTuningSampler::kTickStep) == 0.0;
}

} // namespace

PIDTuningSampler::PIDTuningSampler(QObject *parent)
    : QObject(parent)
{
}

void PIDTuningSampler::setChartDisplaySec(double seconds)
{
    if (!std::isfinite(seconds) || seconds <= 0 || seconds == _chartDisplaySec) {
        return;
    }
    _chartDisplaySec = seconds;
    emit chartDisplaySecChanged();
}

void PIDTuningSampler::setSeries(const QVariantList &series)
{
    _series.clear();
    for (const QVariant &entry : series) {
        auto *xy = qobject_cast<QXYSeries *>(entry.value<QObject *>());
        if (!xy) {
            qCWarning(PIDTuningSamplerLog) << "not a line series:" << entry;
        }
        _series.append(xy);
    }
}

void PIDTuningSampler::sample(const QVariantList &values)
{
    const double t = _elapsedMsecs / 1000.0;
    _xMin = t - _chartDisplaySec;
    _xMax = t;
    const int count = static_cast<int>(std::min(values.size(), _series.size()));
    for (int i = 0; i < count; ++i) {
        bool ok = false;
        const double value = values.at(i).toDouble(&ok);
        if (!ok || !std::isfinite(value) || !_series.at(i)) {
            continue;
        }
        _series.at(i)->append(t, value);
        if (_elapsedMsecs == 0) {
            _yMin = value;
            _yMax = value;
        } else {
            // The axis only widens, to whole ticks; the minimum steps one tick further out.
            double low = std::min(_yMin, value);
            if (!isMultipleOfStep(low)) {
                low = kTickStep * std::floor((low - kTickStep) / kTickStep);
            }
            double high = std::max(_yMax, value);
            if (!isMultipleOfStep(high)) {
                high = kTickStep * std::floor((high + kTickStep) / kTickStep);
            }
            _yMin = low;
            _yMax = high;
        }
    }
    const double oldest = t - kKeepSeconds;
    for (const QPointer<QXYSeries> &series : std::as_const(_series)) {
        if (!series) {
            continue;
        }
        int stale = 0;
        while (stale < series->count() && series->at(stale).x() < oldest) {
            ++stale;
        }
        if (stale > 0) {
            series->removePoints(0, stale);
        }
    }
    const qint64 now = _clock.nowMs();
    if (_previousTickMsecs >= 0) {
        _elapsedMsecs += std::max<qint64>(0, now - _previousTickMsecs);
    }
    _previousTickMsecs = now;
    emit rangeChanged();
}

void PIDTuningSampler::clear()
{
    for (const QPointer<QXYSeries> &series : std::as_const(_series)) {
        if (series) {
            series->clear();
        }
    }
    _xMin = _xMax = _yMin = _yMax = 0;
    _elapsedMsecs = 0;
    emit rangeChanged();
}

#include "moc_PIDTuningSampler.cpp"
