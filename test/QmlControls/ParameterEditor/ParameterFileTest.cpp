#include "ParameterEditorTestVehicle.h"

#include "ParameterEditorController.h"
#include "ParameterEditorDiff.h"
#include "QmlObjectListModel.h"

#include <QtCore/QDir>
#include <QtCore/QRegularExpression>
#include <QtCore/QTextStream>

#include <csignal>
#include <sys/resource.h>

using namespace ConnectedSimulatedVehicle;
using namespace ParameterEditorTestVehicle;

namespace {

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    return file.write(content) == content.size();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QList<ParameterEditorDiff *> diffRows(ParameterEditorController &controller)
{
    QList<ParameterEditorDiff *> rows;
    for (QObject *object : controller.diffList()->objectList()) {
        rows.append(qobject_cast<ParameterEditorDiff *>(object));
    }
    return rows;
}

ParameterEditorDiff *diffRow(ParameterEditorController &controller, const QString &name)
{
    const QList<ParameterEditorDiff *> rows = diffRows(controller);
    for (ParameterEditorDiff *row : rows) {
        if (row->name == name) {
            return row;
        }
    }
    return nullptr;
}

} // namespace

// Saving a vehicle's parameters to a text file and reviewing a file against the vehicle.
class ParameterFileTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void savedFileLoadsBackUnchanged();
    void header_data();
    void header();
    void extensionOnlyWithoutDot_data();
    void extensionOnlyWithoutDot();
    void failedSaveKeepsTheEarlierFile();
    void reader_data();
    void reader();
    void values_data();
    void values();
    void classification();
    void unchangedReadOnlyCountsAsUnchanged();
    void onlyTickedSendableRowsAreSent();
    void editedFileReachesTheVehicle();

private:
    TestVehicle _test;
    QTemporaryDir _dir;
};

void ParameterFileTest::initTestCase()
{
    QVERIFY(_dir.isValid());
    _test.connection.sim.setCreatesParametersOnSet(true);
    QVERIFY(_test.connect());
}

void ParameterFileTest::init()
{
    app()->messages.clear();
}

void ParameterFileTest::cleanupTestCase()
{
    _test.connection.disconnect();
}

void ParameterFileTest::savedFileLoadsBackUnchanged()
{
    ParameterEditorController controller;
    const QString path = _dir.filePath(QStringLiteral("roundtrip.params"));
    controller.saveToFile(path);
    QVERIFY(app()->messages.isEmpty());

    const QStringList lines = QString::fromUtf8(readFile(path)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.count(), 8 + 11);
    QCOMPARE(lines.at(0), QStringLiteral("# Onboard parameters for Vehicle 1"));
    QCOMPARE(lines.at(7), QStringLiteral("# Vehicle-Id Component-Id Name Value Type"));
    // Components ascending, names in order; the float nearest 0.3 is written short.
    QCOMPARE(lines.at(8), QStringLiteral("1\t1\tAAA_OTHER\t1\t9"));
    QVERIFY(lines.contains(QStringLiteral("1\t1\tAHRS_TRIM\t0.3\t9")));
    QVERIFY(lines.contains(QStringLiteral("1\t1\tBATT_MONITOR\t4\t2")));
    QVERIFY(lines.contains(QStringLiteral("1\t1\tSTAT_RUNTIME\t1234\t5")));
    // The shortest form that reads back to the same float, whatever it looks like.
    QCOMPARE(lines.at(16), QStringLiteral("1\t100\tBATT_CAPACITY\t1e+03\t9"));

    QVERIFY(controller.buildDiffFromFile(path));
    QCOMPARE(controller.diffParsedCount(), 11);
    QCOMPARE(controller.diffUnchangedCount(), 11);
    QCOMPARE(controller.diffSendableCount(), 0);
    QCOMPARE(controller.diffList()->count(), 0);
    QVERIFY(!controller.diffOtherVehicle());
    QVERIFY(controller.diffMultipleComponents());

    // The long form of the same float reads to the same value.
    const QString longForm = _dir.filePath(QStringLiteral("longform.params"));
    QVERIFY(writeFile(longForm, "1\t1\tAHRS_TRIM\t0.300000011920928955\t9\n"));
    QVERIFY(controller.buildDiffFromFile(longForm));
    QCOMPARE(controller.diffUnchangedCount(), 1);
    QCOMPARE(controller.diffSendableCount(), 0);
}

void ParameterFileTest::header_data()
{
    QTest::addColumn<int>("autopilot");
    QTest::addColumn<int>("vehicleType");
    QTest::addColumn<int>("versionType");
    QTest::addColumn<QString>("stack");
    QTest::addColumn<QString>("vehicleClass");
    QTest::addColumn<QString>("version");

    // An official release has no word: the line ends in the separating blank.
    QTest::newRow("px4 plane official") << int(MAV_AUTOPILOT_PX4) << int(MAV_TYPE_FIXED_WING)
                                        << int(FIRMWARE_VERSION_TYPE_OFFICIAL) << "PX4 Pro" << "Fixed Wing" << "1.2.3 ";
    QTest::newRow("ardupilot hexa dev") << int(MAV_AUTOPILOT_ARDUPILOTMEGA) << int(MAV_TYPE_HEXAROTOR)
                                        << int(FIRMWARE_VERSION_TYPE_DEV) << "ArduPilot" << "Multi-Rotor" << "1.2.3 dev";
    QTest::newRow("generic boat alpha") << int(MAV_AUTOPILOT_GENERIC) << int(MAV_TYPE_SURFACE_BOAT)
                                        << int(FIRMWARE_VERSION_TYPE_ALPHA) << "Generic" << "Rover-Boat" << "1.2.3 alpha";
    QTest::newRow("tiltrotor beta") << int(MAV_AUTOPILOT_GENERIC) << int(MAV_TYPE_VTOL_TILTROTOR)
                                    << int(FIRMWARE_VERSION_TYPE_BETA) << "Generic" << "VTOL" << "1.2.3 beta";
    QTest::newRow("sub rc") << int(MAV_AUTOPILOT_GENERIC) << int(MAV_TYPE_SUBMARINE) << int(FIRMWARE_VERSION_TYPE_RC)
                            << "Generic" << "Sub" << "1.2.3 rc";
    QTest::newRow("airship, other autopilot") << int(MAV_AUTOPILOT_OPENPILOT) << int(MAV_TYPE_AIRSHIP) << 7 << "Generic"
                                              << "Airship" << "1.2.3 ";
    QTest::newRow("spacecraft") << int(MAV_AUTOPILOT_GENERIC) << 45 << 0 << "Generic" << "Spacecraft" << "1.2.3 dev";
    QTest::newRow("ground station") << int(MAV_AUTOPILOT_GENERIC) << int(MAV_TYPE_GCS) << 0 << "Generic" << "Generic"
                                    << "1.2.3 dev";
}

void ParameterFileTest::header()
{
    QFETCH(int, autopilot);
    QFETCH(int, vehicleType);
    QFETCH(int, versionType);
    QFETCH(QString, stack);
    QFETCH(QString, vehicleClass);
    QFETCH(QString, version);

    Vehicle vehicle(static_cast<MAV_AUTOPILOT>(autopilot), static_cast<MAV_TYPE>(vehicleType));
    vehicle.autopilotInfo()->setFirmwareVersion(1, 2, 3, versionType);
    QString text;
    QTextStream stream(&text);
    vehicle.parameterManager()->writeParametersToStream(stream);
    const QStringList lines = text.split(QLatin1Char('\n'));
    QVERIFY(lines.count() >= 8);
    QCOMPARE(lines.at(1), QStringLiteral("#"));
    QCOMPARE(lines.at(2), QStringLiteral("# Stack: ") + stack);
    QCOMPARE(lines.at(3), QStringLiteral("# Vehicle: ") + vehicleClass);
    QCOMPARE(lines.at(4), QStringLiteral("# Version: ") + version);
    QCOMPARE(lines.at(5), QStringLiteral("# Git Revision: "));
    QCOMPARE(lines.at(6), QStringLiteral("#"));
}

void ParameterFileTest::extensionOnlyWithoutDot_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("written");

    QTest::newRow("no dot") << "plain" << "plain.params";
    QTest::newRow("dot only in the folder") << "in.folder/plain" << "in.folder/plain.params";
    QTest::newRow("other extension") << "notes.txt" << "notes.txt";
    QTest::newRow("own extension") << "own.params" << "own.params";
}

void ParameterFileTest::extensionOnlyWithoutDot()
{
    QFETCH(QString, given);
    QFETCH(QString, written);

    QVERIFY(QDir(_dir.path()).mkpath(QStringLiteral("in.folder")));
    ParameterEditorController controller;
    controller.saveToFile(_dir.filePath(given));
    QVERIFY(QFile::exists(_dir.filePath(written)));
    QVERIFY(app()->messages.isEmpty());
}

void ParameterFileTest::failedSaveKeepsTheEarlierFile()
{
    ParameterEditorController controller;

    // A target that cannot be created at all.
    const QString missingFolder = _dir.filePath(QStringLiteral("no/such/folder/file.params"));
    controller.saveToFile(missingFolder);
    QCOMPARE(app()->messages, QStringList{QStringLiteral("Unable to create file: %1").arg(missingFolder)});
    app()->messages.clear();

    // A disk that fills up half way: the file-size limit makes the writes fail.
    const QString path = _dir.filePath(QStringLiteral("earlier.params"));
    const QByteArray earlier("1\t1\tAAA_OTHER\t5\t9\n");
    QVERIFY(writeFile(path, earlier));
    rlimit previous{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &previous), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = previous;
    small.rlim_cur = 64;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    controller.saveToFile(path);
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    QCOMPARE(readFile(path), earlier);
    QCOMPARE(app()->messages, QStringList{QStringLiteral("Unable to create file: %1").arg(path)});
    QCOMPARE(QDir(_dir.path()).entryList({QStringLiteral("earlier*")}, QDir::Files), QStringList{QStringLiteral("earlier.params")});
}

void ParameterFileTest::reader_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<int>("parsed");
    QTest::addColumn<int>("sendable");
    QTest::addColumn<int>("missing");
    QTest::addColumn<QStringList>("leftOut"); // the lines the message names

    QTest::newRow("tabs") << QByteArray("1\t1\tBATT_CAPACITY\t6000\t9\n") << true << 1 << 1 << 0 << QStringList();
    QTest::newRow("blanks") << QByteArray("1  1 BATT_CAPACITY   6000 9\n") << true << 1 << 1 << 0 << QStringList();
    QTest::newRow("commas") << QByteArray("1,1,BATT_CAPACITY,6000,9\n") << true << 1 << 1 << 0 << QStringList();
    QTest::newRow("two fields, comma") << QByteArray("BATT_CAPACITY,6000\n") << true << 1 << 1 << 0 << QStringList();
    QTest::newRow("two fields, blanks") << QByteArray("  BATT_CAPACITY \t 6000  \n") << true << 1 << 1 << 0
                                        << QStringList();
    QTest::newRow("crlf") << QByteArray("# header\r\n1\t1\tBATT_CAPACITY\t6000\t9\r\nAHRS_TRIM\t0.3\r\n") << true << 2
                          << 1 << 0 << QStringList();
    QTest::newRow("empty lines") << QByteArray("\n   \n\t\nBATT_CAPACITY 6000\n\n") << true << 1 << 1 << 0
                                 << QStringList();
    // Other tools follow a value with a comment; what comes after the "#" is no field.
    QTest::newRow("comment after blanks") << QByteArray("BATT_CAPACITY 6000 # X configuration\n") << true << 1 << 1
                                          << 0 << QStringList();
    QTest::newRow("comment after comma") << QByteArray("BATT_CAPACITY,6000,# mAh\n") << true << 1 << 1 << 0
                                         << QStringList();
    QTest::newRow("comment on the value") << QByteArray("BATT_CAPACITY 6000#mAh\n") << true << 1 << 1 << 0
                                          << QStringList();
    QTest::newRow("comment after five fields") << QByteArray("1\t1\tBATT_CAPACITY\t6000\t9\t# capacity\n") << true
                                               << 1 << 1 << 0 << QStringList();
    QTest::newRow("comment after blanks only") << QByteArray("  # BATT_CAPACITY 6000\nAHRS_TRIM 0.5\n") << true << 1
                                               << 1 << 0 << QStringList();
    QTest::newRow("three fields") << QByteArray("BATT_CAPACITY 6000 9\n") << false << 0 << 0 << 0
                                  << QStringList{QStringLiteral("Line 1 cannot be read: BATT_CAPACITY 6000 9")};
    QTest::newRow("four fields") << QByteArray("# head\n1 BATT_CAPACITY 6000 9\n") << false << 0 << 0 << 0
                                 << QStringList{QStringLiteral("Line 2 cannot be read: 1 BATT_CAPACITY 6000 9")};
    QTest::newRow("trailing comma") << QByteArray("BATT_CAPACITY,6000,\n") << false << 0 << 0 << 0
                                    << QStringList{QStringLiteral("Line 1 cannot be read: BATT_CAPACITY,6000,")};
    QTest::newRow("comments only") << QByteArray("# 1\t1\tBATT_CAPACITY\t6000\t9\n") << false << 0 << 0 << 0
                                   << QStringList();
    QTest::newRow("one line of two left out")
        << QByteArray("BATT_CAPACITY 6000\n\nAHRS_TRIM 0.5 0.6 # two values\n") << true << 1 << 1 << 0
        << QStringList{QStringLiteral("Line 3 cannot be read: AHRS_TRIM 0.5 0.6 # two values")};
    // Not a number, as the writer puts it: read back, not named as unreadable.
    QTest::newRow("not a number, written") << QByteArray("AHRS_TRIM\t\xe2\x80\x93\n") << true << 1 << 1 << 0
                                           << QStringList();
    QTest::newRow("a value that is no number") << QByteArray("BATT_CAPACITY lots\nAHRS_TRIM 0.5\n") << true << 1 << 1
                                               << 0
                                               << QStringList{QStringLiteral(
                                                      "Line 1: \"lots\" is not a valid value for BATT_CAPACITY")};
    // Not a text file at all: refused at its first long line, without reading on.
    QTest::newRow("a megabyte without a line break")
        << QByteArray(1024 * 1024, 'x') << false << 0 << 0 << 0
        << QStringList{QStringLiteral("Line 1 is longer than 64 KB: this is not a text file of this kind.")};
}

void ParameterFileTest::reader()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, loaded);
    QFETCH(int, parsed);
    QFETCH(int, sendable);
    QFETCH(int, missing);
    QFETCH(QStringList, leftOut);

    const QString path = _dir.filePath(QStringLiteral("reader.params"));
    QVERIFY(writeFile(path, content));
    ParameterEditorController controller;
    QCOMPARE(controller.buildDiffFromFile(path), loaded);
    QCOMPARE(controller.diffParsedCount(), parsed);
    QCOMPARE(controller.diffSendableCount(), sendable);
    QCOMPARE(controller.diffMissingParams().count(), missing);
    QStringList expected;
    if (!loaded) {
        const bool notText = content.size() > 64 * 1024;
        expected.append(notText ? QStringLiteral("Unable to read file: %1").arg(path)
                                : QStringLiteral("No valid parameters found in file. Check that the file is in ZVR "
                                                 "or Mission Planner format."));
    } else if (!leftOut.isEmpty()) {
        expected.append(leftOut.count() == 1 ? QStringLiteral("1 line of the file could not be read and was left out:")
                                             : QStringLiteral("%1 lines of the file could not be read and were left "
                                                              "out:")
                                                   .arg(leftOut.count()));
    }
    expected.append(leftOut);
    QCOMPARE(app()->messages, expected.isEmpty() ? QStringList() : QStringList{expected.join(QLatin1Char('\n'))});
}

// Values as other tools write them read to exactly the value meant, or the line is named.
void ParameterFileTest::values_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QVariant>("raw"); // invalid: refused

    QTest::newRow("int32 largest") << QByteArray("AHRS_ORIENT 2147483647") << QVariant(2147483647);
    QTest::newRow("int32 smallest") << QByteArray("AHRS_ORIENT,-2147483648") << QVariant(int(-2147483647 - 1));
    QTest::newRow("int32 one past") << QByteArray("AHRS_ORIENT 2147483648") << QVariant();
    QTest::newRow("integer written as a float") << QByteArray("AHRS_ORIENT 3.000000 # rotation") << QVariant(3);
    QTest::newRow("integer written with an exponent") << QByteArray("AHRS_ORIENT 2e1") << QVariant(20);
    QTest::newRow("fraction for an integer") << QByteArray("AHRS_ORIENT 3.5") << QVariant();
    QTest::newRow("int8 largest") << QByteArray("BATT_MONITOR 127") << QVariant(127);
    QTest::newRow("int8 past its range") << QByteArray("BATT_MONITOR 200") << QVariant();
    QTest::newRow("float short") << QByteArray("AHRS_TRIM 0.1") << QVariant(0.1f);
    QTest::newRow("float long") << QByteArray("AHRS_TRIM\t0.100000001490116119") << QVariant(0.1f);
    QTest::newRow("float exponent") << QByteArray("BATT_CAPACITY 1e+04") << QVariant(10000.0f);
    QTest::newRow("float past its range") << QByteArray("BATT_CAPACITY 1e39") << QVariant();
    QTest::newRow("new uint32 largest") << QByteArray("1\t1\tNEW_U32\t4294967295\t5") << QVariant(4294967295u);
    QTest::newRow("new uint32 one past") << QByteArray("1\t1\tNEW_U32\t4294967296\t5") << QVariant();
    QTest::newRow("new uint8 negative") << QByteArray("1\t1\tNEW_U8\t-1\t1") << QVariant();
    QTest::newRow("new int8 one past") << QByteArray("1\t1\tNEW_I8\t128\t2") << QVariant();
    QTest::newRow("new float") << QByteArray("1\t1\tNEW_F\t16777216\t9") << QVariant(16777216.0f);
}

void ParameterFileTest::values()
{
    QFETCH(QByteArray, line);
    QFETCH(QVariant, raw);

    const QString path = _dir.filePath(QStringLiteral("values.params"));
    QVERIFY(writeFile(path, line + '\n'));
    ParameterEditorController controller;
    QCOMPARE(controller.buildDiffFromFile(path), raw.isValid());
    if (!raw.isValid()) {
        QCOMPARE(app()->messages.count(), 1);
        QVERIFY2(app()->messages.first().contains(QStringLiteral("\nLine 1: \"")), qPrintable(app()->messages.first()));
        return;
    }
    QVERIFY(app()->messages.isEmpty());
    QCOMPARE(controller.diffList()->count(), 1);
    const QVariant fileRaw = diffRows(controller).first()->fileRawValue;
    QCOMPARE(fileRaw.metaType(), raw.metaType());
    QCOMPARE(fileRaw, raw);
}

void ParameterFileTest::classification()
{
    const QString path = _dir.filePath(QStringLiteral("classes.params"));
    QVERIFY(writeFile(path, "99\t1\tAHRS_ORIENT\t2\t6\n"          // another vehicle's file, still compared
                            "1\t100\tCAM_TRIGG\t1\t4\n"          // a second component, unchanged
                            "1\t1\tSTAT_RUNTIME\t99\t5\n"        // changed but read-only
                            "MISSING_TWO 5\n"                    // no type: cannot be created
                            "1\t1\tNEW_BAD\tabc\t9\n"            // dropped, not parsed
                            "1\t1\tNEW_FLOAT\t2.5\t9\n"          // created by sending
                            "1\t1\tNEW_INT64\t5\t8\n"            // would leave cut to 32 bits
                            "1\t1\tNAME_SEVENTEEN_17\t1\t9\n"    // would be cut on the wire
                            "1\t1\tBATT_MONITOR\tlots\t2\n"));   // no number for an existing one
    ParameterEditorController controller;
    QSignalSpy selected(&controller, &ParameterEditorController::diffSelectedCountChanged);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("value conversion failed.*NEW_BAD")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("value conversion failed.*BATT_MONITOR")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("cannot be created.*NEW_INT64")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("cannot be created.*NAME_SEVENTEEN_17")));
    QVERIFY(controller.buildDiffFromFile(path));

    QVERIFY(controller.diffOtherVehicle());
    QVERIFY(controller.diffMultipleComponents());
    QCOMPARE(controller.diffParsedCount(), 7);
    QCOMPARE(controller.diffUnchangedCount(), 1);
    QCOMPARE(controller.diffReadOnlyCount(), 1);
    QCOMPARE(controller.diffNoVehicleCount(), 1);
    QCOMPARE(controller.diffSendableCount(), 2);
    QCOMPARE(controller.diffSelectedCount(), 2);
    QCOMPARE(selected.count(), 1);
    QCOMPARE(controller.diffMissingParams(), QStringList{QStringLiteral("MISSING_TWO")});

    QStringList names;
    for (ParameterEditorDiff *row : diffRows(controller)) {
        names.append(row->name);
    }
    QCOMPARE(names, (QStringList{QStringLiteral("AHRS_ORIENT"), QStringLiteral("MISSING_TWO"), QStringLiteral("NEW_FLOAT"),
                                 QStringLiteral("NEW_INT64"), QStringLiteral("NAME_SEVENTEEN_17")}));

    ParameterEditorDiff *changed = diffRow(controller, QStringLiteral("AHRS_ORIENT"));
    QCOMPARE(changed->vehicleValue, QStringLiteral("0"));
    QCOMPARE(changed->fileValue, QStringLiteral("2"));
    QVERIFY(changed->load() && !changed->cannotSend && !changed->noVehicleValue);
    ParameterEditorDiff *missing = diffRow(controller, QStringLiteral("MISSING_TWO"));
    QVERIFY(missing->cannotSend && !missing->load());
    QCOMPARE(missing->componentId, -1);
    QCOMPARE(missing->fileValue, QStringLiteral("5"));
    ParameterEditorDiff *created = diffRow(controller, QStringLiteral("NEW_FLOAT"));
    QVERIFY(created->noVehicleValue && created->load() && !created->cannotSend);
    QCOMPARE(created->fileRawValue, QVariant(2.5f));
    for (const QString &name : {QStringLiteral("NEW_INT64"), QStringLiteral("NAME_SEVENTEEN_17")}) {
        QVERIFY2(diffRow(controller, name)->cannotSend && !diffRow(controller, name)->load(), qPrintable(name));
    }

    // Clearing empties the review and announces only what changed.
    QSignalSpy unchanged(&controller, &ParameterEditorController::diffUnchangedCountChanged);
    QSignalSpy readOnly(&controller, &ParameterEditorController::diffReadOnlyCountChanged);
    controller.clearDiff();
    QCOMPARE(controller.diffList()->count(), 0);
    QCOMPARE(controller.diffParsedCount(), 0);
    QVERIFY(!controller.diffOtherVehicle());
    QVERIFY(controller.diffMissingParams().isEmpty());
    QCOMPARE(unchanged.count(), 1);
    QCOMPARE(readOnly.count(), 1);
    controller.clearDiff();
    QCOMPARE(unchanged.count(), 1);

    // An unreadable file leaves no message but its own and returns false.
    QVERIFY(!controller.buildDiffFromFile(_dir.filePath(QStringLiteral("absent.params"))));
    QCOMPARE(app()->messages.constLast(),
             QStringLiteral("Unable to open file: %1").arg(_dir.filePath(QStringLiteral("absent.params"))));
}

void ParameterFileTest::unchangedReadOnlyCountsAsUnchanged()
{
    const QString path = _dir.filePath(QStringLiteral("readonly.params"));
    QVERIFY(writeFile(path, "1\t1\tSTAT_RUNTIME\t1234\t5\n"));
    ParameterEditorController controller;
    QVERIFY(controller.buildDiffFromFile(path));
    QCOMPARE(controller.diffUnchangedCount(), 1);
    QCOMPARE(controller.diffReadOnlyCount(), 0);
}

void ParameterFileTest::onlyTickedSendableRowsAreSent()
{
    SimulatedVehicle &sim = _test.connection.sim;
    QVERIFY(_test.connection.settle());
    const QString path = _dir.filePath(QStringLiteral("send.params"));
    QVERIFY(writeFile(path, "1\t1\tAHRS_ORIENT\t3\t6\n"
                            "1\t1\tARSPD_SOLO\t4.5\t9\n"
                            "1\t1\tNEW_CREATED\t7.25\t9\n"
                            "1\t1\tNEW_WIDE\t5\t10\n"
                            "NOT_THERE 1\n"));
    ParameterEditorController controller;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("cannot be created.*NEW_WIDE")));
    QVERIFY(controller.buildDiffFromFile(path));
    QCOMPARE(controller.diffSelectedCount(), 3);

    QSignalSpy selected(&controller, &ParameterEditorController::diffSelectedCountChanged);
    diffRow(controller, QStringLiteral("ARSPD_SOLO"))->setLoad(false);
    QCOMPARE(controller.diffSelectedCount(), 2);
    QCOMPARE(selected.count(), 1);
    // Ticking a row that cannot be sent counts for nothing and sends nothing.
    diffRow(controller, QStringLiteral("NOT_THERE"))->setLoad(true);
    diffRow(controller, QStringLiteral("NEW_WIDE"))->setLoad(true);
    QCOMPARE(controller.diffSelectedCount(), 2);
    QCOMPARE(selected.count(), 1);

    controller.sendDiff();
    QTRY_COMPARE(simParameter(sim, 1, QStringLiteral("AHRS_ORIENT")).toInt(), 3);
    QTRY_COMPARE(simParameter(sim, 1, QStringLiteral("NEW_CREATED")).toFloat(), 7.25f);
    QTRY_COMPARE(_test.fact(1, QStringLiteral("NEW_CREATED"))->rawValue().toFloat(), 7.25f);
    QCOMPARE(simParameter(sim, 1, QStringLiteral("ARSPD_SOLO")).toFloat(), 2.0f);
    QStringList sent = paramSetNames(sim);
    sent.removeDuplicates();
    sent.sort();
    QCOMPARE(sent, (QStringList{QStringLiteral("AHRS_ORIENT"), QStringLiteral("NEW_CREATED")}));
    // The review stays for another look.
    QCOMPARE(controller.diffList()->count(), 5);
    QCOMPARE(controller.diffSendableCount(), 3);
}

void ParameterFileTest::editedFileReachesTheVehicle()
{
    SimulatedVehicle &sim = _test.connection.sim;
    ParameterEditorController controller;
    const QString path = _dir.filePath(QStringLiteral("edited"));
    controller.saveToFile(path);
    QString text = QString::fromUtf8(readFile(path + QStringLiteral(".params")));
    QVERIFY(!text.isEmpty());
    text.replace(QRegularExpression(QStringLiteral("\\tAAA_OTHER\\t[^\\t]*\\t")), QStringLiteral("\tAAA_OTHER\t42\t"));
    text.replace(QRegularExpression(QStringLiteral("\\t100\\tCAM_DURATION\\t[^\\t]*\\t")),
                 QStringLiteral("\t100\tCAM_DURATION\t12.5\t"));
    QVERIFY(writeFile(path + QStringLiteral(".params"), text.toUtf8()));

    QVERIFY(controller.buildDiffFromFile(path + QStringLiteral(".params")));
    QCOMPARE(controller.diffList()->count(), 2);
    QCOMPARE(controller.diffSelectedCount(), 2);
    controller.sendDiff();
    QTRY_COMPARE(simParameter(sim, 1, QStringLiteral("AAA_OTHER")).toFloat(), 42.0f);
    QTRY_COMPARE(simParameter(sim, kCameraComponent, QStringLiteral("CAM_DURATION")).toFloat(), 12.5f);
    QTRY_COMPARE(_test.fact(kCameraComponent, QStringLiteral("CAM_DURATION"))->rawValue().toFloat(), 12.5f);
}

ZVR_VEHICLE_TEST_MAIN(ParameterFileTest)
#include "ParameterFileTest.moc"
