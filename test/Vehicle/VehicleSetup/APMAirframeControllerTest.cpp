#include "ConnectedSimulatedVehicle.h"
#include "TestWait.h"

#include "APMAirframeComponentController.h"
#include "APMFrameClass.h"
#include "Fact.h"
#include "LoopbackHttpServer.h"
#include "ParameterManager.h"
#include "QmlObjectListModel.h"
#include "ZVRFileDownload.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

using namespace ConnectedSimulatedVehicle;

namespace {

constexpr uint32_t kFrameFirmware = (4u << 24) | (5u << 16) | FIRMWARE_VERSION_TYPE_OFFICIAL;
const QString kListingPath = QStringLiteral("/repos/ArduPilot/ardupilot/contents/Tools/Frame_params/Sub/bluerov2-4_0_0.params");
const QString kParamFilePath = QStringLiteral("/ArduPilot/ardupilot/master/Tools/Frame_params/Sub/bluerov2-4_0_0.params");

QList<APMFrameClass *> entries(APMAirframeComponentController &controller)
{
    QList<APMFrameClass *> list;
    auto *model = controller.property("frameClassModel").value<QmlObjectListModel *>();
    for (int i = 0; i < model->count(); i++) {
        list.append(qobject_cast<APMFrameClass *>(model->get(i)));
    }
    return list;
}

APMFrameClass *entry(APMAirframeComponentController &controller, int frameClass)
{
    for (APMFrameClass *frame : entries(controller)) {
        if (frame->property("frameClass").toInt() == frameClass) {
            return frame;
        }
    }
    return nullptr;
}


QByteArray listing(const QString &downloadUrl)
{
    return QJsonDocument(QJsonObject{{QStringLiteral("name"), QStringLiteral("bluerov2-4_0_0.params")},
                                     {QStringLiteral("download_url"), downloadUrl}})
        .toJson();
}

// Done once the chain's downloads have reported and gone.
bool chainDone(APMAirframeComponentController &controller)
{
    return TestWait::until([&controller] { return controller.findChildren<ZVRFileDownload *>().isEmpty(); });
}

} // namespace

// The frame controller against simulated ArduPilot vehicles over loopback UDP, and its
// frame parameter download against a loopback HTTP server.
class APMAirframeControllerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void copterImages_data();
    void copterImages();
    void copterFrameClasses();
    void roverFrameClasses();
    void loadsFrameDefaults();
    void downloadRefused_data();
    void downloadRefused();

private:
    LoopbackHttpServer _server;
};

void APMAirframeControllerTest::initTestCase()
{
    FirmwarePlugin::setValidateSleepMSecs(10);
    QVERIFY(_server.start());
    APMAirframeComponentController::setHostsForTest(_server.url(QString()), _server.url(QString()));
}

void APMAirframeControllerTest::cleanup()
{
    APMAirframeComponentController::setHostsForTest(_server.url(QString()), _server.url(QString()));
    app()->messages.clear();
}

// The first matching row wins; type -1 (no FRAME_TYPE) takes the class's first row, and a
// class that ignores FRAME_TYPE keeps its picture whatever the value.
void APMAirframeControllerTest::copterImages_data()
{
    QTest::addColumn<int>("frameClass");
    QTest::addColumn<int>("frameType");
    QTest::addColumn<QString>("image");
    QTest::newRow("quad x") << 1 << 1 << "QuadRotorX";
    QTest::newRow("quad a-tail") << 1 << 5 << "QuadRotorATail";
    QTest::newRow("quad without type") << 1 << -1 << "QuadRotorX";
    QTest::newRow("octa v") << 3 << 2 << "OctoRotorV";
    QTest::newRow("octaquad h") << 4 << 3 << "OctoRotorHCoaxial";
    QTest::newRow("y6b") << 5 << 10 << "Y6B";
    QTest::newRow("y6f") << 5 << 11 << "Y6F";
    QTest::newRow("y6 with a quad type") << 5 << 0 << "AirframeUnknown";
    QTest::newRow("y6 without type") << 5 << -1 << "Y6B";
    QTest::newRow("heli without type") << 6 << -1 << "Helicopter";
    QTest::newRow("heli with a type") << 6 << 1 << "Helicopter";
    QTest::newRow("tri") << 7 << -1 << "YPlus";
    QTest::newRow("tri with a type") << 7 << 1 << "YPlus";
    QTest::newRow("dodecahexa plus") << 12 << 0 << "DodecaRotorPlusCoaxial";
    QTest::newRow("unlisted class") << 9 << 1 << "AirframeUnknown";
}

void APMAirframeControllerTest::copterImages()
{
    QFETCH(int, frameClass);
    QFETCH(int, frameType);
    QFETCH(QString, image);
    QCOMPARE(APMFrameClass::copterImage(frameClass, frameType), QStringLiteral("/qmlimages/Airframe/") + image);
}

void APMAirframeControllerTest::copterFrameClasses()
{
    std::unique_ptr<Connection> quad =
        connectArduPilotWithParamSet(MAV_TYPE_QUADROTOR, kFrameFirmware, QStringLiteral("copter-quad.params"));
    QVERIFY(quad);
    Fact *frameType = quad->vehicle->parameterManager()->getParameter(-1, QStringLiteral("FRAME_TYPE"));
    APMAirframeComponentController controller;

    // Neither "Undefined" nor the helicopter class is offered.
    QStringList names;
    for (APMFrameClass *frame : entries(controller)) {
        names.append(frame->property("name").toString());
    }
    QCOMPARE(names, (QStringList{"Quad", "Hexa", "Octa", "OctaQuad", "Y6", "Tri", "DodecaHexa"}));

    APMFrameClass *octa = entry(controller, 3);
    QVERIFY(octa);
    QSignalSpy imageChanged(octa, &APMFrameClass::imageResourceChanged);
    QSignalSpy typeChanged(octa, &APMFrameClass::frameTypeChanged);
    frameType->setRawValue(2);
    QCOMPARE(imageChanged.count(), 1);
    QCOMPARE(typeChanged.count(), 1);
    QCOMPARE(octa->frameType(), 2);
    QCOMPARE(octa->imageResource(), QStringLiteral("/qmlimages/Airframe/OctoRotorV"));
    QCOMPARE(octa->imageResourceDefault(), QStringLiteral("/qmlimages/Airframe/OctoRotorX"));
    QCOMPARE(octa->defaultFrameType(), 1);
    QCOMPARE(octa->frameTypeEnumValues(), (QVariantList{1, 0, 2, 3}));
    QCOMPARE(octa->frameTypeEnumStrings(), (QStringList{"X", "Plus", "V", "H"}));
    QVERIFY(octa->frameTypeSupported());

    APMFrameClass *y6 = entry(controller, 5);
    QCOMPARE(y6->defaultFrameType(), 10);
    QCOMPARE(y6->imageResourceDefault(), QStringLiteral("/qmlimages/Airframe/Y6B"));
    QCOMPARE(y6->frameTypeEnumValues(), (QVariantList{10, 11}));

    // Tri has a single row that names no frame type.
    APMFrameClass *tri = entry(controller, 7);
    QCOMPARE(tri->defaultFrameType(), -1);
    QVERIFY(!tri->frameTypeSupported());
    QVERIFY(tri->frameTypeEnumValues().isEmpty());
}

void APMAirframeControllerTest::roverFrameClasses()
{
    std::unique_ptr<Connection> rover =
        connectArduPilotWithParamSet(MAV_TYPE_GROUND_ROVER, kFrameFirmware, QStringLiteral("rover.params"));
    QVERIFY(rover);
    APMAirframeComponentController controller;
    const QList<APMFrameClass *> frames = entries(controller);
    // The rover's own classes, named as the rover's metadata names them.
    QCOMPARE(frames.size(), 3);
    QCOMPARE(entry(controller, 1)->property("name").toString(), QStringLiteral("Rover"));
    QCOMPARE(entry(controller, 1)->imageResource(), QStringLiteral("/qmlimages/Airframe/Rover"));
    QCOMPARE(entry(controller, 2)->imageResourceDefault(), QStringLiteral("/qmlimages/Airframe/Boat"));
    QCOMPARE(entry(controller, 3)->property("name").toString(), QStringLiteral("BalanceBot"));
    QCOMPARE(entry(controller, 3)->imageResource(), QStringLiteral("/qmlimages/Airframe/AirframeUnknown"));
    for (APMFrameClass *frame : frames) {
        QCOMPARE(frame->frameType(), -1);
        QVERIFY(!frame->frameTypeSupported());
        QCOMPARE(frame->defaultFrameType(), -1);
    }
}

// Comments, blank lines, a line without a comma and unknown names are passed over; the
// known values are written and every parameter is read again.
void APMAirframeControllerTest::loadsFrameDefaults()
{
    std::unique_ptr<Connection> sub = connectArduPilotWithParamSet(MAV_TYPE_SUBMARINE, kFrameFirmware, QStringLiteral("sub.params"));
    QVERIFY(sub);
    _server.setBody(kListingPath, listing(_server.url(kParamFilePath).toString()));
    _server.setBody(kParamFilePath, "# BlueROV2 defaults\n\n  FRAME_CONFIG,2\nFS_LEAK_ENABLE,0\nNOT_A_PARAM,3\nno comma here\n"
                                    "FS_GCS_ENABLE,0,ignored\n");
    APMAirframeComponentController controller;
    controller.loadParameters(QStringLiteral("Sub/bluerov2-4_0_0.params"));
    QVERIFY(chainDone(controller));
    QCOMPARE(app()->messages, QStringList());
    QTRY_COMPARE(simParameter(sub->sim, 1, QStringLiteral("FRAME_CONFIG")).toInt(), 2);
    QTRY_COMPARE(simParameter(sub->sim, 1, QStringLiteral("FS_LEAK_ENABLE")).toInt(), 0);
    QTRY_COMPARE(simParameter(sub->sim, 1, QStringLiteral("FS_GCS_ENABLE")).toInt(), 0);
    QTRY_VERIFY(sub->sim.receivedCount(MAVLINK_MSG_ID_PARAM_REQUEST_LIST) > 0);
    const QList<LoopbackHttpServer::Request> requests = _server.requests();
    QVERIFY(std::any_of(requests.cbegin(), requests.cend(), [](const LoopbackHttpServer::Request &request) {
        return request.target == (kListingPath + QStringLiteral("?ref=master")).toLatin1();
    }));
}

// Whatever goes wrong, the user is told once and no parameter changes.
void APMAirframeControllerTest::downloadRefused_data()
{
    QTest::addColumn<QString>("downloadUrl"); // {raw}: the loopback server
    QTest::addColumn<int>("listingBytes");    // 0: the listing as it comes
    QTest::addColumn<int>("paramFileBytes");  // 0: a small file
    QTest::addColumn<bool>("rawHostHttps");
    QTest::addColumn<QString>("message");
    const QString startFailed = QStringLiteral("Param file download failed to start: ");
    QTest::newRow("foreign host") << "http://localhost:{port}/x.params" << 0 << 0 << false
                                  << startFailed + "address not allowed: http://localhost:{port}/x.params";
    QTest::newRow("local file") << "file:///etc/hostname" << 0 << 0 << false
                                << startFailed + "address not allowed: file:///etc/hostname";
    QTest::newRow("resource") << "qrc:/json/PowerModulePresets.json" << 0 << 0 << false
                              << startFailed + "address not allowed: qrc:/json/PowerModulePresets.json";
    QTest::newRow("plain http where https is configured")
        << "{raw}" << 0 << 0 << true << startFailed + "address not allowed: http://127.0.0.1:{port}" + kParamFilePath;
    QTest::newRow("no download_url") << "" << 0 << 0 << false << startFailed + "Empty URL";
    QTest::newRow("listing too large") << "{raw}" << 256 * 1024 + 1 << 0 << false
                                       << "Param file github json download failed: Download exceeds 262144 bytes";
    QTest::newRow("file too large") << "{raw}" << 0 << 1024 * 1024 + 1 << false
                                    << "Param file download failed: Download exceeds 1048576 bytes";
    QTest::newRow("listing missing") << "{missing}" << 0 << 0 << false
                                     << "Param file github json download failed: Error transferring {listing} - server replied: Not Found";
}

void APMAirframeControllerTest::downloadRefused()
{
    QFETCH(QString, downloadUrl);
    QFETCH(int, listingBytes);
    QFETCH(int, paramFileBytes);
    QFETCH(bool, rawHostHttps);
    QFETCH(QString, message);
    const QString port = QString::number(_server.port());
    downloadUrl.replace(QStringLiteral("{raw}"), _server.url(kParamFilePath).toString()).replace(QStringLiteral("{port}"), port);
    message.replace(QStringLiteral("{port}"), port)
        .replace(QStringLiteral("{listing}"), _server.url(kListingPath + QStringLiteral("?ref=master")).toString());

    std::unique_ptr<Connection> sub = connectArduPilotWithParamSet(MAV_TYPE_SUBMARINE, kFrameFirmware, QStringLiteral("sub.params"));
    QVERIFY(sub);
    if (rawHostHttps) {
        APMAirframeComponentController::setHostsForTest(_server.url(QString()),
                                                        QUrl(QStringLiteral("https://127.0.0.1:%1").arg(port)));
    }
    if (downloadUrl == QLatin1String("{missing}")) {
        _server.removeResponse(kListingPath);
    } else {
        _server.setBody(kListingPath, listingBytes ? QByteArray(listingBytes, ' ') + listing(downloadUrl) : listing(downloadUrl));
    }
    _server.setBody(kParamFilePath, paramFileBytes ? QByteArray(paramFileBytes, '#') : QByteArray("FRAME_CONFIG,2\n"));

    APMAirframeComponentController controller;
    controller.loadParameters(QStringLiteral("Sub/bluerov2-4_0_0.params"));
    QVERIFY(chainDone(controller));
    QCOMPARE(app()->messages, QStringList{message});
    QVERIFY(sub->settle());
    QCOMPARE(sub->sim.receivedCount(MAVLINK_MSG_ID_PARAM_SET), 0);
    QCOMPARE(simParameter(sub->sim, 1, QStringLiteral("FRAME_CONFIG")).toInt(), 1);
}

ZVR_VEHICLE_TEST_MAIN(APMAirframeControllerTest)
#include "APMAirframeControllerTest.moc"
