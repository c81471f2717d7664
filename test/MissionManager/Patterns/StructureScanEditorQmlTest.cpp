#include "../PlanEditing/PlanTestSupport.h"
#include "QmlTestSupport.h"
#include "SurveyTestSupport.h"

#include "MissionFlightStatusCalculator.h"
#include "FactMetaDataUnitsBackend.h"
#include "QmlUnitsConversion.h"
#include "SettingsManager.h"
#include "StructureScanComplexItem.h"
#include "UnitsSettings.h"
#include "ZVRLocationRegistration.h"
#include "ZVRMap.h"
#include "ZVRMapShapes.h"

#include <QtCore/QScopeGuard>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtQuickControls2/QQuickStyle>
#include <QtTest/QTest>

#include <memory>

Q_IMPORT_QML_PLUGIN(Zelvaro_FactControlsPlugin)
Q_IMPORT_QML_PLUGIN(Zelvaro_PlanViewPlugin)

using namespace PlanTestSupport;
using namespace SurveyTestSupport;

// The structure scan's editor and map visual load offscreen against a real item without a
// warning of their own; the visual hands the outline, the flight ring and the entry point to
// its map.
class StructureScanEditorQmlTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void loadsQuietly_data();
    void loadsQuietly();
    void cameraFiguresAreTheScans();
    void statisticsFollowUnits();

private:
    bool _show(const QString &snippet, bool wizard = false);

    QTemporaryDir _settingsDir;
    std::unique_ptr<PlanMasterController> _plan;
    std::unique_ptr<StructureScanComplexItem> _scan;
    std::unique_ptr<QQmlEngine> _engine;
    std::unique_ptr<QObject> _window;
    std::unique_ptr<QmlTestSupport::WarningCollector> _warnings;
};

void StructureScanEditorQmlTest::initTestCase()
{
    QVERIFY(initEnvironment(_settingsDir));
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    QmlTestSupport::loadFonts();
    ZVRLocation::registerQmlTypes();
    _plan = offlinePlan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
}

void StructureScanEditorQmlTest::cleanup()
{
    _window.reset();
    _engine.reset();
    _scan.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    _warnings.reset();
}

void StructureScanEditorQmlTest::loadsQuietly_data()
{
    QTest::addColumn<QString>("snippet");
    QTest::addColumn<bool>("wizard");
    QTest::newRow("editor") << "StructureScanEditor { missionItem: scan }" << false;
    QTest::newRow("editor in wizard mode") << "StructureScanEditor { missionItem: scan }" << true;
    // A stand-in map: the visual only adds and removes its items (an item, as the outline's
    // menu opens over it).
    QTest::newRow("map visual")
        << "property var added: []\n"
           "Item { id: stubMap; function addMapItem(item) { added.push(item) }"
           " function removeMapItem(item) {} }\n"
           "StructureScanMapVisual { map: stubMap; object: scan }"
        << false;
}

// Shows the snippet in a window against a fresh scan; false, with the QML warnings failed,
// when it does not load quietly.
bool StructureScanEditorQmlTest::_show(const QString &snippet, bool wizard)
{
    _warnings = std::make_unique<QmlTestSupport::WarningCollector>();
    _engine = std::make_unique<QQmlEngine>();
    QmlTestSupport::setUpEngine(*_engine);
    _scan = std::make_unique<StructureScanComplexItem>(_plan.get(), false, QString());
    _scan->setWizardMode(wizard);
    if (!wizard) {
        _scan->structurePolygon()->setPath(rectangle(40, 60));
    }
    _engine->rootContext()->setContextProperty(QStringLiteral("scan"), _scan.get());
    const QString source = QStringLiteral("import QtQuick\nimport QtQuick.Window\nimport Zelvaro.PlanView\n"
                                          "Window { id: window; width: 600; height: 1400; visible: true\n%1\n}\n")
                               .arg(snippet);
    QQmlComponent component(_engine.get());
    component.setData(source.toUtf8(), QUrl(QStringLiteral("qrc:/test/StructureScanEditorQmlTest.qml")));
    _window.reset(component.create());
    if (!_window) {
        qWarning().noquote() << component.errorString();
        return false;
    }
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
    }
    QStringList warnings;
    for (const QString &warning : _warnings->take()) {
        if (warning.contains(QLatin1String("qrc:")) || warning.contains(QLatin1String(".qml"))) {
            warnings.append(warning);
        }
    }
    if (!warnings.isEmpty()) {
        qWarning().noquote() << warnings.join(QLatin1Char('\n'));
        return false;
    }
    return true;
}

void StructureScanEditorQmlTest::loadsQuietly()
{
    QFETCH(QString, snippet);
    QFETCH(bool, wizard);
    QVERIFY(_show(snippet, wizard));

    if (QTest::currentDataTag() == QByteArrayLiteral("map visual")) {
        const QVariantList added = _window->property("added").toList();
        // The outline, the flight ring and the entry point's marker.
        QCOMPARE(added.count(), 3);
        ZVRMapPolygonItem *outline = nullptr;
        ZVRMapPolylineItem *ring = nullptr;
        for (const QVariant &item : added) {
            if (auto *polygon = qobject_cast<ZVRMapPolygonItem *>(item.value<QObject *>())) {
                outline = polygon;
            } else if (auto *polyline = qobject_cast<ZVRMapPolylineItem *>(item.value<QObject *>())) {
                ring = polyline;
            }
        }
        QVERIFY(outline && ring);
        QCOMPARE(outline->pathVariant().count(), 4);
        // The ring is drawn closed: back to its first vertex.
        const QVariantList ringPath = ring->pathVariant();
        QCOMPARE(ringPath.count(), 5);
        QCOMPARE(ringPath.first().value<QGeoCoordinate>(), _scan->flightPolygon()->vertexCoordinate(0));
        QCOMPARE(ringPath.last().value<QGeoCoordinate>(), _scan->flightPolygon()->vertexCoordinate(0));
    }
}

// With a manual camera the planner types the scan's own figures: the side one spaces the
// photos along a layer, the frontal one is the layer height; the photo interval follows the
// spacing typed.
void StructureScanEditorQmlTest::cameraFiguresAreTheScans()
{
    QVERIFY(_show(QStringLiteral("StructureScanEditor { missionItem: scan; width: 600 }")));
    auto *window = qobject_cast<QQuickWindow *>(_window.get());
    QVERIFY(window);
    _scan->cameraCalc()->setCameraBrand(CameraCalc::xlatManualCameraName());
    _scan->cameraCalc()->adjustedFootprintSide()->setRawValue(25.0);
    MissionFlightStatus_t status;
    status.currentSpeed = 5.0;
    _scan->setMissionFlightStatus(status);
    QmlTestSupport::settle();

    QQuickItem *shotSpacing = QmlTestSupport::findInWindow(window, QStringLiteral("cameraCalcGrid_spacing"), true);
    QQuickItem *layerHeight = QmlTestSupport::findInWindow(window, QStringLiteral("cameraCalcGrid_triggerDistance"), true);
    QQuickItem *interval = QmlTestSupport::findInWindow(window, QStringLiteral("structureScanEditor_interval"));
    QVERIFY(shotSpacing && layerHeight && interval);
    QCOMPARE(shotSpacing->property("fact").value<Fact *>(), _scan->cameraCalc()->adjustedFootprintSide());
    QCOMPARE(shotSpacing->property("label").toString(), QStringLiteral("Trigger distance"));
    QCOMPARE(layerHeight->property("fact").value<Fact *>(), _scan->cameraCalc()->adjustedFootprintFrontal());
    QCOMPARE(layerHeight->property("label").toString(), QStringLiteral("Layer height"));
    QCOMPARE(interval->property("text").toString(), QStringLiteral("5.0 secs"));

    auto *field = shotSpacing->property("textField").value<QQuickItem *>();
    QVERIFY(QmlTestSupport::clickCentre(field));
    QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
    for (const char key : QByteArrayLiteral("15.43")) {
        QTest::keyClick(window, key);
    }
    QTest::keyClick(window, Qt::Key_Return);
    QmlTestSupport::settle();
    QCOMPARE(_scan->cameraCalc()->adjustedFootprintSide()->rawValue().toDouble(), 15.43);
    QCOMPARE(interval->property("text").toString(), QStringLiteral("3.1 secs"));
    QVERIFY(_warnings->take().isEmpty());
}

// With feet chosen the scan's heights read in feet, as its height fields do.
void StructureScanEditorQmlTest::statisticsFollowUnits()
{
    UnitsSettings *units = SettingsManager::instance()->unitsSettings();
    units->horizontalDistanceUnits()->setRawValue(int(UnitsSettings::HorizontalDistanceUnitsFeet));
    units->verticalDistanceUnits()->setRawValue(int(UnitsSettings::VerticalDistanceUnitsFeet));
    const auto metric = qScopeGuard([units] {
        units->horizontalDistanceUnits()->setRawValue(int(UnitsSettings::HorizontalDistanceUnitsMeters));
        units->verticalDistanceUnits()->setRawValue(int(UnitsSettings::VerticalDistanceUnitsMeters));
    });
    QVERIFY(_show(QStringLiteral("StructureScanEditor { missionItem: scan; width: 600 }")));
    auto *window = qobject_cast<QQuickWindow *>(_window.get());
    QVERIFY(window);
    FactMetaDataUnitsBackend backend;
    QmlUnitsConversion::setBackend(&backend);
    const auto noBackend = qScopeGuard([] { QmlUnitsConversion::setBackend(nullptr); });
    auto *conversion = new QmlUnitsConversion(_window.get()); // lives as long as the page
    QObject *global = QmlTestSupport::zelvaroGlobal(*_engine);
    QVERIFY(global);
    global->setProperty("unitsConversion", QVariant::fromValue<QObject *>(conversion));
    QmlTestSupport::settle();
    const auto feet = [](double metres) { return QString::number(metres / 0.3048, 'f', 1) + QStringLiteral(" ft"); };
    QQuickItem *layerHeight = QmlTestSupport::findInWindow(window, QStringLiteral("structureScanEditor_layerHeight"));
    QQuickItem *top = QmlTestSupport::findInWindow(window, QStringLiteral("structureScanEditor_topAlt"));
    QQuickItem *bottom = QmlTestSupport::findInWindow(window, QStringLiteral("structureScanEditor_bottomAlt"));
    QVERIFY(layerHeight && top && bottom);
    QCOMPARE(layerHeight->property("text").toString(),
             feet(_scan->cameraCalc()->adjustedFootprintFrontal()->rawValue().toDouble()));
    QCOMPARE(top->property("text").toString(), feet(_scan->topFlightAlt()));
    QCOMPARE(bottom->property("text").toString(), feet(_scan->bottomFlightAlt()));
    QVERIFY(_warnings->take().isEmpty());
}

QTEST_MAIN(StructureScanEditorQmlTest)
#include "StructureScanEditorQmlTest.moc"
