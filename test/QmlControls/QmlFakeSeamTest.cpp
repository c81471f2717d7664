#include "QmlFakeSeam.h"
#include "QmlTestSupport.h"
#include "TestSourceTree.h"
#include "VehicleTestSupport.h"

#include "BatteryFactGroup.h"
#include "FTPController.h"
#include "Fact.h"
#include "Gimbal.h"
#include "GimbalController.h"
#include "Joystick.h"
#include "JoystickManager.h"
#include "MavlinkCameraControlInterface.h"
#include "MissionController.h"
#include "MultiVehicleManager.h"
#include "PlanMasterController.h"
#include "RemoteIDManager.h"
#include "SettingsManager.h"
#include "Vehicle.h"
#include "VideoManager.h"
#include "ZVRCameraManager.h"
#include "ZVRCorePlugin.h"
#include "ZVRPositionManager.h"
#include "ZelvaroQmlGlobal.h"

#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QSet>
#include <QtCore/QTemporaryDir>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtTest/QTest>

#include <memory>


class QmlFakeSeamTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void checkFindsStrayMembers();
    void fakeHasOnlyRealMembers_data();
    void fakeHasOnlyRealMembers();
    void everyFakeIsChecked();

private:
    struct Real
    {
        const QMetaObject *meta = nullptr;
        const QObject *instance = nullptr;
    };
    // The root object of a fake file; a singleton's, through its module.
    QObject *_load(const QString &file, QString *error);

    QTemporaryDir _settingsDir;
    QQmlEngine *_engine = nullptr;
    QHash<QString, Real> _real;
    QList<QObject *> _loaded;
};

void QmlFakeSeamTest::initTestCase()
{
    // A real vehicle answers for what its properties hold (the fact groups are subclasses of
    // the FactGroup the property names), its cameras and gimbals included.
    MultiVehicleManager::instance()->setVehicleServices(
        {.gimbalController = &GimbalController::makeForVehicle, .cameraManager = &ZVRCameraManager::makeForVehicle});
    QVERIFY(VehicleTestSupport::initEnvironment(_settingsDir));
    Vehicle *vehicle = MultiVehicleManager::instance()->offlineEditingVehicle();
    QVERIFY(vehicle);

    _real = {
        {QStringLiteral("Vehicle"), {&Vehicle::staticMetaObject, vehicle}},
        {QStringLiteral("FTPController"), {&FTPController::staticMetaObject, nullptr}},
        {QStringLiteral("GimbalController"), {&GimbalController::staticMetaObject, nullptr}},
        {QStringLiteral("Joystick"), {&Joystick::staticMetaObject, nullptr}},
        {QStringLiteral("JoystickManager"), {&JoystickManager::staticMetaObject, nullptr}},
        {QStringLiteral("MultiVehicleManager"), {&MultiVehicleManager::staticMetaObject, nullptr}},
        {QStringLiteral("RemoteIDManager"), {&RemoteIDManager::staticMetaObject, nullptr}},
        {QStringLiteral("VideoManager"), {&VideoManager::staticMetaObject, nullptr}},
        {QStringLiteral("ZelvaroQmlGlobal"), {&ZelvaroQmlGlobal::staticMetaObject, nullptr}},
        {QStringLiteral("Fact"), {&Fact::staticMetaObject, nullptr}},
        {QStringLiteral("SettingsManager"), {&SettingsManager::staticMetaObject, SettingsManager::instance()}},
        {QStringLiteral("PlanMasterController"), {&PlanMasterController::staticMetaObject, nullptr}},
        {QStringLiteral("MissionController"), {&MissionController::staticMetaObject, nullptr}},
        {QStringLiteral("ZVRCorePlugin"), {&ZVRCorePlugin::staticMetaObject, nullptr}},
        {QStringLiteral("ZVRPositionManager"), {&ZVRPositionManager::staticMetaObject, nullptr}},
        {QStringLiteral("Gimbal"), {&Gimbal::staticMetaObject, nullptr}},
        {QStringLiteral("BatteryFactGroup"), {&BatteryFactGroup::staticMetaObject, nullptr}},
        {QStringLiteral("MavlinkCameraControlInterface"), {&MavlinkCameraControlInterface::staticMetaObject, nullptr}},
    };

    _engine = new QQmlEngine(this);
    QmlTestSupport::setUpEngine(*_engine);
}

void QmlFakeSeamTest::cleanupTestCase()
{
    qDeleteAll(_loaded);
    _loaded.clear();
}

QObject *QmlFakeSeamTest::_load(const QString &file, QString *error)
{
    const QString path = zvrSourcePath(file);
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1").arg(path);
        return nullptr;
    }
    QQmlComponent component(_engine);
    QObject *object = nullptr;
    if (source.readAll().contains("pragma Singleton")) {
        // A singleton is reached through its module, named by its folder.
        const QFileInfo info(path);
        component.setData(QStringLiteral("import QtQml\nimport %1\nQtObject { property QtObject held: %2 }")
                              .arg(info.dir().dirName(), info.baseName())
                              .toUtf8(),
                          QUrl());
        QObject *holder = component.create();
        if (holder) {
            _loaded.append(holder);
            object = holder->property("held").value<QObject *>();
        }
    } else {
        component.loadUrl(QUrl::fromLocalFile(path));
        object = component.create();
        if (object) {
            _loaded.append(object);
        }
    }
    if (!object) {
        *error = component.errorString();
    }
    return object;
}

void QmlFakeSeamTest::checkFindsStrayMembers()
{
    // A stray property, method and signal, at the top and in a nested fake, a property of the
    // wrong kind and a stray enum key, each named; notify signals, a nested fake's real members
    // and listed instruments pass.
    QQmlComponent component(_engine);
    component.setData(R"(
import QtQuick
QtObject {
    property bool armed: false
    property bool flyingFast: false
    property real roll: 3.5
    property var calls: []
    property var supports: QtObject { property bool guidedMode: true; property bool warpDrive: false }
    signal newFormattedMessage(string text)
    signal landed()
    function guidedModeLand() { }
    function doSetHomeNow(coordinate) { }
}
)",
                      QUrl(QStringLiteral("file:///seam/StrayFake.qml")));
    std::unique_ptr<QObject> fake(component.create());
    QVERIFY2(fake, qPrintable(component.errorString()));

    const Real vehicle = _real.value(QStringLiteral("Vehicle"));
    const QStringList faults = QmlFakeSeam::faults(fake.get(), vehicle.meta, vehicle.instance,
                                                   QStringLiteral("StrayFake.qml"), {QStringLiteral("calls")});
    const QStringList expected{
        QStringLiteral("StrayFake.qml: flyingFast (property) is not a member of Vehicle"),
        QStringLiteral("StrayFake.qml: roll is a double in the fake but a Fact* in Vehicle"),
        QStringLiteral("StrayFake.qml: supports.warpDrive (property) is not a member of VehicleSupports"),
        QStringLiteral("StrayFake.qml: landed (signal) is not a member of Vehicle"),
        QStringLiteral("StrayFake.qml: doSetHomeNow (method) is not a member of Vehicle"),
    };
    QCOMPARE(faults, expected);

    // An enum key the real class lacks, or one with another value.
    QmlFakeSeam::SeamCheck enums(QStringLiteral("StrayGlobal.qml"), {});
    enums.checkEnums(
        QStringLiteral("enum AltitudeFrame { AltitudeFrameMixed, AltitudeFrameRelative = 2, AltitudeFrameSea }"),
        &ZelvaroQmlGlobal::staticMetaObject);
    const QString stray = QStringLiteral("StrayGlobal.qml: AltitudeFrame.%1 (enum key) is not a member of ZelvaroQmlGlobal");
    QCOMPARE(enums.faults, (QStringList{stray.arg(QStringLiteral("AltitudeFrameRelative=2")),
                                        stray.arg(QStringLiteral("AltitudeFrameSea=3"))}));
}

namespace FakeTable {

// One object a fake file holds and the real class it stands in for: the file's root (an empty
// path), or, in a file that gathers a scene's fakes, an object the root holds (a dotted path).
struct StandIn
{
    QString path;
    QString realClass;
};

struct FakeRow
{
    const char *name;
    QString file;
    QList<StandIn> standIns;
    // Members that are the test's own instruments (a call log, scripted answers, a helper
    // that records), by their path from the file's root: a page never reaches them, so they
    // need no real counterpart.
    QStringList instruments;
};

QList<FakeRow> fakeRows()
{
    // FakeVehicle's, wherever it is used: its call log, and the scripted answers of
    // guidedModeGotoLocation(), vehicleClassInternalName() and untranslatedFlightModeName().
    const QStringList fakeVehicle{QStringLiteral("*.calls"), QStringLiteral("*._record"),
                                  QStringLiteral("*.gotoRefused"), QStringLiteral("*.vehicleClass"),
                                  QStringLiteral("*.untranslatedNames")};
    return {
        {"fly view vehicle", QStringLiteral("test/QmlControls/fakes/FakeVehicle.qml"), {{{}, QStringLiteral("Vehicle")}},
         fakeVehicle},
        {"FTP controller", QStringLiteral("test/QmlControls/fakes/FakeFTPController.qml"),
         {{{}, QStringLiteral("FTPController")}},
         {QStringLiteral("calls"), QStringLiteral("refuse"), QStringLiteral("refusalError"), QStringLiteral("_call"),
          QStringLiteral("setEntries")}},
        {"toolbar vehicle", QStringLiteral("test/Toolbar/fakes/FakeVehicle.qml"), {{{}, QStringLiteral("Vehicle")}},
         {QStringLiteral("controlRequests"), QStringLiteral("revertTimerStarts"), QStringLiteral("roiCoordinate")}},
        {"gimbal controller", QStringLiteral("test/Toolbar/fakes/FakeGimbalController.qml"),
         {{{}, QStringLiteral("GimbalController")}}, {QStringLiteral("commands"), QStringLiteral("_record")}},
        {"joystick", QStringLiteral("test/Toolbar/fakes/FakeJoystick.qml"), {{{}, QStringLiteral("Joystick")}},
         {QStringLiteral("touchpads"), QStringLiteral("gyroscope"), QStringLiteral("gyroscopeRate")}},
        {"joystick manager", QStringLiteral("test/Toolbar/fakes/FakeJoystickManager.qml"),
         {{{}, QStringLiteral("JoystickManager")}}, {}},
        {"vehicle manager", QStringLiteral("test/Toolbar/fakes/FakeMultiVehicleManager.qml"),
         {{{}, QStringLiteral("MultiVehicleManager")}}, {QStringLiteral("lookedUpIds")}},
        {"remote ID manager", QStringLiteral("test/Toolbar/fakes/FakeRemoteIDManager.qml"),
         {{{}, QStringLiteral("RemoteIDManager")}}, {QStringLiteral("emergencyRequests")}},
        {"video manager", QStringLiteral("test/FlyView/fakes/FakeVideoManager.qml"),
         {{{}, QStringLiteral("VideoManager")}}, {QStringLiteral("calls"), QStringLiteral("_record")}},
        {"fact", QStringLiteral("test/QmlControls/fakes/FakeFact.qml"), {{{}, QStringLiteral("Fact")}}, {}},
        {"fly view scene", QStringLiteral("test/FlyView/fakes/FlyViewSceneFakes.qml"),
         {{QStringLiteral("settingsManager"), QStringLiteral("SettingsManager")},
          {QStringLiteral("vehicle"), QStringLiteral("Vehicle")},
          {QStringLiteral("multiVehicleManager"), QStringLiteral("MultiVehicleManager")},
          {QStringLiteral("plan"), QStringLiteral("PlanMasterController")}},
         fakeVehicle + QStringList{QStringLiteral("vehicle.trajectoryPoints.points")}},
        {"checklist scene", QStringLiteral("test/FlyView/fakes/FlyViewChecklistSceneFakes.qml"),
         {{QStringLiteral("settingsManager"), QStringLiteral("SettingsManager")},
          {QStringLiteral("corePlugin"), QStringLiteral("ZVRCorePlugin")},
          {QStringLiteral("vehicle"), QStringLiteral("Vehicle")},
          {QStringLiteral("multiVehicleManager"), QStringLiteral("MultiVehicleManager")},
          {QStringLiteral("plan"), QStringLiteral("PlanMasterController")},
          // What the fake battery list hands out; the list holds it in a member of its own.
          {QStringLiteral("vehicle.batteries.battery"), QStringLiteral("BatteryFactGroup")}},
         fakeVehicle + QStringList{QStringLiteral("vehicle.batteries.battery")}},
        {"panels scene", QStringLiteral("test/FlyView/fakes/FlyViewPanelsSceneFakes.qml"),
         {{QStringLiteral("settingsManager"), QStringLiteral("SettingsManager")},
          {QStringLiteral("vehicle1"), QStringLiteral("Vehicle")},
          {QStringLiteral("vehicle2"), QStringLiteral("Vehicle")},
          {QStringLiteral("vehicle3"), QStringLiteral("Vehicle")},
          {QStringLiteral("multiVehicleManager"), QStringLiteral("MultiVehicleManager")},
          {QStringLiteral("mission"), QStringLiteral("MissionController")}},
         // "id" cannot be set where a vehicle is declared: the scene sets vehicleId instead.
         fakeVehicle + QStringList{QStringLiteral("*.vehicleId"), QStringLiteral("multiVehicleManager.selectedVehicles.list")}},
        {"video scene", QStringLiteral("test/FlyView/fakes/FlyViewVideoSceneFakes.qml"),
         {{QStringLiteral("videoManager"), QStringLiteral("VideoManager")},
          {QStringLiteral("settingsManager"), QStringLiteral("SettingsManager")},
          {QStringLiteral("vehicle"), QStringLiteral("Vehicle")},
          {QStringLiteral("gimbalController"), QStringLiteral("GimbalController")},
          {QStringLiteral("camera"), QStringLiteral("MavlinkCameraControlInterface")},
          {QStringLiteral("multiVehicleManager"), QStringLiteral("MultiVehicleManager")}},
         {QStringLiteral("*.calls"), QStringLiteral("*._record")}},
        {"guided scene", QStringLiteral("test/FlyView/fakes/GuidedSceneFakes.qml"),
         {{QStringLiteral("vehicle"), QStringLiteral("Vehicle")},
          {QStringLiteral("manager"), QStringLiteral("MultiVehicleManager")},
          {QStringLiteral("mission"), QStringLiteral("MissionController")}},
         fakeVehicle + QStringList{QStringLiteral("mission.resumedAt")}},
        {"toolbar scene", QStringLiteral("test/Toolbar/ToolbarSceneFakes.qml"),
         {{QStringLiteral("vehicle"), QStringLiteral("Vehicle")},
          {QStringLiteral("manager"), QStringLiteral("MultiVehicleManager")},
          {QStringLiteral("settingsManager"), QStringLiteral("SettingsManager")}},
         fakeVehicle},
        {"flight map scene", QStringLiteral("test/FlightMap/fakes/FlightMapSceneFakes.qml"),
         {{QStringLiteral("settingsManager"), QStringLiteral("SettingsManager")},
          {QStringLiteral("positionManager"), QStringLiteral("ZVRPositionManager")},
          {QStringLiteral("gimbal1"), QStringLiteral("Gimbal")},
          {QStringLiteral("gimbal2"), QStringLiteral("Gimbal")},
          {QStringLiteral("vehicle"), QStringLiteral("Vehicle")},
          {QStringLiteral("multiVehicleManager"), QStringLiteral("MultiVehicleManager")}},
         {}},
        {"map widgets scene", QStringLiteral("test/FlightMap/fakes/MapWidgetsSceneFakes.qml"),
         {{QStringLiteral("settingsManager"), QStringLiteral("SettingsManager")},
          {QStringLiteral("camera"), QStringLiteral("MavlinkCameraControlInterface")},
          {QStringLiteral("vehicle"), QStringLiteral("Vehicle")},
          {QStringLiteral("multiVehicleManager"), QStringLiteral("MultiVehicleManager")}},
         {QStringLiteral("camera.resetCalls"), QStringLiteral("camera.formatCalls"),
          QStringLiteral("camera.takePhotoCalls"), QStringLiteral("camera.stopTakePhotoCalls"),
          QStringLiteral("camera.videoModeCalls"), QStringLiteral("camera.photoModeCalls"),
          QStringLiteral("camera.settingFacts")}},
        {"QML global", QStringLiteral("test/QmlControls/stubs/Zelvaro/Zelvaro.qml"),
         {{{}, QStringLiteral("ZelvaroQmlGlobal")}},
         {QStringLiteral("clipboard"), QStringLiteral("_settings"), QStringLiteral("lastMessage")}},
    };
}

// QML files under test/ that look like fakes but stand in for no C++ class.
const QHash<QString, QString> &notCppStandIns()
{
    static const QHash<QString, QString> files{
        {QStringLiteral("test/Toolbar/fakes/TestWindow.qml"), QStringLiteral("the QML main window")},
        {QStringLiteral("test/FlyView/Viewer3DFakeScene.qml"), QStringLiteral("the QML 3D scene")},
    };
    return files;
}

} // namespace FakeTable

void QmlFakeSeamTest::fakeHasOnlyRealMembers_data()
{
    QTest::addColumn<int>("row");

    const QList<FakeTable::FakeRow> rows = FakeTable::fakeRows();
    for (int row = 0; row < rows.size(); ++row) {
        QTest::newRow(rows.at(row).name) << row;
    }
}

void QmlFakeSeamTest::fakeHasOnlyRealMembers()
{
    QFETCH(int, row);
    const FakeTable::FakeRow fake = FakeTable::fakeRows().at(row);

    QString error;
    QObject *root = _load(fake.file, &error);
    QVERIFY2(root, qPrintable(error));
    QFile source(zvrSourcePath(fake.file));
    QVERIFY(source.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(source.readAll());

    QmlFakeSeam::SeamCheck check(fake.file, fake.instruments);
    for (const FakeTable::StandIn &standIn : fake.standIns) {
        QVERIFY2(_real.contains(standIn.realClass), qPrintable(standIn.realClass));
        const Real real = _real.value(standIn.realClass);
        if (standIn.path.isEmpty()) {
            check.check(root, real.meta, real.instance, QString());
            check.checkEnums(text, real.meta);
            continue;
        }
        QObject *held = root;
        for (const QString &step : standIn.path.split(QLatin1Char('.'))) {
            held = held ? held->property(step.toLatin1().constData()).value<QObject *>() : nullptr;
        }
        QVERIFY2(held, qPrintable(QStringLiteral("%1 holds no object in %2").arg(standIn.path, fake.file)));
        check.check(held, real.meta, real.instance, standIn.path + QLatin1Char('.'));
    }
    // In a file that gathers a scene's fakes, every fake it holds stands in for a class.
    if (!fake.standIns.first().path.isEmpty()) {
        const QMetaObject *meta = root->metaObject();
        for (int i = QmlFakeSeam::cppBase(meta)->propertyCount(); i < meta->propertyCount(); ++i) {
            const QObject *held = meta->property(i).read(root).value<QObject *>();
            const QString name = QString::fromLatin1(meta->property(i).name());
            if (held && QmlFakeSeam::isQmlLevel(held->metaObject()) && !check.visited(held) && !fake.instruments.contains(name)) {
                check.faults.append(QStringLiteral("%1: %2 stands in for no class in the table").arg(fake.file, name));
            }
        }
    }
    QVERIFY2(check.faults.isEmpty(), qPrintable(check.faults.join(QLatin1Char('\n'))));
}

void QmlFakeSeamTest::everyFakeIsChecked()
{
    // Every file of a fakes or stubs folder, and every other file named as a fake, has a row
    // in the table or stands in for no C++ class.
    QSet<QString> known;
    for (const FakeTable::FakeRow &row : FakeTable::fakeRows()) {
        known.insert(row.file);
    }
    const QString top = zvrSourcePath(QStringLiteral("test"));
    QStringList unchecked;
    for (QDirIterator it(top, {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString relative = QStringLiteral("test/") + QDir(top).relativeFilePath(it.next());
        const QStringList folders = relative.split(QLatin1Char('/'));
        const bool looksFake = folders.contains(QStringLiteral("fakes")) || folders.contains(QStringLiteral("stubs"))
                               || it.fileName().contains(QStringLiteral("Fake"));
        if (looksFake && !known.contains(relative) && !FakeTable::notCppStandIns().contains(relative)) {
            unchecked.append(relative);
        }
    }
    QVERIFY2(unchecked.isEmpty(), qPrintable(QStringLiteral("fakes with no real class to compare with: ")
                                             + unchecked.join(QStringLiteral(", "))));
}

QTEST_MAIN(QmlFakeSeamTest)
#include "QmlFakeSeamTest.moc"
