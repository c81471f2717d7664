// The message page's charts: min/max buckets in a ring, the series drawn oldest first, the
// automatic and fixed y ranges, the refresh timer and what happens when a chart goes.
#include "MAVLinkChartController.h"
#include "MAVLinkInspectorController.h"
#include "ZVRMAVLinkMessage.h"
#include "ZVRMAVLinkMessageField.h"
#include "ZVRMAVLinkSystem.h"

#include "ConnectedSimulatedVehicle.h"

#include <QtCharts/QLineSeries>
#include <QtWidgets/QApplication>

using namespace ConnectedSimulatedVehicle;

namespace {

mavlink_message_t attitudeMessage(float roll)
{
    mavlink_attitude_t attitude{};
    attitude.roll = roll;
    mavlink_message_t message;
    mavlink_msg_attitude_encode(1, 1, &message, &attitude);
    return message;
}

ZVRMAVLinkMessageField *fieldNamed(ZVRMAVLinkMessage *entry, const QString &name)
{
    for (int i = 0; i < entry->fields()->count(); ++i) {
        auto *field = entry->fields()->value<ZVRMAVLinkMessageField>(i);
        if (field->name() == name) {
            return field;
        }
    }
    return nullptr;
}

} // namespace

class MAVLinkChartControllerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void bucketsInARing();
    void autoRange_data();
    void autoRange();
    void fixedRange();
    void plottingLifecycle();
    void resetOnWidthAndScale();
    void chartGoesFirst();
    void plottedEntryKeepsDecoding();

private:
    // A chart of that plot width on the case's controller, plotting the attitude's roll in `series`.
    std::unique_ptr<MAVLinkChartController> _chartPlottingRoll(QLineSeries &series, int plotWidth);

    std::unique_ptr<MAVLinkInspectorController> _monitor;
    ZVRMAVLinkMessage *_attitude = nullptr;
};

void MAVLinkChartControllerTest::initTestCase()
{
    QVERIFY(initServices());
}

void MAVLinkChartControllerTest::init()
{
    _monitor = std::make_unique<MAVLinkInspectorController>();
    _monitor->_receiveMessage(nullptr, attitudeMessage(0));
    _attitude = _monitor->activeSystem()->messageAt(0);
}

void MAVLinkChartControllerTest::cleanup()
{
    _attitude = nullptr;
    _monitor.reset();
}

std::unique_ptr<MAVLinkChartController> MAVLinkChartControllerTest::_chartPlottingRoll(QLineSeries &series, int plotWidth)
{
    auto chart = std::make_unique<MAVLinkChartController>();
    chart->setInspectorController(_monitor.get());
    chart->setPlotPixelWidth(plotWidth);
    chart->addSeries(fieldNamed(_attitude, "roll"), &series);
    return chart;
}

void MAVLinkChartControllerTest::bucketsInARing()
{
    QLineSeries series;
    auto chart = _chartPlottingRoll(series, 2); // 5 s scale: two buckets of 2500 ms, four points
    ZVRMAVLinkMessageField *roll = fieldNamed(_attitude, "roll");
    QCOMPARE(roll->series(), &series);
    QVERIFY(_attitude->fieldSelected());

    const auto feed = [&](double t, double v) { roll->feedValue(v, t); };
    feed(1000, 5);
    feed(2000, 1);  // same bucket: min 1, max 5
    roll->updateSeries(2100);
    QCOMPARE(series.points(), (QList<QPointF>{{2100, 1}, {2100, 5}}));

    feed(3600, 7);  // closes the first bucket at its middle
    feed(6200, 8);  // closes the second (opened at 3600)
    roll->updateSeries(6300);
    QCOMPARE(series.points(), (QList<QPointF>{{2250, 1}, {2250, 5}, {4850, 7}, {4850, 7}, {6300, 8}}));

    // Full: the oldest bucket makes room, and the series stays in time order.
    feed(9000, 2);
    roll->updateSeries(9100);
    QCOMPARE(series.points(), (QList<QPointF>{{4850, 7}, {4850, 7}, {7450, 8}, {7450, 8}, {9100, 2}}));
    feed(11600, 3);
    roll->updateSeries(11700);
    QCOMPARE(series.points(), (QList<QPointF>{{7450, 8}, {7450, 8}, {10250, 2}, {10250, 2}, {11700, 3}}));
    QCOMPARE(roll->values().count(), 4);
}

void MAVLinkChartControllerTest::autoRange_data()
{
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<double>("yMin");
    QTest::addColumn<double>("yMax");

    QTest::newRow("constant") << QList<double>{4, 4, 4, 4} << 3.0 << 5.0;
    QTest::newRow("0 to 100") << QList<double>{0, 50, 100, 20} << -5.0 << 105.0;
    QTest::newRow("negative") << QList<double>{-10, -30} << -31.0 << -9.0;
}

void MAVLinkChartControllerTest::autoRange()
{
    QFETCH(QList<double>, values);
    QFETCH(double, yMin);
    QFETCH(double, yMax);

    QLineSeries series;
    auto chart = _chartPlottingRoll(series, 500); // 10 ms buckets
    ZVRMAVLinkMessageField *roll = fieldNamed(_attitude, "roll");
    double t = 0;
    for (double v : values) {
        roll->feedValue(v, t);
        t += 25;
    }
    QCOMPARE(chart->rangeYMin(), yMin);
    QCOMPARE(chart->rangeYMax(), yMax);
}

void MAVLinkChartControllerTest::fixedRange()
{
    QLineSeries series;
    auto chart = _chartPlottingRoll(series, 500);
    ZVRMAVLinkMessageField *roll = fieldNamed(_attitude, "roll");

    chart->setRangeYIndex(4); // "10"
    QCOMPARE(_monitor->rangeList().at(4), QStringLiteral("10"));
    QCOMPARE(chart->rangeYMin(), -10.0);
    QCOMPARE(chart->rangeYMax(), 10.0);
    roll->feedValue(500, 0);
    roll->feedValue(900, 100);
    chart->_refreshSeries();
    QCOMPARE(chart->rangeYMax(), 10.0);

    // Indexes past the list are refused; "Auto" waits for the next refresh.
    chart->setRangeYIndex(10);
    QCOMPARE(chart->rangeYIndex(), 4u);
    chart->setRangeYIndex(0);
    QCOMPARE(chart->rangeYMax(), 10.0);
    roll->feedValue(300, 200);
    chart->_refreshSeries();
    QVERIFY(chart->rangeYMax() > 300);
}

void MAVLinkChartControllerTest::plottingLifecycle()
{
    MAVLinkChartController chart;
    chart.setInspectorController(_monitor.get());
    chart.setChartIndex(1);
    chart.setPlotPixelWidth(100);
    QVERIFY(!chart.refreshing());
    QCOMPARE(chart.rangeXMax() - chart.rangeXMin(), 5000.0);

    QLineSeries pitchSeries, rollSeries;
    ZVRMAVLinkMessageField *roll = fieldNamed(_attitude, "roll");
    ZVRMAVLinkMessageField *pitch = fieldNamed(_attitude, "pitch");
    chart.addSeries(nullptr, &rollSeries);
    chart.addSeries(roll, nullptr);
    QVERIFY(chart.chartFields().isEmpty());

    chart.addSeries(roll, &rollSeries);
    chart.addSeries(roll, &rollSeries);
    chart.addSeries(pitch, &pitchSeries);
    QCOMPARE(chart.chartFields().count(), 2);
    QCOMPARE(roll->chartIndex(), 1);
    QVERIFY(chart.refreshing());

    // A field plotted in another chart is listed there but stays with its first chart.
    MAVLinkChartController other;
    other.setInspectorController(_monitor.get());
    QLineSeries otherSeries;
    other.addSeries(roll, &otherSeries);
    QCOMPARE(roll->series(), &rollSeries);

    roll->feedValue(1, 0);
    roll->updateSeries(10);
    QVERIFY(!rollSeries.points().isEmpty());
    chart.delSeries(roll);
    QVERIFY(rollSeries.points().isEmpty());
    QCOMPARE(roll->series(), nullptr);
    QCOMPARE(roll->chartIndex(), 0);
    QVERIFY(chart.refreshing());
    QVERIFY(_attitude->fieldSelected());

    chart.delSeries(pitch);
    QVERIFY(!chart.refreshing());
    QVERIFY(!_attitude->fieldSelected());
    chart.addSeries(pitch, &pitchSeries);
    QVERIFY(chart.refreshing());
}

void MAVLinkChartControllerTest::resetOnWidthAndScale()
{
    QLineSeries series;
    auto chart = _chartPlottingRoll(series, 10);
    ZVRMAVLinkMessageField *roll = fieldNamed(_attitude, "roll");
    for (int t = 0; t < 3000; t += 600) {
        roll->feedValue(t, t);
    }
    QVERIFY(!roll->values().isEmpty());

    chart->setPlotPixelWidth(20);
    QVERIFY(roll->values().isEmpty());
    roll->updateSeries(5000);
    QVERIFY(series.points().isEmpty());

    for (int t = 0; t < 3000; t += 600) {
        roll->feedValue(t, t);
    }
    QVERIFY(!roll->values().isEmpty());
    QSignalSpy scale(chart.get(), &MAVLinkChartController::rangeXIndexChanged);
    chart->setRangeXIndex(1);
    QCOMPARE(chart->rangeXMs(), 10000.0);
    QVERIFY(roll->values().isEmpty());
    chart->setRangeXIndex(99);
    QCOMPARE(chart->rangeXMs(), 5000.0);
    QCOMPARE(scale.count(), 2);
}

void MAVLinkChartControllerTest::chartGoesFirst()
{
    QLineSeries series;
    ZVRMAVLinkMessageField *roll = fieldNamed(_attitude, "roll");
    {
        MAVLinkChartController chart;
        chart.setInspectorController(_monitor.get());
        chart.setPlotPixelWidth(10);
        chart.addSeries(roll, &series);
        roll->feedValue(1, 0);
    }
    QCOMPARE(roll->series(), nullptr);
    QCOMPARE(roll->chart(), nullptr);
    QVERIFY(!_attitude->fieldSelected());
    // Values keep arriving for an entry whose chart is gone.
    roll->updateValue(QStringLiteral("2"), 2);
    QCOMPARE(roll->value(), QStringLiteral("2"));

    // And a chart whose field went with its entry does not touch it.
    MAVLinkChartController chart;
    chart.setInspectorController(_monitor.get());
    chart.addSeries(roll, &series);
    _monitor.reset();
    _attitude = nullptr;
    QVERIFY(chart.chartFields().isEmpty());
    chart._refreshSeries();
}

void MAVLinkChartControllerTest::plottedEntryKeepsDecoding()
{
    ZVRMAVLinkSystem *system = _monitor->activeSystem();
    mavlink_message_t beat;
    mavlink_heartbeat_t heartbeat{};
    mavlink_msg_heartbeat_encode(1, 1, &beat, &heartbeat);
    _monitor->_receiveMessage(nullptr, beat);
    QLineSeries series;
    auto chart = _chartPlottingRoll(series, 10);
    ZVRMAVLinkMessageField *roll = fieldNamed(_attitude, "roll");
    system->setSelected(system->messages()->indexOf(system->findMessage(MAVLINK_MSG_ID_HEARTBEAT, 1)));
    QVERIFY(!_attitude->selected());

    _monitor->_receiveMessage(nullptr, attitudeMessage(0.5f));
    QCOMPARE(roll->value(), QStringLiteral("0.5"));
    chart->_refreshSeries();
    QVERIFY(!series.points().isEmpty());
    QCOMPARE(series.points().last().y(), 0.5);
}

ZVR_TEST_MAIN_FUNCTION(MAVLinkChartControllerTest)
{
    // Qt Charts needs the QApplication that Widgets brings.
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("ZelvaroTest"));
    MAVLinkChartControllerTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "MAVLinkChartControllerTest.moc"
