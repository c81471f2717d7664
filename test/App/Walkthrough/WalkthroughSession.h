#pragma once

#include "LoopbackHttpServer.h"
#include "MultiVehicleManager.h"
#include "SimulatedVehicle.h"
#include "TestLanguage.h"
#include "TestWait.h"
#include "Vehicle.h"
#include "WalkthroughDriver.h"
#include "../WalkthroughInApplication.h"
#include "ZVRApplication.h"
#include "ZvrTestMain.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QJsonValue>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointF>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>
#include <QtPositioning/QGeoCoordinate>
#include <QtQml/QQmlApplicationEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <functional>

class PlanMasterController;

// The program used as a person uses it: the real main window and its engine, a simulated
// ArduPilot vehicle on loopback UDP and a local tile server, driven only by clicks on what is
// visible. Each walkthrough (a file beside this one, one view or one kind of work) is a
// subclass whose private slots are its steps, run in order in a program of its own: a step may
// build on the steps before it in its file, never on another file's. Every walkthrough ends as
// a person ends the program (Close in the view menu, Yes to the question), and its exit code
// and saved telemetry log are checked once it has ended. With ZVR_SCREENSHOT_DIR set each step
// keeps a picture in a folder named after the walkthrough.
class WalkthroughSession : public QObject
{
    Q_OBJECT

public:
    // What stands before the first step.
    enum class Start {
        Fresh,            // the first start's prompt still open, no vehicle
        VehicleConnected, // the prompt closed, vehicle 1 (ArduPilot quad) connected and active
        PlaneToo,         // and vehicle 2, an ArduPilot plane, beside it
    };

    WalkthroughSession(ZVRApplication *app, Start start);
    // The QML warnings since the last step (those of the shutdown).
    QStringList remainingQmlWarnings() { return _driver.takeQmlWarnings(); }

    // Around the run: live video is on for every walkthrough, as the camera steps need it; a
    // run in which a vehicle armed fails without a saved telemetry log.
    static void prepareProcess();
    static int checkTelemetryLog(int result);

private slots:
    // Qt Test finds these by name; every private slot of a subclass is a step.
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

protected:
    static constexpr int kMissionWaypoints = 5;
    // The ground height the local elevation service gives everywhere.
    static constexpr int kGroundHeight = 421;

    // The shared beginnings, each checked as it goes (a failure is the calling step's).
    // The first start's prompt, closed by its Ok.
    void firstStart();
    // Vehicle 1 with its parameters, mission, files, logs and shell, until the fly view draws
    // its mission.
    void connectVehicle();
    // Vehicle 2's firmware, id, type and parameters, not yet started.
    void preparePlane();
    // Vehicle 2 started and its notes closed; vehicle 1 active again in the fly view.
    void connectPlane();

    QQuickWindow *window() const
    {
        const QList<QObject *> roots = _app->qmlEngine() ? _app->qmlEngine()->rootObjects() : QList<QObject *>();
        return roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(roots.constFirst());
    }
    Vehicle *vehicle() const { return MultiVehicleManager::instance()->activeVehicle(); }
    QString textOf(const QString &objectName) const
    {
        QQuickItem *item = _driver.visibleItem(objectName);
        return item ? item->property("text").toString() : QString();
    }
    // Opens the view menu from the logo and picks an entry.
    bool chooseView(const QString &entry);
    // The numbered waypoints drawn on a map.
    int waypointsOn(const QString &mapName) const;
    // Opens a drop-down and clicks one of its entries.
    bool chooseInCombo(const QString &comboName, const QString &entry);
    // The newest MANUAL_CONTROL the simulated vehicle received.
    bool lastManualControl(mavlink_manual_control_t &control) const;
    // Clicks the fly map at a point given in fractions of its size from its centre; where
    // the click menu that opens says the click was (invalid when none opened).
    QGeoCoordinate clickFlyMap(QPointF fromCentre);
    // Makes a vehicle the active one through the toolbar's selector.
    bool activateVehicle(int id);
    // An ArduPilot quad with the given id, not yet started.
    static void prepareQuad(SimulatedVehicle &sim, int id);
    // Waits for a vehicle just started to have its parameters, closes the notes its arrival
    // opens and makes it the active one in the fly view.
    bool flyNewVehicle(int id);
    // Opens the Video settings page and picks a source type; the address field it shows.
    QQuickItem *chooseVideoSourceType(const QString &label);
    // The plan view's controller while the plan view is shown, else null.
    PlanMasterController *planController() const;
    // An entry of the plan toolbar's menu, once no transfer hides it.
    bool clickPlanMenu(const QString &item);
    // Clicks each entry in turn, waits until `shown(entry)` says its page is up and drawn, and
    // returns the QML warnings each page raised and its texts cut off under the entry's name,
    // with the entries whose page never came.
    QStringList visitEach(const QStringList &entries, const std::function<bool(const QString &)> &shown);
    // The plan tree makes rows only for what it shows: a row an opened group pushed out of
    // sight is brought back by the wheel, up and then down, before it is looked for.
    void revealPlanTreeRow(const QString &objectName);
    // The plan view's question or message once it is up, with its text; empty when none came
    // or it came without a text a person could read.
    QString planDialogText();
    // A button of the file (or folder) dialog Qt draws (its buttons carry no name); null when
    // not shown.
    QQuickItem *fileDialogButton(const QString &text, const QString &list = QStringLiteral("fileDialogListView")) const
    {
        QQuickItem *view = _driver.visibleItem(list);
        return view ? WalkthroughDriver::visibleButtonBelow(view->parentItem(), text) : nullptr;
    }
    // In the file or folder dialog Qt draws: selects the entry of that name where the dialog
    // shows its list, and presses Open.
    bool openListedInDialog(const QString &name, bool folder = false, int timeoutMs = 10000);
    // The vehicle configuration's pages of the active vehicle, and its fixed entries.
    QStringList visitConfigurationPages();

    // The index of the first item (after home) two uploads of one plan disagree on, or -1.
    static int firstDifferentItem(const QList<mavlink_mission_item_int_t> &first,
                                  const QList<mavlink_mission_item_int_t> &second);
    // Where two JSON values first differ, as a path with both values, or empty when equal.
    static QString jsonDifference(const QJsonValue &a, const QJsonValue &b, const QString &path = QStringLiteral("mission"));

    ZVRApplication *_app;
    WalkthroughDriver _driver;
    LoopbackHttpServer _tiles;
    SimulatedVehicle _sim;
    SimulatedVehicle _secondSim;
    QTemporaryDir _ftpRoot;
    quint16 _udpPort = 0;

private:
    const Start _start;
    // Each step's time goes to the log, so a step that waited long is found in any run.
    QElapsedTimer _stepTime;
};

// Runs a walkthrough inside the application's event loop, as the program runs, in English.
template <typename Walkthrough>
int runWalkthrough(int argc, char **argv)
{
    WalkthroughSession::prepareProcess();
    return WalkthroughSession::checkTelemetryLog(
        runWalkthroughInApplication<Walkthrough>(argc, argv, [](ZVRApplication &app) { zvrUseEnglish(&app); }));
}

// A walkthrough's entry, at the end of its file.
#define ZVR_WALKTHROUGH_TEST_MAIN(Walkthrough)                                                          \
    ZVR_TEST_MAIN_FUNCTION(Walkthrough)                                                                 \
    {                                                                                                   \
        return runWalkthrough<Walkthrough>(argc, argv);                                                 \
    }
