#include "ArduPilotLogTextTables.h"

#include <QtTest/QTest>

using namespace ArduPilotLogTextTables;

class ArduPilotLogTextTablesTest : public QObject
{
    Q_OBJECT

private slots:
    void vehicleType_data();
    void vehicleType();
    void modeNames_data();
    void modeNames();
    void errorTexts_data();
    void errorTexts();
    void eventTexts();
};

void ArduPilotLogTextTablesTest::vehicleType_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("type");
    QTest::newRow("banner") << "ArduCopter V4.5.7 (1a2b3c4d)" << "ArduCopter";
    QTest::newRow("copter wins over plane") << "ArduPlane and ArduCopter" << "ArduCopter";
    QTest::newRow("lower case") << "arducopter" << "ArduCopter";
    QTest::newRow("sub") << "ArduSub V4.1" << "ArduSub";
    QTest::newRow("older copter banner") << "APM:Copter V3.2.1 (36b405fb)" << "ArduCopter";
    QTest::newRow("older plane banner") << "APM:Plane V3.3.0 (5b1e4b8c)" << "ArduPlane";
    QTest::newRow("older rover banner") << "APM:Rover v2.50" << "ArduRover";
    QTest::newRow("none") << "PX4 v1.14" << "";
}

void ArduPilotLogTextTablesTest::vehicleType()
{
    QFETCH(QString, text);
    QFETCH(QString, type);
    QCOMPARE(detectVehicleType(text), type);
}

void ArduPilotLogTextTablesTest::modeNames_data()
{
    QTest::addColumn<QVariant>("mode");
    QTest::addColumn<QString>("vehicle");
    QTest::addColumn<QString>("name");
    QTest::newRow("copter 5") << QVariant(5) << "ArduCopter" << "Loiter";
    QTest::newRow("plane 5") << QVariant(5) << "ArduPlane" << "FBWA";
    QTest::newRow("rover 5") << QVariant(5) << "ArduRover" << "Mode 5";
    QTest::newRow("copter 8 has no entry") << QVariant(8) << "ArduCopter" << "Mode 8";
    QTest::newRow("plane 100") << QVariant(100) << "ArduPlane" << "Mode 100";
    QTest::newRow("case-sensitive vehicle") << QVariant(5) << "arducopter" << "Mode 5";
    QTest::newRow("empty text") << QVariant(QString()) << "ArduCopter" << "Unknown";
    QTest::newRow("text kept") << QVariant(QStringLiteral("HOLD")) << "ArduCopter" << "HOLD";
}

void ArduPilotLogTextTablesTest::modeNames()
{
    QFETCH(QVariant, mode);
    QFETCH(QString, vehicle);
    QFETCH(QString, name);
    QCOMPARE(modeName(mode, vehicle), name);
}

void ArduPilotLogTextTablesTest::errorTexts_data()
{
    QTest::addColumn<int>("subsystem");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("subsystemText");
    QTest::addColumn<QString>("codeText");
    QTest::newRow("battery triggered") << 6 << 1 << "Battery Failsafe" << "Failsafe Triggered";
    QTest::newRow("unknown subsystem") << 40 << 3 << "Subsystem 40" << "Code 3";
    QTest::newRow("flight mode 0") << 10 << 0 << "Flight mode" << "Flight mode change failure";
    QTest::newRow("flight mode 5") << 10 << 5 << "Flight mode" << "Code 5";
    QTest::newRow("optflow has no codes") << 4 << 0 << "Optflow" << "Code 0";
    QTest::newRow("fence polygon") << 9 << 4 << "Fence Failsafe" << "Polygon fence breach";
    QTest::newRow("deadreckon") << 31 << 0 << "Deadreckon Failsafe" << "Failsafe Resolved";
}

void ArduPilotLogTextTablesTest::errorTexts()
{
    QFETCH(int, subsystem);
    QFETCH(int, code);
    QFETCH(QString, subsystemText);
    QFETCH(QString, codeText);
    QCOMPARE(subsystemName(subsystem), subsystemText);
    QCOMPARE(errorCodeText(subsystem, code), codeText);
}

void ArduPilotLogTextTablesTest::eventTexts()
{
    QCOMPARE(eventText(10), QStringLiteral("Armed"));
    QCOMPARE(eventText(12), QStringLiteral("Event 12"));
    QCOMPARE(eventText(166), QStringLiteral("Not Bottomed"));
}

QTEST_GUILESS_MAIN(ArduPilotLogTextTablesTest)
#include "ArduPilotLogTextTablesTest.moc"
