#include "WalkthroughSession.h"

#include "AppSettings.h"
#include "Fact.h"
#include "FlyViewSettings.h"
#include "FreeUdpPort.h"
#include "Gimbal.h"
#include "GimbalController.h"
#include "LinkManager.h"
#include "LoopbackVideoSource.h"
#include "MavlinkCameraControlInterface.h"
#include "QmlObjectListModel.h"
#include "SettingsManager.h"
#include "VideoManager.h"
#include "VideoSettings.h"
#include "ZVRCameraManager.h"

// The fly view with vehicle 1 and the plane (vehicle 2): take-off, home set on the map, photos
// and their markers, the other vehicle's mode, live video recorded, a MAVLink camera and its
// gimbal, and the video source typed in or carried by a link.
class WalkthroughFlyTest : public WalkthroughSession
{
    Q_OBJECT

public:
    explicit WalkthroughFlyTest(ZVRApplication *app)
        : WalkthroughSession(app, Start::PlaneToo)
    {
    }

private slots:
    void takeoffFromTheToolStrip();
    void flyViewSetsHomeHere();
    void flyViewShowsThePhotosTaken();
    void multiVehicleListChangesTheMode();
    void cameraRecordsTheVideoShown();
    void videoSettingsScrolledWhileTheVideoPlays();
    void flyViewCameraAndGimbalSendCommands();
    void servicesStartBehindTheFirstScreen();
    void videoSourceEditedByHand();
    void linkVideoSourcePlays();

private:
    SimulatedVehicle _cameraSim;
    SimulatedVehicle _linkVideoSim;
};

void WalkthroughFlyTest::takeoffFromTheToolStrip()
{
    QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
    // Every height the telemetry reports, from before the takeoff: on a busy machine the climb
    // may be over before the test reads a height twice.
    Fact *altitude = vehicle()->property("altitudeRelative").value<Fact *>();
    QVERIFY(altitude);
    QSignalSpy heights(altitude, &Fact::rawValueChanged);
    QVERIFY(_driver.click(QStringLiteral("flyTool_takeoff")));
    QQuickItem *confirm = _driver.waitForItem(QStringLiteral("guidedActionConfirm_button"));
    QVERIFY(confirm);
    _driver.screenshot(QStringLiteral("takeoff-confirm"));
    _driver.pressAndHold(confirm, confirm->property("delay").toInt() + 300);

    // The vehicle arms and climbs; the telemetry shows its height rising.
    QTRY_VERIFY(_sim.armed());
    const auto rose = [&heights] {
        double lowest = std::numeric_limits<double>::infinity();
        for (const QList<QVariant> &reported : heights) {
            const double height = reported.first().toDouble();
            if (height > 0.0 && height > lowest) {
                return true;
            }
            lowest = std::min(lowest, height);
        }
        return false;
    };
    QTRY_VERIFY(rose());
    _driver.screenshot(QStringLiteral("flying"));

    // The indicators show on the toolbar, and nothing of the fly view's panels lies
    // outside the window.
    QQuickItem *indicator = _driver.visibleItem(QStringLiteral("toolbar_audioMuteIndicator"));
    QVERIFY(indicator);
    QVERIFY(indicator->width() > 0);
    const QRectF windowRect(0, 0, window()->width(), window()->height());
    for (const QString &name : {QStringLiteral("vibrationStatusLabel"), QStringLiteral("ekfStatusLabel"),
                                QStringLiteral("flyViewInstrumentPanel"), QStringLiteral("flyViewToolBarIndicators"),
                                QStringLiteral("toolbar_audioMuteIndicator")}) {
        for (QQuickItem *item : _driver.visibleItems(name)) {
            const QRectF rect = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            QVERIFY2(windowRect.contains(rect), qPrintable(name));
        }
    }
    // The instruments stand inside their panel.
    QQuickItem *panel = _driver.visibleItem(QStringLiteral("flyViewInstrumentPanel"));
    QVERIFY(panel);
    auto *instrument = panel->property("innerControl").value<QQuickItem *>();
    QVERIFY(instrument);
    const QRectF panelRect = instrument->mapRectToScene(QRectF(0, 0, instrument->width(), instrument->height()));
    for (QQuickItem *part : instrument->childItems()) {
        const QRectF rect = part->mapRectToScene(QRectF(0, 0, part->width(), part->height()));
        QVERIFY2(panelRect.adjusted(-0.5, -0.5, 0.5, 0.5).contains(rect),
                 qPrintable(QStringLiteral("%1 outside the instrument panel").arg(part->metaObject()->className())));
    }

    // "Vibe" opens its panel, made on this first click, with a gauge per axis; Escape closes it.
    QVERIFY(_driver.click(QStringLiteral("vibrationStatusLabel")));
    QQuickItem *vibration = _driver.waitForItem(QStringLiteral("vibrationPanel"));
    QVERIFY(vibration);
    QVERIFY(_driver.visibleItem(QStringLiteral("vibrationGauge_zAxis")));
    // Placed above its label, at the window's right edge, once it has its size.
    QTRY_VERIFY(windowRect.contains(vibration->mapRectToScene(QRectF(0, 0, vibration->width(), vibration->height()))));
    _driver.screenshot(QStringLiteral("fly-vibration-panel"));
    QTest::keyClick(window(), Qt::Key_Escape);
    QTRY_VERIFY(!_driver.visibleItem(QStringLiteral("vibrationPanel")));
}

void WalkthroughFlyTest::flyViewSetsHomeHere()
{
    QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
    QVERIFY(activateVehicle(1));
    // The vehicle reports its home as autopilots stream it; the launch point stands there.
    _sim.setHomeStreamed(true);
    QTRY_VERIFY(vehicle()->homePosition().isValid());
    QQuickItem *map = _driver.waitForItem(QStringLiteral("flyViewMap"));
    QVERIFY(map);
    // The launch points the map draws: each plan's item 0, which follows its vehicle's home
    // (vehicle 2's plan is drawn as well). A place unknown is near nothing: the distance to
    // an invalid coordinate reads 0.
    const auto launchMarkerWithin = [map](const QGeoCoordinate &at, double metres) {
        if (!at.isValid()) {
            return false;
        }
        for (QQuickItem *label : WalkthroughDriver::visibleItemsBelow(map, QStringLiteral("simpleItemMapVisual_label"))) {
            if (label->property("index").toInt() != 0) {
                continue;
            }
            for (QQuickItem *item = label->parentItem(); item; item = item->parentItem()) {
                const QVariant coordinate = item->property("coordinate");
                if (coordinate.isValid()) {
                    const QGeoCoordinate place = coordinate.value<QGeoCoordinate>();
                    if (place.isValid() && place.distanceTo(at) < metres) {
                        return true;
                    }
                    break;
                }
            }
        }
        return false;
    };

    // A click on the map offers the guided actions there; Set home asks to confirm. The spot is
    // clear of the mission's numbers, which would take the click themselves.
    const QGeoCoordinate target = clickFlyMap(QPointF(-0.30, 0.28));
    QVERIFY(target.isValid());
    QVERIFY(launchMarkerWithin(vehicle()->homePosition(), 1.0));
    QVERIFY(!launchMarkerWithin(target, 20.0));
    _driver.screenshot(QStringLiteral("fly-map-click-menu"));
    QVERIFY(_driver.click(QStringLiteral("clickMenu_setHome")));
    QQuickItem *confirm = _driver.waitForItem(QStringLiteral("guidedActionConfirm_button"));
    QVERIFY(confirm);
    QCOMPARE(confirm->property("text").toString(), QStringLiteral("Set Home"));
    const int setHomes = _sim.commandCount(MAV_CMD_DO_SET_HOME);
    _driver.pressAndHold(confirm, confirm->property("delay").toInt() + 300);

    // The vehicle's home moves there, at the ground height of the elevation service, and so
    // does the marker.
    QTRY_COMPARE(_sim.commandCount(MAV_CMD_DO_SET_HOME), setHomes + 1);
    const QGeoCoordinate simHome(_sim.home().latitudeE7 / 1e7, _sim.home().longitudeE7 / 1e7);
    QVERIFY2(simHome.distanceTo(target) < 1.0, qPrintable(simHome.toString()));
    QCOMPARE(_sim.home().altitudeMm, kGroundHeight * 1000);
    QTRY_VERIFY(vehicle()->homePosition().distanceTo(target) < 1.0);
    QTRY_VERIFY(launchMarkerWithin(target, 1.0));
    QVERIFY(!_driver.visibleItem(QStringLiteral("guidedActionConfirm_button")));
    _driver.screenshot(QStringLiteral("fly-home-moved"));
}

void WalkthroughFlyTest::flyViewShowsThePhotosTaken()
{
    // The autopilot's own camera trigger comes with the simple camera control, which a person
    // turns on in the fly view's settings.
    Fact *simpleCamera = SettingsManager::instance()->flyViewSettings()->showSimpleCameraControl();
    QVERIFY(chooseView(QStringLiteral("toolbar_viewSettings")));
    QVERIFY(_driver.click(QStringLiteral("settingsPage_Fly View")));
    if (!simpleCamera->rawValue().toBool()) {
        QVERIFY(_driver.click(QStringLiteral("settingsFact_showSimpleCameraControl")));
        QTRY_VERIFY(simpleCamera->rawValue().toBool());
    }
    QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("mainView_fly")));
    QVERIFY(activateVehicle(1));

    // With several vehicles the camera is the second page of the vehicles' panel, which its
    // first page names.
    QVERIFY(!_driver.visibleItem(QStringLiteral("photoButton")));
    QVERIFY(_driver.click(QStringLiteral("multiVehicleShowCamera")));
    QVERIFY(_driver.waitForItem(QStringLiteral("photoButton")));
    // Beside the taller camera page both vehicles' cards stay whole.
    QQuickItem *cardList = _driver.visibleItem(QStringLiteral("multiVehicleListView"));
    QVERIFY(cardList);
    const auto wholeCards = [cardList] {
        const auto sceneRect = [](QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
        int whole = 0;
        for (QQuickItem *card : WalkthroughDriver::visibleItemsBelow(cardList, QStringLiteral("multiVehicleCard"))) {
            whole += sceneRect(cardList).contains(sceneRect(card)) ? 1 : 0;
        }
        return whole;
    };
    QTRY_COMPARE(wholeCards(), 2);
    QQuickItem *map = _driver.visibleItem(QStringLiteral("flyViewMap"));
    QVERIFY(map);
    const auto markers = [map] {
        return WalkthroughDriver::visibleItemsBelow(map, QStringLiteral("flyViewCameraTriggerPoint")).size();
    };
    const int shown = vehicle()->cameraTriggerPoints()->count();
    const int taken = _sim.picturesTaken();
    QCOMPARE(textOf(QStringLiteral("photoCount")), QStringLiteral("%1").arg(shown, 5, 10, QLatin1Char('0')));

    // The camera takes the next photo once the last one is done (the button's mark is round again).
    const auto cameraIdle = [this] {
        auto *manager = vehicle()->property("cameraManager").value<QObject *>();
        auto *camera = manager ? manager->property("currentCameraInstance").value<QObject *>() : nullptr;
        return camera && camera->property("capturePhotosState").toInt() == 1;
    };
    for (int photo = 1; photo <= 2; ++photo) {
        QTRY_VERIFY(cameraIdle());
        QVERIFY(_driver.click(QStringLiteral("photoButton")));
        QTRY_COMPARE(_sim.picturesTaken(), taken + photo);
        QTRY_COMPARE(textOf(QStringLiteral("photoCount")),
                     QStringLiteral("%1").arg(shown + photo, 5, 10, QLatin1Char('0')));
        QTRY_COMPARE(int(markers()), shown + photo);
    }
    _driver.screenshot(QStringLiteral("fly-photos-taken"));

    // Sent elsewhere, the vehicle leaves the markers of its photos in view.
    const QGeoCoordinate photoPlace = vehicle()->coordinate();
    QVERIFY(clickFlyMap(QPointF(0.1, -0.1)).isValid());
    QVERIFY(_driver.click(QStringLiteral("clickMenu_goto")));
    QQuickItem *confirm = _driver.waitForItem(QStringLiteral("guidedActionConfirm_button"));
    QVERIFY(confirm);
    _driver.pressAndHold(confirm, confirm->property("delay").toInt() + 300);
    QTRY_VERIFY(vehicle()->coordinate().distanceTo(photoPlace) > 20.0);
    QCOMPARE(int(markers()), shown + 2);
    _driver.screenshot(QStringLiteral("fly-photo-markers"));
    QVERIFY(_driver.click(QStringLiteral("multiVehicleShowActions")));
    QVERIFY(_driver.waitForItem(QStringLiteral("multiVehicleSelection")));
}

void WalkthroughFlyTest::multiVehicleListChangesTheMode()
{
    QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
    QVERIFY(activateVehicle(1));
    Vehicle *second = MultiVehicleManager::instance()->getVehicleById(2);
    QVERIFY(second);
    // The second vehicle's card, and the mode shown on it.
    QQuickItem *modeLabel = nullptr;
    const auto findModeLabel = [&] {
        for (QQuickItem *card : _driver.visibleItems(QStringLiteral("multiVehicleCard"))) {
            const auto *cardVehicle = card->property("vehicle").value<Vehicle *>();
            const QList<QQuickItem *> labels =
                WalkthroughDriver::visibleItemsBelow(card, QStringLiteral("multiVehicleCard_flightMode"));
            if (cardVehicle == second && !labels.isEmpty()) {
                modeLabel = labels.constFirst();
                return true;
            }
        }
        return false;
    };
    QTRY_VERIFY(findModeLabel());
    QTRY_COMPARE(modeLabel->property("text").toString(), second->flightMode());
    const QString before = second->flightMode();
    QString wanted;
    for (const QString &mode : second->flightModes()) {
        if (mode != before && (wanted.isEmpty() || mode == QStringLiteral("Loiter"))) {
            wanted = mode;
        }
    }
    QVERIFY2(!wanted.isEmpty(), qPrintable(second->flightModes().join(QLatin1Char(','))));

    // A click on the mode opens the vehicle's modes; choosing one sends it to that vehicle.
    const int requests = _secondSim.setModes().size() + _secondSim.commandCount(MAV_CMD_DO_SET_MODE);
    const int firstRequests = _sim.setModes().size() + _sim.commandCount(MAV_CMD_DO_SET_MODE);
    QVERIFY(_driver.clickItem(modeLabel));
    QQuickItem *entry = _driver.waitForItem(QStringLiteral("flightModeMenuItem_%1").arg(wanted));
    QVERIFY(entry);
    _driver.screenshot(QStringLiteral("multi-vehicle-mode-menu"));
    QVERIFY(_driver.clickItem(entry));
    QTRY_COMPARE(_secondSim.setModes().size() + _secondSim.commandCount(MAV_CMD_DO_SET_MODE), requests + 1);
    QTRY_COMPARE(second->flightMode(), wanted);
    QTRY_VERIFY(findModeLabel() && modeLabel->property("text").toString() == wanted);
    QVERIFY(!_driver.visibleItem(QStringLiteral("flightModeMenuItem_%1").arg(wanted)));
    // The active vehicle was not asked.
    QCOMPARE(_sim.setModes().size() + _sim.commandCount(MAV_CMD_DO_SET_MODE), firstRequests);
    QCOMPARE(vehicle()->id(), 1);
    _driver.screenshot(QStringLiteral("multi-vehicle-mode-changed"));
}

void WalkthroughFlyTest::cameraRecordsTheVideoShown()
{
    // A camera's picture on loopback UDP, chosen as the video source on the Video settings page.
    QTRY_COMPARE(VideoManager::instance()->initState(), VideoManager::InitState::Complete);
    LoopbackVideoSource picture(LoopbackVideoSource::UdpH264);
    QVERIFY(picture.start());
    VideoSettings *video = SettingsManager::instance()->videoSettings();
    QQuickItem *urlField = chooseVideoSourceType(video->udp264VideoSource);
    QVERIFY(urlField);
    const QString address = QStringLiteral("127.0.0.1:%1").arg(picture.port());
    _driver.replaceText(urlField, address);
    QVERIFY(_driver.click(QStringLiteral("videoSourceApplyButton")));
    QTRY_COMPARE(video->videoSource()->rawValue().toString(), video->udp264VideoSource);
    QTRY_COMPARE(video->udpUrl()->rawValue().toString(), address);
    if (!video->streamEnabled()->rawValue().toBool()) {
        QVERIFY(_driver.click(QStringLiteral("settingsFact_streamEnabled")));
        QTRY_VERIFY(video->streamEnabled()->rawValue().toBool());
    }
    _driver.screenshot(QStringLiteral("video-source-udp"));

    QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("mainView_fly")));
    QVERIFY(activateVehicle(1));
    QTRY_VERIFY(VideoManager::instance()->decoding());
    QVERIFY(_driver.click(QStringLiteral("multiVehiclePageDot_1")));
    // The simple camera's photos are on (an earlier step): its switch chooses video first.
    if (!_driver.visibleItem(QStringLiteral("videoButton"))) {
        QVERIFY(_driver.click(QStringLiteral("videoModeButton")));
    }
    QVERIFY(_driver.waitForItem(QStringLiteral("videoButton")));
    QCOMPARE(textOf(QStringLiteral("recordTime")), QStringLiteral("00:00:00"));

    const QDir videoFolder(SettingsManager::instance()->appSettings()->savePath()->rawValue().toString()
                           + QStringLiteral("/Video"));
    const QStringList before = videoFolder.entryList(QDir::Files);
    QVERIFY(_driver.click(QStringLiteral("videoButton")));
    QTRY_VERIFY(VideoManager::instance()->recording());
    QElapsedTimer recorded;
    recorded.start();
    QTRY_VERIFY(textOf(QStringLiteral("recordTime")) >= QStringLiteral("00:00:02"));
    _driver.screenshot(QStringLiteral("fly-video-recording"));
    QVERIFY(_driver.click(QStringLiteral("videoButton")));
    const qint64 recordedMs = recorded.elapsed();
    QTRY_VERIFY(!VideoManager::instance()->recording());
    QTRY_COMPARE(textOf(QStringLiteral("recordTime")), QStringLiteral("00:00:00"));
    QStringList added;
    for (const QString &file : videoFolder.entryList(QDir::Files)) {
        if (!before.contains(file) && !file.endsWith(QLatin1String(".ass"))) {
            added.append(file);
        }
    }
    QCOMPARE(added.size(), 1);
    const RecordingReadBack readBack = readRecording(videoFolder.filePath(added.first()));
    QVERIFY(readBack.readable);
    QVERIFY2(qAbs(readBack.durationMs - recordedMs) < 1000,
             qPrintable(QStringLiteral("%1 ms in the file, %2 ms recorded").arg(readBack.durationMs).arg(recordedMs)));

    // A photo from the same panel: the vehicle's trigger fires and the picture shown is kept.
    const QDir photoFolder(SettingsManager::instance()->appSettings()->savePath()->rawValue().toString()
                           + QStringLiteral("/Photo"));
    const int photos = photoFolder.entryList({ QStringLiteral("*.jpg") }, QDir::Files).size();
    const int taken = _sim.picturesTaken();
    QVERIFY(_driver.click(QStringLiteral("photoModeButton")));
    QVERIFY(_driver.click(QStringLiteral("photoButton")));
    QTRY_COMPARE(_sim.picturesTaken(), taken + 1);
    QTRY_COMPARE(photoFolder.entryList({ QStringLiteral("*.jpg") }, QDir::Files).size(), photos + 1);
    _driver.screenshot(QStringLiteral("fly-photo-kept"));

    // The picture goes away with the sender; the stream is turned off before it does.
    video->streamEnabled()->setRawValue(false);
    QTRY_VERIFY(!VideoManager::instance()->decoding());
    QVERIFY(_driver.click(QStringLiteral("multiVehiclePageDot_0")));
    QVERIFY(_driver.waitForItem(QStringLiteral("multiVehicleSelection")));
}

void WalkthroughFlyTest::videoSettingsScrolledWhileTheVideoPlays()
{
    // The stream of the step before still plays while the Video settings page is wheeled from
    // its top to its bottom and back, as a person reads it.
    LoopbackVideoSource picture(LoopbackVideoSource::UdpH264);
    QVERIFY(picture.start());
    VideoSettings *video = SettingsManager::instance()->videoSettings();
    QQuickItem *urlField = chooseVideoSourceType(video->udp264VideoSource);
    QVERIFY(urlField);
    _driver.replaceText(urlField, QStringLiteral("127.0.0.1:%1").arg(picture.port()));
    QVERIFY(_driver.click(QStringLiteral("videoSourceApplyButton")));
    if (!video->streamEnabled()->rawValue().toBool()) {
        QVERIFY(_driver.click(QStringLiteral("settingsFact_streamEnabled")));
        QTRY_VERIFY(video->streamEnabled()->rawValue().toBool());
    }
    QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
    QTRY_VERIFY(VideoManager::instance()->decoding());
    QVERIFY(chooseView(QStringLiteral("toolbar_viewSettings")));
    QVERIFY(_driver.click(QStringLiteral("settingsPage_Video")));
    for (int round = 0; round < 3; ++round) {
        QVERIFY(_driver.scrollIntoView(QStringLiteral("settingsFact_recordingFormat")));
        QVERIFY(_driver.scrollIntoView(QStringLiteral("videoSourceTypeCombo")));
    }
    QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
    QTRY_VERIFY(VideoManager::instance()->decoding());
    // As the step before left it: the stream off before its sender goes.
    video->streamEnabled()->setRawValue(false);
    QTRY_VERIFY(!VideoManager::instance()->decoding());
}

void WalkthroughFlyTest::flyViewCameraAndGimbalSendCommands()
{
    // A vehicle with a MAVLink camera and a gimbal: the camera panel takes a photo and zooms,
    // and a click on the camera's video points the gimbal there.
    constexpr int kCameraVehicle = 5;
    prepareQuad(_cameraSim, kCameraVehicle);
    _cameraSim.setCameraEnabled(true);
    // Its video arrives over UDP, on a port nothing sends to: the picture waits, the clicks work.
    mavlink_video_stream_information_t stream = SimulatedVehicle::defaultCameraStreams().constFirst();
    stream.count = 1;
    stream.type = VIDEO_STREAM_TYPE_RTPUDP;
    const QByteArray videoAddress = QStringLiteral("udp://127.0.0.1:%1").arg(freeUdpPort()).toLatin1();
    std::fill(std::begin(stream.uri), std::end(stream.uri), '\0');
    std::copy(videoAddress.cbegin(), videoAddress.cend(), stream.uri);
    _cameraSim.setCameraStreams({stream});
    _cameraSim.setGimbalEnabled(true);
    QVERIFY(_cameraSim.start(_udpPort));
    QVERIFY(flyNewVehicle(kCameraVehicle));
    MavlinkCameraControlInterface *camera = nullptr;
    QTRY_VERIFY((camera = ZVRCameraManager::of(vehicle())->currentCameraInstance())
                                 && camera->modelName() == QStringLiteral("SimCam 100") && camera->hasZoom()
                                 && camera->capturePhotosState() == MavlinkCameraControlInterface::CapturePhotosStateIdle);
    GimbalController *gimbals = GimbalController::of(vehicle());
    QTRY_VERIFY(gimbals->activeGimbal());

    // The camera panel is the second page of the vehicles' panel, and the panel holds all of it.
    QVERIFY(_driver.click(QStringLiteral("multiVehiclePageDot_1")));
    QQuickItem *panel = _driver.visibleItem(QStringLiteral("flyViewTopRightPanel"));
    QQuickItem *lastControl = _driver.waitForItem(QStringLiteral("cameraSettingsButton"));
    QVERIFY(panel && lastControl);
    QTRY_VERIFY(panel->mapRectToScene(panel->boundingRect())
                    .contains(lastControl->mapRectToScene(lastControl->boundingRect())));
    // The camera's latest command of a kind: a status request may arrive after the one clicked.
    const auto lastCameraCommand = [this](uint16_t id) {
        const QList<SimulatedVehicle::ReceivedCommand> commands = _cameraSim.cameraCommands();
        for (auto it = commands.crbegin(); it != commands.crend(); ++it) {
            if (it->command == id) {
                return *it;
            }
        }
        return SimulatedVehicle::ReceivedCommand{};
    };
    // A photo.
    const int photos = _cameraSim.cameraCommandCount(MAV_CMD_IMAGE_START_CAPTURE);
    QVERIFY(_driver.click(QStringLiteral("photoButton")));
    QTRY_COMPARE(_cameraSim.cameraCommandCount(MAV_CMD_IMAGE_START_CAPTURE), photos + 1);
    QCOMPARE(lastCameraCommand(MAV_CMD_IMAGE_START_CAPTURE).params[2], 1.0f); // one picture
    // Zoom: the top of the slider asks for the longest zoom, and the camera's report moves it.
    QQuickItem *zoom = _driver.waitForItem(QStringLiteral("zoomSlider"));
    QVERIFY(zoom);
    const int zooms = _cameraSim.cameraCommandCount(MAV_CMD_SET_CAMERA_ZOOM, ZOOM_TYPE_RANGE);
    QVERIFY(_driver.clickItem(zoom, QPointF(zoom->width() / 2, zoom->height() * 0.1)));
    QTRY_VERIFY(_cameraSim.cameraCommandCount(MAV_CMD_SET_CAMERA_ZOOM, ZOOM_TYPE_RANGE) > zooms);
    const float zoomAsked = lastCameraCommand(MAV_CMD_SET_CAMERA_ZOOM).params[1];
    QVERIFY2(zoomAsked > 50.0f, qPrintable(QString::number(zoomAsked)));
    QTRY_VERIFY(camera->zoomLevel() > 50.0);
    _driver.screenshot(QStringLiteral("fly-camera-photo-and-zoom"));

    // On-screen gimbal control is switched on in the gimbal indicator's page.
    Fact *onScreen = SettingsManager::instance()->gimbalControllerSettings()->enableOnScreenControl();
    Fact *clickAndDrag = SettingsManager::instance()->gimbalControllerSettings()->clickAndDrag();
    QVERIFY(!clickAndDrag->rawValue().toBool());
    QVERIFY(_driver.click(QStringLiteral("toolbar_gimbalIndicator")));
    QVERIFY(_driver.click(QStringLiteral("indicatorDrawer_expand")));
    if (!onScreen->rawValue().toBool()) {
        QVERIFY(_driver.click(QStringLiteral("gimbalOnScreenControlSwitch")));
    }
    QTRY_VERIFY(onScreen->rawValue().toBool());
    QTest::keyClick(window(), Qt::Key_Escape);
    QTRY_VERIFY(!_driver.visibleItem(QStringLiteral("indicatorDrawerLoader")));

    // The video to the main area, then a click up and to the right of its centre (clear of the
    // panels on the right) points the gimbal up and to the right.
    QVERIFY(_driver.click(QStringLiteral("flyViewPip")));
    QQuickItem *video = nullptr;
    QTRY_VERIFY((video = _driver.visibleItem(QStringLiteral("videoMouseArea"))) && video->isEnabled());
    const int pointings = _cameraSim.commandCount(MAV_CMD_DO_GIMBAL_MANAGER_PITCHYAW);
    QVERIFY(_driver.clickItem(video, QPointF(video->width() * 0.6, video->height() * 0.4)));
    QTRY_COMPARE(_cameraSim.commandCount(MAV_CMD_DO_GIMBAL_MANAGER_PITCHYAW), pointings + 1);
    SimulatedVehicle::SimulatedGimbal *gimbal = _cameraSim.gimbal(1);
    QVERIFY(gimbal);
    QVERIFY2(gimbal->pitch > 0.0f && gimbal->yaw > 0.0f,
             qPrintable(QStringLiteral("pitch %1, yaw %2").arg(gimbal->pitch).arg(gimbal->yaw)));
    // The toolbar's gimbal indicator shows where it points now.
    const auto shownPitch = [this] {
        const QString text = textOf(QStringLiteral("gimbalPitchText"));
        return text.startsWith(QLatin1String("P: ")) ? text.mid(3).toDouble() : 0.0;
    };
    QTRY_VERIFY(shownPitch() > 0.0);
    _driver.screenshot(QStringLiteral("fly-gimbal-pointed"));

    // As it was: the map in front, the vehicles' list, the first vehicle.
    QVERIFY(_driver.click(QStringLiteral("flyViewPip")));
    QTRY_VERIFY(!_driver.visibleItem(QStringLiteral("flyViewMap"))->property("pipMode").toBool());
    QVERIFY(_driver.click(QStringLiteral("multiVehiclePageDot_0")));
    QVERIFY(activateVehicle(1));
}

void WalkthroughFlyTest::servicesStartBehindTheFirstScreen()
{
    // Video, speech, joysticks, the cloud and the update check start once the first screen is
    // up (the joystick, 3D view and cloud steps use theirs). By the time a person opens the
    // video page the back end is there, and its settings are offered as before.
    QTRY_VERIFY(VideoManager::instance()->initState() == VideoManager::InitState::Complete);
    QVERIFY(chooseView(QStringLiteral("toolbar_viewSettings")));
    QVERIFY(_driver.click(QStringLiteral("settingsPage_Video")));
    QVERIFY(_driver.waitForItem(QStringLiteral("settingsFact_forceVideoDecoder")));
    _driver.screenshot(QStringLiteral("video-settings-after-start"));
    QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("mainView_fly")));
}

void WalkthroughFlyTest::videoSourceEditedByHand()
{
    // The loopback camera typed in on the Video page: a wrong address is refused in words, a
    // right one plays and stays in the recent list, from which it is chosen again.
    QTRY_COMPARE(VideoManager::instance()->initState(), VideoManager::InitState::Complete);
    LoopbackVideoSource picture(LoopbackVideoSource::UdpH264);
    QVERIFY(picture.start());
    VideoSettings *video = SettingsManager::instance()->videoSettings();
    QQuickItem *address = chooseVideoSourceType(video->udp264VideoSource);
    QVERIFY(address);
    QCOMPARE(address->property("placeholderText").toString(), QStringLiteral("Host and port"));
    const QString before = video->udpUrl()->rawValue().toString();
    _driver.replaceText(address, QStringLiteral("127.0.0.1"));
    QVERIFY(_driver.click(QStringLiteral("videoSourceApplyButton")));
    QTRY_COMPARE(textOf(QStringLiteral("videoSourceMessage")), QStringLiteral("Check the source type, address, and port."));
    QCOMPARE(video->udpUrl()->rawValue().toString(), before);
    _driver.screenshot(QStringLiteral("video-source-refused"));
    // An edit clears the reason.
    const QString source = QStringLiteral("127.0.0.1:%1").arg(picture.port());
    _driver.replaceText(address, source);
    QTRY_VERIFY(!_driver.visibleItem(QStringLiteral("videoSourceMessage")));
    QVERIFY(_driver.click(QStringLiteral("videoSourceApplyButton")));
    QTRY_COMPARE(video->udpUrl()->rawValue().toString(), source);
    QCOMPARE(video->videoSource()->rawValue().toString(), video->udp264VideoSource);
    if (!video->streamEnabled()->rawValue().toBool()) {
        QVERIFY(_driver.click(QStringLiteral("settingsFact_streamEnabled")));
        QTRY_VERIFY(video->streamEnabled()->rawValue().toBool());
    }
    const auto recentTexts = [this] {
        QStringList texts;
        for (QQuickItem *entry : _driver.visibleItems(QStringLiteral("videoSourceHistoryEntry"))) {
            texts.append(entry->property("text").toString());
        }
        return texts;
    };
    const QString recentUdp = QStringLiteral("UDP h.264 Video Stream — ") + source;
    QTRY_COMPARE(recentTexts().value(0), recentUdp);

    // A second source goes to the top; the first, chosen from the list, plays again.
    QVERIFY(chooseInCombo(QStringLiteral("videoSourceTypeCombo"), video->rtspVideoSource));
    QTRY_COMPARE(address->property("placeholderText").toString(), QStringLiteral("RTSP stream URL"));
    QCOMPARE(address->property("text").toString(), QString());
    _driver.replaceText(address, QStringLiteral("rtsp://127.0.0.1:%1/none").arg(LoopbackVideoSource::freePort(true)));
    QVERIFY(_driver.click(QStringLiteral("videoSourceApplyButton")));
    QTRY_COMPARE(video->videoSource()->rawValue().toString(), video->rtspVideoSource);
    QTRY_COMPARE(recentTexts().value(1), recentUdp);
    QVERIFY(recentTexts().value(0).startsWith(QStringLiteral("RTSP Video Stream — rtsp://127.0.0.1:")));
    _driver.screenshot(QStringLiteral("video-source-recent"));
    QVERIFY(_driver.clickItem(_driver.visibleItems(QStringLiteral("videoSourceHistoryEntry")).value(1)));
    QTRY_COMPARE(video->videoSource()->rawValue().toString(), video->udp264VideoSource);
    QCOMPARE(video->udpUrl()->rawValue().toString(), source);
    QTRY_COMPARE(recentTexts().value(0), recentUdp);
    // The unreachable one leaves the list by its ×.
    const QList<QQuickItem *> removes = _driver.visibleItems(QStringLiteral("videoSourceHistoryRemove"));
    QVERIFY(removes.size() >= 2);
    QVERIFY(_driver.clickItem(removes.at(1)));
    QTRY_VERIFY(!recentTexts().join(QLatin1Char('\n')).contains(QStringLiteral("RTSP Video Stream")));
    QCOMPARE(recentTexts().value(0), recentUdp);

    QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("mainView_fly")));
    QVERIFY(activateVehicle(1));
    QTRY_VERIFY(VideoManager::instance()->decoding());
    video->streamEnabled()->setRawValue(false);
    QTRY_VERIFY(!VideoManager::instance()->decoding());
}

void WalkthroughFlyTest::linkVideoSourcePlays()
{
    // A link of its own for a vehicle whose picture comes over another port: the link's editor
    // takes the video source, the Video page says the link's source is in force, and it plays.
    constexpr int kLinkVehicle = 6;
    QTRY_COMPARE(VideoManager::instance()->initState(), VideoManager::InitState::Complete);
    LoopbackVideoSource picture(LoopbackVideoSource::UdpH264);
    QVERIFY(picture.start());
    const quint16 linkPort = freeUdpPort();
    QVERIFY(linkPort != 0);
    const QString linkName = QStringLiteral("Camera link");
    QVERIFY(chooseView(QStringLiteral("toolbar_viewSettings")));
    QVERIFY(_driver.click(QStringLiteral("settingsPage_Comm Links")));
    QVERIFY(_driver.click(QStringLiteral("linkAddButton")));
    QVERIFY(chooseInCombo(QStringLiteral("linkTypeCombo"), QStringLiteral("UDP")));
    _driver.replaceText(_driver.waitForItem(QStringLiteral("linkNameField")), linkName);
    _driver.replaceText(_driver.waitForItem(QStringLiteral("udpPortField")), QString::number(linkPort));
    QVERIFY(_driver.scrollIntoView(QStringLiteral("videoSourceTypeCombo")));
    QVERIFY(chooseInCombo(QStringLiteral("videoSourceTypeCombo"), QStringLiteral("UDP h.264 Video Stream")));
    QVERIFY(!_driver.visibleItem(QStringLiteral("videoSourceApplyButton")));
    QQuickItem *address = _driver.waitForItem(QStringLiteral("videoSourceAddressField"));
    QVERIFY(address);
    // A source the link cannot keep holds the dialog open with the reason.
    _driver.replaceText(address, QStringLiteral("no port"));
    QVERIFY(_driver.click(QStringLiteral("popupDialog_acceptButton")));
    QTRY_COMPARE(textOf(QStringLiteral("videoSourceMessage")), QStringLiteral("This link source could not be saved."));
    QVERIFY(_driver.visibleItem(QStringLiteral("linkNameField")));
    _driver.screenshot(QStringLiteral("link-video-source-refused"));
    const QString source = QStringLiteral("127.0.0.1:%1").arg(picture.port());
    _driver.replaceText(address, source);
    _driver.screenshot(QStringLiteral("link-video-source"));
    QVERIFY(_driver.click(QStringLiteral("popupDialog_acceptButton")));
    QTRY_VERIFY(!_driver.visibleItem(QStringLiteral("linkNameField")));
    SharedLinkConfigurationPtr saved;
    for (const SharedLinkConfigurationPtr &config : LinkManager::instance()->linkConfigurations()) {
        if (config->name() == linkName) {
            saved = config;
        }
    }
    QVERIFY(saved);
    QCOMPARE(saved->videoSource().value(QStringLiteral("type")).toString(), QStringLiteral("udp-h264"));
    QCOMPARE(saved->videoSource().value(QStringLiteral("address")).toString(), source);

    // Connected from its row, with a vehicle on the far end.
    const auto rowButton = [this, &linkName](const QString &button) -> QQuickItem * {
        for (QQuickItem *row : _driver.visibleItems(QStringLiteral("linkRow"))) {
            const QList<QQuickItem *> names = WalkthroughDriver::visibleItemsBelow(row, QStringLiteral("linkNameLabel"));
            if (!names.isEmpty() && names.first()->property("text").toString() == linkName) {
                const QList<QQuickItem *> buttons = WalkthroughDriver::visibleItemsBelow(row, button);
                return buttons.isEmpty() ? nullptr : buttons.first();
            }
        }
        return nullptr;
    };
    QVERIFY(_driver.clickItem(rowButton(QStringLiteral("linkConnectButton"))));
    QTRY_VERIFY(saved->link());
    prepareQuad(_linkVideoSim, kLinkVehicle);
    QVERIFY(_linkVideoSim.start(linkPort));
    QVERIFY(flyNewVehicle(kLinkVehicle));
    QTRY_VERIFY(VideoManager::instance()->decoding());
    QCOMPARE(VideoManager::instance()->videoSourceOverrideDescription(), QStringLiteral("Link: ") + linkName);
    _driver.screenshot(QStringLiteral("fly-link-video"));

    // The Video page says so and leaves its own source alone while the link's plays.
    QVERIFY(chooseView(QStringLiteral("toolbar_viewSettings")));
    QVERIFY(_driver.click(QStringLiteral("settingsPage_Video")));
    QTRY_COMPARE(textOf(QStringLiteral("videoSourceOverrideText")),
                 QStringLiteral("Link \"%1\" carries its own video source; it plays instead of the source below.").arg(linkName));
    QQuickItem *apply = _driver.waitForItem(QStringLiteral("videoSourceApplyButton"));
    QVERIFY(apply && !apply->isEnabled());
    _driver.screenshot(QStringLiteral("video-source-overridden"));

    // Gone again: the link and its vehicle, and the first vehicle in front.
    QVERIFY(_driver.click(QStringLiteral("settingsPage_Comm Links")));
    QQuickItem *remove = nullptr;
    QTRY_VERIFY(remove = rowButton(QStringLiteral("linkDeleteButton")));
    QVERIFY(_driver.clickItem(remove));
    QVERIFY(_driver.click(QStringLiteral("popupDialog_acceptButton")));
    QTRY_VERIFY(!MultiVehicleManager::instance()->getVehicleById(kLinkVehicle));
    _linkVideoSim.stop();
    QTRY_VERIFY(!VideoManager::instance()->videoSourceOverridden());
    QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("mainView_fly")));
    QVERIFY(activateVehicle(1));
}

ZVR_WALKTHROUGH_TEST_MAIN(WalkthroughFlyTest)

#include "WalkthroughFlyTest.moc"
