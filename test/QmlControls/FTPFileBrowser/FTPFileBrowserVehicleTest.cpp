// The vehicle file browser with its own controller against the simulated vehicle's FTP
// server on loopback UDP: list, enter, download, upload over a file, delete a folder, and a
// downloaded archive listed and extracted.
#include "ConnectedSimulatedVehicle.h"
#include "FTPFileBrowserHost.h"
#include "TestWait.h"

#include "FTPController.h"
#include "FTPDirectoryEntryModel.h"
#include "FTPManager.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>

using namespace ConnectedSimulatedVehicle;

namespace {

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

} // namespace

class FTPFileBrowserVehicleTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void browseDownloadUploadAndDeleteFolder();
    void downloadedArchiveListedAndExtracted();

private:
    bool waitIdle() const
    {
        return TestWait::until([this] { return !_host.controller()->property("busy").toBool(); });
    }

    Connection _connection;
    QTemporaryDir _root;
    QTemporaryDir _local;
    FTPFileBrowserHost _host;
};

void FTPFileBrowserVehicleTest::initTestCase()
{
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    QmlTestSupport::loadFonts();
    qmlRegisterTypesAndRevisions<FTPController, FTPDirectoryEntryModel>("ZVR", 1);
    QVERIFY(_root.isValid() && _local.isValid());
    QVERIFY(writeFile(_root.filePath(QStringLiteral("logs/00000001.BIN")), QByteArray(3000, 'L')));
    QVERIFY(writeFile(_root.filePath(QStringLiteral("readme.txt")), "old contents"));
    QVERIFY(writeFile(_root.filePath(QStringLiteral("scripts/a.lua")), "print(1)"));
    QVERIFY(writeFile(_root.filePath(QStringLiteral("scripts/lib/b.lua")), "print(2)"));
    _connection.sim.setFtpRoot(_root.path());
    QVERIFY(_connection.connect());
}

void FTPFileBrowserVehicleTest::cleanupTestCase()
{
    _host.destroy();
    _connection.disconnect();
}

void FTPFileBrowserVehicleTest::browseDownloadUploadAndDeleteFolder()
{
    QmlTestSupport::WarningCollector warnings;
    QVERIFY(_host.create(QString(), QString()));
    QVERIFY(qobject_cast<FTPController *>(_host.controller()));

    // The root is listed on its own.
    QTRY_VERIFY(_host.row(QStringLiteral("readme.txt")));
    QVERIFY(_host.row(QStringLiteral("logs")) && _host.row(QStringLiteral("scripts")));
    QCOMPARE(_host.text(QStringLiteral("ftpPathLabel")), QStringLiteral("/"));

    // Into a folder, and a file downloaded to the chosen folder.
    QVERIFY(_host.click(_host.item(QStringLiteral("ftpRowName"), _host.row(QStringLiteral("logs")))));
    QTRY_VERIFY(_host.row(QStringLiteral("00000001.BIN")));
    QCOMPARE(_host.text(QStringLiteral("ftpPathLabel")), QStringLiteral("/logs"));
    QVERIFY(_host.click(_host.item(QStringLiteral("ftpDownloadButton"), _host.row(QStringLiteral("00000001.BIN")))));
    QCOMPARE(_host.messageTitle(), QString());
    QVERIFY(_host.choose("ftpDownloadFolderDialog", _local.path()));
    QVERIFY(waitIdle());
    const QString saved = _local.filePath(QStringLiteral("00000001.BIN"));
    QTRY_COMPARE(_host.text(QStringLiteral("ftpSavedToLabel")), QStringLiteral("Saved to ") + saved);
    _host.screenshot(QStringLiteral("ftp-browser-downloaded"));
    QCOMPARE(readFile(saved), QByteArray(3000, 'L'));

    // Back up, and a file uploaded over one of the same name after the question.
    QVERIFY(_host.click(_host.item(QStringLiteral("ftpUpButton"))));
    QTRY_VERIFY(_host.row(QStringLiteral("readme.txt")));
    const QString upload = _local.filePath(QStringLiteral("readme.txt"));
    QVERIFY(writeFile(upload, "new contents"));
    QVERIFY(_host.click(_host.item(QStringLiteral("ftpUploadButton"))));
    QVERIFY(_host.choose("ftpUploadFileDialog", upload));
    QCOMPARE(_host.messageTitle(), QStringLiteral("Upload File"));
    QCOMPARE(readFile(_root.filePath(QStringLiteral("readme.txt"))), QByteArray("old contents"));
    QVERIFY(_host.acceptMessage());
    QVERIFY(waitIdle());
    QTRY_COMPARE(readFile(_root.filePath(QStringLiteral("readme.txt"))), QByteArray("new contents"));

    // A folder deleted after its summary.
    QVERIFY(waitIdle());
    QVERIFY(_host.click(_host.item(QStringLiteral("ftpDeleteFolderButton"), _host.row(QStringLiteral("scripts")))));
    QTRY_VERIFY(_host.item(QStringLiteral("ftpDeleteFolderConfirmButton")));
    QCOMPARE(_host.text(QStringLiteral("ftpDeleteFolderSummary")),
             QStringLiteral("Delete /scripts permanently? 2 files and 2 folders, 16 bytes. This cannot be undone."));
    QVERIFY(_host.text(QStringLiteral("ftpDeleteFolderHazard")).startsWith(QStringLiteral("This folder holds vehicle scripts.")));
    QVERIFY(QDir(_root.filePath(QStringLiteral("scripts"))).exists());
    _host.screenshot(QStringLiteral("ftp-browser-delete-folder"));
    QVERIFY(_host.click(_host.item(QStringLiteral("ftpDeleteFolderConfirmButton"))));
    QTRY_COMPARE(_host.text(QStringLiteral("ftpDeleteStatusLabel")),
                 QStringLiteral("Deleted /scripts: 2 files and 2 folders"));
    QVERIFY(!QDir(_root.filePath(QStringLiteral("scripts"))).exists());
    QTRY_VERIFY(!_host.row(QStringLiteral("scripts")));
    QVERIFY(!_host.item(QStringLiteral("ftpErrorLabel")));

    _host.destroy();
    QCOMPARE(warnings.take(), QStringList());
}

void FTPFileBrowserVehicleTest::downloadedArchiveListedAndExtracted()
{
    QmlTestSupport::WarningCollector warnings;
    QVERIFY(_connection.sim.publishArchiveOverFtp(QStringLiteral("/backup/setup-backup.zip")));
    QVERIFY(writeFile(_root.filePath(QStringLiteral("backup/notes.txt")), "not an archive"));
    QVERIFY(_host.create(QString(), QString()));
    QTRY_VERIFY(_host.row(QStringLiteral("backup")));
    QVERIFY(_host.click(_host.item(QStringLiteral("ftpRowName"), _host.row(QStringLiteral("backup")))));
    QTRY_VERIFY(_host.row(QStringLiteral("setup-backup.zip")));

    // A plain file offers nothing more than where it was saved.
    QVERIFY(_host.click(_host.item(QStringLiteral("ftpDownloadButton"), _host.row(QStringLiteral("notes.txt")))));
    QVERIFY(_host.choose("ftpDownloadFolderDialog", _local.path()));
    QVERIFY(waitIdle());
    QTRY_VERIFY(_host.text(QStringLiteral("ftpSavedToLabel")).endsWith(QLatin1String("notes.txt")));
    QVERIFY(!_host.item(QStringLiteral("ftpBrowseArchiveButton")));
    QVERIFY(!_host.item(QStringLiteral("ftpExtractArchiveButton")));

    // The archive's entries, listed from the downloaded copy.
    QVERIFY(_host.click(_host.item(QStringLiteral("ftpDownloadButton"), _host.row(QStringLiteral("setup-backup.zip")))));
    QVERIFY(_host.choose("ftpDownloadFolderDialog", _local.path()));
    QVERIFY(waitIdle());
    QTRY_VERIFY(_host.item(QStringLiteral("ftpBrowseArchiveButton")));
    QVERIFY(_host.click(_host.item(QStringLiteral("ftpBrowseArchiveButton"))));
    const QMap<QString, QByteArray> entries = SimulatedVehicle::archiveEntries();
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        QTRY_VERIFY2(_host.item(QStringLiteral("ftpArchiveRow_") + it.key()), qPrintable(it.key()));
    }
    QVERIFY(_host.text(QStringLiteral("ftpArchiveSummary")).startsWith(QStringLiteral("setup-backup.zip holds 3 files")));
    _host.screenshot(QStringLiteral("ftp-browser-archive"));

    // Extracted into the folder chosen, each file as the vehicle packed it.
    const QString folder = _local.filePath(QStringLiteral("extracted"));
    QVERIFY(_host.click(_host.item(QStringLiteral("ftpExtractArchiveButton"))));
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(_host.choose("ftpExtractFolderDialog", folder));
    QTRY_COMPARE(_host.text(QStringLiteral("ftpExtractResultLabel")), QStringLiteral("Extracted to ") + folder);
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        QCOMPARE(readFile(QDir(folder).filePath(it.key())), it.value());
    }
    QVERIFY(!_host.item(QStringLiteral("ftpErrorLabel")));

    // A file named .zip that is no archive says so, rather than listing no files.
    QVERIFY(writeFile(_root.filePath(QStringLiteral("backup/zeros.zip")), QByteArray(1000, '\0')));
    QVERIFY(_host.click(_host.item(QStringLiteral("ftpRefreshButton"))));
    QTRY_VERIFY(_host.row(QStringLiteral("zeros.zip")));
    QVERIFY(_host.click(_host.item(QStringLiteral("ftpDownloadButton"), _host.row(QStringLiteral("zeros.zip")))));
    QVERIFY(_host.choose("ftpDownloadFolderDialog", _local.path()));
    QVERIFY(waitIdle());
    QTRY_VERIFY(_host.item(QStringLiteral("ftpBrowseArchiveButton")));
    QVERIFY(_host.click(_host.item(QStringLiteral("ftpBrowseArchiveButton"))));
    QTRY_VERIFY2(_host.text(QStringLiteral("ftpArchiveSummary")).startsWith(QStringLiteral("zeros.zip cannot be read: ")),
                 qPrintable(_host.text(QStringLiteral("ftpArchiveSummary"))));
    // The archive library's warning on that file is the only one.
    for (const QString &warning : warnings.take()) {
        QVERIFY2(warning.contains(QLatin1String("its first block is all zeros")), qPrintable(warning));
    }

    _host.destroy();
    QCOMPARE(warnings.take(), QStringList());
}

ZVR_TEST_MAIN_FUNCTION(FTPFileBrowserVehicleTest)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("ZelvaroTest"));
    FTPFileBrowserVehicleTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "FTPFileBrowserVehicleTest.moc"
