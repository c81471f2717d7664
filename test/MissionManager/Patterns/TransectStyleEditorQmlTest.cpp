#include "../PlanEditing/PlanTestSupport.h"
#include "QmlTestSupport.h"
#include "FactMetaDataUnitsBackend.h"
#include "QmlUnitsConversion.h"
#include "SettingsManager.h"
#include "TransectStyleTestItem.h"
#include "UnitsSettings.h"

#include <QtCore/QScopeGuard>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQuick/QQuickItem>
#include <QtQuickControls2/QQuickStyle>
#include <QtTest/QTest>

#include <memory>

Q_IMPORT_QML_PLUGIN(Zelvaro_FactControlsPlugin)
Q_IMPORT_QML_PLUGIN(Zelvaro_PlanViewPlugin)

using namespace PlanTestSupport;

// The shared editors of transect patterns load against a real pattern without a single
// warning, and their fields are bound to the pattern's facts.
class TransectStyleEditorQmlTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void loadsQuietly_data();
    void loadsQuietly();
    void editorFieldsReachFacts();
    void statsFollowUnits_data();
    void statsFollowUnits();

private:
    QObject *_create(const QString &snippet);
    // Warnings of the QML files; the pattern's own terrain look-ups may warn beside them.
    QStringList _qmlWarnings();

    QTemporaryDir _settingsDir;
    std::unique_ptr<PlanMasterController> _plan;
    std::unique_ptr<TransectStyleTestItem> _item;
    std::unique_ptr<QQmlEngine> _engine;
    std::unique_ptr<QObject> _window;
    std::unique_ptr<QmlTestSupport::WarningCollector> _warnings;
};

void TransectStyleEditorQmlTest::initTestCase()
{
    QVERIFY(initEnvironment(_settingsDir));
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    QmlTestSupport::loadFonts();
    _plan = offlinePlan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
}

void TransectStyleEditorQmlTest::cleanup()
{
    _window.reset();
    _engine.reset();
    _item.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    _warnings.reset();
}

QObject *TransectStyleEditorQmlTest::_create(const QString &snippet)
{
    _warnings = std::make_unique<QmlTestSupport::WarningCollector>();
    _engine = std::make_unique<QQmlEngine>();
    QmlTestSupport::setUpEngine(*_engine);
    _item = std::make_unique<TransectStyleTestItem>(_plan.get());
    _item->setScript(TransectStyleTestItem::twoTransects(QGeoCoordinate(47.2, 8.4)));
    _engine->rootContext()->setContextProperty(QStringLiteral("pattern"), _item.get());
    const QString source = QStringLiteral("import QtQuick\nimport QtQuick.Window\nimport Zelvaro.PlanView\n"
                                          "Window { width: 600; height: 900; visible: true\n%1\n}\n")
                               .arg(snippet);
    QQmlComponent component(_engine.get());
    component.setData(source.toUtf8(), QUrl(QStringLiteral("qrc:/test/TransectStyleEditorQmlTest.qml")));
    _window.reset(component.create());
    if (!_window) {
        qWarning().noquote() << component.errorString();
        return nullptr;
    }
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
    }
    return _window.get();
}

QStringList TransectStyleEditorQmlTest::_qmlWarnings()
{
    QStringList result;
    for (const QString &warning : _warnings->take()) {
        if (warning.contains(QLatin1String("qrc:")) || warning.contains(QLatin1String(".qml"))) {
            result.append(warning);
        }
    }
    return result;
}

void TransectStyleEditorQmlTest::loadsQuietly_data()
{
    QTest::addColumn<QString>("snippet");
    QTest::newRow("editor") << "TransectStyleComplexItemEditor { missionItem: pattern }";
    QTest::newRow("stats") << "TransectStyleComplexItemStats { missionItem: pattern }";
    QTest::newRow("tab bar") << "TransectStyleComplexItemTabBar { }";
    QTest::newRow("terrain follow") << "TransectStyleComplexItemTerrainFollow { missionItem: pattern }";
    QTest::newRow("editor without item") << "TransectStyleComplexItemEditor { }";
}

void TransectStyleEditorQmlTest::loadsQuietly()
{
    QFETCH(QString, snippet);
    QVERIFY(_create(snippet));
    const QStringList warnings = _qmlWarnings();
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
}

void TransectStyleEditorQmlTest::editorFieldsReachFacts()
{
    QObject *window = _create(QStringLiteral("TransectStyleComplexItemEditor { missionItem: pattern }"));
    QVERIFY(window);
    auto *content = qobject_cast<QQuickItem *>(window->property("contentItem").value<QObject *>());
    QVERIFY(content);
    QQuickItem *turnaround = QmlTestSupport::findItem(content, QStringLiteral("transectEditor_turnaround"));
    QVERIFY(turnaround);
    QCOMPARE(turnaround->property("fact").value<Fact *>(), _item->turnAroundDistance());
    QQuickItem *hover = QmlTestSupport::findItem(content, QStringLiteral("transectEditor_hoverAndCapture"));
    QVERIFY(hover);
    QVERIFY(hover->isVisible());
    QQuickItem *shots = QmlTestSupport::findItem(content, QStringLiteral("transectStats_shots"));
    QVERIFY(shots);
    QCOMPARE(shots->property("text").toString(), QString::number(_item->cameraShots()));
    // A square of some 2 km reads in whole square metres, not as 4.1e+06.
    _item->surveyAreaPolygon()->clear();
    _item->surveyAreaPolygon()->appendVertices(QList<QGeoCoordinate>{
        {47.20, 8.40}, {47.20, 8.43}, {47.22, 8.43}, {47.22, 8.40}});
    QVERIFY(_item->coveredArea() > 1e6);
    QQuickItem *area = QmlTestSupport::findItem(content, QStringLiteral("transectStats_area"));
    QVERIFY(area);
    QCOMPARE(area->property("text").toString(), QStringLiteral("%1 m²").arg(qRound64(_item->coveredArea())));
    QQuickItem *tolerance = QmlTestSupport::findItem(content, QStringLiteral("transectTerrain_tolerance"));
    QVERIFY(tolerance);
    QVERIFY(!tolerance->isEnabled());
    _item->cameraCalc()->setDistanceMode(PlanAltitude::AltitudeFrameCalcAboveTerrain);
    QVERIFY(tolerance->isEnabled());
    QVERIFY2(_qmlWarnings().isEmpty(), qPrintable(_qmlWarnings().join(QLatin1Char('\n'))));
}

void TransectStyleEditorQmlTest::statsFollowUnits_data()
{
    QTest::addColumn<int>("distanceUnits");
    QTest::addColumn<int>("areaUnits");
    QTest::addColumn<double>("metresPerUnit");
    QTest::addColumn<double>("squareMetresPerUnit");
    QTest::addColumn<QString>("distanceSuffix");
    QTest::addColumn<QString>("areaSuffix");
    QTest::newRow("feet") << int(UnitsSettings::HorizontalDistanceUnitsFeet) << int(UnitsSettings::AreaUnitsSquareFeet)
                          << 0.3048 << 0.09290304 << " ft" << " ft²";
    QTest::newRow("metres, hectares") << int(UnitsSettings::HorizontalDistanceUnitsMeters)
                                      << int(UnitsSettings::AreaUnitsHectares) << 1.0 << 10000.0 << " m" << " ha";
}

// The statistics read in the units the rest of the editor shows, not in metres whatever was chosen.
void TransectStyleEditorQmlTest::statsFollowUnits()
{
    QFETCH(int, distanceUnits);
    QFETCH(int, areaUnits);
    QFETCH(double, metresPerUnit);
    QFETCH(double, squareMetresPerUnit);
    QFETCH(QString, distanceSuffix);
    QFETCH(QString, areaSuffix);
    UnitsSettings *units = SettingsManager::instance()->unitsSettings();
    units->horizontalDistanceUnits()->setRawValue(distanceUnits);
    units->areaUnits()->setRawValue(areaUnits);
    const auto metric = qScopeGuard([units] {
        units->horizontalDistanceUnits()->setRawValue(int(UnitsSettings::HorizontalDistanceUnitsMeters));
        units->areaUnits()->setRawValue(int(UnitsSettings::AreaUnitsSquareMeters));
    });
    QObject *window = _create(QStringLiteral("TransectStyleComplexItemStats { missionItem: pattern }"));
    QVERIFY(window);
    // The application's conversion, in the units just chosen, as the page reads it.
    FactMetaDataUnitsBackend backend;
    QmlUnitsConversion::setBackend(&backend);
    const auto noBackend = qScopeGuard([] { QmlUnitsConversion::setBackend(nullptr); });
    auto *conversion = new QmlUnitsConversion(_window.get()); // lives as long as the page
    QObject *global = QmlTestSupport::zelvaroGlobal(*_engine);
    QVERIFY(global);
    global->setProperty("unitsConversion", QVariant::fromValue<QObject *>(conversion));
    auto *content = qobject_cast<QQuickItem *>(window->property("contentItem").value<QObject *>());
    QVERIFY(content);
    QVERIFY(_item->coveredArea() > 0 && _item->complexDistance() > 0);
    // The figure as shown, within a rounding of its unit's factor, then the unit's name.
    const auto reads = [](QQuickItem *label, double expected, const QString &suffix) {
        const QString text = label ? label->property("text").toString() : QString();
        if (!text.endsWith(suffix)) {
            return text;
        }
        const double value = text.chopped(suffix.size()).toDouble();
        const double shown = expected >= 100 ? 0.5 : 0.005; // whole units from 100 up, else two decimals
        return std::abs(value - expected) <= shown + 1e-5 * expected ? QString() : text;
    };
    QQuickItem *area = QmlTestSupport::findItem(content, QStringLiteral("transectStats_area"));
    QQuickItem *distance = QmlTestSupport::findItem(content, QStringLiteral("transectStats_distance"));
    QCOMPARE(reads(area, _item->coveredArea() / squareMetresPerUnit, areaSuffix), QString());
    QCOMPARE(reads(distance, _item->complexDistance() / metresPerUnit, distanceSuffix), QString());
    QVERIFY2(_qmlWarnings().isEmpty(), qPrintable(_qmlWarnings().join(QLatin1Char('\n'))));
}

QTEST_MAIN(TransectStyleEditorQmlTest)
#include "TransectStyleEditorQmlTest.moc"
