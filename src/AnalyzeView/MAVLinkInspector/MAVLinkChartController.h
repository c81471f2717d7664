#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

class MAVLinkInspectorController;
class QTimer;
class ZVRMAVLinkMessageField;
QT_BEGIN_NAMESPACE
class QAbstractSeries;
QT_END_NAMESPACE

Q_MOC_INCLUDE("MAVLinkInspectorController.h")
Q_MOC_INCLUDE("ZVRMAVLinkMessageField.h")
Q_MOC_INCLUDE(<QtCharts/QAbstractSeries>)

// One message page chart: the fields it plots, its sliding time window and its y range,
// redrawn at a fixed period while anything is plotted.
class MAVLinkChartController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MAVLinkInspectorController *inspectorController READ inspectorController WRITE setInspectorController NOTIFY inspectorControllerChanged REQUIRED)
    Q_PROPERTY(int chartIndex READ chartIndex WRITE setChartIndex NOTIFY chartIndexChanged REQUIRED)
    Q_PROPERTY(QVariantList chartFields READ chartFields NOTIFY chartFieldsChanged)
    Q_PROPERTY(double rangeXMin READ rangeXMin NOTIFY rangeXMinChanged)
    Q_PROPERTY(double rangeXMax READ rangeXMax NOTIFY rangeXMaxChanged)
    Q_PROPERTY(double rangeYMin READ rangeYMin NOTIFY rangeYMinChanged)
    Q_PROPERTY(double rangeYMax READ rangeYMax NOTIFY rangeYMaxChanged)
    Q_PROPERTY(quint32 rangeXIndex READ rangeXIndex WRITE setRangeXIndex NOTIFY rangeXIndexChanged)
    Q_PROPERTY(quint32 rangeYIndex READ rangeYIndex WRITE setRangeYIndex NOTIFY rangeYIndexChanged)
    Q_PROPERTY(double rangeXMs READ rangeXMs NOTIFY rangeXIndexChanged)
    Q_PROPERTY(int plotPixelWidth READ plotPixelWidth WRITE setPlotPixelWidth NOTIFY plotPixelWidthChanged)

public:
    static constexpr int kRefreshIntervalMs = 66;
    static constexpr double kDefaultRangeXMs = 5000;
    // Range changes below this are not passed on, so steady data does not re-layout the axes.
    static constexpr double kRangeEpsilon = 1e-6;

    explicit MAVLinkChartController(QObject *parent = nullptr);
    ~MAVLinkChartController() override;

    MAVLinkInspectorController *inspectorController() const { return _inspectorController; }
    void setInspectorController(MAVLinkInspectorController *controller);
    int chartIndex() const { return _chartIndex; }
    void setChartIndex(int index);
    QVariantList chartFields() const;
    int fieldCount() const;
    double rangeXMin() const { return _rangeXMin; }
    double rangeXMax() const { return _rangeXMax; }
    double rangeYMin() const { return _rangeYMin; }
    double rangeYMax() const { return _rangeYMax; }
    quint32 rangeXIndex() const { return _rangeXIndex; }
    void setRangeXIndex(quint32 index);
    quint32 rangeYIndex() const { return _rangeYIndex; }
    void setRangeYIndex(quint32 index);
    double rangeXMs() const;
    int plotPixelWidth() const { return _plotPixelWidth; }
    void setPlotPixelWidth(int width);
    bool refreshing() const;

    Q_INVOKABLE void addSeries(ZVRMAVLinkMessageField *field, QAbstractSeries *series);
    Q_INVOKABLE void delSeries(ZVRMAVLinkMessageField *field);

    void updateYRange();
    void _refreshSeries();
    void _resetFieldBucketing();

signals:
    void inspectorControllerChanged();
    void chartIndexChanged();
    void chartFieldsChanged();
    void rangeXMinChanged();
    void rangeXMaxChanged();
    void rangeYMinChanged();
    void rangeYMaxChanged();
    void rangeXIndexChanged();
    void rangeYIndexChanged();
    void plotPixelWidthChanged();

private:
    void _moveXWindow();
    double _bucketDurationMs() const;

    QPointer<MAVLinkInspectorController> _inspectorController;
    int _chartIndex = 0;
    // Fields belong to their entries, which may go first.
    QList<QPointer<ZVRMAVLinkMessageField>> _chartFields;
    double _rangeXMin = 0;
    double _rangeXMax = 0;
    double _rangeYMin = 0;
    double _rangeYMax = 1;
    quint32 _rangeXIndex = 0;
    quint32 _rangeYIndex = 0;
    int _plotPixelWidth = 0;
    QTimer *_updateSeriesTimer = nullptr;
};
