#include "QmlTestSupport.h"

#include "LoggingCategoryFlatModel.h"
#include "ZVRLoggingCategory.h"
#include "ZVRLoggingCategoryManager.h"

#include <QtQml/QQmlComponent>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtQuickControls2/QQuickStyle>
#include <QtTest/QTest>

#include <memory>

Q_IMPORT_QML_PLUGIN(Zelvaro_LogManagerPlugin)

ZVR_LOGGING_CATEGORY(DialogAlphaLog, "Zqdialog.Alpha")
ZVR_LOGGING_CATEGORY(DialogBetaLog, "Zqdialog.Beta")
// Wide letters: a name whose text is wider than its count of average characters.
#define ZQ_WIDE_NAME "ZqWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"
ZVR_LOGGING_CATEGORY(DialogWideLog, ZQ_WIDE_NAME)

namespace {

void click(QQuickItem *control)
{
    QVERIFY(control);
    QVERIFY(QMetaObject::invokeMethod(control, "toggle"));
    QVERIFY(QMetaObject::invokeMethod(control, "clicked"));
}

} // namespace

// The dialog lists the registered categories as a tree and as search results, and every
// switch it offers ends in the registry.
class LoggingCategoriesDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void treeSwitchEnablesSubtree();
    void searchListsMatchesAfterDelay();
    void activeEntryTurnsOffItsKey();
    void switchesFitTheirView();
    void switchOfCategoryEnabledByItsParentStaysOn();

private:
    QQuickItem *item(const QString &name) const
    {
        auto *window = qobject_cast<QQuickWindow *>(_window.get());
        return window ? QmlTestSupport::findVisibleItem(window->contentItem()->parentItem() ? window->contentItem()->parentItem() : window->contentItem(), name) : nullptr;
    }

    std::unique_ptr<QmlTestSupport::WarningCollector> _warnings;
    std::unique_ptr<QQmlEngine> _engine;
    std::unique_ptr<QObject> _window;
};

void LoggingCategoriesDialogTest::initTestCase()
{
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    QmlTestSupport::loadFonts();
    QVERIFY(ZVRLoggingCategoryManager::instance()->registeredCategories().contains(QStringLiteral("Zqdialog.Alpha")));
}

void LoggingCategoriesDialogTest::init()
{
    ZVRLoggingCategoryManager::instance()->disableAllCategories();
    ZVRLoggingCategoryManager::instance()->setFilterText(QString());
    _warnings = std::make_unique<QmlTestSupport::WarningCollector>();
    _engine = std::make_unique<QQmlEngine>();
    QmlTestSupport::setUpEngine(*_engine);
    QQmlComponent component(_engine.get());
    component.setData(R"(
        import QtQuick
        import QtQuick.Window
        import Zelvaro.LogManager
        Window {
            width: 1000; height: 1400; visible: true
            LoggingCategoriesDialog { objectName: "dialog"; destroyOnClose: false; Component.onCompleted: open() }
        })", QUrl(QStringLiteral("qrc:/test/LoggingCategoriesDialogTest.qml")));
    _window.reset(component.create());
    QVERIFY2(_window, qPrintable(component.errorString()));
    QVERIFY(QTest::qWaitForWindowExposed(qobject_cast<QQuickWindow *>(_window.get())));
}

void LoggingCategoriesDialogTest::cleanup()
{
    _window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    _engine.reset();
    QCOMPARE(_warnings->take(), QStringList());
    _warnings.reset();
    ZVRLoggingCategoryManager::instance()->disableAllCategories();
}

void LoggingCategoriesDialogTest::treeSwitchEnablesSubtree()
{
    ZVRLoggingCategoryManager *registry = ZVRLoggingCategoryManager::instance();
    // Upper-case initials sort first, so "Zqdialog" is the last top-level row in view.
    QTRY_VERIFY(item(QStringLiteral("treeCategory_Zqdialog.")));
    QVERIFY(!registry->isCategoryEnabled(QStringLiteral("Zqdialog.Alpha")));

    click(item(QStringLiteral("treeCategory_Zqdialog.")));
    QVERIFY(registry->isCategoryEnabled(QStringLiteral("Zqdialog.Alpha")));
    QVERIFY(registry->isCategoryEnabled(QStringLiteral("Zqdialog.Beta")));
    QVERIFY(registry->enabledCategories().contains(QStringLiteral("Zqdialog.*")));
    QTRY_VERIFY(item(QStringLiteral("activeCategory_Zqdialog.*")));
    // ZVR_SCREENSHOT_DIR keeps the rendered dialog for a person to look at.
    if (const QString dir = qEnvironmentVariable("ZVR_SCREENSHOT_DIR"); !dir.isEmpty()) {
        qobject_cast<QQuickWindow *>(_window.get())->grabWindow().save(dir + QStringLiteral("/logging-categories.png"));
    }

    // The row follows the registry: a reset turns its switch off.
    registry->disableAllCategories();
    QTRY_COMPARE(item(QStringLiteral("treeCategory_Zqdialog."))->property("checked").toBool(), false);
}

void LoggingCategoriesDialogTest::searchListsMatchesAfterDelay()
{
    ZVRLoggingCategoryManager *registry = ZVRLoggingCategoryManager::instance();
    QQuickItem *field = item(QStringLiteral("loggingSearchField"));
    QVERIFY(field);
    field->setProperty("text", QStringLiteral("ZQDIALOG.al"));

    // The filter follows the text once typing pauses; the tree gives way to the results.
    QCOMPARE(registry->filteredFlatModel()->rowCount(), registry->flatModel()->rowCount());
    QTRY_COMPARE(registry->filteredFlatModel()->rowCount(), 1);
    QVERIFY(!item(QStringLiteral("loggingCategoryTree")));
    QTRY_VERIFY(item(QStringLiteral("resultCategory_Zqdialog.Alpha")));

    click(item(QStringLiteral("resultCategory_Zqdialog.Alpha")));
    QVERIFY(registry->isCategoryEnabled(QStringLiteral("Zqdialog.Alpha")));
    QVERIFY(!registry->isCategoryEnabled(QStringLiteral("Zqdialog.Beta")));

    field->setProperty("text", QString());
    QTRY_VERIFY(item(QStringLiteral("loggingCategoryTree")));
}

void LoggingCategoriesDialogTest::activeEntryTurnsOffItsKey()
{
    ZVRLoggingCategoryManager *registry = ZVRLoggingCategoryManager::instance();
    registry->setCategoryEnabled(QStringLiteral("Zqdialog."), true);
    QTRY_VERIFY(item(QStringLiteral("activeCategory_Zqdialog.*")));

    // "Zqdialog.*" stands for the persisted subtree key "Zqdialog.".
    click(item(QStringLiteral("activeCategory_Zqdialog.*")));
    QVERIFY(!registry->enabledCategories().contains(QStringLiteral("Zqdialog.*")));
    QVERIFY(!registry->isCategoryEnabled(QStringLiteral("Zqdialog.Alpha")));
}

void LoggingCategoriesDialogTest::switchesFitTheirView()
{
    // A row's switch ends inside the view that clips it, in the tree and in the results, once
    // the view has taken the width of its rows.
    const auto fits = [this](const QString &view, const QString &row) {
        QQuickItem *clip = item(view);
        QQuickItem *control = item(row);
        // Half a pixel for the sub-pixel rounding of text widths.
        return clip && control && control->mapToItem(clip, QPointF(control->implicitWidth(), 0)).x() <= clip->width() + 0.5;
    };
    QTRY_VERIFY(fits(QStringLiteral("loggingCategoryTree"), QStringLiteral("treeCategory_" ZQ_WIDE_NAME)));

    item(QStringLiteral("loggingSearchField"))->setProperty("text", QStringLiteral("ZqWW"));
    QTRY_VERIFY(fits(QStringLiteral("loggingSearchResults"), QStringLiteral("resultCategory_" ZQ_WIDE_NAME)));
}

void LoggingCategoriesDialogTest::switchOfCategoryEnabledByItsParentStaysOn()
{
    // Turning off a category that its subtree entry keeps enabled changes nothing, and its
    // switch shows so: it is on again, not off over an enabled category.
    ZVRLoggingCategoryManager *registry = ZVRLoggingCategoryManager::instance();
    registry->setCategoryEnabled(QStringLiteral("Zqdialog."), true);
    item(QStringLiteral("loggingSearchField"))->setProperty("text", QStringLiteral("Zqdialog.Al"));
    QTRY_VERIFY(item(QStringLiteral("resultCategory_Zqdialog.Alpha")));
    QQuickItem *alpha = item(QStringLiteral("resultCategory_Zqdialog.Alpha"));
    QVERIFY(alpha->property("checked").toBool());

    click(alpha);
    QVERIFY(registry->isCategoryEnabled(QStringLiteral("Zqdialog.Alpha")));
    QTRY_VERIFY(item(QStringLiteral("resultCategory_Zqdialog.Alpha"))->property("checked").toBool());

    // The switch still follows the registry afterwards.
    registry->disableAllCategories();
    QTRY_VERIFY(!item(QStringLiteral("resultCategory_Zqdialog.Alpha"))->property("checked").toBool());
}

QTEST_MAIN(LoggingCategoriesDialogTest)
#include "LoggingCategoriesDialogTest.moc"
