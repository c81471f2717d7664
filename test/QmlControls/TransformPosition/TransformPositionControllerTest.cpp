#include "QmlTestSupport.h"

#include "Fact.h"
#include "MultiVehicleManager.h"
#include "TransformPositionController.h"
#include "ZVRGeo.h"

#include <QtQml/QQmlContext>
#include <QtQuickControls2/QQuickStyle>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <cmath>
#include <memory>

Q_IMPORT_QML_PLUGIN(Zelvaro_FactControlsPlugin)

// Position entry as latitude/longitude, UTM and MGRS, and the "Edit Position" dialog on it.
class TransformPositionControllerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void firstCoordinateIsSilent();
    void initValuesFillsTheFacts_data();
    void initValuesFillsTheFacts();
    void setFromGeoKeepsAltitude();
    void setFromUTMAndMGRSMove_data();
    void setFromUTMAndMGRSMove();
    void nonsenseRestoresTheFacts();
    void noActiveVehicle();
    void dialogMovesByUTMAndMGRS_data();
    void dialogMovesByUTMAndMGRS();
};

void TransformPositionControllerTest::initTestCase()
{
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    QmlTestSupport::loadFonts();
}

void TransformPositionControllerTest::firstCoordinateIsSilent()
{
    TransformPositionController controller;
    QSignalSpy changed(&controller, &TransformPositionController::coordinateChanged);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Attempt to set invalid coordinate")));
    controller.setCoordinate(QGeoCoordinate());
    QVERIFY(!controller.coordinate().isValid());

    // The page's initial binding must not look like a move.
    controller.setCoordinate(QGeoCoordinate(47.1, 8.2));
    QCOMPARE(changed.count(), 0);
    controller.setCoordinate(QGeoCoordinate(47.1, 8.2));
    QCOMPARE(changed.count(), 0);
    controller.setCoordinate(QGeoCoordinate(47.2, 8.2));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).value<QGeoCoordinate>(), QGeoCoordinate(47.2, 8.2));

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Attempt to set invalid coordinate")));
    controller.setCoordinate(QGeoCoordinate());
    QCOMPARE(changed.count(), 1);
    QCOMPARE(controller.coordinate(), QGeoCoordinate(47.2, 8.2));
}

void TransformPositionControllerTest::initValuesFillsTheFacts_data()
{
    QTest::addColumn<double>("latitude");
    QTest::addColumn<bool>("utm");
    QTest::addColumn<int>("hemisphere");

    QTest::newRow("south") << -33.9 << true << 1;
    QTest::newRow("equator is north") << 0.0 << true << 0;
    QTest::newRow("north") << 47.4 << true << 0;
    // Beyond the UTM band the UTM Facts keep what they showed.
    QTest::newRow("polar") << 85.0 << false << 0;
}

void TransformPositionControllerTest::initValuesFillsTheFacts()
{
    QFETCH(double, latitude);
    QFETCH(bool, utm);
    QFETCH(int, hemisphere);

    TransformPositionController controller;
    controller.zone()->setRawValue(7);
    controller.hemisphere()->setRawValue(1);
    controller.easting()->setRawValue(1.5);
    controller.northing()->setRawValue(2.5);
    controller.offsetEast()->setRawValue(3.0);

    const QGeoCoordinate coordinate(latitude, 151.2);
    controller.setCoordinate(coordinate);
    controller.initValues();

    QCOMPARE(controller.latitude()->rawValue().toDouble(), latitude);
    QCOMPARE(controller.longitude()->rawValue().toDouble(), 151.2);
    if (utm) {
        double easting = 0;
        double northing = 0;
        QCOMPARE(controller.zone()->rawValue().toInt(), ZVRGeo::convertGeoToUTM(coordinate, easting, northing));
        QCOMPARE(controller.hemisphere()->rawValue().toInt(), hemisphere);
        QCOMPARE(controller.easting()->rawValue().toDouble(), easting);
        QCOMPARE(controller.northing()->rawValue().toDouble(), northing);
    } else {
        QCOMPARE(controller.zone()->rawValue().toInt(), 7);
        QCOMPARE(controller.hemisphere()->rawValue().toInt(), 1);
        QCOMPARE(controller.easting()->rawValue().toDouble(), 1.5);
        QCOMPARE(controller.northing()->rawValue().toDouble(), 2.5);
    }
    QCOMPARE(controller.mgrs()->rawValue().toString(), ZVRGeo::convertGeoToMGRS(coordinate));
    QVERIFY(!controller.mgrs()->rawValue().toString().isEmpty());
    QCOMPARE(controller.offsetEast()->rawValue().toDouble(), 3.0);
}

void TransformPositionControllerTest::setFromGeoKeepsAltitude()
{
    TransformPositionController controller;
    controller.setCoordinate(QGeoCoordinate(47.1, 8.2, 512.0));
    QSignalSpy changed(&controller, &TransformPositionController::coordinateChanged);
    controller.latitude()->setRawValue(47.3);
    controller.longitude()->setRawValue(8.4);
    controller.setFromGeo();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(controller.coordinate(), QGeoCoordinate(47.3, 8.4, 512.0));
}

void TransformPositionControllerTest::setFromUTMAndMGRSMove_data()
{
    QTest::addColumn<QString>("system");
    QTest::newRow("utm") << "utm";
    QTest::newRow("mgrs") << "mgrs";
    QTest::newRow("mgrs without blanks") << "mgrs-compact";
}

void TransformPositionControllerTest::setFromUTMAndMGRSMove()
{
    QFETCH(QString, system);

    const QGeoCoordinate target(-33.8568, 151.2153);
    TransformPositionController source;
    source.setCoordinate(target);
    source.initValues();

    TransformPositionController controller;
    controller.setCoordinate(QGeoCoordinate(-33.0, 150.0, 100.0));
    if (system == QStringLiteral("utm")) {
        controller.zone()->setRawValue(source.zone()->rawValue());
        controller.hemisphere()->setRawValue(source.hemisphere()->rawValue());
        controller.easting()->setRawValue(source.easting()->rawValue());
        controller.northing()->setRawValue(source.northing()->rawValue());
        controller.setFromUTM();
    } else {
        QString mgrs = source.mgrs()->rawValue().toString();
        QVERIFY(mgrs.contains(QLatin1Char(' ')));
        if (system == QStringLiteral("mgrs-compact")) {
            mgrs.remove(QLatin1Char(' '));
        }
        controller.mgrs()->setRawValue(mgrs);
        controller.setFromMGRS();
    }

    QVERIFY(controller.coordinate().distanceTo(target) < 2.0);
    // Grid positions carry no altitude.
    QCOMPARE(controller.coordinate().type(), QGeoCoordinate::Coordinate2D);
}

void TransformPositionControllerTest::nonsenseRestoresTheFacts()
{
    TransformPositionController controller;
    const QGeoCoordinate coordinate(47.1, 8.2);
    controller.setCoordinate(coordinate);
    controller.initValues();
    const QString mgrs = controller.mgrs()->rawValue().toString();
    const int zone = controller.zone()->rawValue().toInt();
    QSignalSpy changed(&controller, &TransformPositionController::coordinateChanged);

    controller.latitude()->setRawValue(10.0);
    controller.mgrs()->setRawValue(QStringLiteral("not a grid reference"));
    controller.setFromMGRS();
    QCOMPARE(changed.count(), 0);
    QCOMPARE(controller.coordinate(), coordinate);
    QCOMPARE(controller.mgrs()->rawValue().toString(), mgrs);
    QCOMPARE(controller.latitude()->rawValue().toDouble(), 47.1);

    controller.zone()->setRawValue(0); // no such zone
    controller.setFromUTM();
    QCOMPARE(changed.count(), 0);
    QCOMPARE(controller.zone()->rawValue().toInt(), zone);
}

void TransformPositionControllerTest::noActiveVehicle()
{
    TransformPositionController controller;
    controller.setCoordinate(QGeoCoordinate(47.1, 8.2));
    QVERIFY(!MultiVehicleManager::instance()->activeVehicle());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Cannot set coordinate from vehicle: no active vehicle")));
    controller.setFromVehicle();
    QCOMPARE(controller.coordinate(), QGeoCoordinate(47.1, 8.2));
}

void TransformPositionControllerTest::dialogMovesByUTMAndMGRS_data()
{
    QTest::addColumn<int>("system");
    QTest::newRow("utm") << 1;
    QTest::newRow("mgrs") << 2;
}

void TransformPositionControllerTest::dialogMovesByUTMAndMGRS()
{
    QFETCH(int, system);

    QmlTestSupport::WarningCollector warnings;
    QQmlEngine engine;
    QmlTestSupport::setUpEngine(engine);
    qmlRegisterTypesAndRevisions<TransformPositionController>("ZVR", 1);

    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        import QtQuick.Window
        import QtPositioning
        import Zelvaro.Controls
        Window {
            width: 800; height: 600; visible: true
            property var moves: []
            property alias dialog: _dialog
            EditPositionDialog {
                id: _dialog
                destroyOnClose: false
                coordinate: QtPositioning.coordinate(47.1, 8.2)
                onCoordinateChanged: moves.push(coordinate)
                Component.onCompleted: open()
            }
        })", QUrl(QStringLiteral("qrc:/test/EditPositionDialogTest.qml")));
    std::unique_ptr<QObject> window(component.create());
    QVERIFY2(window, qPrintable(component.errorString()));
    auto *dialog = window->property("dialog").value<QObject *>();
    QVERIFY(dialog);
    QCoreApplication::processEvents();

    auto *controller = dialog->findChild<TransformPositionController *>();
    QVERIFY(controller);
    // Opened on the coordinate: the entry Facts show it and nothing moved.
    QCOMPARE(controller->latitude()->rawValue().toDouble(), 47.1);
    QCOMPARE(window->property("moves").toList().size(), 0);

    const QGeoCoordinate target(47.25, 8.45);
    TransformPositionController source;
    source.setCoordinate(target);
    source.initValues();
    if (system == 1) {
        controller->zone()->setRawValue(source.zone()->rawValue());
        controller->easting()->setRawValue(source.easting()->rawValue());
        controller->northing()->setRawValue(source.northing()->rawValue());
    } else {
        controller->mgrs()->setRawValue(source.mgrs()->rawValue());
    }

    auto *contentItem = qobject_cast<QQuickItem *>(dialog->property("contentItem").value<QObject *>());
    QQuickItem *systemCombo = QmlTestSupport::findItem(contentItem, QStringLiteral("editPosition_system"));
    QVERIFY(systemCombo);
    systemCombo->setProperty("currentIndex", system);
    // The fields of the chosen system show their whole text ("32TMT 65696 49451" lost its zone).
    const QStringList fields = system == 1 ? QStringList{QStringLiteral("editPosition_zone"), QStringLiteral("editPosition_easting"),
                                                         QStringLiteral("editPosition_northing")}
                                           : QStringList{QStringLiteral("editPosition_mgrs")};
    for (const QString &name : fields) {
        QQuickItem *field = QmlTestSupport::findItem(contentItem, name);
        QVERIFY2(field, qPrintable(name));
        QTRY_VERIFY(field->width() > 0);
        const auto room = [field] {
            return field->width() - field->property("leftPadding").toReal() - field->property("rightPadding").toReal();
        };
        QTRY_VERIFY2(field->property("contentWidth").toReal() <= room() + 0.5,
                 qPrintable(QStringLiteral("%1 shows only part of \"%2\"").arg(name, field->property("text").toString())));
    }
    QQuickItem *move = QmlTestSupport::findItem(contentItem, QStringLiteral("editPosition_move"));
    QVERIFY(move);
    QVERIFY(QMetaObject::invokeMethod(move, "clicked"));
    QCoreApplication::processEvents();

    const QVariantList moves = window->property("moves").toList();
    QCOMPARE(moves.size(), 1);
    QVERIFY(moves.at(0).value<QGeoCoordinate>().distanceTo(target) < 2.0);
    QVERIFY(!dialog->property("visible").toBool());

    window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(warnings.take(), QStringList());
}

QTEST_MAIN(TransformPositionControllerTest)
#include "TransformPositionControllerTest.moc"
