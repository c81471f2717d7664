// The file browser controller against the simulated vehicle's FTP server on loopback UDP:
// browsing, transfers, the recursive delete with its limits, and archives.
#include "ConnectedSimulatedVehicle.h"
#include "TestWait.h"

#include "FTPController.h"
#include "FTPManager.h"
#include "FTPTestFiles.h"
#include "TestArchive.h"
#include "ZVRArchiveModel.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>

#include <memory>

using namespace ConnectedSimulatedVehicle;

class FTPControllerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void sanitizeLocalFileName_data();
    void sanitizeLocalFileName();
    void describeFtpError_data();
    void describeFtpError();
    void refusedPaths_data();
    void refusedPaths();

    void browseFromQml();
    void numberedLocalNames();
    void foreignDownloadRelayed();
    void walkLimits_data();
    void walkLimits();
    void walkAndDelete();
    void stopAndArming_data();
    void stopAndArming();
    void extractDownloadedArchive();
    void extractionRefusalsAndCancel();
    void browseArchive();
    void extractionKeepsExistingFiles();

private:
    std::unique_ptr<FTPController> _controller();
    bool _waitIdle(FTPController *controller);

    Connection _connection;
    QTemporaryDir _root;
    QTemporaryDir _local;
};

void FTPControllerTest::initTestCase()
{
    QVERIFY(_root.isValid() && _local.isValid());
    _connection.sim.setFtpRoot(_root.path());
    QVERIFY(_connection.connect());
    QCOMPARE(MultiVehicleManager::instance()->activeVehicle(), _connection.vehicle);
}

void FTPControllerTest::init()
{
    _connection.sim.clearFtpScripts();
    for (const QString &path : {_root.path(), _local.path()}) {
        QDir(path).removeRecursively();
        QVERIFY(QDir().mkpath(path));
    }
}

void FTPControllerTest::cleanupTestCase()
{
    _connection.disconnect();
}

std::unique_ptr<FTPController> FTPControllerTest::_controller()
{
    return std::make_unique<FTPController>();
}

bool FTPControllerTest::_waitIdle(FTPController *controller)
{
    return TestWait::until([controller] { return !controller->busy(); });
}

void FTPControllerTest::sanitizeLocalFileName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("sanitized");
    QTest::newRow("folders dropped") << "a/b\\c.txt" << "c.txt";
    QTest::newRow("reserved device") << "con.txt" << "_con.txt";
    QTest::newRow("reserved, no suffix") << "LPT1" << "_LPT1";
    QTest::newRow("not reserved") << "COM10.txt" << "COM10.txt";
    QTest::newRow("colon and question mark") << "a:b?.log" << "a_b_.log";
    QTest::newRow("control character") << QStringLiteral("a\x01" "b") << "a_b";
    QTest::newRow("trailing dots and spaces") << "name. . " << "name";
    QTest::newRow("only dots and spaces") << ". . ." << "";
}

void FTPControllerTest::sanitizeLocalFileName()
{
    QFETCH(QString, name);
    QFETCH(QString, sanitized);
    QCOMPARE(FTPController::sanitizeLocalFileName(name), sanitized);
}

void FTPControllerTest::describeFtpError_data()
{
    QTest::addColumn<QString>("raw");
    QTest::addColumn<QString>("described");
    QTest::newRow("errno known") << "Remove directory failed: errno 39"
                                 << "Remove directory failed: " + MavlinkFTP::errnoToString(39);
    QTest::newRow("second errno kept") << "errno 2 then errno 5" << MavlinkFTP::errnoToString(2) + " then errno 5";
    QTest::newRow("no errno") << "Download failed" << "Download failed";
    QTest::newRow("empty") << "" << "";
}

void FTPControllerTest::describeFtpError()
{
    QFETCH(QString, raw);
    QFETCH(QString, described);
    QCOMPARE(FTPController::describeFtpError(raw), described);
}

// Known before any traffic, so refused even without a vehicle, with nothing sent.
void FTPControllerTest::refusedPaths_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("error");
    QTest::newRow("root") << "/" << "Refusing to delete the filesystem root";
    QTest::newRow("empty") << "" << "Cannot delete ";
    QTest::newRow("dot dot") << "/logs/../etc" << "Cannot delete /logs/../etc";
    QTest::newRow("firmware path") << "@SYS/x" << "Refusing to delete the firmware path /@SYS/x";
}

void FTPControllerTest::refusedPaths()
{
    QFETCH(QString, path);
    QFETCH(QString, error);
    auto controller = _controller();
    QSignalSpy complete(controller.get(), &FTPController::recursiveDeleteComplete);
    QVERIFY(!controller->enumerateForDelete(path));
    QCOMPARE(controller->errorString(), error);
    QVERIFY(complete.isEmpty());
    QCOMPARE(_connection.sim.ftpRequests().count(), 0);
}

// A page's view of a session: created in QML, bound to its model; list, enter, download,
// upload.
void FTPControllerTest::browseFromQml()
{
    QVERIFY(FTPTestFiles::write(_root.filePath(QStringLiteral("logs/a.txt")), "alpha"));
    QVERIFY(FTPTestFiles::write(_root.filePath(QStringLiteral("top.bin")), "t"));
    QVERIFY(QDir(_root.path()).mkpath(QStringLiteral("logs/old")));

    qmlRegisterTypesAndRevisions<FTPController, FTPDirectoryEntryModel>("ZVR", 1);
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport ZVR\nFTPController { property int rows: directoryEntryModel.count\n"
                      "property bool working: busy }",
                      QUrl());
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    auto *controller = qobject_cast<FTPController *>(object.get());
    QVERIFY(controller);

    QSignalSpy busy(controller, &FTPController::busyChanged);
    QSignalSpy path(controller, &FTPController::currentPathChanged);
    QVERIFY(controller->listDirectory(QStringLiteral("/")));
    QVERIFY(object->property("working").toBool());
    QVERIFY(controller->listInProgress());
    QVERIFY(_waitIdle(controller));
    QCOMPARE(controller->errorString(), QString());
    QCOMPARE(controller->currentPath(), QStringLiteral("/"));
    QCOMPARE(object->property("rows").toInt(), 2);
    QVERIFY(!controller->canCdUp());
    QCOMPARE(busy.count(), 2);
    QCOMPARE(path.count(), 1);

    QVERIFY(controller->cd(QStringLiteral("logs")));
    QVERIFY(_waitIdle(controller));
    QCOMPARE(controller->currentPath(), QStringLiteral("/logs"));
    QVERIFY(controller->canCdUp());
    const FTPDirectoryEntryModel *model = controller->directoryEntryModel();
    QCOMPARE(model->data(model->index(0), FTPDirectoryEntryModel::NameRole).toString(), QStringLiteral("old"));
    QCOMPARE(model->data(model->index(1), FTPDirectoryEntryModel::NameRole).toString(), QStringLiteral("a.txt"));
    QVERIFY(model->data(model->index(1), FTPDirectoryEntryModel::HasModTimeRole).toBool());
    QVERIFY(controller->hasFileEntry(QStringLiteral("a.txt")));
    QVERIFY(!controller->hasFileEntry(QStringLiteral("old")));

    QVERIFY(!controller->cd(QStringLiteral("..")));
    QCOMPARE(controller->errorString(), QStringLiteral("Invalid directory name .."));

    QSignalSpy downloaded(controller, &FTPController::downloadComplete);
    QVERIFY(controller->downloadEntry(QStringLiteral("a.txt"), _local.path()));
    QVERIFY(controller->downloadInProgress());
    QVERIFY(TestWait::forSignals(downloaded));
    const QString local = QDir(_local.path()).absoluteFilePath(QStringLiteral("a.txt"));
    QCOMPARE(downloaded.first().at(0).toString(), local);
    QCOMPARE(downloaded.first().at(1).toString(), QString());
    QCOMPARE(controller->lastDownloadFile(), local);
    QVERIFY(!controller->lastDownloadIsArchive());
    QCOMPARE(FTPTestFiles::read(local), QByteArray("alpha"));

    QSignalSpy uploaded(controller, &FTPController::uploadComplete);
    QVERIFY(FTPTestFiles::write(_local.filePath(QStringLiteral("up.txt")), "upload"));
    QVERIFY(controller->uploadFile(_local.filePath(QStringLiteral("up.txt")), QStringLiteral("/logs/up.txt")));
    QVERIFY(TestWait::forSignals(uploaded));
    QCOMPARE(uploaded.first().at(1).toString(), QString());
    QCOMPARE(controller->lastUploadTarget(), QStringLiteral("/logs/up.txt"));
    QCOMPARE(FTPTestFiles::read(_root.filePath(QStringLiteral("logs/up.txt"))), QByteArray("upload"));

    QVERIFY(controller->cdUp());
    QVERIFY(_waitIdle(controller));
    QCOMPARE(controller->currentPath(), QStringLiteral("/"));

    // A failed listing keeps the last good one on show.
    QVERIFY(controller->listDirectory(QStringLiteral("/missing")));
    QVERIFY(_waitIdle(controller));
    QVERIFY(!controller->errorString().isEmpty());
    QCOMPARE(controller->currentPath(), QStringLiteral("/"));
    QCOMPARE(object->property("rows").toInt(), 2);
    QVERIFY(controller->directoryEntries().isEmpty());
}

void FTPControllerTest::numberedLocalNames()
{
    QVERIFY(FTPTestFiles::write(_root.filePath(QStringLiteral("x.log")), "new"));
    QVERIFY(FTPTestFiles::write(_local.filePath(QStringLiteral("x.log")), "old"));
    QVERIFY(QDir(_local.path()).mkdir(QStringLiteral("x (2).log")));
    auto controller = _controller();
    QSignalSpy downloaded(controller.get(), &FTPController::downloadComplete);
    QVERIFY(controller->downloadFile(QStringLiteral("mftp://[;comp=1]/x.log"), _local.path()));
    QVERIFY(TestWait::forSignals(downloaded));
    QCOMPARE(downloaded.first().at(0).toString(), QDir(_local.path()).absoluteFilePath(QStringLiteral("x (3).log")));
    QCOMPARE(FTPTestFiles::read(_local.filePath(QStringLiteral("x.log"))), QByteArray("old"));
}

// Another part of the system downloads through the same client: the page hears of it, the
// controller's state stays.
void FTPControllerTest::foreignDownloadRelayed()
{
    QVERIFY(FTPTestFiles::write(_root.filePath(QStringLiteral("other.bin")), "other"));
    auto controller = _controller();
    QSignalSpy downloaded(controller.get(), &FTPController::downloadComplete);
    QSignalSpy busy(controller.get(), &FTPController::busyChanged);
    QVERIFY(_connection.vehicle->ftpManager()->download(1, QStringLiteral("/other.bin"), _local.path(), QString(), true));
    QVERIFY(TestWait::forSignals(downloaded));
    QCOMPARE(downloaded.first().at(1).toString(), QString());
    QVERIFY(busy.isEmpty());
    QCOMPARE(controller->lastDownloadFile(), QString());
    QCOMPARE(controller->errorString(), QString());
}

void FTPControllerTest::walkLimits_data()
{
    QTest::addColumn<QString>("shape");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("error");

    QTest::newRow("500 entries") << "entries" << 500 << "";
    QTest::newRow("501 entries") << "entries" << 501 << "Refusing to delete /t, it holds more than 500 entries";
    QTest::newRow("depth 8") << "depth" << 8 << "";
    QTest::newRow("depth 9") << "depth" << 9 << "Refusing to delete /t, it is nested more than 8 levels deep";
    QTest::newRow("100 folders") << "folders" << 99 << "";
    QTest::newRow("101 folders") << "folders" << 100 << "Refusing to delete /t, it holds more than 100 directories";
}

void FTPControllerTest::walkLimits()
{
    QFETCH(QString, shape);
    QFETCH(int, size);
    QFETCH(QString, error);

    const QDir tree(_root.filePath(QStringLiteral("t")));
    QVERIFY(tree.mkpath(QStringLiteral(".")));
    int files = 0;
    int dirs = 1;
    if (shape == QLatin1String("entries")) {
        for (int i = 0; i < size; ++i) {
            QVERIFY(FTPTestFiles::write(tree.filePath(QStringLiteral("f%1").arg(i)), "x"));
        }
        files = size;
    } else if (shape == QLatin1String("depth")) {
        QString path;
        for (int level = 1; level <= size; ++level) {
            path += QStringLiteral("/d%1").arg(level);
        }
        QVERIFY(tree.mkpath(tree.path() + path));
        dirs += size;
    } else {
        for (int i = 0; i < size; ++i) {
            QVERIFY(tree.mkpath(QStringLiteral("d%1").arg(i)));
        }
        dirs += size;
    }

    auto controller = _controller();
    QSignalSpy ready(controller.get(), &FTPController::deleteManifestReadyChanged);
    QSignalSpy complete(controller.get(), &FTPController::recursiveDeleteComplete);
    QVERIFY(controller->enumerateForDelete(QStringLiteral("t")));
    QVERIFY(_waitIdle(controller.get()));
    if (error.isEmpty()) {
        QVERIFY(controller->deleteManifestReady());
        QCOMPARE(controller->deleteManifestFileCount(), files);
        QCOMPARE(controller->deleteManifestDirCount(), dirs);
        QCOMPARE(controller->deleteManifestTotalBytes(), qint64(files));
        QVERIFY(complete.isEmpty());
    } else {
        QVERIFY(!controller->deleteManifestReady());
        QCOMPARE(complete.count(), 1);
        QCOMPARE(complete.first().at(2).toString(), error);
        QCOMPARE(controller->errorString(), error);
    }
    // Nothing deleted by the walk.
    QVERIFY(tree.exists());
}

// /d holds a, b and s/c: walked /d then /d/s, deleted in five steps, children first.
void FTPControllerTest::walkAndDelete()
{
    for (const QString &file : {QStringLiteral("d/a"), QStringLiteral("d/b"), QStringLiteral("d/s/c")}) {
        QVERIFY(FTPTestFiles::write(_root.filePath(file), "12"));
    }
    auto controller = _controller();
    QVERIFY(controller->enumerateForDelete(QStringLiteral("/d")));
    QVERIFY(_waitIdle(controller.get()));
    QVERIFY(controller->deleteManifestReady());
    QCOMPARE(controller->deleteManifestFileCount(), 3);
    QCOMPARE(controller->deleteManifestDirCount(), 2);
    QCOMPARE(controller->deleteManifestTotalBytes(), qint64(6));

    _connection.sim.clearFtpScripts();
    QSignalSpy complete(controller.get(), &FTPController::recursiveDeleteComplete);
    QVERIFY(controller->executeDelete());
    QCOMPARE(controller->deleteStepsTotal(), 5);
    QVERIFY(TestWait::forSignals(complete));
    QCOMPARE(complete.first(), QList<QVariant>({3, 2, QString()}));
    QCOMPARE(controller->deleteStepsDone(), 5);
    QVERIFY(!QDir(_root.filePath(QStringLiteral("d"))).exists());
    QStringList order;
    for (const SimulatedVehicle::FtpRequest &request : _connection.sim.ftpRequests()) {
        order.append(QString::number(request.opcode) + request.path);
    }
    QCOMPARE(order, QStringList({"8/d/a", "8/d/b", "8/d/s/c", "10/d/s", "10/d"}));

    QVERIFY(!controller->executeDelete());
    QCOMPARE(controller->errorString(), QStringLiteral("Nothing to delete, enumerate the folder first"));
}

void FTPControllerTest::stopAndArming_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("error");
    QTest::newRow("stop during the walk") << "walkStop" << "Delete cancelled";
    QTest::newRow("stop after two files") << "runStop" << "Delete cancelled";
    QTest::newRow("armed after two files") << "arm" << "Cannot delete while the vehicle is armed";
}

void FTPControllerTest::stopAndArming()
{
    QFETCH(QString, what);
    QFETCH(QString, error);

    for (int i = 0; i < 4; ++i) {
        QVERIFY(FTPTestFiles::write(_root.filePath(QStringLiteral("d/f%1").arg(i)), "x"));
    }
    auto controller = _controller();
    QSignalSpy complete(controller.get(), &FTPController::recursiveDeleteComplete);
    SimulatedVehicle &sim = _connection.sim;
    if (what == QLatin1String("walkStop")) {
        sim.setFtpAnswerDelay(100);
        QVERIFY(controller->enumerateForDelete(QStringLiteral("/d")));
        controller->abortDelete();
        QVERIFY(TestWait::forSignals(complete));
        QCOMPARE(complete.first(), QList<QVariant>({0, 0, error}));
        QVERIFY(!controller->deleteManifestReady());
        return;
    }
    QVERIFY(controller->enumerateForDelete(QStringLiteral("/d")));
    QVERIFY(_waitIdle(controller.get()));
    // Acted on as the step is reported, before the next one is asked for: a stop ends the run
    // at once; the armed heartbeat goes out ahead of the next step's answer.
    const bool stop = what == QLatin1String("runStop");
    connect(controller.get(), &FTPController::deleteProgressChanged, controller.get(), [&, stop] {
        if (stop && controller->deleteStepsDone() == 2) {
            controller->abortDelete();
        } else if (!stop && controller->deleteStepsDone() == 1) {
            sim.setArmed(true);
            sim.sendHeartbeat();
        }
    });
    QVERIFY(controller->executeDelete());
    QVERIFY(TestWait::forSignals(complete));
    QCOMPARE(complete.first().at(0).toInt(), 2);
    QCOMPARE(complete.first().at(1).toInt(), 0);
    QCOMPARE(complete.first().at(2).toString(), error);
    QCOMPARE(QDir(_root.filePath(QStringLiteral("d"))).entryList(QDir::Files).count(), 2);
    sim.setArmed(false);
    sim.sendHeartbeat();
    QTRY_VERIFY(!_connection.vehicle->armed());
}

// A .tar.gz downloaded from the vehicle is recognised and extracted beside itself.
void FTPControllerTest::extractDownloadedArchive()
{
    const QString archive = _root.filePath(QStringLiteral("logs.tar.gz"));
    // Logs as the vehicle packs them, a link to the newest among them.
    QVERIFY(TestArchive::write(archive,
                               {{QStringLiteral("logs/one.txt"), "one"},
                                {QStringLiteral("logs/two.txt"), "two"},
                                {QStringLiteral("logs/latest.txt"), {}, TestArchive::Kind::Symlink, QStringLiteral("two.txt")}},
                               TestArchive::Container::TarGz));
    QVERIFY(FTPTestFiles::write(_root.filePath(QStringLiteral("single.gz")), FTPTestFiles::read(archive)));
    auto controller = _controller();
    QSignalSpy downloaded(controller.get(), &FTPController::downloadComplete);
    QVERIFY(controller->downloadFile(QStringLiteral("/logs.tar.gz"), _local.path()));
    QVERIFY(TestWait::forSignals(downloaded));
    QVERIFY(controller->lastDownloadIsArchive());

    QSignalSpy extracted(controller.get(), &FTPController::extractionComplete);
    QSignalSpy progress(controller.get(), &FTPController::extractionProgressChanged);
    QVERIFY(controller->extractArchive(controller->lastDownloadFile()));
    QVERIFY(controller->extracting());
    QVERIFY(TestWait::forSignals(extracted));
    QCOMPARE(extracted.first(), QList<QVariant>({QFileInfo(_local.path()).absoluteFilePath(), QString()}));
    QVERIFY(!controller->extracting());
    QCOMPARE(controller->extractionProgress(), 0.0f);
    QVERIFY(progress.count() >= 2);
    QCOMPARE(FTPTestFiles::read(_local.filePath(QStringLiteral("logs/two.txt"))), QByteArray("two"));
    QVERIFY(!QFileInfo(_local.filePath(QStringLiteral("logs/latest.txt"))).isSymLink());
    QTRY_VERIFY(app()->messages.contains(QStringLiteral("Links and special files left out of the archive: 1")));

    // A second copy keeps the archive's suffix, so it can be opened as well.
    downloaded.clear();
    QVERIFY(controller->downloadFile(QStringLiteral("/logs.tar.gz"), _local.path()));
    QVERIFY(TestWait::forSignals(downloaded));
    QCOMPARE(QFileInfo(controller->lastDownloadFile()).fileName(), QStringLiteral("logs (2).tar.gz"));
    QVERIFY(controller->lastDownloadIsArchive());
    QVERIFY(controller->browseArchive(controller->lastDownloadFile()));

    // One compressed file is not an archive.
    downloaded.clear();
    QVERIFY(controller->downloadFile(QStringLiteral("/single.gz"), _local.path()));
    QVERIFY(TestWait::forSignals(downloaded));
    QVERIFY(!controller->lastDownloadIsArchive());
}

void FTPControllerTest::extractionRefusalsAndCancel()
{
    auto controller = _controller();
    QVERIFY(!controller->extractArchive(QString()));
    QCOMPARE(controller->errorString(), QStringLiteral("No archive path specified"));
    QVERIFY(!controller->extractArchive(_local.filePath(QStringLiteral("none.zip"))));
    QCOMPARE(controller->errorString(), QStringLiteral("Archive file not found: %1").arg(_local.filePath(QStringLiteral("none.zip"))));

    const QString archive = _local.filePath(QStringLiteral("big.tar.gz"));
    QVERIFY(TestArchive::write(archive, {{QStringLiteral("zeros.bin"), QByteArray(64 * 1024 * 1024, '\0')}},
                               TestArchive::Container::TarGz));
    QSignalSpy extracted(controller.get(), &FTPController::extractionComplete);
    QVERIFY(controller->extractArchive(archive, _local.filePath(QStringLiteral("out"))));
    QVERIFY(!controller->extractArchive(archive));
    QCOMPARE(controller->errorString(), QStringLiteral("Extraction already in progress"));
    controller->cancelExtraction();
    QVERIFY(TestWait::forSignals(extracted));
    QCOMPARE(extracted.first().at(0).toString(), QString());
    QVERIFY(!extracted.first().at(1).toString().isEmpty());
    QCOMPARE(controller->errorString(), extracted.first().at(1).toString());
    QVERIFY(!controller->extracting());
    QCOMPARE(controller->extractionProgress(), 0.0f);
    // Nothing half-written is left of the cancelled run.
    QVERIFY(!QFileInfo::exists(_local.filePath(QStringLiteral("out/zeros.bin"))));
}

// Browsing needs no vehicle; the same archive twice is read once; one compressed file is
// not an archive.
void FTPControllerTest::browseArchive()
{
    const QString archive = _local.filePath(QStringLiteral("bundle.tar.gz"));
    QVERIFY(TestArchive::write(archive, {{QStringLiteral("a.txt"), "a"}, {QStringLiteral("b.txt"), "b"}},
                               TestArchive::Container::TarGz));
    const QString single = _local.filePath(QStringLiteral("single.gz"));
    QVERIFY(QFile::copy(archive, single));
    auto controller = _controller();
    ZVRArchiveModel *model = controller->archiveModel();
    QVERIFY(model);
    QSignalSpy pathChanged(model, &ZVRArchiveModel::archivePathChanged);
    QVERIFY(controller->browseArchive(archive));
    QVERIFY(controller->browseArchive(archive));
    QCOMPARE(pathChanged.count(), 1);
    QCOMPARE(model->rowCount(), 2);
    QCOMPARE(controller->errorString(), QString());

    QVERIFY(!controller->browseArchive(single));
    QCOMPARE(controller->errorString(), QStringLiteral("Not a supported archive format: %1").arg(single));
    QCOMPARE(model->archivePath(), archive);
}

// Extracting beside the archive never replaces a file already there, and the failed run
// leaves that file as it was.
void FTPControllerTest::extractionKeepsExistingFiles()
{
    const QString archive = _local.filePath(QStringLiteral("bundle.tar.gz"));
    QVERIFY(TestArchive::write(archive, {{QStringLiteral("new.txt"), "new"}, {QStringLiteral("kept.txt"), "from archive"}},
                               TestArchive::Container::TarGz));
    QVERIFY(FTPTestFiles::write(_local.filePath(QStringLiteral("kept.txt")), "mine"));
    auto controller = _controller();
    QSignalSpy extracted(controller.get(), &FTPController::extractionComplete);
    QVERIFY(controller->extractArchive(archive));
    QVERIFY(TestWait::forSignals(extracted));
    QCOMPARE(extracted.first().at(0).toString(), QString());
    QVERIFY(!extracted.first().at(1).toString().isEmpty());
    QCOMPARE(FTPTestFiles::read(_local.filePath(QStringLiteral("kept.txt"))), QByteArray("mine"));
    QVERIFY(!QFileInfo::exists(_local.filePath(QStringLiteral("new.txt"))));
}

ZVR_VEHICLE_TEST_MAIN(FTPControllerTest)
#include "FTPControllerTest.moc"
