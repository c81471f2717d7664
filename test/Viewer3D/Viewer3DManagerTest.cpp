#include "ConnectedSimulatedVehicle.h"
#include "TestWait.h"

#include "Fact.h"
#include "FakeMapProvider.h"
#include "Viewer3DManager.h"

#include <QtCore/QTemporaryFile>

using namespace ConnectedSimulatedVehicle;

// Whether the fly view may show the 3D scene, where the scene's frame starts (the map's
// reference, else the active vehicle's first position) and whether the vehicle is outside
// the loaded map, with a simulated vehicle over loopback UDP.
class Viewer3DManagerTest : public QObject
{
    Q_OBJECT

private slots:
    void displayModes();
    void referenceFromVehicleAndProvider();
    void vehicleGoneDropsItsReference();
    void vehicleOutsideMapRegion();

private:
    Fact _enabled{0, QStringLiteral("enabled"), FactMetaData::valueTypeBool};
};

namespace {

// The simulated vehicle's default position.
const QGeoCoordinate kHome(47.397742, 8.545594);

bool sameLatLon(const QGeoCoordinate &a, const QGeoCoordinate &b)
{
    return std::abs(a.latitude() - b.latitude()) < 1e-7 && std::abs(a.longitude() - b.longitude()) < 1e-7;
}

bool waitForPosition(Vehicle *vehicle, const QGeoCoordinate &position)
{
    return TestWait::until([&] { return vehicle && sameLatLon(vehicle->coordinate(), position); });
}

} // namespace

void Viewer3DManagerTest::displayModes()
{
    _enabled.setRawValue(false);

    // No scene in the build: stays on the map whatever the setting says.
    Viewer3DManager withoutScene(&_enabled, QStringLiteral(":/no/such/Viewer3DModel.qml"), nullptr, nullptr);
    QVERIFY(!withoutScene.sceneAvailable());
    _enabled.setRawValue(true);
    withoutScene.setDisplayMode(Viewer3DManager::View3D);
    QCOMPARE(withoutScene.displayMode(), Viewer3DManager::Map);

    QTemporaryFile sceneFile;
    QVERIFY(sceneFile.open());

    // With a scene: refused while the setting is off, then switched once.
    Viewer3DManager manager(&_enabled, sceneFile.fileName(), nullptr, nullptr);
    QVERIFY(manager.sceneAvailable());
    QSignalSpy changed(&manager, &Viewer3DManager::displayModeChanged);
    _enabled.setRawValue(false);
    manager.setDisplayMode(Viewer3DManager::View3D);
    QCOMPARE(manager.displayMode(), Viewer3DManager::Map);
    _enabled.setRawValue(true);
    manager.setDisplayMode(Viewer3DManager::View3D);
    manager.setDisplayMode(Viewer3DManager::View3D);
    QCOMPARE(manager.displayMode(), Viewer3DManager::View3D);
    QCOMPARE(changed.count(), 1);

    // Turning the viewer off in the settings brings the map back.
    _enabled.setRawValue(false);
    QCOMPARE(manager.displayMode(), Viewer3DManager::Map);
    QCOMPARE(changed.count(), 2);
}

void Viewer3DManagerTest::referenceFromVehicleAndProvider()
{
    Connection connection;
    QVERIFY(connection.connect());
    QVERIFY(waitForPosition(connection.vehicle, kHome));

    FakeMapProvider provider;
    Viewer3DManager manager(&_enabled, QString(), &provider, MultiVehicleManager::instance());
    QSignalSpy refChanged(&manager, &Viewer3DManager::gpsRefChanged);

    // Taken from the vehicle at the ground, and not moved by the vehicle's later positions.
    QVERIFY(sameLatLon(manager.gpsRef(), kHome));
    QCOMPARE(manager.gpsRef().altitude(), 0.0);
    const QGeoCoordinate moved(47.3990, 8.5470);
    connection.sim.setPosition(moved.latitude(), moved.longitude());
    QVERIFY(waitForPosition(connection.vehicle, moved));
    QVERIFY(sameLatLon(manager.gpsRef(), kHome));
    QCOMPARE(refChanged.count(), 0);

    // The map's reference wins, with its own altitude ...
    const QGeoCoordinate mapRef(47.3, 8.4, 12);
    provider.setRef(mapRef, true);
    QCOMPARE(manager.gpsRef(), mapRef);
    // ... and when the map lets go, the vehicle's position of now takes over.
    provider.setRef(QGeoCoordinate(0, 0, 0), false);
    QVERIFY(sameLatLon(manager.gpsRef(), moved));
    QCOMPARE(manager.gpsRef().altitude(), 0.0);
    QCOMPARE(refChanged.count(), 2);

    // A reference from the map outlives the vehicle; without either there is none.
    provider.setRef(mapRef, true);
    connection.disconnect();
    QTRY_VERIFY(!MultiVehicleManager::instance()->activeVehicle());
    QCOMPARE(manager.gpsRef(), mapRef);
    provider.setRef(QGeoCoordinate(1, 1, 1), false);
    QVERIFY(!manager.gpsRef().isValid());
}

void Viewer3DManagerTest::vehicleGoneDropsItsReference()
{
    Viewer3DManager manager(&_enabled, QString(), nullptr, MultiVehicleManager::instance());
    QVERIFY(!manager.gpsRef().isValid());

    Connection connection;
    QVERIFY(connection.connect());
    QTRY_VERIFY(sameLatLon(manager.gpsRef(), kHome));
    connection.disconnect();
    QTRY_VERIFY(!manager.gpsRef().isValid());
}

void Viewer3DManagerTest::vehicleOutsideMapRegion()
{
    FakeMapProvider provider;
    Viewer3DManager manager(&_enabled, QString(), &provider, MultiVehicleManager::instance());
    QSignalSpy flagChanged(&manager, &Viewer3DManager::vehicleOutsideMapRegionChanged);

    // No map, no vehicle: never outside.
    provider.setMap(false);
    QVERIFY(!manager.vehicleOutsideMapRegion());

    Connection connection;
    QVERIFY(connection.connect());
    QVERIFY(waitForPosition(connection.vehicle, kHome));
    const QGeoCoordinate southWest(47.39, 8.54, 0);
    const QGeoCoordinate northEast(47.40, 8.55, 0);
    provider.setMap(true, southWest, northEast);
    QVERIFY(!manager.vehicleOutsideMapRegion());

    // Flown out of the box: flagged and warned about.
    QTest::ignoreMessage(QtWarningMsg, "Vehicle is outside the loaded OSM map region");
    connection.sim.setPosition(47.41, 8.545);
    QTRY_VERIFY(manager.vehicleOutsideMapRegion());
    QCOMPARE(flagChanged.count(), 1);

    // On the north-east corner: inside.
    connection.sim.setPosition(northEast.latitude(), northEast.longitude());
    QTRY_VERIFY(!manager.vehicleOutsideMapRegion());

    // A box with an invalid corner has nothing inside it.
    QTest::ignoreMessage(QtWarningMsg, "Vehicle is outside the loaded OSM map region");
    provider.setMap(true, QGeoCoordinate(), northEast);
    QVERIFY(manager.vehicleOutsideMapRegion());
    provider.setMap(false);
    QVERIFY(!manager.vehicleOutsideMapRegion());
    QCOMPARE(flagChanged.count(), 4);
}

ZVR_VEHICLE_TEST_MAIN(Viewer3DManagerTest)
#include "Viewer3DManagerTest.moc"
