#include "../../Vehicle/ConnectedSimulatedVehicle.h"
#include "PlanTestSupport.h"
#include "TestWait.h"

#include "FlightPathSegment.h"
#include "TestArchive.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <memory>

namespace {

QByteArray s_planArchiveTestPlan(int waypoints)
{
    QJsonArray items;
    for (int i = 0; i < waypoints; ++i) {
        items.append(QJsonObject{{"type", "SimpleItem"},
                                 {"frame", int(MAV_FRAME_GLOBAL_RELATIVE_ALT)},
                                 {"command", int(MAV_CMD_NAV_WAYPOINT)},
                                 {"autoContinue", true},
                                 {"doJumpId", i + 1},
                                 {"params", QJsonArray{0, 0, 0, 0, 47.41 + i * 0.001, 8.56, 50}}});
    }
    const QJsonObject mission{{"version", 2},
                              {"firmwareType", int(MAV_AUTOPILOT_PX4)},
                              {"vehicleType", int(MAV_TYPE_QUADROTOR)},
                              {"plannedHomePosition", QJsonArray{47.40, 8.55, 480.0}},
                              {"items", items}};
    const QJsonObject plan{{"fileType", "Plan"},
                           {"version", 1},
                           {"groundStation", "Zelvaro"},
                           {"mission", mission},
                           {"geoFence", QJsonObject{{"version", 2}, {"circles", QJsonArray{}}, {"polygons", QJsonArray{}}}},
                           {"rallyPoints", QJsonObject{{"version", 2}, {"points", QJsonArray{}}}}};
    return QJsonDocument(plan).toJson();
}

// One plan file compressed as a single gzip stream, no archive around it.
bool s_planArchiveTestGzip(const QString &path, const QByteArray &data)
{
    struct archive *a = archive_write_new();
    archive_write_set_format_raw(a);
    archive_write_add_filter_gzip(a);
    const QByteArray localPath = QFile::encodeName(path);
    if (archive_write_open_filename(a, localPath.constData()) != ARCHIVE_OK) {
        archive_write_free(a);
        return false;
    }
    struct archive_entry *entry = archive_entry_new();
    archive_entry_set_pathname(entry, "plan");
    archive_entry_set_filetype(entry, AE_IFREG);
    archive_entry_set_size(entry, data.size());
    bool ok = archive_write_header(a, entry) == ARCHIVE_OK
              && archive_write_data(a, data.constData(), size_t(data.size())) == data.size();
    archive_entry_free(entry);
    ok = archive_write_close(a) == ARCHIVE_OK && ok;
    archive_write_free(a);
    return ok;
}

QStringList s_planArchiveTestTempEntries()
{
    return QDir::temp().entryList({QStringLiteral("zvr_plan_*")}, QDir::AllEntries | QDir::Hidden | QDir::System);
}

} // namespace

// Plans taken out of archives, and the archives that must not write or read outside their folder.
class PlanFileArchiveTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void archives_data();
    void archives();
    void gzipPlan();
    void openTakesPlansAndArchives_data();
    void openTakesPlansAndArchives();

private:
    std::unique_ptr<PlanMasterController> _newPlan()
    {
        auto plan = PlanTestSupport::offlinePlan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
        PlanTestSupport::dropTerrainPathQueries(plan.get());
        plan->startStaticActiveVehicle(nullptr);
        return plan;
    }
    // Runs the load and waits until its extraction has ended and the plan was handled.
    // False when the extraction never ended.
    [[nodiscard]] static bool _loadArchive(PlanMasterController *plan, const QString &path)
    {
        ConnectedSimulatedVehicle::app()->messages.clear();
        plan->loadFromArchive(path);
        // The folder goes at the end of the handling, which loads the plan synchronously.
        const bool ended = TestWait::until([] { return s_planArchiveTestTempEntries().isEmpty(); });
        PlanTestSupport::runQueued();
        return ended;
    }

    std::unique_ptr<QTemporaryDir> _dir;
};

void PlanFileArchiveTest::initTestCase()
{
    QVERIFY(ConnectedSimulatedVehicle::initServices());
}

void PlanFileArchiveTest::init()
{
    _dir = std::make_unique<QTemporaryDir>();
    QVERIFY(_dir->isValid());
}

void PlanFileArchiveTest::archives_data()
{
    using TestArchive::Container;
    using TestArchive::Entry;
    using TestArchive::Kind;
    QTest::addColumn<QList<Entry>>("entries");
    QTest::addColumn<int>("container");
    QTest::addColumn<int>("items");
    QTest::addColumn<QString>("message");

    const QString outsideName = QStringLiteral("planarchive_outside_%1.plan").arg(QCoreApplication::applicationPid());
    QTest::newRow("zip with one plan") << QList<Entry>{{"one.plan", s_planArchiveTestPlan(2)}} << int(Container::Zip)
                                       << 3 << QString();
    QTest::newRow("tar.gz, plan in a folder")
        << QList<Entry>{{"dir", {}, Kind::Folder}, {"dir/one.plan", s_planArchiveTestPlan(1)}}
        << int(Container::TarGz) << 2 << QString();
    QTest::newRow("two plans: the first by name")
        << QList<Entry>{{"b.plan", s_planArchiveTestPlan(1)}, {"a.plan", s_planArchiveTestPlan(3)}}
        << int(Container::Zip) << 4 << QString();
    QTest::newRow("none inside") << QList<Entry>{{"readme.txt", "x"}} << int(Container::Zip) << 1
                                 << "No plan file found in archive";
    // As people pack them: the plan, a link to it, a FIFO; the plan loads, the rest is named.
    QTest::newRow("tar with links beside the plan")
        << QList<Entry>{{"plans/", {}, Kind::Folder},
                        {"plans/survey.plan", s_planArchiveTestPlan(2)},
                        {"plans/latest.plan", {}, Kind::Symlink, "survey.plan"},
                        {"plans/copy.plan", {}, Kind::Hardlink, "plans/survey.plan"},
                        {"plans/pipe", {}, Kind::Fifo}}
        << int(Container::Tar) << 3 << "Links and special files left out of the archive: 3";
    QTest::newRow("dot-dot name") << QList<Entry>{{"../" + outsideName, s_planArchiveTestPlan(1)}}
                                  << int(Container::Tar) << 1 << "@ANY@";
    QTest::newRow("absolute name") << QList<Entry>{{QDir::tempPath() + "/" + outsideName, s_planArchiveTestPlan(1)}}
                                   << int(Container::Tar) << 1 << "@ANY@";
    QTest::newRow("plan link outside")
        << QList<Entry>{{"x.plan", {}, Kind::Symlink, "@OUTSIDE@"}} << int(Container::Tar) << 1 << "@ANY@";
    QTest::newRow("bomb past the byte cap")
        << QList<Entry>{{"big.plan", QByteArray(64 * 1024, ' ') + s_planArchiveTestPlan(1)}} << int(Container::Zip)
        << 1 << "Failed to extract plan archive:";
}

void PlanFileArchiveTest::archives()
{
    QFETCH(QList<TestArchive::Entry>, entries);
    QFETCH(int, container);
    QFETCH(int, items);
    QFETCH(QString, message);

    // A readable plan outside the folder that a link inside must not reach.
    const QString outsidePlan = _dir->filePath(QStringLiteral("outside.plan"));
    {
        QFile file(outsidePlan);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(s_planArchiveTestPlan(5));
    }
    for (TestArchive::Entry &entry : entries) {
        entry.target.replace(QStringLiteral("@OUTSIDE@"), outsidePlan);
    }
    const QString archivePath = _dir->filePath(container == int(TestArchive::Container::Zip)   ? "a.zip"
                                               : container == int(TestArchive::Container::Tar) ? "a.tar"
                                                                                               : "a.tar.gz");
    QVERIFY(TestArchive::write(archivePath, entries, TestArchive::Container(container)));

    const QString outsideName = QStringLiteral("planarchive_outside_%1.plan").arg(QCoreApplication::applicationPid());
    auto plan = _newPlan();
    plan->setArchiveMaxBytes(16 * 1024);
    QVERIFY(_loadArchive(plan.get(), archivePath));

    QStringList &messages = ConnectedSimulatedVehicle::app()->messages;
    if (message.isEmpty()) {
        QCOMPARE(messages, QStringList());
        // The extracted file is gone, so a save must ask where to.
        QVERIFY(plan->currentPlanFile().isEmpty());
        QVERIFY(!plan->currentPlanFileName().isEmpty());
    } else {
        // Refused entries fail the extraction or are left out; either way one message, no plan.
        QCOMPARE(messages.count(), 1);
        if (message != QLatin1String("@ANY@")) {
            QVERIFY2(messages.first().startsWith(message), qPrintable(messages.first()));
        }
    }
    QCOMPARE(plan->missionController()->visualItems()->count(), items);
    QVERIFY(!QFile::exists(QDir::temp().filePath(outsideName)));
    QVERIFY(!QFile::exists(QFileInfo(_dir->path()).absolutePath() + "/" + outsideName));
    QCOMPARE(s_planArchiveTestTempEntries(), QStringList());
}

void PlanFileArchiveTest::gzipPlan()
{
    const QString path = _dir->filePath(QStringLiteral("compressed.plan.gz"));
    QVERIFY(s_planArchiveTestGzip(path, s_planArchiveTestPlan(2)));
    auto plan = _newPlan();
    QVERIFY(_loadArchive(plan.get(), path));
    QCOMPARE(ConnectedSimulatedVehicle::app()->messages,
             QStringList{QStringLiteral("Not a supported archive format: %1").arg(path)});
    QCOMPARE(plan->missionController()->visualItems()->count(), 1);

    ConnectedSimulatedVehicle::app()->messages.clear();
    plan->loadFromFile(path);
    QCOMPARE(ConnectedSimulatedVehicle::app()->messages, QStringList());
    QCOMPARE(plan->missionController()->visualItems()->count(), 3);
}

// The plan view's Open: one entry for plan files, compressed plans and archives, told apart by
// content, so an archive renamed to .plan opens too.
void PlanFileArchiveTest::openTakesPlansAndArchives_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::newRow("plan") << "kept.plan" << "plan";
    QTest::newRow("gzip plan") << "kept.plan.gz" << "gzip";
    QTest::newRow("zip") << "kept.zip" << "zip";
    QTest::newRow("zip named .plan") << "renamed.plan" << "zip";
}

void PlanFileArchiveTest::openTakesPlansAndArchives()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    const QString path = _dir->filePath(name);
    const QByteArray plan = s_planArchiveTestPlan(2);
    if (kind == QLatin1String("plan")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(plan) == plan.size());
    } else if (kind == QLatin1String("gzip")) {
        QVERIFY(s_planArchiveTestGzip(path, plan));
    } else {
        QVERIFY(TestArchive::write(path, {{"inside.plan", plan}}, TestArchive::Container::Zip));
    }
    auto controller = _newPlan();
    ConnectedSimulatedVehicle::app()->messages.clear();
    controller->openFile(path);
    QTRY_COMPARE(controller->missionController()->visualItems()->count(), 3);
    QTRY_COMPARE(s_planArchiveTestTempEntries(), QStringList());
    QCOMPARE(ConnectedSimulatedVehicle::app()->messages, QStringList());
}

ZVR_VEHICLE_TEST_MAIN(PlanFileArchiveTest)
#include "PlanFileArchiveTest.moc"
