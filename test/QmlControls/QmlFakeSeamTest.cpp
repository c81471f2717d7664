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
#include "ZVRCorePlugin.h"
#include "ZVRPositionManager.h"
#include "ZelvaroQmlGlobal.h"

#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QTemporaryDir>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtTest/QTest>

#include <algorithm>
#include <memory>

// A QML fake may carry only members its real class has: a page that calls a member only the
// fake knows passes its test and does nothing in the program. Each fake is compared, member
// by member, with the real meta-object; objects a fake nests (vehicle.supports, a fact) are
// compared with the class the real property holds.
namespace FakeSeam {

// A meta-object made from QML (a file's type, an inline component or an object that declares
// members) rather than C++: moc gives every C++ class a static metacall, QML's meta-objects
// are built at run time without one.
bool isQmlLevel(const QMetaObject *meta)
{
    return meta->d.static_metacall == nullptr;
}

const QMetaObject *cppBase(const QMetaObject *meta)
{
    while (meta && isQmlLevel(meta)) {
        meta = meta->superClass();
    }
    return meta;
}

// TEMPORARY: members of Vehicle that the fly view already uses and that are being added to
// Vehicle on another branch. Remove this list once that branch is merged.
bool expectedSoonOnVehicle(const QMetaObject *real, const QString &member)
{
    static const QStringList members{
        QStringLiteral("requiresGpsFix"), QStringLiteral("gotoFlightMode"), QStringLiteral("doSetHome"),
        QStringLiteral("orbitActive"), QStringLiteral("orbitMapCircle"),
    };
    return real->inherits(&Vehicle::staticMetaObject) && members.contains(member);
}

// What a page can do with a property's value: a fake's typed property must hold the same kind
// as the real one (a number where the real class hands out a Fact fails only in the program).
// Empty for types that say nothing (var) or that QML converts freely.
QString valueKind(const QMetaType &type)
{
    if (type.flags().testFlag(QMetaType::PointerToQObject)) {
        return QStringLiteral("object");
    }
    if (type.flags().testFlag(QMetaType::IsEnumeration)) {
        return QStringLiteral("number");
    }
    switch (type.id()) {
    case QMetaType::Bool:
        return QStringLiteral("bool");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return QStringLiteral("number");
    case QMetaType::QString:
        return QStringLiteral("string");
    case QMetaType::QPoint:
    case QMetaType::QPointF:
        return QStringLiteral("point");
    case QMetaType::QRect:
    case QMetaType::QRectF:
        return QStringLiteral("rect");
    case QMetaType::QSize:
    case QMetaType::QSizeF:
        return QStringLiteral("size");
    default:
        return {};
    }
}

bool hasPublicMethod(const QMetaObject *meta, const QByteArray &name, bool signalOnly)
{
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.name() == name && method.access() == QMetaMethod::Public
            && (!signalOnly || method.methodType() == QMetaMethod::Signal)) {
            return true;
        }
    }
    return false;
}

// Compares one fake, and the fakes it nests, with the real class. A fault names the fake's
// file, the member's path and the real class.
class SeamCheck
{
public:
    SeamCheck(const QString &file, const QStringList &instruments)
        : _file(file)
        , _instruments(instruments)
    {}

    void check(const QObject *fake, const QMetaObject *realMeta, const QObject *realInstance, const QString &path)
    {
        if (_seen.contains({fake, realMeta})) {
            return;
        }
        _seen.insert({fake, realMeta});
        if (realInstance) {
            realMeta = realInstance->metaObject();
        }
        const QMetaObject *meta = fake->metaObject();
        const QMetaObject *base = cppBase(meta);
        const QString realClass = QString::fromLatin1(realMeta->className());

        QSet<int> notifySignals;
        for (int i = base->propertyCount(); i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            notifySignals.insert(property.notifySignalIndex());
            const QString name = QString::fromLatin1(property.name());
            if (_isInstrument(path + name)) {
                continue;
            }
            const int realIndex = realMeta->indexOfProperty(property.name());
            if (realIndex < 0 && expectedSoonOnVehicle(realMeta, name)) {
                continue;
            }
            if (realIndex < 0) {
                _fault(path + name, QStringLiteral("property"), realClass);
                continue;
            }
            const QString fakeKind = valueKind(property.metaType());
            const QString realKind = valueKind(realMeta->property(realIndex).metaType());
            if (!fakeKind.isEmpty() && !realKind.isEmpty() && fakeKind != realKind) {
                faults.append(QStringLiteral("%1: %2 is a %3 in the fake but a %4 in %5")
                                  .arg(_file, path + name, QString::fromLatin1(property.typeName()),
                                       QString::fromLatin1(realMeta->property(realIndex).typeName()), realClass));
                continue;
            }
            const QObject *nested = property.read(fake).value<QObject *>();
            if (!nested || !isQmlLevel(nested->metaObject())) {
                continue;
            }
            const QObject *realNested = realInstance ? realInstance->property(property.name()).value<QObject *>() : nullptr;
            const QMetaObject *nestedMeta = realNested ? realNested->metaObject()
                                                       : realMeta->property(realIndex).metaType().metaObject();
            if (!nestedMeta) {
                faults.append(QStringLiteral("%1: %2 is an object in the fake but a %3 in %4")
                                  .arg(_file, path + name,
                                       QString::fromLatin1(realMeta->property(realIndex).typeName()), realClass));
                continue;
            }
            check(nested, nestedMeta, realNested, path + name + QLatin1Char('.'));
        }
        for (int i = base->methodCount(); i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            if (notifySignals.contains(i)) {
                continue;
            }
            const QString name = QString::fromLatin1(method.name());
            if (_isInstrument(path + name)) {
                continue;
            }
            const bool isSignal = method.methodType() == QMetaMethod::Signal;
            if (!hasPublicMethod(realMeta, method.name(), isSignal) && !expectedSoonOnVehicle(realMeta, name)) {
                _fault(path + name, isSignal ? QStringLiteral("signal") : QStringLiteral("method"), realClass);
            }
        }
    }

    // QML enums are not in a QML type's meta-object: they are read from the file's text.
    void checkEnums(const QString &text, const QMetaObject *realMeta)
    {
        static const QRegularExpression enumPattern(QStringLiteral(R"(enum\s+(\w+)\s*\{([^}]*)\})"));
        static const QRegularExpression keyPattern(QStringLiteral(R"((\w+)\s*(?:=\s*(-?\d+))?)"));
        const QString realClass = QString::fromLatin1(realMeta->className());
        for (auto match = enumPattern.globalMatch(text); match.hasNext();) {
            const QRegularExpressionMatch found = match.next();
            const QString enumName = found.captured(1);
            const int index = realMeta->indexOfEnumerator(enumName.toLatin1().constData());
            if (index < 0) {
                _fault(enumName, QStringLiteral("enum"), realClass);
                continue;
            }
            const QMetaEnum realEnum = realMeta->enumerator(index);
            int next = 0;
            for (auto key = keyPattern.globalMatch(found.captured(2)); key.hasNext();) {
                const QRegularExpressionMatch k = key.next();
                const int value = k.captured(2).isEmpty() ? next : k.captured(2).toInt();
                next = value + 1;
                bool known = false;
                const int realValue = realEnum.keyToValue(k.captured(1).toLatin1().constData(), &known);
                if (!known || realValue != value) {
                    _fault(enumName + QLatin1Char('.') + k.captured(1) + QLatin1Char('=') + QString::number(value),
                           QStringLiteral("enum key"), realClass);
                }
            }
        }
    }

    bool visited(const QObject *fake) const
    {
        return std::any_of(_seen.cbegin(), _seen.cend(), [fake](const auto &seen) { return seen.first == fake; });
    }

    QStringList faults;

private:
    // "a.b" names one member; "*.b" names b wherever it is in the file.
    bool _isInstrument(const QString &path) const
    {
        const QString last = path.section(QLatin1Char('.'), -1);
        return _instruments.contains(path) || _instruments.contains(QStringLiteral("*.") + last);
    }

    void _fault(const QString &member, const QString &kind, const QString &realClass)
    {
        faults.append(QStringLiteral("%1: %2 (%3) is not a member of %4").arg(_file, member, kind, realClass));
    }

    QString _file;
    QStringList _instruments;
    QSet<QPair<const QObject *, const QMetaObject *>> _seen;
};

} // namespace FakeSeam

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
    // The fake files' root object, or the object a stand-in property of it holds.
    QObject *_load(const QString &file, QString *error);
    QStringList _check(const QString &file, QObject *fake, const Real &real, const QStringList &instruments);

    QTemporaryDir _settingsDir;
    QQmlEngine *_engine = nullptr;
    QHash<QString, Real> _real;
    QList<QObject *> _loaded;
};

void QmlFakeSeamTest::initTestCase()
{
    // A real vehicle answers for what its properties hold (the fact groups are subclasses of
    // the FactGroup the property names).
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

QStringList QmlFakeSeamTest::_check(const QString &file, QObject *fake, const Real &real, const QStringList &instruments)
{
    FakeSeam::SeamCheck check(file, instruments);
    check.check(fake, real.meta, real.instance, QString());
    return check.faults;
}

void QmlFakeSeamTest::checkFindsStrayMembers()
{
    // A stray property, method and signal, at the top and in a nested fake, and a property of
    // the wrong kind, each named; notify signals, a nested fake's real members and listed
    // instruments pass.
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

    const QStringList faults = _check(QStringLiteral("StrayFake.qml"), fake.get(), _real.value(QStringLiteral("Vehicle")),
                                      {QStringLiteral("calls")});
    const QStringList expected{
        QStringLiteral("StrayFake.qml: flyingFast (property) is not a member of Vehicle"),
        QStringLiteral("StrayFake.qml: roll is a double in the fake but a Fact* in Vehicle"),
        QStringLiteral("StrayFake.qml: supports.warpDrive (property) is not a member of VehicleSupports"),
        QStringLiteral("StrayFake.qml: landed (signal) is not a member of Vehicle"),
        QStringLiteral("StrayFake.qml: doSetHomeNow (method) is not a member of Vehicle"),
    };
    QCOMPARE(faults, expected);
}

namespace FakeSeam {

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
    // guidedModeGotoLocation() and vehicleClassInternalName().
    const QStringList fakeVehicle{QStringLiteral("*.calls"), QStringLiteral("*._record"),
                                  QStringLiteral("*.gotoRefused"), QStringLiteral("*.vehicleClass")};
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
          QStringLiteral("camera.videoModeCalls"), QStringLiteral("camera.photoModeCalls")}},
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

} // namespace FakeSeam

void QmlFakeSeamTest::fakeHasOnlyRealMembers_data()
{
    QTest::addColumn<int>("row");

    const QList<FakeSeam::FakeRow> rows = FakeSeam::fakeRows();
    for (int row = 0; row < rows.size(); ++row) {
        QTest::newRow(rows.at(row).name) << row;
    }
}

void QmlFakeSeamTest::fakeHasOnlyRealMembers()
{
    QFETCH(int, row);
    const FakeSeam::FakeRow fake = FakeSeam::fakeRows().at(row);

    QString error;
    QObject *root = _load(fake.file, &error);
    QVERIFY2(root, qPrintable(error));
    QFile source(zvrSourcePath(fake.file));
    QVERIFY(source.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(source.readAll());

    FakeSeam::SeamCheck check(fake.file, fake.instruments);
    for (const FakeSeam::StandIn &standIn : fake.standIns) {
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
        for (int i = FakeSeam::cppBase(meta)->propertyCount(); i < meta->propertyCount(); ++i) {
            const QObject *held = meta->property(i).read(root).value<QObject *>();
            const QString name = QString::fromLatin1(meta->property(i).name());
            if (held && FakeSeam::isQmlLevel(held->metaObject()) && !check.visited(held) && !fake.instruments.contains(name)) {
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
    for (const FakeSeam::FakeRow &row : FakeSeam::fakeRows()) {
        known.insert(row.file);
    }
    const QString top = zvrSourcePath(QStringLiteral("test"));
    QStringList unchecked;
    for (QDirIterator it(top, {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString relative = QStringLiteral("test/") + QDir(top).relativeFilePath(it.next());
        const QStringList folders = relative.split(QLatin1Char('/'));
        const bool looksFake = folders.contains(QStringLiteral("fakes")) || folders.contains(QStringLiteral("stubs"))
                               || it.fileName().contains(QStringLiteral("Fake"));
        if (looksFake && !known.contains(relative) && !FakeSeam::notCppStandIns().contains(relative)) {
            unchecked.append(relative);
        }
    }
    QVERIFY2(unchecked.isEmpty(), qPrintable(QStringLiteral("fakes with no real class to compare with: ")
                                             + unchecked.join(QStringLiteral(", "))));
}

QTEST_MAIN(QmlFakeSeamTest)
#include "QmlFakeSeamTest.moc"
