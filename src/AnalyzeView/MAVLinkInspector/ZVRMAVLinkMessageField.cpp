#include "ZVRMAVLinkMessageField.h"

#include "MAVLinkChartController.h"
#include "ZVRAppClock.h"
#include "ZVRLoggingCategory.h"
#include "ZVRMAVLinkMessage.h"

#include <QtCharts/QXYSeries>

#include <algorithm>
#include <cmath>

ZVR_LOGGING_CATEGORY(MAVLinkMessageFieldLog, "AnalyzeView.MAVLinkMessageField")

namespace {
constexpr double kRangeEpsilon = MAVLinkChartController::kRangeEpsilon;
} // namespace

ZVRMAVLinkMessageField::ZVRMAVLinkMessageField(const QString &name, const QString &type, ZVRMAVLinkMessage *parent)
    : QObject(parent)
    , _name(name)
    , _type(type)
    , _msg(parent)
{
    qCDebug(MAVLinkMessageFieldLog) << "Field:" << name << type;
}

ZVRMAVLinkMessageField::~ZVRMAVLinkMessageField() = default;

QString ZVRMAVLinkMessageField::label() const
{
    return _msg->name() + QStringLiteral(": ") + _name;
}

int ZVRMAVLinkMessageField::chartIndex() const
{
    return _chart ? _chart->chartIndex() : 0;
}

void ZVRMAVLinkMessageField::setSelectable(bool selectable)
{
    if (_selectable != selectable) {
        _selectable = selectable;
        emit selectableChanged();
    }
}

void ZVRMAVLinkMessageField::updateValue(const QString &text, double value)
{
    if (_value != text) {
        _value = text;
        emit valueChanged();
    }
    if (_series && _chart && _bucketCount >= 1) {
        feedValue(value, static_cast<double>(ZVRAppClock::msecsSinceStart()));
    }
}

void ZVRMAVLinkMessageField::feedValue(double value, double now)
{
    if (!_chart || _bucketCount < 1) {
        return;
    }
    const bool autoRange = _chart->rangeYIndex() == 0;

    if (_bucketStartMs < 0) {
        _bucketStartMs = now;
        _bucketMin = _bucketMax = value;
        if (autoRange && _adjustRange(value, value)) {
            _chart->updateYRange();
        }
        return;
    }

    if (now < _bucketStartMs + _bucketDurationMs) {
        _bucketMin = std::min(_bucketMin, value);
        _bucketMax = std::max(_bucketMax, value);
        if (autoRange) {
            bool changed = false;
            if (value < _rangeMin - kRangeEpsilon) {
                _rangeMin = value;
                changed = true;
            }
            if (value > _rangeMax + kRangeEpsilon) {
                _rangeMax = value;
                changed = true;
            }
            if (changed) {
                _chart->updateYRange();
            }
        }
        return;
    }

    // The open bucket is finished: its min and max go into the ring at the bucket's middle.
    const double t = _bucketStartMs + _bucketDurationMs / 2;
    const int capacity = 2 * _bucketCount;
    if (_values.count() < capacity) {
        _values.append(QPointF(t, _bucketMin));
        _values.append(QPointF(t, _bucketMax));
    } else {
        if (_dataIndex >= capacity) {
            _dataIndex = 0;
        }
        _values[_dataIndex] = QPointF(t, _bucketMin);
        int next = _dataIndex + 1;
        if (next >= capacity) {
            next = 0;
        }
        _values[next] = QPointF(t, _bucketMax);
        _dataIndex = next + 1;
    }
    _bucketStartMs = now;
    _bucketMin = _bucketMax = value;

    if (autoRange) {
        double lo = value;
        double hi = value;
        for (const QPointF &point : std::as_const(_values)) {
            lo = std::min(lo, point.y());
            hi = std::max(hi, point.y());
        }
        if (_adjustRange(lo, hi)) {
            _chart->updateYRange();
        }
    }
}

bool ZVRMAVLinkMessageField::_adjustRange(double lo, double hi)
{
    bool changed = false;
    if (std::abs(_rangeMin - lo) > kRangeEpsilon) {
        _rangeMin = lo;
        changed = true;
    }
    if (std::abs(_rangeMax - hi) > kRangeEpsilon) {
        _rangeMax = hi;
        changed = true;
    }
    return changed;
}

void ZVRMAVLinkMessageField::_resetRange()
{
    _rangeMin = std::numeric_limits<double>::max();
    _rangeMax = -std::numeric_limits<double>::max();
}

void ZVRMAVLinkMessageField::addSeries(MAVLinkChartController *chart, QAbstractSeries *series)
{
    if (_series) {
        return;
    }
    _series = series;
    _chart = chart;
    emit seriesChanged();
    _dataIndex = 0;
    _bucketCount = std::max(1, chart->plotPixelWidth());
    _bucketDurationMs = chart->rangeXMs() / _bucketCount;
    _bucketStartMs = -1;
    _msg->updateFieldSelection();
}

void ZVRMAVLinkMessageField::delSeries()
{
    if (!_series && !_chart) {
        return;
    }
    _values.clear();
    _resetRange();
    if (auto *xy = qobject_cast<QXYSeries *>(_series.data())) {
        xy->replace(QList<QPointF>());
    }
    _series = nullptr;
    _chart = nullptr;
    _bucketDurationMs = 0;
    _bucketStartMs = -1;
    _dataIndex = 0;
    _bucketCount = 0;
    emit seriesChanged();
    _msg->updateFieldSelection();
}

void ZVRMAVLinkMessageField::resetBucketing(double bucketDurationMs, int bucketCount)
{
    _bucketDurationMs = bucketDurationMs;
    _dataIndex = 0;
    _bucketCount = bucketCount;
    _bucketMin = 0;
    _bucketMax = 0;
    _bucketStartMs = -1;
    _values.clear();
    _resetRange();
}

void ZVRMAVLinkMessageField::updateSeries()
{
    updateSeries(static_cast<double>(ZVRAppClock::msecsSinceStart()));
}

void ZVRMAVLinkMessageField::updateSeries(double now)
{
    auto *xy = qobject_cast<QXYSeries *>(_series.data());
    if (!xy) {
        return;
    }
    QList<QPointF> points;
    const int count = static_cast<int>(_values.count());
    points.reserve(count + 2);
    // Oldest first once the ring is full; in order while it fills (_dataIndex stays 0).
    int index = count > 0 ? _dataIndex % count : 0;
    for (int i = 0; i < count; ++i) {
        points.append(_values.at(index));
        if (++index >= count) {
            index = 0;
        }
    }
    if (_bucketStartMs >= 0) {
        points.append(QPointF(now, _bucketMin));
        if (std::abs(_bucketMax - _bucketMin) > kRangeEpsilon) {
            points.append(QPointF(now, _bucketMax));
        }
    }
    if (points.isEmpty()) {
        xy->clear();
    } else {
        xy->replace(points);
    }
}

#include "moc_ZVRMAVLinkMessageField.cpp"
