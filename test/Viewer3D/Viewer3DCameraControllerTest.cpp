#include "Viewer3DCameraController.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <cmath>

namespace {

bool near(const QVector3D &a, const QVector3D &b, float tolerance = 0.05f)
{
    return (a - b).length() <= tolerance;
}

} // namespace

// The orbit camera's arithmetic: the ground under the pointer, limits, and gestures that
// keep what is under the pointer where it is.
class Viewer3DCameraControllerTest : public QObject
{
    Q_OBJECT

private slots:
    void groundAndScale();
    void limits();
    void panKeepsTheGroundUnderThePointer();
    void fullWidthOrbitTurnsOnce();
    void zoomTowardThePointer();
    void nothingWithoutAViewport();
};

void Viewer3DCameraControllerTest::groundAndScale()
{
    Viewer3DCameraController camera;
    camera.setViewportSize(QSizeF(800, 600));
    const auto centre = camera.screenToGround(QPointF(400, 300));
    QVERIFY(centre);
    QVERIFY(near(*centre, QVector3D(0, 0, 0)));
    QVERIFY(std::abs(camera.sceneUnitsPerPixel() - 2 * 1500 * std::tan(M_PI / 6) / 600) < 1e-9);

    // Looking along the ground, the top row is sky.
    camera.setTilt(85);
    QVERIFY(!camera.screenToGround(QPointF(400, 0)));
    QVERIFY(camera.screenToGround(QPointF(400, 599)));
}

void Viewer3DCameraControllerTest::limits()
{
    Viewer3DCameraController camera;
    QSignalSpy tilt(&camera, &Viewer3DCameraController::tiltChanged);
    camera.setTilt(120);
    QCOMPARE(camera.tilt(), 85.0);
    camera.setTilt(130);
    QCOMPARE(tilt.count(), 1);
    camera.setDistance(10);
    QCOMPARE(camera.distance(), 50.0);
    camera.setDistance(1e6);
    QCOMPARE(camera.distance(), 50000.0);

    camera.lookAt(QVector3D(1, 2, 0), 30, 75, 400);
    QCOMPARE(camera.heading(), 30.0);
    QCOMPARE(camera.tilt(), 75.0);
    QSignalSpy heading(&camera, &Viewer3DCameraController::headingChanged);
    camera.reset();
    QCOMPARE(camera.orbitCenter(), QVector3D());
    QCOMPARE(camera.distance(), 1500.0);
    camera.reset();
    QCOMPARE(heading.count(), 1);
}

void Viewer3DCameraControllerTest::panKeepsTheGroundUnderThePointer()
{
    Viewer3DCameraController camera;
    camera.setViewportSize(QSizeF(800, 600));
    camera.lookAt(QVector3D(), 20, 40, 1500);
    const QPointF press(300, 350);
    const QVector3D grabbed = *camera.screenToGround(press);
    camera.beginPan(press);
    camera.panTo(QPointF(350, 330));
    camera.panTo(QPointF(420, 380));
    QVERIFY(near(*camera.screenToGround(QPointF(420, 380)), grabbed, 0.5f));

    // Grabbing the sky starts no pan.
    camera.setTilt(85);
    const QVector3D before = camera.orbitCenter();
    camera.beginPan(QPointF(400, 0));
    camera.panTo(QPointF(400, 500));
    QCOMPARE(camera.orbitCenter(), before);
}

void Viewer3DCameraControllerTest::fullWidthOrbitTurnsOnce()
{
    Viewer3DCameraController camera;
    camera.setViewportSize(QSizeF(800, 600));
    camera.lookAt(QVector3D(10, -20, 0), 15, 30, 1200);
    camera.beginOrbit(QPointF(250, 200));
    camera.orbitTo(QPointF(650, 200));
    camera.orbitTo(QPointF(1050, 200));
    QCOMPARE(camera.tilt(), 30.0);
    QVERIFY(std::abs(camera.heading() - 375.0) < 1e-9); // not wrapped
    QVERIFY(near(camera.orbitCenter(), QVector3D(10, -20, 0), 0.05f));

    // Dragging down over the whole height lowers the tilt to its floor.
    camera.orbitTo(QPointF(1050, 800));
    QCOMPARE(camera.tilt(), 0.0);
}

void Viewer3DCameraControllerTest::zoomTowardThePointer()
{
    Viewer3DCameraController camera;
    camera.setViewportSize(QSizeF(800, 600));
    camera.setDistance(50);
    QSignalSpy distance(&camera, &Viewer3DCameraController::distanceChanged);
    camera.zoom(120, QPointF(400, 300));
    QCOMPARE(distance.count(), 0);

    camera.setDistance(1500);
    const QPointF pointer(600, 200);
    const QVector3D ground = *camera.screenToGround(pointer);
    const QVector3D centreBefore = camera.orbitCenter();
    camera.zoom(-120, pointer);
    const double ratio = std::exp(0.12);
    QVERIFY(std::abs(camera.distance() - 1500 * ratio) < 1e-6);
    QVERIFY(std::abs(camera.distance() - 1691.2) < 0.1);
    QVERIFY(near(camera.orbitCenter(), ground + (centreBefore - ground) * float(ratio)));
    // The ground point stays under the pointer.
    QVERIFY(near(*camera.screenToGround(pointer), ground, 0.5f));
}

void Viewer3DCameraControllerTest::nothingWithoutAViewport()
{
    Viewer3DCameraController camera;
    QSignalSpy centre(&camera, &Viewer3DCameraController::orbitCenterChanged);
    QSignalSpy heading(&camera, &Viewer3DCameraController::headingChanged);
    QSignalSpy distance(&camera, &Viewer3DCameraController::distanceChanged);
    camera.beginPan(QPointF(10, 10));
    camera.panTo(QPointF(100, 100));
    camera.beginOrbit(QPointF(10, 10));
    camera.orbitTo(QPointF(300, 10));
    camera.rotateBy(45, QPointF());
    camera.tiltBy(10, QPointF());
    camera.zoom(120, QPointF());
    QCOMPARE(centre.count() + heading.count() + distance.count(), 0);
    QCOMPARE(camera.sceneUnitsPerPixel(), 0.0);
    QVERIFY(!camera.screenToGround(QPointF()));
}

QTEST_GUILESS_MAIN(Viewer3DCameraControllerTest)
#include "Viewer3DCameraControllerTest.moc"
