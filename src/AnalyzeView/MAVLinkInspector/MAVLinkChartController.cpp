#include "MAVLinkChartController.h"

#include "MAVLinkInspectorController.h"
#include "ZVRAppClock.h"
#include "ZVRLoggingCategory.h"
#include "ZVRMAVLinkMessageField.h"

#include <QtCharts/QAbstractSeries>
#include <QtCore/QTimer>

#include <algorithm>
#include <cmath>
#include <limits>

ZVR_LOGGING_CATEGORY(MAVLinkChartControllerLog, "AnalyzeView.MAVLinkChartController")

MAVLinkChartController::MAVLinkChartController(QObject *parent)
    : QObject(parent)
    , _updateSeriesTimer(new QTimer(this))
{
    connect(_updateSeriesTimer, &QTimer::timeout, this, &MAVLinkChartController::_refreshSeries);
}

MAVLinkChartController::~MAVLinkChartController()
{
    // The fields outlive the chart in their entries: they must not keep pointing at it.
    const auto fields = _chartFields;
    for (const QPointer<ZVRMAVLinkMessageField> &field : fields) {
        if (field && field->chart() == this) {
            field->delSeries();
        }
    }
}

void MAVLinkChartController::setInspectorController(MAVLinkInspectorController *controller)
{
    if (_inspectorController == controller) {
        return;
    }
    _inspectorController = controller;
    emit inspectorControllerChanged();
    _moveXWindow();
}

void MAVLinkChartController::setChartIndex(int index)
{
    if (_chartIndex != index) {
        _chartIndex = index;
        emit chartIndexChanged();
    }
}

QVariantList MAVLinkChartController::chartFields() const
{
    QVariantList list;
    for (const QPointer<ZVRMAVLinkMessageField> &field : _chartFields) {
        if (field) {
            list.append(QVariant::fromValue(field.data()));
        }
    }
    return list;
}

int MAVLinkChartController::fieldCount() const
{
    return static_cast<int>(std::count_if(_chartFields.cbegin(), _chartFields.cend(),
                                          [](const QPointer<ZVRMAVLinkMessageField> &field) { return !field.isNull(); }));
}

double MAVLinkChartController::rangeXMs() const
{
    if (_inspectorController && _rangeXIndex < static_cast<quint32>(_inspectorController->timeScaleRecords().count())) {
        return _inspectorController->timeScaleRecords().at(static_cast<int>(_rangeXIndex)).timeScaleMs;
    }
    return kDefaultRangeXMs;
}

double MAVLinkChartController::_bucketDurationMs() const
{
    return rangeXMs() / std::max(1, _plotPixelWidth);
}

bool MAVLinkChartController::refreshing() const
{
    return _updateSeriesTimer->isActive();
}

void MAVLinkChartController::_moveXWindow()
{
    if (!_inspectorController || _rangeXIndex >= static_cast<quint32>(_inspectorController->timeScaleRecords().count())) {
        return;
    }
    const double now = static_cast<double>(ZVRAppClock::msecsSinceStart());
    _rangeXMax = now;
    emit rangeXMaxChanged();
    _rangeXMin = now - _inspectorController->timeScaleRecords().at(static_cast<int>(_rangeXIndex)).timeScaleMs;
    emit rangeXMinChanged();
}

void MAVLinkChartController::addSeries(ZVRMAVLinkMessageField *field, QAbstractSeries *series)
{
    if (!field || !series || _chartFields.contains(field)) {
        return;
    }
    _chartFields.append(field);
    if (!field->series()) {
        field->addSeries(this, series);
    }
    emit chartFieldsChanged();
    _updateSeriesTimer->start(kRefreshIntervalMs);
}

void MAVLinkChartController::delSeries(ZVRMAVLinkMessageField *field)
{
    if (!field) {
        return;
    }
    field->delSeries();
    const qsizetype index = _chartFields.indexOf(field);
    if (index < 0) {
        return;
    }
    _chartFields.removeAt(index);
    _chartFields.removeAll(nullptr);
    emit chartFieldsChanged();
    if (_chartFields.isEmpty()) {
        _moveXWindow();
        _updateSeriesTimer->stop();
    }
}

void MAVLinkChartController::setRangeXIndex(quint32 index)
{
    if (index == _rangeXIndex) {
        return;
    }
    _rangeXIndex = index;
    emit rangeXIndexChanged();
    _moveXWindow();
    _resetFieldBucketing();
}

void MAVLinkChartController::setRangeYIndex(quint32 index)
{
    if (index == _rangeYIndex || !_inspectorController
        || index >= static_cast<quint32>(_inspectorController->rangeRecords().count())) {
        return;
    }
    _rangeYIndex = index;
    emit rangeYIndexChanged();
    if (index != 0) {
        const double range = _inspectorController->rangeRecords().at(static_cast<int>(index)).range;
        _rangeYMin = -range;
        emit rangeYMinChanged();
        _rangeYMax = range;
        emit rangeYMaxChanged();
    }
}

void MAVLinkChartController::setPlotPixelWidth(int width)
{
    if (width == _plotPixelWidth) {
        return;
    }
    _plotPixelWidth = width;
    emit plotPixelWidthChanged();
    _resetFieldBucketing();
}

void MAVLinkChartController::_refreshSeries()
{
    _moveXWindow();
    for (const QPointer<ZVRMAVLinkMessageField> &field : std::as_const(_chartFields)) {
        if (field) {
            field->updateSeries();
        }
    }
    if (_rangeYIndex == 0) {
        updateYRange();
    }
}

void MAVLinkChartController::_resetFieldBucketing()
{
    if (_plotPixelWidth < 1) {
        return;
    }
    for (const QPointer<ZVRMAVLinkMessageField> &field : std::as_const(_chartFields)) {
        if (field) {
            field->resetBucketing(_bucketDurationMs(), _plotPixelWidth);
        }
    }
}

void MAVLinkChartController::updateYRange()
{
    if (fieldCount() == 0) {
        return;
    }
    double lo = std::numeric_limits<double>::max();
    double hi = -std::numeric_limits<double>::max();
    for (const QPointer<ZVRMAVLinkMessageField> &field : std::as_const(_chartFields)) {
        if (field) {
            lo = std::min(lo, field->rangeMin());
            hi = std::max(hi, field->rangeMax());
        }
    }
    if (hi < lo) {
        return;
    }
    const double margin = (hi - lo) < kRangeEpsilon ? 1.0 : (hi - lo) * 0.05;
    if (std::abs(_rangeYMin - (lo - margin)) > kRangeEpsilon) {
        _rangeYMin = lo - margin;
        emit rangeYMinChanged();
    }
    if (std::abs(_rangeYMax - (hi + margin)) > kRangeEpsilon) {
        _rangeYMax = hi + margin;
        emit rangeYMaxChanged();
    }
}

#include "moc_MAVLinkChartController.cpp"
