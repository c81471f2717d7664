#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointF>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtQmlIntegration/qqmlintegration.h>

#include <limits>

class MAVLinkChartController;
class ZVRMAVLinkMessage;
QT_BEGIN_NAMESPACE
class QAbstractSeries;
QT_END_NAMESPACE

Q_MOC_INCLUDE("MAVLinkChartController.h")
Q_MOC_INCLUDE(<QtCharts/QAbstractSeries>)

// One displayed field of a message page entry (one element of an array field), with the plot
// state of the chart that shows it: buckets of min/max per pixel column kept in a ring.
class ZVRMAVLinkMessageField : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString type READ type CONSTANT)
    Q_PROPERTY(QString label READ label CONSTANT)
    Q_PROPERTY(QString value READ value NOTIFY valueChanged)
    Q_PROPERTY(bool selectable READ selectable NOTIFY selectableChanged)
    Q_PROPERTY(int chartIndex READ chartIndex NOTIFY seriesChanged)
    Q_PROPERTY(QAbstractSeries *series READ series NOTIFY seriesChanged)

public:
    ZVRMAVLinkMessageField(const QString &name, const QString &type, ZVRMAVLinkMessage *parent);
    ~ZVRMAVLinkMessageField() override;

    QString name() const { return _name; }
    QString type() const { return _type; }
    QString label() const;
    QString value() const { return _value; }
    bool selectable() const { return _selectable; }
    int chartIndex() const;
    QAbstractSeries *series() const { return _series; }
    MAVLinkChartController *chart() const { return _chart; }
    ZVRMAVLinkMessage *message() const { return _msg; }

    void setSelectable(bool selectable);

    // Stores the decoded text and feeds the number into the open bucket when plotted.
    void updateValue(const QString &text, double value);

    void addSeries(MAVLinkChartController *chart, QAbstractSeries *series);
    void delSeries();
    // Writes the ring (oldest first) and the open bucket into the series.
    void updateSeries();
    // The bucket steps at a given time of the application clock, for tests that set the time.
    void feedValue(double value, double nowMs);
    void updateSeries(double nowMs);
    // Starts the buckets over for a new time scale or plot width.
    void resetBucketing(double bucketDurationMs, int bucketCount);

    double rangeMin() const { return _rangeMin; }
    double rangeMax() const { return _rangeMax; }
    const QList<QPointF> &values() const { return _values; }

signals:
    void valueChanged();
    void selectableChanged();
    void seriesChanged();

private:
    // Adjusts the automatic range; true when it changed.
    bool _adjustRange(double lo, double hi);
    void _resetRange();

    const QString _name;
    const QString _type;
    ZVRMAVLinkMessage *const _msg;
    QString _value;
    bool _selectable = true;

    QPointer<QAbstractSeries> _series;
    QPointer<MAVLinkChartController> _chart;
    QList<QPointF> _values;
    int _dataIndex = 0;
    int _bucketCount = 0;
    double _bucketDurationMs = 0;
    double _bucketStartMs = -1;
    double _bucketMin = 0;
    double _bucketMax = 0;
    double _rangeMin = std::numeric_limits<double>::max();
    double _rangeMax = -std::numeric_limits<double>::max();
};
