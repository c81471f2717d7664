#include "PlanTestSupport.h"

#include "CameraSection.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using namespace PlanTestSupport;

namespace {

// Each of the section's signals as one line, in the order they arrive.
QStringList *recordSignals(CameraSection &section, QObject *context)
{
    auto *log = new QStringList;
    QObject::connect(context, &QObject::destroyed, [log] { delete log; });
    QObject::connect(&section, &CameraSection::specifyGimbalChanged, context,
                     [log](bool value) { log->append(QStringLiteral("specifyGimbal %1").arg(value)); });
    QObject::connect(&section, &Section::itemCountChanged, context,
                     [log](int value) { log->append(QStringLiteral("itemCount %1").arg(value)); });
    QObject::connect(&section, &Section::dirtyChanged, context,
                     [log](bool value) { log->append(QStringLiteral("dirty %1").arg(value)); });
    QObject::connect(&section, &Section::settingsSpecifiedChanged, context,
                     [log](bool value) { log->append(QStringLiteral("settingsSpecified %1").arg(value)); });
    QObject::connect(&section, &CameraSection::specifiedGimbalYawChanged, context,
                     [log](double value) { log->append(QStringLiteral("yaw %1").arg(value)); });
    QObject::connect(&section, &CameraSection::specifiedGimbalPitchChanged, context,
                     [log](double value) { log->append(QStringLiteral("pitch %1").arg(value)); });
    return log;
}

struct Settings {
    int action = CameraSection::CameraActionNone;
    bool gimbal = false;
    bool mode = false;
};

void configure(CameraSection &section, const Settings &settings)
{
    section.setAvailable(true);
    section.cameraAction()->setRawValue(settings.action);
    section.cameraPhotoIntervalTime()->setRawValue(7);
    section.cameraPhotoIntervalDistance()->setRawValue(12.5);
    section.gimbalPitch()->setRawValue(-45);
    section.gimbalYaw()->setRawValue(30);
    section.cameraMode()->setRawValue(CAMERA_MODE_VIDEO);
    section.setSpecifyGimbal(settings.gimbal);
    section.setSpecifyCameraMode(settings.mode);
}

QList<int> actionCommands(int action)
{
    switch (action) {
    case CameraSection::TakePhotosIntervalTime:
    case CameraSection::TakePhoto:
        return {MAV_CMD_IMAGE_START_CAPTURE};
    case CameraSection::TakePhotoIntervalDistance:
        return {MAV_CMD_DO_SET_CAM_TRIGG_DIST};
    case CameraSection::StopTakingPhotos:
        return {MAV_CMD_DO_SET_CAM_TRIGG_DIST, MAV_CMD_IMAGE_STOP_CAPTURE};
    case CameraSection::TakeVideo:
        return {MAV_CMD_VIDEO_START_CAPTURE};
    case CameraSection::StopTakingVideo:
        return {MAV_CMD_VIDEO_STOP_CAPTURE};
    default:
        return {};
    }
}

MissionItem *item(MAV_CMD command, double p1, double p2, double p3, double p4, double p5, double p6, double p7)
{
    return new MissionItem(0, command, MAV_FRAME_MISSION, p1, p2, p3, p4, p5, p6, p7, true, false);
}

} // namespace

// The camera section: what it appends for its settings and what it recognises again.
class CameraSectionTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void newSectionAddsNothing();
    void specifyGimbalSignalOrder();
    void appendedItems_data();
    void appendedItems();
    void scanReproducesSettings_data();
    void scanReproducesSettings();
    void zeroTriggerDistanceAlone();
    void notRecognised_data();
    void notRecognised();
    void scanOutOfRangeOrUnavailable();
    void staticStopScanAtLastIndex();
    void photoCounterAdvancesPerBuild();

private:
    void _appendSettingsOf(Settings settings, QList<MissionItem *> &items, int &nextSequenceNumber);

    QTemporaryDir _settingsDir;
    std::unique_ptr<PlanMasterController> _plan;
};

void CameraSectionTest::initTestCase()
{
    QVERIFY(initEnvironment(_settingsDir));
}

void CameraSectionTest::init()
{
    _plan = offlinePlan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
}

void CameraSectionTest::cleanup()
{
    _plan.reset();
}

void CameraSectionTest::newSectionAddsNothing()
{
    CameraSection section(_plan.get());
    QCOMPARE(section.itemCount(), 0);
    QVERIFY(!section.settingsSpecified());
    QVERIFY(!section.dirty());
    QVERIFY(!section.available());
    QVERIFY(qIsNaN(section.specifiedGimbalYaw()));
    QCOMPARE(section.cameraAction()->rawValue().toInt(), int(CameraSection::CameraActionNone));
    QCOMPARE(section.cameraPhotoIntervalTime()->rawValue().toInt(), 10);
    QCOMPARE(section.cameraPhotoIntervalDistance()->rawValue().toDouble(), 1.0);
    // PX4 takes SET_CAMERA_MODE in missions.
    QVERIFY(section.cameraModeSupported());
}

void CameraSectionTest::specifyGimbalSignalOrder()
{
    CameraSection section(_plan.get());
    QObject context;
    QStringList *log = recordSignals(section, &context);

    // The section's own reactions to specifyGimbalChanged run before an outside listener's,
    // so a listener hears it after the count, dirty and specified signals it caused.
    section.setSpecifyGimbal(true);
    QCOMPARE(*log, QStringList({"itemCount 1", "dirty 1", "settingsSpecified 1", "specifyGimbal 1", "yaw 0", "pitch 0"}));

    log->clear();
    section.setSpecifyGimbal(false);
    QCOMPARE(*log, QStringList({"itemCount 0", "settingsSpecified 0", "specifyGimbal 0", "yaw nan", "pitch nan"}));

    log->clear();
    section.setSpecifyGimbal(false);
    QVERIFY(log->isEmpty());
}

void CameraSectionTest::_appendSettingsOf(Settings settings, QList<MissionItem *> &items, int &nextSequenceNumber)
{
    CameraSection section(_plan.get());
    configure(section, settings);
    section.appendSectionItems(items, _plan.get(), nextSequenceNumber);
}

void CameraSectionTest::appendedItems_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<bool>("gimbal");
    QTest::addColumn<bool>("mode");
    for (int action = CameraSection::CameraActionNone; action <= CameraSection::TakePhoto; action++) {
        for (bool gimbal : {false, true}) {
            for (bool mode : {false, true}) {
                QTest::addRow("action %d gimbal %d mode %d", action, gimbal, mode) << action << gimbal << mode;
            }
        }
    }
}

void CameraSectionTest::appendedItems()
{
    QFETCH(int, action);
    QFETCH(bool, gimbal);
    QFETCH(bool, mode);

    CameraSection section(_plan.get());
    configure(section, {action, gimbal, mode});
    QList<int> expected;
    if (mode) {
        expected.append(MAV_CMD_SET_CAMERA_MODE);
    }
    if (gimbal) {
        expected.append(MAV_CMD_DO_MOUNT_CONTROL);
    }
    expected.append(actionCommands(action));

    QList<MissionItem *> items;
    int nextSequenceNumber = 4;
    section.appendSectionItems(items, _plan.get(), nextSequenceNumber);
    QCOMPARE(commands(items), expected);
    QCOMPARE(section.itemCount(), expected.size());
    QCOMPARE(nextSequenceNumber, 4 + expected.size());
    QCOMPARE(section.settingsSpecified(), !expected.isEmpty());
    for (int i = 0; i < items.size(); i++) {
        const MissionItem *appended = items[i];
        QCOMPARE(appended->sequenceNumber(), 4 + i);
        QCOMPARE(appended->frame(), MAV_FRAME_MISSION);
        QVERIFY(appended->autoContinue());
        switch (appended->command()) {
        case MAV_CMD_SET_CAMERA_MODE:
            QCOMPARE(appended->param2(), double(CAMERA_MODE_VIDEO));
            QVERIFY(qIsNaN(appended->param3()));
            break;
        case MAV_CMD_DO_MOUNT_CONTROL:
            QCOMPARE(appended->param1(), -45.0);
            QCOMPARE(appended->param3(), 30.0);
            QCOMPARE(appended->param7(), double(MAV_MOUNT_MODE_MAVLINK_TARGETING));
            break;
        case MAV_CMD_IMAGE_START_CAPTURE:
            QCOMPARE(appended->param2(), action == CameraSection::TakePhoto ? 0.0 : 7.0);
            QCOMPARE(appended->param3(), action == CameraSection::TakePhoto ? 1.0 : 0.0);
            break;
        case MAV_CMD_DO_SET_CAM_TRIGG_DIST:
            QCOMPARE(appended->param1(), action == CameraSection::StopTakingPhotos ? 0.0 : 12.5);
            QCOMPARE(appended->param3(), action == CameraSection::StopTakingPhotos ? 0.0 : 1.0);
            break;
        case MAV_CMD_VIDEO_START_CAPTURE:
            QCOMPARE(appended->param2(), 0.2);
            break;
        default:
            break;
        }
    }
    qDeleteAll(items);
}

void CameraSectionTest::scanReproducesSettings_data()
{
    appendedItems_data();
}

void CameraSectionTest::scanReproducesSettings()
{
    QFETCH(int, action);
    QFETCH(bool, gimbal);
    QFETCH(bool, mode);

    QList<MissionItem *> items;
    int nextSequenceNumber = 1;
    _appendSettingsOf({action, gimbal, mode}, items, nextSequenceNumber);
    // A plain waypoint behind the section's items must stay where it is.
    items.append(new MissionItem(nextSequenceNumber, MAV_CMD_NAV_WAYPOINT, MAV_FRAME_GLOBAL_RELATIVE_ALT, 0, 0, 0, 0,
                                 47, 8, 50, true, false));
    QmlObjectListModel visualItems;
    appendAsItems(visualItems, _plan.get(), items);
    qDeleteAll(items);

    CameraSection scanned(_plan.get());
    scanned.setAvailable(true);
    QSignalSpy settingsSpecified(&scanned, &Section::settingsSpecifiedChanged);
    const bool anything = action != CameraSection::CameraActionNone || gimbal || mode;
    QCOMPARE(scanned.scanForSection(&visualItems, 0), anything);
    QCOMPARE(visualItems.count(), 1);
    QCOMPARE(visualItems.value<SimpleMissionItem>(0)->command(), int(MAV_CMD_NAV_WAYPOINT));
    QCOMPARE(settingsSpecified.last().first().toBool(), anything);

    QCOMPARE(scanned.cameraAction()->rawValue().toInt(), action);
    QCOMPARE(scanned.specifyGimbal(), gimbal);
    QCOMPARE(scanned.specifyCameraMode(), mode);
    if (gimbal) {
        QCOMPARE(scanned.gimbalPitch()->rawValue().toDouble(), -45.0);
        QCOMPARE(scanned.gimbalYaw()->rawValue().toDouble(), 30.0);
    }
    if (mode) {
        QCOMPARE(scanned.cameraMode()->rawValue().toInt(), int(CAMERA_MODE_VIDEO));
    }
    if (action == CameraSection::TakePhotosIntervalTime) {
        QCOMPARE(scanned.cameraPhotoIntervalTime()->rawValue().toInt(), 7);
    }
    if (action == CameraSection::TakePhotoIntervalDistance) {
        QCOMPARE(scanned.cameraPhotoIntervalDistance()->rawValue().toDouble(), 12.5);
    }
    QCOMPARE(scanned.itemCount(), nextSequenceNumber - 1);
}

void CameraSectionTest::zeroTriggerDistanceAlone()
{
    QmlObjectListModel visualItems;
    QList<MissionItem *> items = {item(MAV_CMD_DO_SET_CAM_TRIGG_DIST, 0, 0, 0, 0, 0, 0, 0)};
    appendAsItems(visualItems, _plan.get(), items);
    qDeleteAll(items);

    CameraSection section(_plan.get());
    section.setAvailable(true);
    QVERIFY(section.scanForSection(&visualItems, 0));
    QCOMPARE(visualItems.count(), 0);
    QCOMPARE(section.cameraAction()->rawValue().toInt(), int(CameraSection::TakePhotoIntervalDistance));
    QCOMPARE(section.cameraPhotoIntervalDistance()->rawValue().toDouble(), 0.0);

    // Sent again as it came: all zero, with no photo triggered once.
    QList<MissionItem *> appended;
    int nextSequenceNumber = 0;
    section.appendSectionItems(appended, _plan.get(), nextSequenceNumber);
    QCOMPARE(appended.size(), 1);
    const MissionItem *trigger = appended.constFirst();
    QCOMPARE(trigger->command(), MAV_CMD_DO_SET_CAM_TRIGG_DIST);
    const QList<double> params{trigger->param1(), trigger->param2(), trigger->param3(), trigger->param4(),
                               trigger->param5(), trigger->param6(), trigger->param7()};
    QCOMPARE(params, QList<double>(7, 0.0));
    qDeleteAll(appended);
}

void CameraSectionTest::notRecognised_data()
{
    QTest::addColumn<QList<QList<double>>>("rows"); // command, param1..param7
    QTest::addColumn<bool>("found");
    QTest::addColumn<int>("remaining");
    const double nan = qQNaN();
    const QList<double> gimbal = {MAV_CMD_DO_MOUNT_CONTROL, -10, 0, 20, 0, 0, 0, 2};
    QTest::newRow("gimbal mode not 2") << QList<QList<double>>{{MAV_CMD_DO_MOUNT_CONTROL, -10, 0, 20, 0, 0, 0, 3}}
                                       << false << 1;
    QTest::newRow("second gimbal") << QList<QList<double>>{gimbal, gimbal} << true << 1;
    QTest::newRow("photo interval 0.5") << QList<QList<double>>{{MAV_CMD_IMAGE_START_CAPTURE, 0, 0.5, 0, nan, nan, nan, nan}}
                                        << false << 1;
    QTest::newRow("video param2 as float") << QList<QList<double>>{{MAV_CMD_VIDEO_START_CAPTURE, 0, double(0.2f), nan, nan, nan, nan, nan}}
                                           << false << 1;
    QTest::newRow("camera mode 3") << QList<QList<double>>{{MAV_CMD_SET_CAMERA_MODE, 0, 3, nan, nan, nan, nan, nan}}
                                   << false << 1;
    QTest::newRow("camera mode param3 0") << QList<QList<double>>{{MAV_CMD_SET_CAMERA_MODE, 0, 1, 0, nan, nan, nan, nan}}
                                          << false << 1;
    QTest::newRow("a waypoint") << QList<QList<double>>{{MAV_CMD_NAV_WAYPOINT, 0, 0, 0, 0, 47, 8, 50}} << false << 1;
}

void CameraSectionTest::notRecognised()
{
    QFETCH(QList<QList<double>>, rows);
    QFETCH(bool, found);
    QFETCH(int, remaining);

    QList<MissionItem *> items;
    for (const QList<double> &row : rows) {
        items.append(item(MAV_CMD(int(row[0])), row[1], row[2], row[3], row[4], row[5], row[6], row[7]));
    }
    QmlObjectListModel visualItems;
    appendAsItems(visualItems, _plan.get(), items);
    qDeleteAll(items);

    CameraSection section(_plan.get());
    section.setAvailable(true);
    QCOMPARE(section.scanForSection(&visualItems, 0), found);
    QCOMPARE(visualItems.count(), remaining);
    QCOMPARE(section.settingsSpecified(), found);
}

void CameraSectionTest::scanOutOfRangeOrUnavailable()
{
    QmlObjectListModel visualItems;
    QList<MissionItem *> items = {item(MAV_CMD_VIDEO_STOP_CAPTURE, 0, qQNaN(), qQNaN(), qQNaN(), qQNaN(), qQNaN(), qQNaN())};
    appendAsItems(visualItems, _plan.get(), items);
    qDeleteAll(items);

    CameraSection section(_plan.get());
    QSignalSpy settingsSpecified(&section, &Section::settingsSpecifiedChanged);
    QVERIFY(!section.scanForSection(&visualItems, 0)); // not available
    section.setAvailable(true);
    QVERIFY(!section.scanForSection(&visualItems, 1)); // index = count
    QVERIFY(!section.scanForSection(&visualItems, -1));
    QVERIFY(!section.scanForSection(nullptr, 0));
    QCOMPARE(settingsSpecified.count(), 0);
    QCOMPARE(visualItems.count(), 1);
    QVERIFY(section.scanForSection(&visualItems, 0));
    QCOMPARE(section.cameraAction()->rawValue().toInt(), int(CameraSection::StopTakingVideo));
}

void CameraSectionTest::staticStopScanAtLastIndex()
{
    QmlObjectListModel visualItems;
    QList<MissionItem *> items = {item(MAV_CMD_NAV_WAYPOINT, 0, 0, 0, 0, 47, 8, 50),
                                  item(MAV_CMD_DO_SET_CAM_TRIGG_DIST, 0, 0, 0, 0, 0, 0, 0)};
    appendAsItems(visualItems, _plan.get(), items);
    QVERIFY(!CameraSection::scanStopTakingPhotos(&visualItems, 1, true));
    QVERIFY(!CameraSection::scanStopTakingPhotos(&visualItems, 2, true));
    QVERIFY(!CameraSection::scanStopTakingVideo(&visualItems, 5, true));
    QCOMPARE(visualItems.count(), 2);

    // The pair is found, and left in place when asked not to remove it.
    qDeleteAll(items);
    items = {item(MAV_CMD_IMAGE_STOP_CAPTURE, 0, qQNaN(), qQNaN(), qQNaN(), qQNaN(), qQNaN(), qQNaN())};
    appendAsItems(visualItems, _plan.get(), items);
    qDeleteAll(items);
    QVERIFY(CameraSection::scanStopTakingPhotos(&visualItems, 1, false));
    QCOMPARE(visualItems.count(), 3);
    QVERIFY(CameraSection::scanStopTakingPhotos(&visualItems, 1, true));
    QCOMPARE(visualItems.count(), 1);
    visualItems.clearAndDeleteContents();
}

void CameraSectionTest::photoCounterAdvancesPerBuild()
{
    CameraSection section(_plan.get());
    configure(section, {CameraSection::TakePhoto, false, false});
    for (int expectedCounter : {0, 1}) {
        QList<MissionItem *> items;
        int nextSequenceNumber = 1;
        section.appendSectionItems(items, nullptr, nextSequenceNumber);
        QCOMPARE(items.size(), 1);
        QCOMPARE(items.first()->param4(), double(expectedCounter));
        qDeleteAll(items);
    }
}

QTEST_MAIN(CameraSectionTest)
#include "CameraSectionTest.moc"
