#include "../PlanEditing/PlanTestSupport.h"
#include "QmlTestSupport.h"
#include "SurveyTestSupport.h"
#include "TerrainTestTiles.h"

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

// The survey and corridor editors and the camera editors load offscreen against real items
// without a warning of their own.
class SurveyEditorsQmlTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void loadsQuietly_data();
    void loadsQuietly();
    void cameraFieldsStayInside();
    void orientationShownUnlessFixed_data();
    void orientationShownUnlessFixed();
    void pagesOfferWhatThePatternUses_data();
    void pagesOfferWhatThePatternUses();

private:
    QQuickItem *load(const QString &snippet);

    QTemporaryDir _settingsDir;
    std::unique_ptr<PlanMasterController> _plan;
    std::unique_ptr<SurveyProbe> _survey;
    std::unique_ptr<CorridorProbe> _corridor;
    std::unique_ptr<QQmlEngine> _engine;
    std::unique_ptr<QObject> _window;
    std::unique_ptr<QmlTestSupport::WarningCollector> _warnings;
};

void SurveyEditorsQmlTest::initTestCase()
{
    QVERIFY(initEnvironment(_settingsDir));
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    QmlTestSupport::loadFonts();
    _plan = offlinePlan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
    // The items look up the ground under their paths: it is held here, never fetched.
    for (int north = -1; north <= 1; ++north) {
        for (int east = -1; east <= 1; ++east) {
            TerrainTestTiles::holdFlatTile(QGeoCoordinate(47.005 + 0.01 * north, 8.005 + 0.01 * east), 400);
        }
    }
}

void SurveyEditorsQmlTest::cleanup()
{
    _window.reset();
    _engine.reset();
    _survey.reset();
    _corridor.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    _warnings.reset();
}

void SurveyEditorsQmlTest::loadsQuietly_data()
{
    QTest::addColumn<QString>("snippet");
    QTest::newRow("survey editor") << "SurveyItemEditor { missionItem: survey }";
    QTest::newRow("corridor editor") << "CorridorScanEditor { missionItem: corridor }";
    QTest::newRow("camera") << "CameraCalcCamera { cameraCalc: survey.cameraCalc }";
    QTest::newRow("camera grid") << "CameraCalcGrid { cameraCalc: corridor.cameraCalc }";
}

namespace {

QQuickItem *withText(QQuickItem *root, const QString &text)
{
    for (QQuickItem *item : root->findChildren<QQuickItem *>()) {
        if (item->property("text").toString() == text) {
            return item;
        }
    }
    return nullptr;
}

} // namespace

QQuickItem *SurveyEditorsQmlTest::load(const QString &snippet)
{
    _warnings = std::make_unique<QmlTestSupport::WarningCollector>();
    _engine = std::make_unique<QQmlEngine>();
    QmlTestSupport::setUpEngine(*_engine);
    _survey = std::make_unique<SurveyProbe>(_plan.get());
    _survey->surveyAreaPolygon()->setPath(rectangle(100, 200));
    _corridor = std::make_unique<CorridorProbe>(_plan.get());
    _corridor->corridorPolyline()->setPath({geo(0, 0), geo(0, 300)});
    _engine->rootContext()->setContextProperty(QStringLiteral("survey"), _survey.get());
    _engine->rootContext()->setContextProperty(QStringLiteral("corridor"), _corridor.get());
    const QString source = QStringLiteral("import QtQuick\nimport QtQuick.Window\nimport Zelvaro.PlanView\n"
                                          "Window { width: 600; height: 1400; visible: true\n%1\n}\n")
                               .arg(snippet);
    QQmlComponent component(_engine.get());
    component.setData(source.toUtf8(), QUrl(QStringLiteral("qrc:/test/SurveyEditorsQmlTest.qml")));
    _window.reset(component.create());
    if (!_window) {
        qWarning() << component.errorString();
        return nullptr;
    }
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
    }
    auto *window = qobject_cast<QQuickWindow *>(_window.get());
    return window && !window->contentItem()->childItems().isEmpty() ? window->contentItem()->childItems().constFirst()
                                                                     : nullptr;
}

void SurveyEditorsQmlTest::loadsQuietly()
{
    QFETCH(QString, snippet);

    QVERIFY(load(snippet));
    QStringList warnings;
    for (const QString &warning : _warnings->take()) {
        if (warning.contains(QLatin1String("qrc:")) || warning.contains(QLatin1String(".qml"))) {
            warnings.append(warning);
        }
    }
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
}

// A camera with optics shows its check box of a fixed altitude on the camera page; a label
// longer than the panel (as in Ukrainian) wraps, and every value field stays inside the editor.
void SurveyEditorsQmlTest::cameraFieldsStayInside()
{
    QQuickItem *editor = load(QStringLiteral("SurveyItemEditor { width: 320; missionItem: survey }"));
    QVERIFY(editor);
    _survey->cameraCalc()->setCameraBrand(CameraCalc::xlatCustomCameraName());
    QmlTestSupport::settle();
    QVERIFY(QmlTestSupport::clickCentre(QmlTestSupport::findVisibleItem(editor, QStringLiteral("transectTab_camera"))));
    QQuickItem *fixedAltitude = withText(editor, QStringLiteral("Fixed altitude (resolution follows)"));
    QVERIFY(fixedAltitude);
    fixedAltitude->setProperty("text", QString(QStringLiteral("fixed altitude ")).repeated(6));
    QTRY_VERIFY(fixedAltitude->isVisible());
    qobject_cast<QQuickWindow *>(_window.get())->grabWindow(); // lays the layouts out

    const qreal right = editor->mapToScene(QPointF(editor->width(), 0)).x();
    int fields = 0;
    for (QQuickItem *item : editor->findChildren<QQuickItem *>()) {
        if (item->isVisible() && item->inherits("QQuickTextInput")) {
            ++fields;
            QVERIFY2(item->mapToScene(QPointF(item->width(), 0)).x() <= right + 0.5,
                     "a value field is cut off at the editor's edge");
        }
    }
    QVERIFY(fields > 5);
}

void SurveyEditorsQmlTest::orientationShownUnlessFixed_data()
{
    QTest::addColumn<QString>("camera");
    QTest::addColumn<bool>("shown");
    QTest::newRow("manual") << "Manual (no camera specs)" << false;
    QTest::newRow("custom") << "Custom Camera" << true;
    QTest::newRow("known, either way") << "Sony a6000 16mm" << true;
    QTest::newRow("known, fixed") << "Sony a7R II Zeiss 21mm f/2.8" << false;
}

// The landscape/portrait choice is the camera's mounting, offered for every camera with optics
// whose orientation is not fixed: a known camera mounted in portrait flies other spacings.
void SurveyEditorsQmlTest::orientationShownUnlessFixed()
{
    QFETCH(QString, camera);
    QFETCH(bool, shown);

    QQuickItem *editor = load(QStringLiteral("CameraCalcCamera { width: 320; cameraCalc: survey.cameraCalc }"));
    QVERIFY(editor);
    _survey->cameraCalc()->cameraName()->setRawValue(camera);
    QCOMPARE(_survey->cameraCalc()->cameraName()->rawValue().toString(), camera);
    QQuickItem *landscape = withText(editor, QStringLiteral("Landscape"));
    QVERIFY(landscape);
    QTRY_COMPARE(landscape->isVisible(), shown);
}

void SurveyEditorsQmlTest::pagesOfferWhatThePatternUses_data()
{
    QTest::addColumn<QString>("snippet");
    QTest::addColumn<bool>("refly");
    QTest::newRow("survey") << "SurveyItemEditor { width: 400; missionItem: survey }" << true;
    QTest::newRow("corridor") << "CorridorScanEditor { width: 400; missionItem: corridor }" << false;
}

// Page by page, a camera with optics offers its spacing and trigger distance only to read
// (the next calculation would overwrite what is typed), and only the survey offers a refly.
void SurveyEditorsQmlTest::pagesOfferWhatThePatternUses()
{
    QFETCH(QString, snippet);
    QFETCH(bool, refly);

    QQuickItem *editor = load(snippet);
    QVERIFY(editor);
    auto *pattern = editor->property("missionItem").value<TransectStyleComplexItem *>();
    QVERIFY(pattern);
    pattern->cameraCalc()->setCameraBrand(CameraCalc::xlatCustomCameraName());
    const QList<const Fact *> derived{pattern->cameraCalc()->adjustedFootprintSide(),
                                      pattern->cameraCalc()->adjustedFootprintFrontal()};
    for (const QString &tab : {QStringLiteral("transectTab_grid"), QStringLiteral("transectTab_camera")}) {
        QmlTestSupport::settle();
        QVERIFY(QmlTestSupport::clickCentre(QmlTestSupport::findVisibleItem(editor, tab)));
        QmlTestSupport::settle();
        for (QQuickItem *item : editor->findChildren<QQuickItem *>()) {
            if (item->isVisible() && derived.contains(item->property("fact").value<Fact *>())) {
                QVERIFY2(!item->isEnabled(), qPrintable(tab + QStringLiteral(": an editable derived figure")));
            }
        }
        if (tab == QStringLiteral("transectTab_grid")) {
            QQuickItem *reflyBox = QmlTestSupport::findItem(editor, QStringLiteral("transectEditor_refly"));
            QVERIFY(reflyBox);
            QCOMPARE(reflyBox->isVisible(), refly);
        }
    }
}

QTEST_MAIN(SurveyEditorsQmlTest)
#include "SurveyEditorsQmlTest.moc"
