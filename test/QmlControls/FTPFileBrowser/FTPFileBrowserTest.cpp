// The vehicle file browser offscreen with a scripted stand-in controller: its decisions,
// what each click asks and calls, and what it then shows.
#include "FTPFileBrowserHost.h"

#include "FTPController.h"
#include "FTPDirectoryEntryModel.h"
#include "MultiVehicleManager.h"
#include "QmlFakeSeam.h"
#include "TestSourceTree.h"
#include "ZVRPalette.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QTextDocument>
#include <QtTest/QTest>

class FTPFileBrowserTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void decisions_data();
    void decisions();
    void listsRootAndNavigates();
    void downloadAsksOnlyAboveTenMebibytes_data();
    void downloadAsksOnlyAboveTenMebibytes();
    void nameFiltersAndHiddenFolders();
    void actionsDisabledWhileArmedOrBusy();
    void progressBarReadsEmptyAtZero_data();
    void progressBarReadsEmptyAtZero();
    void fileDeleteWarnsAndShowsNamesAsWritten();
    void uploadAsksBeforeReplacing();
    void folderDeleteSummaryAndPartialResult();
    void refusalsLeaveAReason();

private:
    QObject *fake() const { return _host.controller(); }
    QStringList calls() const { return fake()->property("calls").toStringList(); }
    void clearCalls() const { fake()->setProperty("calls", QVariantList()); }
    void setEntries(const QString &jsArray) const
    {
        QQmlExpression expr(_host.engine()->contextForObject(fake()), fake(), QStringLiteral("setEntries(%1)").arg(jsArray));
        expr.evaluate();
        QVERIFY2(!expr.hasError(), qPrintable(expr.error().toString()));
        FTPFileBrowserHost::settle();
    }
    bool rowButtonEnabled(const QString &entry, const QString &button) const
    {
        QQuickItem *found = _host.item(button, _host.row(entry));
        return found && found->isEnabled();
    }

    FTPFileBrowserHost _host;
    QmlTestSupport::WarningCollector *_warnings = nullptr;
};

void FTPFileBrowserTest::initTestCase()
{
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    QmlTestSupport::loadFonts();
    // The browser's default controller must be a known type even when a test replaces it.
    qmlRegisterTypesAndRevisions<FTPController, FTPDirectoryEntryModel>("ZVR", 1);
}

void FTPFileBrowserTest::init()
{
    _warnings = new QmlTestSupport::WarningCollector;
    const QString fakes = QUrl::fromLocalFile(zvrSourcePath(QStringLiteral("test/QmlControls/fakes"))).toString();
    QVERIFY(_host.create(QStringLiteral("import \"%1\" as Fakes").arg(fakes),
                         QStringLiteral("controllerComponent: Component { Fakes.FakeFTPController { } }")));
    QVERIFY(fake());
}

void FTPFileBrowserTest::cleanup()
{
    _host.destroy();
    const QStringList warnings = _warnings->take();
    delete _warnings;
    _warnings = nullptr;
    QCOMPARE(warnings, QStringList());
}

void FTPFileBrowserTest::decisions_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QVariant>("expected");

    // The joined remote path of an entry.
    QTest::newRow("join") << "remotePath('/APM', 'a.txt')" << QVariant("/APM/a.txt");
    QTest::newRow("join at root") << "remotePath('/', 'a.txt')" << QVariant("/a.txt");
    QTest::newRow("join, no name") << "remotePath('/APM', '')" << QVariant("");
    QTest::newRow("local name") << "localFileName('C:\\\\logs/x\\\\y.bin')" << QVariant("y.bin");

    // Which folders may be deleted.
    QTest::newRow("folder") << "isDeletablePath('/APM/LOGS')" << QVariant(true);
    QTest::newRow("root") << "isDeletablePath('/')" << QVariant(false);
    QTest::newRow("slashes only") << "isDeletablePath('//')" << QVariant(false);
    QTest::newRow("empty") << "isDeletablePath('')" << QVariant(false);
    QTest::newRow("firmware folder") << "isDeletablePath('/@SYS/x')" << QVariant(false);
    QTest::newRow("@ later is fine") << "isDeletablePath('/a/@b')" << QVariant(true);
    QTest::newRow("dot dot") << "isDeletablePath('/a/../b')" << QVariant(false);
    QTest::newRow("dot") << "isDeletablePath('/a/./b')" << QVariant(false);
    QTest::newRow("dots in a name") << "isDeletablePath('/a/..b')" << QVariant(true);
    QTest::newRow("url") << "isDeletablePath('mftp://a/b')" << QVariant(false);
    QTest::newRow("component, any case") << "isDeletablePath('/a;CoMp=1/b')" << QVariant(false);

    // Warnings before a file deletion.
    const QString log = QStringLiteral("This is the vehicle's log directory.");
    const QString script = QStringLiteral("This is a vehicle script.");
    QTest::newRow("mav log folder") << "fileHazardText('/@mav_log/x', 'a.bin')" << QVariant(log);
    QTest::newRow("scripts folder") << "fileHazardText('/APM/scripts', 'a.txt')" << QVariant(script);
    QTest::newRow("lua anywhere") << "fileHazardText('/', 'A.LUA')" << QVariant(script);
    QTest::newRow("file in LOGS") << "fileHazardText('/APM/LOGS', '00000001.BIN')" << QVariant("");

    // Warnings before a folder deletion.
    const QString logs = QStringLiteral("This folder holds the vehicle's flight logs.");
    const QString scripts = QStringLiteral("This folder holds vehicle scripts.");
    QTest::newRow("LOGS") << "folderHazardText('/APM/LOGS')" << QVariant(logs);
    QTest::newRow("log") << "folderHazardText('/log')" << QVariant(logs);
    QTest::newRow("@MAV_LOG prefix") << "folderHazardText('/@MAV_LOG2/x')" << QVariant(logs);
    QTest::newRow("SCRIPTS") << "folderHazardText('/APM/scripts')" << QVariant(scripts);
    QTest::newRow("first segment wins") << "folderHazardText('/scripts/logs')" << QVariant(scripts);
    QTest::newRow("LOGSX is not logs") << "folderHazardText('/LOGSX')" << QVariant("");

    // Sizes of a folder's contents.
    QTest::newRow("bytes") << "sizeText(1023)" << QVariant("1023 bytes");
    QTest::newRow("kB") << "sizeText(1536)" << QVariant("1.5 kB");
    QTest::newRow("MB") << "sizeText(10485760)" << QVariant("10.0 MB");
    QTest::newRow("GB") << "sizeText(1073741824 * 2.25)" << QVariant("2.3 GB");

    // The result line of a folder deletion.
    QTest::newRow("deleted") << "deleteResultText('/a', 3, 1, '')" << QVariant("Deleted /a: 3 files and 1 folders");
    QTest::newRow("partly") << "deleteResultText('/a', 3, 0, 'failed')"
                            << QVariant("/a was only partly deleted: 3 files and 0 folders were removed, the rest is still on the vehicle.");
    QTest::newRow("nothing") << "deleteResultText('/a', 0, 0, 'failed')" << QVariant("/a was not deleted, nothing was removed.");
}

void FTPFileBrowserTest::decisions()
{
    QFETCH(QString, expression);
    QFETCH(QVariant, expected);
    const QVariant result = _host.eval(expression);
    // A warning is known by its first sentence.
    if (expression.contains(QLatin1String("Hazard")) && !expected.toString().isEmpty()) {
        QVERIFY2(result.toString().startsWith(expected.toString()), qPrintable(result.toString()));
    } else {
        QVERIFY(QmlTestSupport::compareAsExpected(result, expected, __FILE__, __LINE__));
    }
}

void FTPFileBrowserTest::listsRootAndNavigates()
{
    QCOMPARE(calls(), QStringList{QStringLiteral("listDirectory(/)")});
    setEntries(QStringLiteral("[{name: 'APM', isDirectory: true}, {name: 'a.txt', size: 5, hasModTime: true}, {name: 'b.txt', size: 7}]"));
    QCOMPARE(_host.text(QStringLiteral("ftpPathLabel")), QStringLiteral("/"));
    QVERIFY(!_host.item(QStringLiteral("ftpUpButton"))->isEnabled());

    // A file without a time shows a dash, one with a time shows it.
    QVERIFY(_host.item(QStringLiteral("ftpRow_b.txt")));
    bool dash = false;
    for (QQuickItem *child : _host.row(QStringLiteral("b.txt"))->childItems().constFirst()->childItems()) {
        dash = dash || child->property("text").toString() == QStringLiteral("\u2014");
    }
    QVERIFY(dash);

    QVERIFY(_host.click(_host.item(QStringLiteral("ftpRowName"), _host.row(QStringLiteral("APM")))));
    QCOMPARE(calls().last(), QStringLiteral("cd(APM)"));
    QCOMPARE(_host.text(QStringLiteral("ftpPathLabel")), QStringLiteral("/APM"));
    QVERIFY(_host.click(_host.item(QStringLiteral("ftpUpButton"))));
    QCOMPARE(calls().last(), QStringLiteral("cdUp()"));
    QVERIFY(_host.click(_host.item(QStringLiteral("ftpRefreshButton"))));
    QCOMPARE(calls().last(), QStringLiteral("refresh()"));

    // Without navigation a folder click does nothing.
    _host.browser()->setProperty("allowNavigation", false);
    clearCalls();
    FTPFileBrowserHost::settle();
    _host.click(_host.item(QStringLiteral("ftpRowName"), _host.row(QStringLiteral("APM"))));
    QCOMPARE(calls(), QStringList());
}

void FTPFileBrowserTest::downloadAsksOnlyAboveTenMebibytes_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("asks");
    QTest::newRow("exactly 10 MiB") << qint64(10485760) << false;
    QTest::newRow("one byte more") << qint64(10485761) << true;
}

void FTPFileBrowserTest::downloadAsksOnlyAboveTenMebibytes()
{
    QFETCH(qint64, size);
    QFETCH(bool, asks);
    setEntries(QStringLiteral("[{name: 'big.bin', size: %1}]").arg(size));
    QTemporaryDir local;
    clearCalls();

    QVERIFY(_host.click(_host.item(QStringLiteral("ftpDownloadButton"), _host.row(QStringLiteral("big.bin")))));
    QCOMPARE(_host.messageTitle(), asks ? QStringLiteral("Download File") : QString());
    if (asks) {
        QVERIFY(_host.messageShownText().startsWith(QStringLiteral("big.bin is %1 B. It is transferred").arg(size)));
        QVERIFY(_host.messageShownText().endsWith(QStringLiteral("\n\nDownload it anyway?")));
        QVERIFY(_host.acceptMessage());
    }
    QVERIFY(_host.choose("ftpDownloadFolderDialog", local.path()));
    QCOMPARE(calls(), QStringList{QStringLiteral("downloadEntry(big.bin,%1)").arg(local.path())});

    // The controller's local name, which may differ from the vehicle's.
    QVERIFY(!_host.item(QStringLiteral("ftpSavedToLabel")));
    fake()->setProperty("lastDownloadFile", local.filePath(QStringLiteral("big (1).bin")));
    FTPFileBrowserHost::settle();
    QCOMPARE(_host.text(QStringLiteral("ftpSavedToLabel")), QStringLiteral("Saved to ") + local.filePath(QStringLiteral("big (1).bin")));
}

void FTPFileBrowserTest::nameFiltersAndHiddenFolders()
{
    setEntries(QStringLiteral("[{name: 'scripts', isDirectory: true}, {name: 'a.lua'}, {name: 'b.LUA'}, {name: 'c.txt'}]"));
    _host.browser()->setProperty("nameFilters", QStringList{QStringLiteral(".lua")});
    FTPFileBrowserHost::settle();
    QVERIFY(_host.row(QStringLiteral("scripts")));
    QVERIFY(_host.row(QStringLiteral("a.lua")));
    QVERIFY(!_host.row(QStringLiteral("b.LUA")));
    QVERIFY(!_host.row(QStringLiteral("c.txt")));

    _host.browser()->setProperty("showDirectories", false);
    FTPFileBrowserHost::settle();
    QVERIFY(!_host.row(QStringLiteral("scripts")));
    // Hidden rows take no room: the first shown row sits at the top.
    QCOMPARE(_host.row(QStringLiteral("a.lua"))->mapToItem(_host.item(QStringLiteral("ftpEntryList")), QPointF()).y(), 0.0);
}

void FTPFileBrowserTest::actionsDisabledWhileArmedOrBusy()
{
    setEntries(QStringLiteral("[{name: 'logs', isDirectory: true}, {name: 'a.txt', size: 1}]"));
    const auto enabled = [this] {
        const auto on = [this](const char *name) {
            QQuickItem *button = _host.item(QLatin1String(name));
            return button && button->isEnabled();
        };
        return QStringList{on("ftpUploadButton") ? "upload" : "",
                           rowButtonEnabled(QStringLiteral("a.txt"), QStringLiteral("ftpDownloadButton")) ? "download" : "",
                           rowButtonEnabled(QStringLiteral("a.txt"), QStringLiteral("ftpDeleteButton")) ? "delete" : "",
                           rowButtonEnabled(QStringLiteral("logs"), QStringLiteral("ftpDeleteFolderButton")) ? "folder" : "",
                           on("ftpRefreshButton") ? "refresh" : ""}
            .join(QLatin1Char(' '))
            .simplified();
    };
    QCOMPARE(enabled(), QStringLiteral("upload download delete folder refresh"));

    // An armed vehicle: nothing that writes to it.
    QQmlComponent vehicles(_host.engine());
    vehicles.setData("import QtQml\nQtObject { property QtObject activeVehicle: QtObject { property bool armed: true } }", QUrl());
    std::unique_ptr<QObject> manager(vehicles.create());
    QVERIFY(manager);
    const QStringList seam = QmlFakeSeam::faults(manager.get(), &MultiVehicleManager::staticMetaObject, nullptr,
                                                 QStringLiteral("FTPFileBrowserTest vehicle manager"));
    QVERIFY2(seam.isEmpty(), qPrintable(seam.join(QLatin1Char('\n'))));
    _host.global()->setProperty("multiVehicleManager", QVariant::fromValue(manager.get()));
    FTPFileBrowserHost::settle();
    QCOMPARE(enabled(), QStringLiteral("download refresh"));
    _host.global()->setProperty("multiVehicleManager", QVariant());
    FTPFileBrowserHost::settle();

    // Busy: one operation at a time, and it can be cancelled.
    QVERIFY(!_host.item(QStringLiteral("ftpCancelButton")));
    fake()->setProperty("busy", true);
    FTPFileBrowserHost::settle();
    QCOMPARE(enabled(), QString());
    QVERIFY(_host.item(QStringLiteral("ftpProgressBar")));
    QVERIFY(_host.click(_host.item(QStringLiteral("ftpCancelButton"))));
    QCOMPARE(calls().last(), QStringLiteral("cancelActiveOperation()"));
}

void FTPFileBrowserTest::progressBarReadsEmptyAtZero_data()
{
    QTest::addColumn<int>("theme");
    QTest::newRow("light") << int(ZVRPalette::Light);
    QTest::newRow("dark") << int(ZVRPalette::Dark);
}

// The empty part of the bar is close to the page's colour and the fill stands out from both:
// the style's own colours read as a full white bar at 0 % on a dark page.
void FTPFileBrowserTest::progressBarReadsEmptyAtZero()
{
    QFETCH(int, theme);
    const ZVRPalette::Theme before = ZVRPalette::globalTheme();
    ZVRPalette::setGlobalTheme(ZVRPalette::Theme(theme));
    ZVRPalette palette;
    palette.setColorGroupEnabled(true);
    fake()->setProperty("busy", true);
    FTPFileBrowserHost::settle();
    QQuickItem *bar = _host.item(QStringLiteral("ftpProgressBar"));
    QVERIFY(bar);
    QCOMPARE(bar->property("position").toDouble(), 0.0);
    const auto *background = bar->property("background").value<QQuickItem *>();
    const auto *content = bar->property("contentItem").value<QQuickItem *>();
    QVERIFY(background && content);
    const QColor page = palette.window();
    const QColor empty = background->property("color").value<QColor>();
    const QColor fill = content->property("color").value<QColor>();
    const auto distance = [](const QColor &a, const QColor &b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
    };
    ZVRPalette::setGlobalTheme(before);
    QVERIFY2(distance(empty, page) < distance(fill, page),
             qPrintable(QStringLiteral("empty %1, fill %2 on %3").arg(empty.name(), fill.name(), page.name())));
    QVERIFY(distance(empty, fill) > 100);
}

void FTPFileBrowserTest::fileDeleteWarnsAndShowsNamesAsWritten()
{
    fake()->setProperty("currentPath", QStringLiteral("/APM/scripts"));
    setEntries(QStringLiteral("[{name: '<b>x</b>&amp;.lua'}]"));
    const QString name = QStringLiteral("<b>x</b>&amp;.lua");

    // The row shows the vehicle's name as written.
    QQuickItem *label = _host.item(QStringLiteral("ftpRowName"), _host.row(name));
    QVERIFY(label);
    QCOMPARE(label->property("textFormat").toInt(), int(Qt::PlainText));

    QVERIFY(_host.click(_host.item(QStringLiteral("ftpDeleteButton"), _host.row(name))));
    QCOMPARE(_host.messageTitle(), QStringLiteral("Delete File"));
    // The message box shows its text as markup only when it finds some: it always does here,
    // and the name reads as written.
    QVERIFY(Qt::mightBeRichText(_host.lastMessage(QStringLiteral("text")).toString()));
    QCOMPARE(_host.messageShownText(),
             QStringLiteral("This is a vehicle script. Deleting it while scripting is enabled leaves the vehicle without a script it "
                            "expects to run.\n\nPermanently delete %1 from the vehicle? This cannot be undone.")
                 .arg(name));
    clearCalls();
    QVERIFY(_host.acceptMessage());
    QCOMPARE(calls(), QStringList{QStringLiteral("deleteFile(/APM/scripts/%1)").arg(name)});

    // Done: the listing is refreshed at once; a failure does not refresh.
    clearCalls();
    QVERIFY(QMetaObject::invokeMethod(fake(), "deleteComplete", Q_ARG(QString, QStringLiteral("/x")), Q_ARG(QString, QStringLiteral("bad"))));
    QCOMPARE(calls(), QStringList());
    QVERIFY(QMetaObject::invokeMethod(fake(), "deleteComplete", Q_ARG(QString, QStringLiteral("/x")), Q_ARG(QString, QString())));
    QCOMPARE(calls(), QStringList{QStringLiteral("refresh()")});
}

void FTPFileBrowserTest::uploadAsksBeforeReplacing()
{
    fake()->setProperty("currentPath", QStringLiteral("/"));
    setEntries(QStringLiteral("[{name: 'params.parm', size: 3}]"));
    QTemporaryDir local;

    for (const QString &file : {QStringLiteral("new.txt"), QStringLiteral("params.parm")}) {
        _host.clearMessage();
        clearCalls();
        QFile localFile(local.filePath(file));
        QVERIFY(localFile.open(QIODevice::WriteOnly));
        localFile.close();
        QVERIFY(_host.click(_host.item(QStringLiteral("ftpUploadButton"))));
        QVERIFY(_host.choose("ftpUploadFileDialog", local.filePath(file)));
        const bool exists = file == QLatin1String("params.parm");
        QCOMPARE(_host.messageTitle(), exists ? QStringLiteral("Upload File") : QString());
        if (exists) {
            QCOMPARE(_host.messageShownText(), QStringLiteral("params.parm already exists on the vehicle. Uploading replaces it and "
                                                              "its current contents are lost.\n\nUpload it anyway?"));
            QCOMPARE(calls(), QStringList());
            QVERIFY(_host.acceptMessage());
        }
        QCOMPARE(calls(), QStringList{QStringLiteral("uploadFile(%1,/%2)").arg(local.filePath(file), file)});
    }
}

void FTPFileBrowserTest::folderDeleteSummaryAndPartialResult()
{
    fake()->setProperty("currentPath", QStringLiteral("/APM"));
    setEntries(QStringLiteral("[{name: 'LOGS', isDirectory: true}]"));
    clearCalls();
    QVERIFY(_host.click(_host.item(QStringLiteral("ftpDeleteFolderButton"), _host.row(QStringLiteral("LOGS")))));
    QCOMPARE(calls(), QStringList{QStringLiteral("enumerateForDelete(/APM/LOGS)")});
    QCOMPARE(_host.text(QStringLiteral("ftpDeleteStatusLabel")), QStringLiteral("Working out what is inside /APM/LOGS..."));
    // Only one folder deletion at a time.
    QVERIFY(!rowButtonEnabled(QStringLiteral("LOGS"), QStringLiteral("ftpDeleteFolderButton")));

    fake()->setProperty("deleteManifestFileCount", 3);
    fake()->setProperty("deleteManifestDirCount", 1);
    fake()->setProperty("deleteManifestTotalBytes", 1536);
    fake()->setProperty("deleteManifestReady", true);
    FTPFileBrowserHost::settle();
    QCOMPARE(_host.text(QStringLiteral("ftpDeleteFolderSummary")),
             QStringLiteral("Delete /APM/LOGS permanently? 3 files and 1 folders, 1.5 kB. This cannot be undone."));
    QVERIFY(_host.text(QStringLiteral("ftpDeleteFolderHazard")).startsWith(QStringLiteral("This folder holds the vehicle's flight logs.")));
    // Cancel is the dialog's only title button; the deletion is confirmed in its content.
    QVERIFY(!_host.item(QStringLiteral("popupDialog_acceptButton")));
    QCOMPARE(_host.text(QStringLiteral("popupDialog_rejectButton")), QStringLiteral("Cancel"));

    QVERIFY(_host.click(_host.item(QStringLiteral("ftpDeleteFolderConfirmButton"))));
    QCOMPARE(calls().last(), QStringLiteral("executeDelete()"));
    QVERIFY(!_host.item(QStringLiteral("ftpDeleteFolderDialog")));
    fake()->setProperty("deleteStepsTotal", 4);
    fake()->setProperty("deleteStepsDone", 3);
    FTPFileBrowserHost::settle();
    QCOMPARE(_host.text(QStringLiteral("ftpDeleteStatusLabel")), QStringLiteral("Deleting /APM/LOGS: step 3 of 4"));

    clearCalls();
    QVERIFY(QMetaObject::invokeMethod(fake(), "recursiveDeleteComplete", Q_ARG(int, 3), Q_ARG(int, 0),
                                      Q_ARG(QString, QStringLiteral("Remove directory failed"))));
    FTPFileBrowserHost::settle();
    QCOMPARE(_host.text(QStringLiteral("ftpDeleteStatusLabel")),
             QStringLiteral("/APM/LOGS was only partly deleted: 3 files and 0 folders were removed, the rest is still on the vehicle."));
    QCOMPARE(calls(), QStringList{QStringLiteral("refresh()")});
    QVERIFY(rowButtonEnabled(QStringLiteral("LOGS"), QStringLiteral("ftpDeleteFolderButton")));

    // A deletion this browser did not start only refreshes.
    clearCalls();
    QVERIFY(QMetaObject::invokeMethod(fake(), "recursiveDeleteComplete", Q_ARG(int, 1), Q_ARG(int, 1), Q_ARG(QString, QString())));
    FTPFileBrowserHost::settle();
    QCOMPARE(calls(), QStringList{QStringLiteral("refresh()")});
    QVERIFY(_host.text(QStringLiteral("ftpDeleteStatusLabel")).startsWith(QStringLiteral("/APM/LOGS was only partly")));
}

void FTPFileBrowserTest::refusalsLeaveAReason()
{
    fake()->setProperty("currentPath", QStringLiteral("/"));
    setEntries(QStringLiteral("[{name: 'd', isDirectory: true}, {name: 'f.txt'}]"));

    // The browser's own text when the controller says nothing, the controller's when it does.
    fake()->setProperty("refuse", QStringList{QStringLiteral("enumerateForDelete"), QStringLiteral("cd")});
    QVERIFY(_host.click(_host.item(QStringLiteral("ftpDeleteFolderButton"), _host.row(QStringLiteral("d")))));
    QCOMPARE(_host.text(QStringLiteral("ftpErrorLabel")), QStringLiteral("Unable to delete /d"));
    QVERIFY(!_host.item(QStringLiteral("ftpDeleteStatusLabel")));

    fake()->setProperty("refusalError", QStringLiteral("Invalid directory name d"));
    QVERIFY(_host.click(_host.item(QStringLiteral("ftpRowName"), _host.row(QStringLiteral("d")))));
    QCOMPARE(_host.text(QStringLiteral("ftpErrorLabel")), QStringLiteral("Invalid directory name d"));

    // The next action that starts clears the line.
    QVERIFY(_host.click(_host.item(QStringLiteral("ftpRefreshButton"))));
    QVERIFY(!_host.item(QStringLiteral("ftpErrorLabel")));
}

QTEST_MAIN(FTPFileBrowserTest)
#include "FTPFileBrowserTest.moc"
