#include "../PlanEditing/PlanTestSupport.h"

#include "../../QmlControls/QmlTestSupport.h"

#include "Fact.h"
#include "FixedWingLandingComplexItem.h"
#include "FlightPathSegment.h"
#include "VTOLLandingComplexItem.h"

#include <QtQuickControls2/QQuickStyle>
#include <QtTest/QTest>

#include <memory>

Q_IMPORT_QML_PLUGIN(Zelvaro_PlanViewPlugin)
Q_IMPORT_QML_PLUGIN(Zelvaro_FactControlsPlugin)

using namespace PlanTestSupport;
using QmlTestSupport::findItem;

// The landing pattern editors load offscreen against real pattern items and follow them.
class LandingEditorsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void editorsLoadAndFollowItem_data();
    void editorsLoadAndFollowItem();

private:
    QTemporaryDir _settingsDir;
    std::unique_ptr<QQmlEngine> _engine;
};

void LandingEditorsTest::initTestCase()
{
    QVERIFY(initEnvironment(_settingsDir));
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    QmlTestSupport::loadFonts();
    _engine = std::make_unique<QQmlEngine>();
    QmlTestSupport::setUpEngine(*_engine);
}

void LandingEditorsTest::cleanupTestCase()
{
    _engine.reset();
}

void LandingEditorsTest::editorsLoadAndFollowItem_data()
{
    QTest::addColumn<bool>("vtol");
    QTest::newRow("fixed wing") << false;
    QTest::newRow("VTOL") << true;
}

void LandingEditorsTest::editorsLoadAndFollowItem()
{
    QFETCH(bool, vtol);
    auto plan = offlinePlan(MAV_AUTOPILOT_PX4, vtol ? MAV_TYPE_VTOL_TILTROTOR : MAV_TYPE_FIXED_WING);
    PlanTestSupport::dropTerrainPathQueries(plan.get());
    std::unique_ptr<LandingComplexItem> item;
    if (vtol) {
        item = std::make_unique<VTOLLandingComplexItem>(plan.get(), false);
    } else {
        item = std::make_unique<FixedWingLandingComplexItem>(plan.get(), false);
    }
    const QString prefix = vtol ? QStringLiteral("vtolLandingEditor_") : QStringLiteral("fwLandingEditor_");

    QmlTestSupport::WarningCollector warnings;
    QQmlComponent component(_engine.get(), QUrl(item->editorQml()));
    std::unique_ptr<QObject> editor(
        component.createWithInitialProperties({{"missionItem", QVariant::fromValue<QObject *>(item.get())}}));
    QVERIFY2(editor, qPrintable(component.errorString()));
    auto *root = qobject_cast<QQuickItem *>(editor.get());
    QVERIFY(root);

    // Until the landing point is placed only the hint shows.
    QVERIFY(findItem(root, prefix + "placeHint", true));
    QVERIFY(!findItem(root, prefix + "settings", true));
    item->setLandingCoordinate(QGeoCoordinate(47.3977, 8.5456));
    QVERIFY(!findItem(root, prefix + "placeHint", true));
    QVERIFY(findItem(root, prefix + "settings", true));

    // Inserted from the tool strip the pattern stands at the map's centre in its wizard: the
    // hint and Done show until the operator places it or keeps it.
    item->setWizardMode(true);
    QVERIFY(findItem(root, prefix + "placeHint", true));
    QVERIFY(!findItem(root, prefix + "settings", true));
    QQuickItem *done = findItem(root, prefix + "done", true);
    QVERIFY(done);
    QVERIFY(QMetaObject::invokeMethod(done, "clicked"));
    QVERIFY(!item->wizardMode());
    QCOMPARE(item->readyForSaveState(), VisualMissionItem::ReadyForSave);
    QVERIFY(!findItem(root, prefix + "done", true));
    QVERIFY(findItem(root, prefix + "settings", true));

    if (!vtol) {
        // The operator sets either the glide slope or the distance.
        QVERIFY(findItem(root, prefix + "glideSlope")->isEnabled());
        QVERIFY(!findItem(root, prefix + "distance")->isEnabled());
        static_cast<FixedWingLandingComplexItem *>(item.get())->valueSetIsDistance()->setRawValue(true);
        QVERIFY(!findItem(root, prefix + "glideSlope")->isEnabled());
        QVERIFY(findItem(root, prefix + "distance")->isEnabled());
    } else {
        QVERIFY(findItem(root, prefix + "distance")->isEnabled());
    }
    editor.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY2(warnings.take().isEmpty(), qPrintable(warnings.take().join('\n')));
}

QTEST_MAIN(LandingEditorsTest)
#include "LandingEditorsTest.moc"
