#include "GeometryImage.h"
#include "ZvrTestMain.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtQml/QQmlEngine>
#include <QtTest/QTest>

using GeometryImage::VehicleGeometryImageProvider;

namespace {

ActuatorGeometry motor(int index, float x, float y, ActuatorGeometry::SpinDirection spin, bool highlight = false)
{
    ActuatorGeometry geometry;
    geometry.type = ActuatorGeometry::Type::Motor;
    geometry.index = index;
    geometry.position = QVector3D(x, y, 0);
    geometry.spinDirection = spin;
    geometry.highlight = highlight;
    return geometry;
}

constexpr auto CW = ActuatorGeometry::SpinDirection::ClockWise;
constexpr auto CCW = ActuatorGeometry::SpinDirection::CounterClockWise;

QList<ActuatorGeometry> quadX(bool highlight = false)
{
    return {motor(0, 0.25f, 0.25f, CCW, highlight), motor(1, -0.25f, -0.25f, CCW, highlight),
            motor(2, 0.25f, -0.25f, CW, highlight), motor(3, -0.25f, 0.25f, CW, highlight)};
}

QImage draw(const QList<ActuatorGeometry> &actuators, QSize size = QSize(200, 200))
{
    VehicleGeometryImageProvider::instance()->actuators() = actuators;
    return VehicleGeometryImageProvider::instance()->requestPixmap(QStringLiteral("geometry"), nullptr, size).toImage();
}

bool transparent(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y).alpha() != 0) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

// The motor layout drawing: its layout figures, what it leaves blank, coaxial motors and clicks.
class GeometryImageTest : public QObject
{
    Q_OBJECT

private slots:
    void clickBeforeAnyImage();
    void quadXLayout();
    void transparentCases_data();
    void transparentCases();
    void stackedOcto();
    void servosWidenButAreNotDrawn();
    void clicks();
    void providerOwnedByEngine();
};

void GeometryImageTest::clickBeforeAnyImage()
{
    VehicleGeometryImageProvider::instance()->actuators() = quadX(true);
    QTest::ignoreMessage(QtWarningMsg, "Image size is not set, cannot scale position");
    QCOMPARE(VehicleGeometryImageProvider::instance()->getHighlightedMotorIndexAtPos(QSizeF(200, 200), QPointF(100, 100)), -1);
}

void GeometryImageTest::quadXLayout()
{
    const GeometryImage::Layout layout = GeometryImage::computeLayout(quadX(), QSize(200, 200));
    QVERIFY(layout.valid);
    QVERIFY(layout.narrow);
    QCOMPARE(layout.availableWidth, 175.0f);
    QCOMPARE(layout.leftMargin, 20.0f);
    QCOMPARE(layout.diameter, 54.25f);
    QCOMPARE(layout.fontSize, 21.7f);
    QCOMPARE(layout.stackOffset, 0.0f);
    QCOMPARE(layout.scale, 241.5f);
    QCOMPARE(layout.center, QPointF(107.5, 92.5));
    const QPointF frontRight = layout.imagePoint(QVector3D(0.25f, 0.25f, 0));
    QVERIFY(qAbs(frontRight.x() - 167.875) < 1e-3 && qAbs(frontRight.y() - 32.125) < 1e-3);

    const QImage image = draw(quadX());
    // Disc colours below each number: counter-clockwise blue, clockwise green.
    const QColor blue = image.pixelColor(QPoint(168, 52));
    QCOMPARE(blue.blue(), 232);
    QCOMPARE(blue.alpha(), 200);
    const QPointF frontLeft = layout.imagePoint(QVector3D(0.25f, -0.25f, 0));
    const QColor green = image.pixelColor((frontLeft + QPointF(0, 20)).toPoint());
    QCOMPARE(green.green(), 158);
    // The disc reaches the top margin, not beyond.
    QVERIFY(image.pixelColor(QPoint(168, 6)).alpha() > 0);
    QCOMPARE(image.pixelColor(QPoint(168, 3)).alpha(), 0);
}

void GeometryImageTest::transparentCases_data()
{
    QTest::addColumn<QList<ActuatorGeometry>>("actuators");
    QTest::newRow("one motor") << QList<ActuatorGeometry>{motor(0, 0.2f, 0.1f, CW, true)};
    QTest::newRow("same x") << QList<ActuatorGeometry>{motor(0, 0.2f, 0.1f, CW, true), motor(1, 0.2f, -0.1f, CW, true)};
    QTest::newRow("same y") << QList<ActuatorGeometry>{motor(0, 0.2f, 0.1f, CW, true), motor(1, -0.2f, 0.1f, CW, true)};
}

void GeometryImageTest::transparentCases()
{
    QFETCH(QList<ActuatorGeometry>, actuators);
    QVERIFY(transparent(draw(actuators)));
    QCOMPARE(VehicleGeometryImageProvider::instance()->getHighlightedMotorIndexAtPos(QSizeF(200, 200), QPointF(100, 50)), -1);
}

void GeometryImageTest::stackedOcto()
{
    QList<ActuatorGeometry> octo;
    const float corners[4][2] = {{0.25f, 0.25f}, {-0.25f, -0.25f}, {0.25f, -0.25f}, {-0.25f, 0.25f}};
    for (int i = 0; i < 4; ++i) {
        octo.append(motor(i, corners[i][0], corners[i][1], CCW));
    }
    for (int i = 0; i < 4; ++i) {
        octo.append(motor(4 + i, corners[i][0], corners[i][1], CW, true));
    }
    const GeometryImage::Layout layout = GeometryImage::computeLayout(octo, QSize(200, 200));
    QCOMPARE(layout.stacked, (QList<bool>{false, false, false, false, true, true, true, true}));
    QCOMPARE(layout.diameter, 175.0f * 0.25f);
    QCOMPARE(layout.stackOffset, 1.1f * layout.fontSize);
    QCOMPARE(layout.scale, (175.0f - layout.stackOffset - layout.diameter) / 0.5f);

    const QImage image = draw(octo);
    // The stacked (clockwise, green) disc shows below the top (blue) one.
    const QPointF point = layout.imagePoint(octo[0].position);
    const QColor below = image.pixelColor((point + QPointF(0, layout.diameter / 2 + layout.stackOffset * 0.3)).toPoint());
    QVERIFY2(below.green() > below.blue(), qPrintable(below.name()));
    // Its hit area is the strip below the top disc.
    const int clicked = VehicleGeometryImageProvider::instance()->getHighlightedMotorIndexAtPos(
        QSizeF(200, 200), point + QPointF(0, layout.diameter / 2 + layout.stackOffset / 2));
    QCOMPARE(clicked, 4);
}

void GeometryImageTest::servosWidenButAreNotDrawn()
{
    ActuatorGeometry servo;
    servo.type = ActuatorGeometry::Type::Servo;
    servo.position = QVector3D(-1.0f, 0.0f, 0.0f);
    servo.highlight = true;
    QList<ActuatorGeometry> actuators = {motor(0, 0.25f, 0.25f, CW, true), motor(1, 0.25f, -0.25f, CW, true), servo};
    const GeometryImage::Layout layout = GeometryImage::computeLayout(actuators, QSize(200, 200));
    QCOMPARE(layout.scale, (175.0f - layout.diameter) / 1.25f);
    const QImage image = draw(actuators);
    const QPointF servoPoint = layout.imagePoint(servo.position);
    QCOMPARE(image.pixelColor(servoPoint.toPoint()).alpha(), 0);
    QCOMPARE(VehicleGeometryImageProvider::instance()->getHighlightedMotorIndexAtPos(QSizeF(200, 200), servoPoint), -1);
}

void GeometryImageTest::clicks()
{
    // Two highlighted motors close enough for their spots to overlap, one not highlighted.
    QList<ActuatorGeometry> actuators = {motor(0, 0.25f, 0.0f, CW, true), motor(1, 0.25f, 0.05f, CW, true),
                                         motor(2, -0.25f, 0.0f, CW, false)};
    (void) draw(actuators, QSize(400, 400));
    const GeometryImage::Layout layout = GeometryImage::computeLayout(actuators, QSize(400, 400));
    auto *provider = VehicleGeometryImageProvider::instance();
    // Shown at half size: positions scale with it.
    const auto at = [&](const QPointF &point) { return provider->getHighlightedMotorIndexAtPos(QSizeF(200, 200), point / 2); };
    const QPointF first = layout.imagePoint(actuators[0].position);
    const QPointF second = layout.imagePoint(actuators[1].position);
    QCOMPARE(at((first + second) / 2), -1);
    QCOMPARE(at(first - QPointF(layout.diameter * 0.4, 0)), 0);
    QCOMPARE(at(second + QPointF(layout.diameter * 0.4, 0)), 1);
    QCOMPARE(at(layout.imagePoint(actuators[2].position)), -1);
}

void GeometryImageTest::providerOwnedByEngine()
{
    VehicleGeometryImageProvider::instance()->actuators() = quadX();
    auto engine = std::make_unique<QQmlEngine>();
    VehicleGeometryImageProvider *first = VehicleGeometryImageProvider::instance();
    engine->addImageProvider(QStringLiteral("actuators"), first);
    engine.reset(); // deletes the provider
    VehicleGeometryImageProvider *second = VehicleGeometryImageProvider::instance();
    QCOMPARE(second->actuators().size(), 4); // the drawing state outlived it
    QVERIFY(!second->requestPixmap(QString(), nullptr, QSize(100, 100)).isNull());
    delete second;
}

ZVR_TEST_MAIN_FUNCTION(GeometryImageTest)
{
    QGuiApplication app(argc, argv);
    GeometryImageTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "GeometryImageTest.moc"
