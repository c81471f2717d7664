#include "ZVRSerialPortInfo.h"

#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtSerialPort/QSerialPort>
#include <QtTest/QTest>

class ZVRSerialPortInfoTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void identification_data();
    void identification();
    void shippedTableShape();
    void emptyDescription();
    void unlistedDevicePath();
    void badTable_data();
    void badTable();

private:
    static QString writeTable(const QTemporaryDir &dir, const QJsonObject &root);
    static QJsonObject minimalTable();
};

void ZVRSerialPortInfoTest::cleanup()
{
    // badTable() reads other files into the process-wide lists; put the real table back.
    QVERIFY(ZVRSerialPortInfo::_parseBoardTable(QStringLiteral(":/json/USBBoardInfo.json")));
}

void ZVRSerialPortInfoTest::identification_data()
{
    QTest::addColumn<int>("vendorId");
    QTest::addColumn<int>("productId");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("manufacturer");
    QTest::addColumn<bool>("identified");
    QTest::addColumn<int>("boardType");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("bootloader");

    using P = ZVRSerialPortInfo;
    const int unknown = P::BoardTypeUnknown;

    QTest::newRow("first row") << 9900 << 16 << "" << "" << true << int(P::BoardTypePixhawk) << "PX4 FMU V1" << false;
    QTest::newRow("earlier row beats Crazyflie 2") << 9900 << 22 << "" << "" << true << int(P::BoardTypePixhawk) << "PX4 FMU V2" << false;
    QTest::newRow("CubePilot any product") << 11694 << 4242 << "" << "" << true << int(P::BoardTypePixhawk) << "CubePilot" << false;
    QTest::newRow("Holybro any other product") << 12642 << 1 << "" << "" << true << int(P::BoardTypePixhawk) << "Holybro" << false;
    QTest::newRow("Durandal before Holybro") << 12642 << 75 << "" << "" << true << int(P::BoardTypePixhawk) << "PX4 DurandalV1" << false;
    QTest::newRow("Kakute before Holybro") << 12642 << 80 << "" << "" << true << int(P::BoardTypePixhawk) << "Holybro Kakute Flight Controller" << false;
    QTest::newRow("SiK radio") << 1027 << 24597 << "" << "" << true << int(P::BoardTypeSiKRadio) << "SiK Radio" << false;
    QTest::newRow("DroneBridge") << 12346 << 4097 << "" << "" << true << int(P::BoardTypeSiKRadio) << "DroneBridge Radio" << false;
    QTest::newRow("RTK GPS") << 5446 << 425 << "" << "" << true << int(P::BoardTypeRTKGPS) << "U-blox RTK GPS" << false;
    QTest::newRow("OpenPilot") << 8352 << 16733 << "" << "" << true << int(P::BoardTypeOpenPilot) << "OpenPilot CC3D" << false;
    // Identifiers win over texts.
    QTest::newRow("ids before description") << 5418 << 34240 << "PX4 FMU v5.x" << "" << true << int(P::BoardTypeRTKGPS) << "Septentrio RTK GPS" << false;

    QTest::newRow("description fallback") << 0 << 0 << "PX4 FMU v5.x" << "" << true << int(P::BoardTypePixhawk) << "Pixhawk" << false;
    QTest::newRow("bootloader description") << 0 << 0 << "PX4 BL FMU v5.x" << "" << true << int(P::BoardTypePixhawk) << "Pixhawk" << true;
    // The fallback is case-insensitive, the bootloader check is not.
    QTest::newRow("lower-case bootloader text") << 0 << 0 << "px4 bl fmu v5.x" << "" << true << int(P::BoardTypePixhawk) << "Pixhawk" << false;
    QTest::newRow("unknown vendor falls back") << 4660 << 22136 << "PX4 BL FMU v2.x" << "" << true << int(P::BoardTypePixhawk) << "Pixhawk" << true;
    QTest::newRow("FT231X radio") << 0 << 0 << "FT231X USB UART" << "" << true << int(P::BoardTypeSiKRadio) << "SiK Radio" << false;
    QTest::newRow("android-only pattern skipped") << 0 << 0 << "Generic USB UART" << "" << false << unknown << "" << false;
    QTest::newRow("manufacturer fallback") << 0 << 0 << "Some board" << "Holybro" << true << int(P::BoardTypePixhawk) << "Pixhawk" << false;
    QTest::newRow("manufacturer any case") << 0 << 0 << "" << "holybro" << true << int(P::BoardTypePixhawk) << "Pixhawk" << false;
    // "BL" in the description of a board found by its manufacturer still marks a bootloader.
    QTest::newRow("manufacturer with BL") << 0 << 0 << "CubeOrange BL" << "ArduPilot" << true << int(P::BoardTypePixhawk) << "Pixhawk" << true;
    QTest::newRow("unknown device") << 4660 << 22136 << "USB Serial" << "Acme" << false << unknown << "" << false;
    // Rows of the table whose identifiers are unknown must not claim ports that report none.
    QTest::newRow("no ids no texts") << 0 << 0 << "" << "" << false << unknown << "" << false;
}

void ZVRSerialPortInfoTest::identification()
{
    QFETCH(int, vendorId);
    QFETCH(int, productId);
    QFETCH(QString, description);
    QFETCH(QString, manufacturer);
    QFETCH(bool, identified);
    QFETCH(int, boardType);
    QFETCH(QString, name);
    QFETCH(bool, bootloader);

    ZVRSerialPortInfo::BoardType_t type = ZVRSerialPortInfo::BoardTypePixhawk;
    QString foundName = QStringLiteral("untouched");
    QCOMPARE(ZVRSerialPortInfo::_identify(vendorId, productId, description, manufacturer, type, foundName), identified);
    QCOMPARE(int(type), boardType);
    QCOMPARE(foundName, identified ? name : QStringLiteral("untouched"));
    QCOMPARE(ZVRSerialPortInfo::_isBootloader(vendorId, productId, description, manufacturer), bootloader);
}

void ZVRSerialPortInfoTest::shippedTableShape()
{
    QVERIFY(ZVRSerialPortInfo::_loadJsonData());
    QCOMPARE(ZVRSerialPortInfo::_boardInfoList.size(), 68);
    QCOMPARE(ZVRSerialPortInfo::_boardDescriptionFallbackList.size(), 51);
    QCOMPARE(ZVRSerialPortInfo::_boardManufacturerFallbackList.size(), 7);

    QMap<int, int> perType;
    for (const auto &row : std::as_const(ZVRSerialPortInfo::_boardInfoList)) {
        perType[row.boardType]++;
    }
    QCOMPARE(perType.value(ZVRSerialPortInfo::BoardTypePixhawk), 57);
    QCOMPARE(perType.value(ZVRSerialPortInfo::BoardTypeSiKRadio), 3);
    QCOMPARE(perType.value(ZVRSerialPortInfo::BoardTypeRTKGPS), 4);
    QCOMPARE(perType.value(ZVRSerialPortInfo::BoardTypeOpenPilot), 4);
}

void ZVRSerialPortInfoTest::emptyDescription()
{
    const ZVRSerialPortInfo info;
    ZVRSerialPortInfo::BoardType_t type = ZVRSerialPortInfo::BoardTypePixhawk;
    QString name = QStringLiteral("untouched");
    QVERIFY(!info.getBoardInfo(type, name));
    QCOMPARE(type, ZVRSerialPortInfo::BoardTypeUnknown);
    QCOMPARE(name, QStringLiteral("untouched"));
    QVERIFY(!info.isBootloader());
    QVERIFY(!info.canFlash());
    QVERIFY(!info.isBlackCube());
}

void ZVRSerialPortInfoTest::unlistedDevicePath()
{
    // A port object naming a device the system does not list describes nothing.
    QSerialPort port(QStringLiteral("/dev/zvr-no-such-port"));
    const ZVRSerialPortInfo info(port);
    ZVRSerialPortInfo::BoardType_t type;
    QString name;
    QVERIFY(!info.getBoardInfo(type, name));
    QVERIFY(!info.isBootloader());
}

QJsonObject ZVRSerialPortInfoTest::minimalTable()
{
    QJsonObject root;
    root[QStringLiteral("fileType")] = QStringLiteral("USBBoardInfo");
    root[QStringLiteral("version")] = 1;
    root[QStringLiteral("boardInfo")] = QJsonArray{QJsonObject{{QStringLiteral("vendorID"), 1},
                                                               {QStringLiteral("productID"), 2},
                                                               {QStringLiteral("boardClass"), QStringLiteral("Pixhawk")},
                                                               {QStringLiteral("name"), QStringLiteral("Board")}}};
    root[QStringLiteral("boardDescriptionFallback")] =
        QJsonArray{QJsonObject{{QStringLiteral("regExp"), QStringLiteral("^Board$")},
                               {QStringLiteral("boardClass"), QStringLiteral("SiK Radio")}}};
    root[QStringLiteral("boardManufacturerFallback")] = QJsonArray{};
    return root;
}

QString ZVRSerialPortInfoTest::writeTable(const QTemporaryDir &dir, const QJsonObject &root)
{
    const QString fileName = dir.filePath(QStringLiteral("USBBoardInfo.json"));
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        return QString();
    }
    file.write(QJsonDocument(root).toJson());
    return fileName;
}

void ZVRSerialPortInfoTest::badTable_data()
{
    QTest::addColumn<QJsonObject>("root");
    QTest::addColumn<QString>("warning");

    const QJsonObject good = minimalTable();
    QTest::newRow("good") << good << QString();

    QJsonObject wrongType = good;
    wrongType[QStringLiteral("fileType")] = QStringLiteral("Other");
    QTest::newRow("wrong file type") << wrongType << "Internal Error:";

    QJsonObject newer = good;
    newer[QStringLiteral("version")] = 2;
    QTest::newRow("newer version") << newer << "Internal Error:";

    QJsonObject extraKey = good;
    extraKey[QStringLiteral("extra")] = 1;
    QTest::newRow("unknown root key") << extraKey << "extra";

    QJsonObject missingArray = good;
    missingArray.remove(QStringLiteral("boardManufacturerFallback"));
    QTest::newRow("missing array") << missingArray << "boardManufacturerFallback";

    QJsonObject notObject = good;
    notObject[QStringLiteral("boardInfo")] = QJsonArray{1};
    QTest::newRow("row not object") << notObject << "Entry in boardInfo array is not object";

    QJsonObject fallbackNotObject = good;
    fallbackNotObject[QStringLiteral("boardManufacturerFallback")] = QJsonArray{QStringLiteral("x")};
    QTest::newRow("fallback not object") << fallbackNotObject << "Entry in boardFallback array is not object";

    QJsonObject badClass = good;
    QJsonArray rows = badClass[QStringLiteral("boardInfo")].toArray();
    QJsonObject row = rows[0].toObject();
    row[QStringLiteral("boardClass")] = QStringLiteral("pixhawk");
    rows[0] = row;
    badClass[QStringLiteral("boardInfo")] = rows;
    QTest::newRow("bad board class") << badClass << "Bad board class";

    QJsonObject rowExtraKey = good;
    rows = rowExtraKey[QStringLiteral("boardInfo")].toArray();
    row = rows[0].toObject();
    row[QStringLiteral("vendor")] = 3;
    rows[0] = row;
    rowExtraKey[QStringLiteral("boardInfo")] = rows;
    QTest::newRow("unknown row key") << rowExtraKey << "vendor";

    QJsonObject badRegExp = good;
    badRegExp[QStringLiteral("boardDescriptionFallback")] =
        QJsonArray{QJsonObject{{QStringLiteral("regExp"), QStringLiteral("(unclosed")},
                               {QStringLiteral("boardClass"), QStringLiteral("Pixhawk")}}};
    QTest::newRow("bad expression") << badRegExp << "Invalid regular expression in board description fallback:";

    QJsonObject wrongValueType = good;
    wrongValueType[QStringLiteral("boardDescriptionFallback")] =
        QJsonArray{QJsonObject{{QStringLiteral("regExp"), QStringLiteral("x")},
                               {QStringLiteral("boardClass"), QStringLiteral("Pixhawk")},
                               {QStringLiteral("androidOnly"), QStringLiteral("yes")}}};
    QTest::newRow("wrong value type") << wrongValueType << "androidOnly";
}

void ZVRSerialPortInfoTest::badTable()
{
    QFETCH(QJsonObject, root);
    QFETCH(QString, warning);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString fileName = writeTable(dir, root);
    QVERIFY(!fileName.isEmpty());

    if (!warning.isEmpty()) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(warning)));
    }
    QCOMPARE(ZVRSerialPortInfo::_parseBoardTable(fileName), warning.isEmpty());

    if (warning.isEmpty()) {
        // The small table is what identification now reads.
        ZVRSerialPortInfo::BoardType_t type;
        QString name;
        QVERIFY(ZVRSerialPortInfo::_identify(1, 2, QString(), QString(), type, name));
        QCOMPARE(name, QStringLiteral("Board"));
        QVERIFY(ZVRSerialPortInfo::_identify(0, 0, QStringLiteral("board"), QString(), type, name));
        QCOMPARE(type, ZVRSerialPortInfo::BoardTypeSiKRadio);
    }
}

QTEST_GUILESS_MAIN(ZVRSerialPortInfoTest)
#include "ZVRSerialPortInfoTest.moc"
