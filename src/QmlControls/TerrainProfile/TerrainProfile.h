#pragma once

#include <QtCore/QList>
#include <QtCore/QPointF>
#include <QtCore/QPointer>
#include <QtCore/QVariantList>
#include <QtQml/qqmlregistration.h>
#include <QtQuick/QQuickItem>

class FlightPathSegment;
class MissionController;
class QmlObjectListModel;
class QXYSeries;

// The data of the plan view's side-view chart: distance flown along the mission against
// altitude AMSL. It draws nothing; the terrain panel lays it over the chart's plot area and
// refills its four line series on profileChanged.
class TerrainProfile : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("MissionController.h")
    Q_MOC_INCLUDE(<QtCharts/QXYSeries>)
    Q_PROPERTY(double visibleWidth MEMBER _visibleWidth NOTIFY visibleWidthChanged)
    Q_PROPERTY(MissionController *missionController READ missionController WRITE setMissionController
                   NOTIFY missionControllerChanged)
    Q_PROPERTY(double pixelsPerMeter MEMBER _pixelsPerMeter NOTIFY pixelsPerMeterChanged)
    Q_PROPERTY(double minAMSLAlt MEMBER _minAMSLAlt NOTIFY minAMSLAltChanged)
    Q_PROPERTY(double maxAMSLAlt MEMBER _maxAMSLAlt NOTIFY maxAMSLAltChanged)
    Q_PROPERTY(double horizontalScale MEMBER _horizontalScale)
    // Why the profile can get no terrain heights (no elevation service set); empty when it can.
    Q_PROPERTY(QString terrainUnavailableReason READ terrainUnavailableReason NOTIFY terrainUnavailableReasonChanged)
    Q_PROPERTY(double verticalScale MEMBER _verticalScale)

public:
    explicit TerrainProfile(QQuickItem *parent = nullptr);

    MissionController *missionController() const { return _missionController; }
    void setMissionController(MissionController *missionController);
    QString terrainUnavailableReason() const { return _terrainUnavailableReason; }

    // Refills the series: terrain, flight path, stretches without terrain, colliding legs.
    Q_INVOKABLE void updateSeries(QXYSeries *terrainSeries, QXYSeries *flightSeries, QXYSeries *missingSeries,
                                  QXYSeries *collisionSeries);

    // Qt Charts drops a NaN point instead of breaking the line there, so a chart that must
    // show the gaps draws each series as separate lines: for the terrain, flight, missing and
    // collision series in that order, the stretches between gap points (lists of points).
    Q_INVOKABLE QVariantList seriesStretches();

    void componentComplete() override;

    // One step along the chart: a leg drawn from the running distance, or (a pattern item
    // without legs) only a distance to skip.
    struct Step {
        const FlightPathSegment *segment = nullptr;
        double skipDistance = 0.0;
    };
    // The steps of the visual items in flight order.
    static QList<Step> steps(QmlObjectListModel *visualItems);

    // The vertical range: the controller's and the terrain's, NaN sides ignored, widened by a
    // tenth of the span at the top and, for a range above 0, at the bottom without crossing 0.
    static void amslRange(double missionMin, double missionMax, double terrainMin, double terrainMax,
                          double &minAMSLAlt, double &maxAMSLAlt);

    // A gap point (NaN y) separates the stretches of a series.
    struct SeriesPoints {
        QList<QPointF> terrain;
        QList<QPointF> flight;
        QList<QPointF> missing;
        QList<QPointF> collision;
    };
    static SeriesPoints seriesPoints(const QList<Step> &steps, double minAMSLAlt, double horizontalScale,
                                     double verticalScale);
    // The runs of points between gap points; empty runs are left out.
    static QList<QList<QPointF>> stretches(const QList<QPointF> &points);

signals:
    void visibleWidthChanged();
    void missionControllerChanged();
    void pixelsPerMeterChanged();
    void minAMSLAltChanged();
    void maxAMSLAltChanged();
    void profileChanged();
    void terrainUnavailableReasonChanged();
    void _updateSignal();

private slots:
    void _newVisualItems();
    void _updateProfile();
    void _updateTerrainUnavailableReason();

private:
    double _visibleWidth = 0.0;
    QPointer<MissionController> _missionController;
    QPointer<QmlObjectListModel> _visualItems;
    double _pixelsPerMeter = 0.0;
    double _minAMSLAlt = 0.0;
    double _maxAMSLAlt = 0.0;
    double _horizontalScale = 1.0;
    double _verticalScale = 1.0;
    QString _terrainUnavailableReason;
};
