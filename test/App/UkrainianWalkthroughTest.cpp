#include "FreeUdpPort.h"
#include "MultiVehicleManager.h"
#include "ParameterManager.h"
#include "SimulatedVehicle.h"
#include "TestSourceTree.h"
#include "Vehicle.h"
#include "LoopbackHttpServer.h"
#include "UrlFactory.h"
#include "QuickLayoutWait.h"
#include "WalkthroughDriver.h"
#include "WalkthroughInApplication.h"
#include "ZVRApplication.h"
#include "ZVRCommandLineParser.h"
#include "ZvrTestMain.h"

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtQml/QQmlApplicationEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <algorithm>

namespace {

bool readsUkrainian(const QString &text)
{
    // Protocol and service names stay as they are.
    static const QStringList names = {QStringLiteral("NTRIP/RTK"), QStringLiteral("Remote ID"), QStringLiteral("Merovo"),
                                      QStringLiteral("MAVLink")};
    static const QRegularExpression cyrillic(QStringLiteral("\\p{Cyrillic}"));
    return text.contains(cyrillic) || names.contains(text);
}

// The texts that read in another language.
QStringList notUkrainian(const QStringList &texts)
{
    QStringList found;
    for (const QString &text : texts) {
        if (!readsUkrainian(text)) {
            found.append(text);
        }
    }
    return found;
}

void collectNamedLike(QQuickItem *item, const QString &prefix, QList<QQuickItem *> &found)
{
    if (!item || !item->isVisible()) {
        return;
    }
    if (item->objectName().startsWith(prefix)) {
        found.append(item);
    }
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children) {
        collectNamedLike(child, prefix, found);
    }
}

} // namespace

// A first start as a Ukrainian operator has it: no settings, so the interface is in Ukrainian,
// at the window's default size. The view menu, the fly view's tool strip, the plan view and
// every settings page read in Ukrainian, and no text is cut off.
class UkrainianWalkthroughTest : public QObject
{
    Q_OBJECT

public:
    explicit UkrainianWalkthroughTest(ZVRApplication *app)
        : _app(app)
    {
    }
    QStringList remainingQmlWarnings() { return _driver.takeQmlWarnings(); }

private slots:
    void initTestCase();
    void startsInUkrainian();
    void viewMenuReadsUkrainian();
    void flyViewToolStripReadsUkrainian();
    void planViewFitsItsTexts();
    void settingsPagesReadUkrainian();
    void planViewGroupsFit();
    void planEditorsFit();
    void arduPilotConfigurationFits();
    void flyViewPagesFit();
    void arduPilotModesHiddenByDefault();
    void telemetryBarPresetFits();
    void analyzePagesFit();
    void px4ConfigurationFits();
    void px4ModesHiddenByDefault();
    void quitFromTheViewMenu();
    void cleanup();

private:
    QQuickWindow *window() const
    {
        const QList<QObject *> roots = _app->qmlEngine() ? _app->qmlEngine()->rootObjects() : QList<QObject *>();
        return roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(roots.constFirst());
    }
    QQuickItem *top() const
    {
        QQuickItem *item = window()->contentItem();
        while (item->parentItem()) {
            item = item->parentItem();
        }
        return item;
    }
    bool chooseView(const QString &entry)
    {
        return _driver.click(QStringLiteral("toolbar_zvrLogo")) && _driver.click(entry);
    }
    // What is cut off in the whole window, with the step's name.
    QStringList cutOff(const QString &step) const { return _driver.cutOffInWindow(step); }
    // Starts a simulated vehicle on the program's port and makes it the active one once its
    // parameters are in, closing the notes its arrival raises.
    void connectVehicle(SimulatedVehicle &sim, int systemId);
    // Connects the vehicle and visits every configuration page it offers, with their sections
    // and fixed entries.
    void configurationPagesFit(SimulatedVehicle &sim, int systemId);
    // Back to the fly view first, so that the next step starts from there either way; then
    // fails on what the visit found.
    void endOnFlyView(const QStringList &problems);
    // Opens the active vehicle's flight-mode menu: the modes the default list names (untranslated)
    // are hidden, `shown` is offered in Ukrainian and "Some Modes Hidden" shows.
    void modesHiddenByDefault(const QStringList &hidden, const QString &shown);

    ZVRApplication *_app;
    WalkthroughDriver _driver;
    LoopbackHttpServer _tiles;
    SimulatedVehicle _arduPilot;
    SimulatedVehicle _px4;
    quint16 _udpPort = 0;
};

void UkrainianWalkthroughTest::initTestCase()
{
    WalkthroughDriver::captureWarnings();
    // The map on the local tile server; nothing leaves the machine. The window keeps its
    // default size: no stored geometry.
    _tiles.serveTiles();
    QVERIFY(_tiles.start());
    UrlFactory::setDefaultHostOverrideForTest(_tiles.url(QString()));
    QSettings settings;
    QVERIFY(!settings.contains(QStringLiteral("qLocaleLanguage")));
    settings.setValue(QStringLiteral("FlightMap/mapProvider"), QStringLiteral("CustomURL"));
    settings.setValue(QStringLiteral("FlightMap/mapType"), QStringLiteral("Custom"));
    settings.setValue(QStringLiteral("customURL"),
                      _tiles.url(QString()).toString(QUrl::StripTrailingSlash) + QStringLiteral("/{z}/{x}/{y}.png"));
    // Only the test's own vehicles connect: one beside the test on the usual port would change the pages.
    _udpPort = freeUdpPort();
    QVERIFY(_udpPort != 0);
    settings.setValue(QStringLiteral("AutoConnect/udpListenPort"), _udpPort);
    settings.sync();

    _app->init();
    QVERIFY(window());
    _driver.setWindow(window());
    QVERIFY(QTest::qWaitForWindowExposed(window()));
}

void UkrainianWalkthroughTest::cleanup()
{
    if (QTest::currentTestFailed()) {
        _driver.leaveStep();
    }
    QCOMPARE(_driver.takeQmlWarnings(), QStringList());
}

void UkrainianWalkthroughTest::startsInUkrainian()
{
    // The catalogues' loading is checked on the real program's log (ZelvaroProcessTest).
    QCOMPARE(_app->getCurrentLanguage().name(), QStringLiteral("uk_UA"));
    // The first-run prompt, in Ukrainian.
    QQuickItem *title = _driver.waitForItem(QStringLiteral("popupDialog_title"));
    QVERIFY(title);
    QVERIFY2(readsUkrainian(title->property("text").toString()), qPrintable(title->property("text").toString()));
    const QString cut = cutOff(QStringLiteral("first-run prompt")).join(QLatin1Char('\n'));
    _driver.screenshot(QStringLiteral("uk-first-run-prompt"));
    QVERIFY(_driver.click(QStringLiteral("popupDialog_acceptButton")));
    QTRY_VERIFY(!_driver.visibleItem(QStringLiteral("popupDialog_title")));
    QVERIFY(_driver.visibleItem(QStringLiteral("mainView_fly")));
    QCOMPARE(cut, QString());
}

void UkrainianWalkthroughTest::viewMenuReadsUkrainian()
{
    QVERIFY(_driver.click(QStringLiteral("toolbar_zvrLogo")));
    QVERIFY(_driver.waitForItem(QStringLiteral("toolbar_viewFly")));
    QStringList english;
    for (const char *entry : {"toolbar_viewFly", "toolbar_viewPlan", "toolbar_viewConfigure", "toolbar_viewSettings",
                              "toolbar_viewClose"}) {
        QQuickItem *item = _driver.visibleItem(QLatin1String(entry));
        QVERIFY2(item, entry);
        const QStringList texts = WalkthroughDriver::visibleTexts(item);
        QVERIFY2(!texts.isEmpty(), entry);
        english += notUkrainian(texts);
    }
    QCOMPARE(english, QStringList());
    QCOMPARE(cutOff(QStringLiteral("view menu")).join(QLatin1Char('\n')), QString());
    _driver.screenshot(QStringLiteral("uk-view-menu"));
    QVERIFY(_driver.click(QStringLiteral("toolbar_viewFly")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("mainView_fly")));
}

void UkrainianWalkthroughTest::flyViewToolStripReadsUkrainian()
{
    QQuickItem *strip = _driver.waitForItem(QStringLiteral("flyViewToolStrip"));
    QVERIFY(strip);
    const QStringList texts = WalkthroughDriver::visibleTexts(strip);
    QVERIFY(!texts.isEmpty());
    QCOMPARE(notUkrainian(texts), QStringList());
    QCOMPARE(cutOff(QStringLiteral("fly view")).join(QLatin1Char('\n')), QString());
    _driver.screenshot(QStringLiteral("uk-fly-view"));
}

void UkrainianWalkthroughTest::planViewFitsItsTexts()
{
    QVERIFY(chooseView(QStringLiteral("toolbar_viewPlan")));
    QQuickItem *tree = _driver.waitForItem(QStringLiteral("planTreeView"));
    QVERIFY(tree);
    QVERIFY(WalkthroughDriver::visibleTexts(tree).filter(QRegularExpression(QStringLiteral("\\p{Cyrillic}"))).size() > 0);
    QCOMPARE(cutOff(QStringLiteral("plan view")).join(QLatin1Char('\n')), QString());
    _driver.screenshot(QStringLiteral("uk-plan-view"));
}

// Every page of the settings view, one click each: its name in the list is Ukrainian and
// nothing on it is cut off.
void UkrainianWalkthroughTest::settingsPagesReadUkrainian()
{
    QVERIFY(chooseView(QStringLiteral("toolbar_viewSettings")));
    QQuickItem *view = _driver.waitForItem(QStringLiteral("appSettingsView"));
    QVERIFY(view);
    QList<QQuickItem *> buttons;
    collectNamedLike(view, QStringLiteral("settingsPage_"), buttons);
    QVERIFY(buttons.size() > 5);
    QStringList pages;
    for (QQuickItem *button : std::as_const(buttons)) {
        pages.append(button->objectName());
    }
    QStringList problems;
    for (const QString &page : std::as_const(pages)) {
        QQuickItem *button = _driver.waitForItem(page);
        QVERIFY2(button, qPrintable(page));
        const QString name = button->property("text").toString();
        if (!readsUkrainian(name)) {
            problems.append(page + QStringLiteral(" reads ") + name);
        }
        // The list of pages is taller than the window.
        QVERIFY2(_driver.scrollIntoView(button), qPrintable(page));
        _driver.clickItem(button);
        QQuickItem *loader = nullptr;
        QTRY_VERIFY(loader = _driver.visibleItem(QStringLiteral("settingsPageLoader")));
        QTRY_VERIFY(loader->property("item").value<QObject *>());
        // Two frames: the page's layouts are placed, and what their sizes moved placed again.
        QuickLayoutWait::untilPolished(_driver.window());
        QuickLayoutWait::untilPolished(_driver.window());
        problems += cutOff(page);
        for (const QString &control : WalkthroughDriver::outsideTheirGroups(loader->property("item").value<QQuickItem *>())) {
            problems.append(page + QStringLiteral(": ") + control);
        }
        _driver.screenshot(QStringLiteral("uk-") + page);
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("mainView_fly")));
}

// Each group of the plan's tree from the bottom up, folded again after its visit, so that no
// group opening pushes one still to come out of the view.
void UkrainianWalkthroughTest::planViewGroupsFit()
{
    QVERIFY(chooseView(QStringLiteral("toolbar_viewPlan")));
    QVERIFY(_driver.waitForItem(QStringLiteral("planTree_missionGroup")));
    // The tree builds its rows over a few frames: its groups are read once it stands still.
    QStringList groups;
    const auto settled = [&] {
        const QStringList before = _driver.visibleNames(QStringLiteral("planTree_"));
        QuickLayoutWait::untilPolished(_driver.window());
        groups = _driver.visibleNames(QStringLiteral("planTree_"));
        return groups.size() > 1 && groups == before;
    };
    QTRY_VERIFY(settled());
    std::reverse(groups.begin(), groups.end());
    QStringList problems;
    for (const QString &group : std::as_const(groups)) {
        problems += _driver.visitEach({group}, [](const QString &) { return true; });
        if (!_driver.scrollIntoView(group) || !_driver.click(group)) {
            problems.append(group + QStringLiteral(": does not fold again"));
        }
    }
    endOnFlyView(problems);
}

// The editors of each kind of item, just inserted by the tool strip as a planner does, at the
// window's size and at 1280x720 and 1600x900: nothing cut off, no hint over another text.
void UkrainianWalkthroughTest::planEditorsFit()
{
    QVERIFY(chooseView(QStringLiteral("toolbar_viewPlan")));
    QQuickItem *map = _driver.waitForItem(QStringLiteral("planView_map"));
    QVERIFY(map);
    const QSize defaultSize = window()->size();
    QStringList problems;
    for (const QSize &size : {defaultSize, QSize(1280, 720), QSize(1600, 900)}) {
        window()->resize(size);
        QTRY_COMPARE(window()->size(), size);
        QuickLayoutWait::untilPolished(window());
        const QString at = QStringLiteral("%1x%2 ").arg(size.width()).arg(size.height());
        // The planned home by a click, then each tool's item; its editor opens as it comes.
        _driver.clickItem(map, QPointF(map->width() * 0.35, map->height() * 0.6));
        const auto inserted = [&](const QString &what) {
            QuickLayoutWait::untilPolished(window());
            QuickLayoutWait::untilPolished(window());
            problems += _driver.cutOffOnceSettled(at + what);
            _driver.screenshot(QStringLiteral("uk-editor-") + at.trimmed() + QLatin1Char('-') + what);
        };
        if (_driver.click(QStringLiteral("planTool_takeoff"), 3000)) {
            inserted(QStringLiteral("takeoff"));
        }
        if (_driver.click(QStringLiteral("planTool_waypoint"), 3000)) {
            _driver.clickItem(map, QPointF(map->width() * 0.45, map->height() * 0.4));
            _driver.click(QStringLiteral("planTool_waypoint"));
            inserted(QStringLiteral("waypoint"));
        }
        for (const QString &pattern : {QStringLiteral("Survey"), QStringLiteral("Corridor Scan"), QStringLiteral("Structure Scan")}) {
            if (_driver.click(QStringLiteral("planTool_pattern"), 3000)
                && _driver.click(QStringLiteral("planTool_pattern_") + pattern, 3000)) {
                inserted(pattern);
            } else {
                problems.append(at + pattern + QStringLiteral(": not offered"));
                _driver.pressKey(Qt::Key_Escape);
            }
        }
        if (_driver.click(QStringLiteral("planTool_land"), 3000)) {
            inserted(QStringLiteral("land"));
        }
        // Cleared for the next size.
        QVERIFY(_driver.click(QStringLiteral("planToolBar_clear")));
        QVERIFY(_driver.click(QStringLiteral("planMessageDialog_accept")));
        QTRY_VERIFY(!_driver.visibleItem(QStringLiteral("planMessageDialog_accept")));
    }
    window()->resize(defaultSize);
    endOnFlyView(problems);
}

void UkrainianWalkthroughTest::connectVehicle(SimulatedVehicle &sim, int systemId)
{
    QVERIFY(sim.start(_udpPort));
    QTRY_VERIFY(MultiVehicleManager::instance()->getVehicleById(systemId)
                    && MultiVehicleManager::instance()->getVehicleById(systemId)->parameterManager()->parametersReady());
    for (int note = 0; note < 4; ++note) {
        if (!_driver.waitForItem(QStringLiteral("popupDialog_acceptButton"), 3000)) {
            break;
        }
        QVERIFY(_driver.click(QStringLiteral("popupDialog_acceptButton")));
    }
    if (MultiVehicleManager::instance()->activeVehicle()->id() != systemId) {
        // The selector is the toolbar's last indicator: the narrow window scrolls the row to it.
        QVERIFY(_driver.scrollIntoView(QStringLiteral("toolbar_multiVehicleSelector")));
        QVERIFY(_driver.click(QStringLiteral("toolbar_multiVehicleSelector")));
        QVERIFY(_driver.click(QStringLiteral("vehicleEntry_%1").arg(systemId)));
    }
    QTRY_COMPARE(MultiVehicleManager::instance()->activeVehicle()->id(), systemId);
}

void UkrainianWalkthroughTest::configurationPagesFit(SimulatedVehicle &sim, int systemId)
{
    connectVehicle(sim, systemId);
    if (QTest::currentTestFailed()) {
        return;
    }
    QVERIFY(chooseView(QStringLiteral("toolbar_viewConfigure")));
    // The pages' names are translated: any of them.
    QTRY_VERIFY(!_driver.visibleNames(QStringLiteral("configComponentButton_")).isEmpty());
    endOnFlyView(_driver.visitConfigurationPages());
}

void UkrainianWalkthroughTest::endOnFlyView(const QStringList &problems)
{
    QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("mainView_fly")));
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

// An ArduPilot copter with a real parameter set: every configuration page, section and fixed entry.
void UkrainianWalkthroughTest::arduPilotConfigurationFits()
{
    _arduPilot.setAutopilot(MAV_AUTOPILOT_ARDUPILOTMEGA);
    _arduPilot.setVehicleType(MAV_TYPE_QUADROTOR);
    QString error;
    QVERIFY2(_arduPilot.loadParameterFile(zvrSourcePath(QStringLiteral("test/Vehicle/AutoPilotPlugins/params/copter-quad.params")),
                                          &error),
             qPrintable(error));
    configurationPagesFit(_arduPilot, 1);
}

// With the vehicle there: the toolbar's indicator pages and the tool strip's panel.
void UkrainianWalkthroughTest::flyViewPagesFit()
{
    QVERIFY(_driver.visibleItem(QStringLiteral("mainView_fly")));
    const QStringList problems = _driver.visitFlyViewPages();
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

void UkrainianWalkthroughTest::modesHiddenByDefault(const QStringList &hidden, const QString &shown)
{
    QVERIFY(_driver.click(QStringLiteral("toolbar_flightModeIndicator")));
    QQuickItem *menu = _driver.waitForItem(QStringLiteral("flightModeMenu"));
    QVERIFY(menu);
    for (const QString &mode : hidden) {
        QQuickItem *row = WalkthroughDriver::itemBelow(menu, QStringLiteral("flightModeMenu_row_") + mode);
        QVERIFY2(row, qPrintable(mode));
        QVERIFY2(!row->isVisible(), qPrintable(mode + QStringLiteral(" is offered")));
    }
    QQuickItem *button = _driver.visibleItem(QStringLiteral("flightModeMenu_button_") + shown);
    QVERIFY2(button, qPrintable(shown));
    QVERIFY2(readsUkrainian(button->property("text").toString()), qPrintable(button->property("text").toString()));
    QVERIFY(_driver.visibleItem(QStringLiteral("flightModeMenu_someHidden")));
    _driver.pressKey(Qt::Key_Escape);
    QTRY_VERIFY(!_driver.visibleItem(QStringLiteral("indicatorDrawerLoader")));
}

void UkrainianWalkthroughTest::arduPilotModesHiddenByDefault()
{
    modesHiddenByDefault({QStringLiteral("Acro"), QStringLiteral("Circle"), QStringLiteral("Drift"), QStringLiteral("Sport"),
                          QStringLiteral("Flip"), QStringLiteral("Brake"), QStringLiteral("Guided"), QStringLiteral("Turtle")},
                         QStringLiteral("Stabilize"));
}

// The telemetry bar's presets, unlocked by a press and hold: the dialog whole, and the copter's
// nine columns with the vehicle there inside the window (they reached past its left edge).
void UkrainianWalkthroughTest::telemetryBarPresetFits()
{
    QQuickItem *bar = _driver.waitForItem(QStringLiteral("telemetryValuesBarUnlockArea"));
    QVERIFY(bar);
    _driver.pressAndHold(bar, 1500);
    QVERIFY(_driver.click(QStringLiteral("valueGridPresetsButton")));
    QVERIFY(_driver.waitForItem(QStringLiteral("valueGridPresetName")));
    QuickLayoutWait::untilPolished(_driver.window());
    QStringList problems = cutOff(QStringLiteral("telemetry bar presets"));
    _driver.screenshot(QStringLiteral("uk-telemetry-presets"));
    QVERIFY(_driver.click(QStringLiteral("valueGridPreset_Коптер")));
    QVERIFY(_driver.click(QStringLiteral("popupDialog_acceptButton")));
    QTRY_VERIFY(!_driver.visibleItem(QStringLiteral("popupDialog_acceptButton")));
    QVERIFY(_driver.click(QStringLiteral("popupDialog_rejectButton")));
    QTRY_VERIFY(!_driver.visibleItem(QStringLiteral("valueGridPresetName")));
    QVERIFY(_driver.click(QStringLiteral("valueGridLock")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("telemetryValuesBarUnlockArea")));
    QuickLayoutWait::untilPolished(_driver.window());
    QuickLayoutWait::untilPolished(_driver.window());
    problems += cutOff(QStringLiteral("telemetry bar of the copter preset"));
    _driver.screenshot(QStringLiteral("uk-telemetry-copter"));
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

void UkrainianWalkthroughTest::analyzePagesFit()
{
    QVERIFY(chooseView(QStringLiteral("toolbar_viewAnalyze")));
    QTRY_VERIFY(!_driver.visibleNames(QStringLiteral("analyzeButton_")).isEmpty());
    const QStringList problems = _driver.visitEach(_driver.visibleNames(QStringLiteral("analyzeButton_")), [this](const QString &entry) {
        QQuickItem *button = _driver.visibleItem(entry);
        return button && button->property("checked").toBool();
    });
    endOnFlyView(problems);
}

// A PX4 quad beside the copter, made the active vehicle: every configuration page.
void UkrainianWalkthroughTest::px4ConfigurationFits()
{
    _px4.setAutopilot(MAV_AUTOPILOT_PX4);
    _px4.setSystemId(3);
    _px4.setVehicleType(MAV_TYPE_QUADROTOR);
    _px4.setFirmwareVersion(1, 15, 0);
    QString error;
    QVERIFY2(_px4.loadParameterFile(zvrSourcePath(QStringLiteral("test/Vehicle/AutoPilotPlugins/params/px4-quad.params")), &error),
             qPrintable(error));
    QFile actuatorMetadata(zvrSourcePath(QStringLiteral("test/Vehicle/Actuators/fixtures/quad_x.json")));
    QVERIFY(actuatorMetadata.open(QIODevice::ReadOnly));
    _px4.serveActuatorMetadata(actuatorMetadata.readAll());
    configurationPagesFit(_px4, 3);
}

void UkrainianWalkthroughTest::px4ModesHiddenByDefault()
{
    QCOMPARE(MultiVehicleManager::instance()->activeVehicle()->id(), 3);
    modesHiddenByDefault({QStringLiteral("Manual"), QStringLiteral("Offboard"), QStringLiteral("Rattitude"),
                          QStringLiteral("Precision Land")},
                         QStringLiteral("Position"));
}

void UkrainianWalkthroughTest::quitFromTheViewMenu()
{
    QVERIFY(chooseView(QStringLiteral("toolbar_viewClose")));
    if (_driver.waitForItem(QStringLiteral("popupDialog_acceptButton"), 2000)) {
        QVERIFY(_driver.click(QStringLiteral("popupDialog_acceptButton")));
    }
    QTRY_VERIFY(!window()->isVisible());
}

ZVR_TEST_MAIN_FUNCTION(UkrainianWalkthroughTest)
{
    return runWalkthroughInApplication<UkrainianWalkthroughTest>(argc, argv);
}

#include "UkrainianWalkthroughTest.moc"
