#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QVariantList>
#include <QtQml/qqmlregistration.h>

#include "ZVRClock.h"

class QXYSeries;

// Samples the tuning chart's plot values into its line series: the visible time window,
// the vertical range that only widens, and the trim of points older than three minutes.
class PIDTuningSampler : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double chartDisplaySec READ chartDisplaySec WRITE setChartDisplaySec NOTIFY chartDisplaySecChanged)
    Q_PROPERTY(double xMin READ xMin NOTIFY rangeChanged)
    Q_PROPERTY(double xMax READ xMax NOTIFY rangeChanged)
    Q_PROPERTY(double yMin READ yMin NOTIFY rangeChanged)
    Q_PROPERTY(double yMax READ yMax NOTIFY rangeChanged)
    Q_PROPERTY(qint64 elapsedMsecs READ elapsedMsecs NOTIFY rangeChanged)

public:
    explicit PIDTuningSampler(QObject *parent = nullptr);

    double chartDisplaySec() const { return _chartDisplaySec; }
    void setChartDisplaySec(double seconds);
    double xMin() const { return _xMin; }
    double xMax() const { return _xMax; }
    double yMin() const { return _yMin; }
    double yMax() const { return _yMax; }
    qint64 elapsedMsecs() const { return _elapsedMsecs; }

    // The chart's line series, one per plot value, in plot order; anything else is skipped.
    Q_INVOKABLE void setSeries(const QVariantList &series);
    // One tick: every value that is a number goes into its series at the current plot time.
    Q_INVOKABLE void sample(const QVariantList &values);
    // Empties every series and puts both axes and the plot time back to 0.
    Q_INVOKABLE void clear();
    // After a stop the time away from plotting does not count.
    Q_INVOKABLE void forgetPreviousTick() { _previousTickMsecs = -1; }

    void setClock(ZVRClock clock) { _clock = std::move(clock); }

    static constexpr double kKeepSeconds = 180.0;
    static constexpr double kTickStep = 5.0;

signals:
    void chartDisplaySecChanged();
    void rangeChanged();

private:
    QList<QPointer<QXYSeries>> _series;
    ZVRClock _clock;
    double _chartDisplaySec = 8.0;
    double _xMin = 0;
    double _xMax = 0;
    double _yMin = 0;
    double _yMax = 0;
    qint64 _elapsedMsecs = 0;
    qint64 _previousTickMsecs = -1;
};
