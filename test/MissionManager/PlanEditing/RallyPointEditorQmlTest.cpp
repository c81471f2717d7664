#include "PlanTestSupport.h"

#include "QmlTestSupport.h"

#include "Fact.h"
#include "RallyPoint.h"
#include "RallyPointController.h"

#include <QtQuickControls2/QQuickStyle>
#include <QtTest/QTest>

#include <functional>
#include <memory>

Q_IMPORT_QML_PLUGIN(Zelvaro_FactControlsPlugin)

// The rally point editor loads offscreen from the controller's editor URL and shows the
// point's three fields in order.
class RallyPointEditorQmlTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void editorShowsPointFields();

private:
    QTemporaryDir _settingsDir;
    std::unique_ptr<QQmlEngine> _engine;
};

namespace {

// The Facts of the editor's fields, in item-tree order.
void s_rallyEditorFacts(QQuickItem *item, QList<Fact *> &facts)
{
    if (!item) {
        return;
    }
    if (auto *fact = item->property("fact").value<Fact *>()) {
        facts.append(fact);
    }
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children) {
        s_rallyEditorFacts(child, facts);
    }
}

} // namespace

void RallyPointEditorQmlTest::initTestCase()
{
    QVERIFY(PlanTestSupport::initEnvironment(_settingsDir));
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    QmlTestSupport::loadFonts();
    _engine = std::make_unique<QQmlEngine>();
    QmlTestSupport::setUpEngine(*_engine);
}

void RallyPointEditorQmlTest::cleanupTestCase()
{
    _engine.reset();
}

void RallyPointEditorQmlTest::editorShowsPointFields()
{
    auto plan = PlanTestSupport::offlinePlan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
    plan->startStaticActiveVehicle(nullptr);
    RallyPointController *rally = plan->rallyPointController();
    QCOMPARE(rally->editorQml(), QStringLiteral("qrc:/FirmwarePlugin/RallyPointEditor.qml"));
    rally->addPoint(QGeoCoordinate(47.25, 8.5));
    auto *point = rally->points()->value<RallyPoint>(0);

    QmlTestSupport::WarningCollector warnings;
    QQmlComponent component(_engine.get(), QUrl(rally->editorQml()));
    std::unique_ptr<QObject> editor(
        component.createWithInitialProperties({{"rallyPoint", QVariant::fromValue<QObject *>(point)}}));
    QVERIFY2(editor, qPrintable(component.errorString()));
    auto *root = qobject_cast<QQuickItem *>(editor.get());
    QVERIFY(root);

    QList<Fact *> facts;
    s_rallyEditorFacts(QmlTestSupport::findItem(root, QStringLiteral("rallyPointEditor_fields")), facts);
    QList<Fact *> expected;
    for (const QVariant &value : point->textFieldFacts()) {
        expected.append(value.value<Fact *>());
    }
    QCOMPARE(facts, expected);

    // A value typed into the altitude field reaches the point.
    QQuickItem *fields = QmlTestSupport::findItem(root, QStringLiteral("rallyPointEditor_fields"));
    QQuickItem *altitudeField = nullptr;
    const std::function<void(QQuickItem *)> findAltitude = [&](QQuickItem *item) {
        if (item->property("fact").value<Fact *>() == expected.at(2)) {
            altitudeField = item;
        }
        for (QQuickItem *child : item->childItems()) {
            findAltitude(child);
        }
    };
    findAltitude(fields);
    QVERIFY(altitudeField);
    altitudeField->setProperty("text", QStringLiteral("12.5"));
    QVERIFY(QMetaObject::invokeMethod(altitudeField, "editingFinished"));
    QCOMPARE(point->coordinate().altitude(), 12.5);
    QVERIFY(rally->dirty());

    editor.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QStringList collected = warnings.take();
    QVERIFY2(collected.isEmpty(), qPrintable(collected.join('\n')));
}

QTEST_MAIN(RallyPointEditorQmlTest)
#include "RallyPointEditorQmlTest.moc"
