#include "QmlFakeSeam.h"
#include "QmlTestSupport.h"
#include "ShapeFileHelper.h"
#include "ZVRCorePlugin.h"
#include "ZVRFileDialogController.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtQuickControls2/QQuickStyle>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

// The file dialogs' file work, and the component's own pickers driven offscreen.
class ZVRFileDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fullyQualifiedFilename_data();
    void fullyQualifiedFilename();
    void getFilesListsOnlyMatchingFiles();
    void fileExistsAndDelete();
    void urlToLocalFile_data();
    void urlToLocalFile();
    void kmlOrShpFilter();
    void extensionList_data();
    void extensionList();
    void savePickerAsksOnceAndForgetsOnEdit();
    void savePickerCompletesTheExtension();
    void openPickerListsFilesOrSaysNoFiles();
    void folderPickerAcceptsAnEmptyFolder();
    void nativeAcceptanceReportsTheLocalPath();
    void qtDialogAcceptsWhatIsShown_data();
    void qtDialogAcceptsWhatIsShown();

private:
    struct Dialog {
        std::unique_ptr<QQmlEngine> engine;
        std::unique_ptr<QObject> window;
        QObject *dialog = nullptr;
    };
    Dialog createDialog(const QString &folder, bool mobileOption, const QString &type = QStringLiteral("ZVRFileDialog"));
    static QObject *popup(QObject *dialog, const char *name);
    static void click(QObject *popup, const char *buttonName);
};

void ZVRFileDialogTest::initTestCase()
{
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    QmlTestSupport::loadFonts();
}

void ZVRFileDialogTest::fullyQualifiedFilename_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("filters");
    QTest::addColumn<QString>("expected");

    const QStringList planJson = {QStringLiteral("*.plan"), QStringLiteral("*.json")};
    QTest::newRow("completed with the first") << "mission" << planJson << "/d/mission.plan";
    QTest::newRow("second extension kept") << "mission.json" << planJson << "/d/mission.json";
    QTest::newRow("no filters") << "mission" << QStringList() << "/d/mission";
    QTest::newRow("star-dot-star skipped") << "a.kml" << QStringList{"*.*", "*.kml"} << "/d/a.kml";
    QTest::newRow("star-dot-star then completed") << "a" << QStringList{"*.*", "*.kml"} << "/d/a.kml";
    // A plain suffix test on the extension without its dot, case-sensitive.
    QTest::newRow("suffix without dot") << "trackplan" << QStringList{"*.plan"} << "/d/trackplan";
    QTest::newRow("case differs") << "Track.PLAN" << QStringList{"*.plan"} << "/d/Track.PLAN.plan";
    QTest::newRow("star only") << "log" << QStringList{"*"} << "/d/log";
    QTest::newRow("unsupported filter ignored") << "x" << QStringList{"Plan (*.plan)", "*.txt"} << "/d/x.txt";
}

void ZVRFileDialogTest::fullyQualifiedFilename()
{
    QFETCH(QString, name);
    QFETCH(QStringList, filters);
    QFETCH(QString, expected);

    if (filters.contains(QStringLiteral("Plan (*.plan)"))) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("unsupported name filter format")));
    }
    QCOMPARE(ZVRFileDialogController::fullyQualifiedFilename(QStringLiteral("/d"), name, filters), expected);
}

void ZVRFileDialogTest::getFilesListsOnlyMatchingFiles()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (const char *name : {"b.plan", "a.plan", "c.txt", ".hidden.plan"}) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // A folder whose name matches a filter is never a file to open.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.plan")));

    QCOMPARE(ZVRFileDialogController::getFiles(dir.path(), {QStringLiteral("*.plan")}), QStringList({"a.plan", "b.plan"}));
    QCOMPARE(ZVRFileDialogController::getFiles(dir.path(), {QStringLiteral("*.txt"), QStringLiteral("*.plan")}),
             QStringList({"a.plan", "b.plan", "c.txt"}));
    QCOMPARE(ZVRFileDialogController::getFiles(dir.filePath(QStringLiteral("missing")), {QStringLiteral("*")}), QStringList());
}

void ZVRFileDialogTest::fileExistsAndDelete()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.plan"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    QVERIFY(ZVRFileDialogController::fileExists(path));
    ZVRFileDialogController::deleteFile(path);
    QVERIFY(!ZVRFileDialogController::fileExists(path));
    ZVRFileDialogController::deleteFile(path); // missing: nothing happens
}

void ZVRFileDialogTest::urlToLocalFile_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<QString>("expected");

    QTest::newRow("local file") << QUrl::fromLocalFile(QStringLiteral("/Users/x/a.plan")) << "/Users/x/a.plan";
    // The native dialog's folder is "file:///" and an absolute path: the path comes back doubled.
    QTest::newRow("doubled slash") << QUrl(QStringLiteral("file:////tmp/a.plan")) << "/tmp/a.plan";
    QTest::newRow("other scheme") << QUrl(QStringLiteral("content://media/a.plan")) << "content://media/a.plan";
    // An absolute path typed into the dialog comes back joined onto its folder.
    QTest::newRow("typed absolute path") << QUrl(QStringLiteral("file:///home/x/Missions//tmp/out/a.kml"))
                                         << "/tmp/out/a.kml";
    QTest::newRow("typed absolute path after a name")
        << QUrl::fromLocalFile(QStringLiteral("/nowhere/earlier-name") + QDir::tempPath() + QStringLiteral("/a.kml"))
        << QDir::tempPath() + QStringLiteral("/a.kml");
    QTest::newRow("typed absolute path after an opened file")
        << QUrl::fromLocalFile(QCoreApplication::applicationFilePath() + QDir::tempPath() + QStringLiteral("/a.kml"))
        << QDir::tempPath() + QStringLiteral("/a.kml");
    QTest::newRow("typed absolute path after a name, no scheme")
        << QUrl(QStringLiteral("earlier-name") + QDir::tempPath() + QStringLiteral("/a.kml"))
        << QDir::tempPath() + QStringLiteral("/a.kml");
    QTest::newRow("typed name") << QUrl(QStringLiteral("file:///home/x/Missions/a.kml")) << "/home/x/Missions/a.kml";
}

void ZVRFileDialogTest::urlToLocalFile()
{
    QFETCH(QUrl, url);
    QFETCH(QString, expected);
    QCOMPARE(ZVRFileDialogController::urlToLocalFile(url), expected);
}

void ZVRFileDialogTest::kmlOrShpFilter()
{
    QCOMPARE(ShapeFileHelper::fileDialogKMLOrSHPFilters(), QStringList{QStringLiteral("KML/SHP Files (*.kml *.shp)")});

    // What the dialogs read, through the geometry module.
    QQmlEngine engine;
    QmlTestSupport::setUpEngine(engine);
    QQmlComponent component(&engine);
    component.setData("import QtQml\nimport Zelvaro.Geo 1.0\nQtObject {\n"
                      "    property var both: ShapeFileHelper.fileDialogKMLOrSHPFilters\n"
                      "    property var kml: ShapeFileHelper.fileDialogKMLFilters\n}\n",
                      QUrl(QStringLiteral("qrc:/GeoFilters.qml")));
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    QCOMPARE(object->property("both").toStringList(), QStringList{QStringLiteral("KML/SHP Files (*.kml *.shp)")});
    QCOMPARE(object->property("kml").toStringList(), QStringList{QStringLiteral("KML Files (*.kml)")});
}

void ZVRFileDialogTest::extensionList_data()
{
    QTest::addColumn<QStringList>("filters");
    QTest::addColumn<bool>("ownPicker");
    QTest::addColumn<QStringList>("expected");

    const QStringList filters = {QStringLiteral("Plan Files (*.plan *.json)"), QStringLiteral("All Files (*)"),
                                 QStringLiteral("Any (*.*)")};
    QTest::newRow("native keeps all") << filters << false << QStringList{"*.plan", "*.json", "*", "*.*"};
    QTest::newRow("own picker drops stars") << filters << true << QStringList{"*.plan", "*.json"};
    QTest::newRow("kml/shp") << ShapeFileHelper::fileDialogKMLOrSHPFilters() << true << QStringList{"*.kml", "*.shp"};
}

void ZVRFileDialogTest::extensionList()
{
    QFETCH(QStringList, filters);
    QFETCH(bool, ownPicker);
    QFETCH(QStringList, expected);

    Dialog d = createDialog(QStringLiteral("/tmp"), false);
    QVERIFY(d.dialog);
    QVariant result;
    QVERIFY(QMetaObject::invokeMethod(d.dialog, "extensionsFor", Q_RETURN_ARG(QVariant, result),
                                      Q_ARG(QVariant, filters), Q_ARG(QVariant, ownPicker)));
    QCOMPARE(result.toStringList(), expected);
}

ZVRFileDialogTest::Dialog ZVRFileDialogTest::createDialog(const QString &folder, bool mobileOption, const QString &type)
{
    Dialog d;
    d.engine = std::make_unique<QQmlEngine>();
    QmlTestSupport::setUpEngine(*d.engine);

    // The edition's option for the mobile dialog, through the stub global's core plugin.
    QObject *global = QmlTestSupport::zelvaroGlobal(*d.engine);
    if (!global) {
        return d;
    }
    QQmlComponent pluginComponent(d.engine.get());
    pluginComponent.setData(QStringLiteral("import QtQml\nQtObject { property bool showTouchAreas: false; property QtObject options: QtObject { "
                                           "property bool useMobileFileDialog: %1 } }")
                                .arg(mobileOption ? "true" : "false")
                                .toUtf8(),
                            QUrl());
    QObject *plugin = pluginComponent.create();
    if (!plugin) {
        return d;
    }
    plugin->setParent(d.engine.get());
    const QStringList seam = QmlFakeSeam::faults(plugin, &ZVRCorePlugin::staticMetaObject, nullptr,
                                                 QStringLiteral("ZVRFileDialogTest core plugin"));
    if (!seam.isEmpty()) {
        qWarning().noquote() << seam.join(QLatin1Char('\n'));
        return d;
    }
    global->setProperty("corePlugin", QVariant::fromValue(plugin));

    QQmlComponent component(d.engine.get());
    component.setData(QStringLiteral("import QtQuick\nimport QtQuick.Window\nimport Zelvaro.Controls\n"
                                     "Window { width: 800; height: 600; visible: true\n"
                                     "property alias dialog: _dialog\n"
                                     "%1 { id: _dialog; folder: \"%2\"; title: \"Files\"; "
                                     "nameFilters: [\"Plan Files (*.plan)\", \"All Files (*)\"] } }")
                          .arg(type, folder)
                          .toUtf8(),
                      QUrl(QStringLiteral("qrc:/test/ZVRFileDialogTest.qml")));
    d.window.reset(component.create());
    if (!d.window) {
        qWarning() << component.errorString();
        return d;
    }
    d.dialog = d.window->property("dialog").value<QObject *>();
    return d;
}

QObject *ZVRFileDialogTest::popup(QObject *dialog, const char *name)
{
    return dialog->findChild<QObject *>(QString::fromLatin1(name));
}

void ZVRFileDialogTest::click(QObject *popup, const char *buttonName)
{
    auto *button = popup->findChild<QObject *>(QString::fromLatin1(buttonName));
    QVERIFY(button);
    QVERIFY(QMetaObject::invokeMethod(button, "clicked"));
    QCoreApplication::processEvents();
}

void ZVRFileDialogTest::savePickerAsksOnceAndForgetsOnEdit()
{
    QTemporaryDir dir;
    QFile existing(dir.filePath(QStringLiteral("mission.plan")));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.close();

    Dialog d = createDialog(dir.path(), true);
    QVERIFY(d.dialog);
    QSignalSpy saved(d.dialog, SIGNAL(acceptedForSave(QString)));
    QVERIFY(QMetaObject::invokeMethod(d.dialog, "openForSave"));
    QObject *picker = popup(d.dialog, "fileDialog_savePicker");
    QVERIFY(picker);
    QVERIFY(picker->property("visible").toBool());
    auto *nameField = picker->findChild<QObject *>(QStringLiteral("fileDialog_nameField"));
    auto *question = picker->findChild<QObject *>(QStringLiteral("fileDialog_replaceMessage"));
    QVERIFY(nameField && question);

    // Ok without a name keeps the picker open.
    click(picker, "popupDialog_acceptButton");
    QVERIFY(picker->property("visible").toBool());

    nameField->setProperty("text", QStringLiteral("mission"));
    click(picker, "popupDialog_acceptButton");
    QVERIFY(picker->property("visible").toBool());
    QVERIFY(question->property("visible").toBool());
    QVERIFY(question->property("text").toString().contains(QStringLiteral("The file mission exists.")));
    QCOMPARE(saved.count(), 0);

    // Editing the name forgets the question: the next Ok asks again.
    nameField->setProperty("text", QStringLiteral("missio"));
    QVERIFY(!question->property("visible").toBool());
    nameField->setProperty("text", QStringLiteral("mission"));
    click(picker, "popupDialog_acceptButton");
    QVERIFY(question->property("visible").toBool());
    QCOMPARE(saved.count(), 0);

    click(picker, "popupDialog_acceptButton");
    QCOMPARE(saved.count(), 1);
    QCOMPARE(saved.at(0).at(0).toString(), dir.filePath(QStringLiteral("mission.plan")));

    // The native dialog starts in the folder given, not in the working directory.
    QObject *native = d.dialog->findChild<QObject *>(QStringLiteral("zvrFileDialogNative"));
    QVERIFY(native);
    QCOMPARE(native->property("currentFolder").toUrl(), QUrl::fromLocalFile(dir.path()));
}

void ZVRFileDialogTest::savePickerCompletesTheExtension()
{
    QTemporaryDir dir;
    Dialog d = createDialog(dir.path(), true);
    QVERIFY(d.dialog);
    QSignalSpy saved(d.dialog, SIGNAL(acceptedForSave(QString)));
    QVERIFY(QMetaObject::invokeMethod(d.dialog, "openForSave"));
    QObject *picker = popup(d.dialog, "fileDialog_savePicker");
    QVERIFY(picker);
    picker->findChild<QObject *>(QStringLiteral("fileDialog_nameField"))->setProperty("text", QStringLiteral("new"));
    click(picker, "popupDialog_acceptButton");
    QCOMPARE(saved.count(), 1);
    QCOMPARE(saved.at(0).at(0).toString(), dir.filePath(QStringLiteral("new.plan")));
}

void ZVRFileDialogTest::openPickerListsFilesOrSaysNoFiles()
{
    QTemporaryDir dir;
    {
        Dialog d = createDialog(dir.filePath(QStringLiteral("missing")), true);
        QVERIFY(d.dialog);
        QVERIFY(QMetaObject::invokeMethod(d.dialog, "openForLoad"));
        QObject *picker = popup(d.dialog, "fileDialog_openPicker");
        QVERIFY(picker);
        auto *noFiles = qobject_cast<QQuickItem *>(picker->findChild<QObject *>(QStringLiteral("fileDialog_noFiles")));
        QVERIFY(noFiles && noFiles->isVisible());
    }

    for (const char *name : {"a.plan", "b.txt"}) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    Dialog d = createDialog(dir.path(), true);
    QVERIFY(d.dialog);
    QSignalSpy loaded(d.dialog, SIGNAL(acceptedForLoad(QString)));
    QVERIFY(QMetaObject::invokeMethod(d.dialog, "openForLoad"));
    QObject *picker = popup(d.dialog, "fileDialog_openPicker");
    QVERIFY(picker);
    QCOMPARE(picker->property("_files").toStringList(), QStringList{QStringLiteral("a.plan")});
    auto *noFiles = qobject_cast<QQuickItem *>(picker->findChild<QObject *>(QStringLiteral("fileDialog_noFiles")));
    QVERIFY(noFiles && !noFiles->isVisible());

    auto *contentItem = qobject_cast<QQuickItem *>(picker->property("contentItem").value<QObject *>());
    QQuickItem *fileButton = QmlTestSupport::findItem(contentItem, QStringLiteral("fileDialog_file_a.plan"));
    QVERIFY(fileButton);
    QVERIFY(QMetaObject::invokeMethod(fileButton, "clicked"));
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(loaded.at(0).at(0).toString(), dir.filePath(QStringLiteral("a.plan")));
}

void ZVRFileDialogTest::folderPickerAcceptsAnEmptyFolder()
{
    QTemporaryDir dir;
    Dialog d = createDialog(dir.path(), true);
    QVERIFY(d.dialog);
    d.dialog->setProperty("selectFolder", true);
    QSignalSpy loaded(d.dialog, SIGNAL(acceptedForLoad(QString)));
    QVERIFY(QMetaObject::invokeMethod(d.dialog, "openForLoad"));
    QObject *picker = popup(d.dialog, "fileDialog_openPicker");
    QVERIFY(picker);
    QCOMPARE(picker->property("_files").toStringList(), QStringList());
    click(picker, "popupDialog_acceptButton");
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(loaded.at(0).at(0).toString(), dir.path());
}

void ZVRFileDialogTest::nativeAcceptanceReportsTheLocalPath()
{
    // Without the mobile option the native dialog is used; its chosen URL is reported as a path.
    QTemporaryDir dir;
    Dialog d = createDialog(dir.path(), false);
    QVERIFY(d.dialog);
    QVERIFY(!d.dialog->property("_useMobileDialog").toBool());
    QSignalSpy saved(d.dialog, SIGNAL(acceptedForSave(QString)));
    d.dialog->setProperty("_openForLoad", false);
    QVERIFY(QMetaObject::invokeMethod(d.dialog, "_nativeAccepted",
                                      Q_ARG(QVariant, QUrl(QStringLiteral("file:///") + dir.filePath("mission.plan")))));
    QCOMPARE(saved.count(), 1);
    QCOMPARE(saved.at(0).at(0).toString(), dir.filePath(QStringLiteral("mission.plan")));

    // The native dialog starts in the folder given, not in the working directory.
    QObject *native = d.dialog->findChild<QObject *>(QStringLiteral("zvrFileDialogNative"));
    QVERIFY(native);
    QCOMPARE(native->property("currentFolder").toUrl(), QUrl::fromLocalFile(dir.path()));
}

namespace {

// The enabled button of the Qt dialog that reads `text`, in its window's overlay.
QQuickItem *dialogButton(QQuickWindow *window, const QString &text)
{
    QQuickItem *content = window->contentItem();
    QList<QQuickItem *> pending{content->parentItem() ? content->parentItem() : content};
    while (!pending.isEmpty()) {
        QQuickItem *item = pending.takeFirst();
        if (item->inherits("QQuickAbstractButton") && item->isVisible() && item->property("text").toString() == text) {
            return item;
        }
        pending += item->childItems();
    }
    return nullptr;
}

} // namespace

void ZVRFileDialogTest::qtDialogAcceptsWhatIsShown_data()
{
    QTest::addColumn<QString>("typed"); // a name to save under ("%1": another folder); empty: choose a folder
    QTest::addColumn<bool>("enter");    // Enter after typing, before the click on Save
    QTest::addColumn<QString>("inner"); // a subfolder of the folder shown: Qt's dialog highlights it
    QTest::addColumn<bool>("pick");     // the subfolder clicked before Open
    QTest::newRow("save: a typed name, Save clicked") << "route" << false << QString() << false;
    QTest::newRow("save: a typed name, Enter saves") << "route" << true << QString() << false;
    QTest::newRow("save: a path into another folder, Enter, Save clicked") << "%1/kept.kml" << true << QString() << false;
    QTest::newRow("folder: the one it opens in") << QString() << false << QString() << false;
    QTest::newRow("folder: the one it opens in, over a subfolder") << QString() << false << "inner" << false;
    QTest::newRow("folder: a subfolder clicked") << QString() << false << "inner" << true;
}

// Where the platform has no dialog of its own, Qt's dialog is shown: its accept button works
// for what the person sees, a file name typed (not only after Enter) or the folder it opened in,
// and a path typed still goes where it says.
void ZVRFileDialogTest::qtDialogAcceptsWhatIsShown()
{
    QFETCH(QString, typed);
    QFETCH(bool, enter);
    QFETCH(QString, inner);
    QFETCH(bool, pick);
    const bool save = !typed.isEmpty();
    QTemporaryDir dir;
    QTemporaryDir other;
    typed.replace(QStringLiteral("%1"), other.path());
    // A folder of files and no folders, as the logs folder proposed for a download.
    QFile file(dir.filePath(QStringLiteral("a.ulg")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    if (save) {
        // A folder named like the start of the name typed: the dialog stays where it is.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("rou")));
    }
    if (!inner.isEmpty()) {
        QVERIFY(QDir(dir.path()).mkdir(inner));
    }
    Dialog d = createDialog(dir.path(), false);
    QVERIFY(d.dialog);
    auto *window = qobject_cast<QQuickWindow *>(d.window.get());
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QSignalSpy saved(d.dialog, SIGNAL(acceptedForSave(QString)));
    QSignalSpy loaded(d.dialog, SIGNAL(acceptedForLoad(QString)));
    if (save) {
        QVERIFY(QMetaObject::invokeMethod(d.dialog, "openForSave"));
    } else {
        d.dialog->setProperty("selectFolder", true);
        QVERIFY(QMetaObject::invokeMethod(d.dialog, "openForLoad"));
    }
    QmlTestSupport::settle();
    if (save) {
        QQuickItem *name = QmlTestSupport::findInWindow(window, QStringLiteral("fileNameTextField"), true);
        QVERIFY(name);
        QVERIFY(QmlTestSupport::clickCentre(name));
        QTRY_VERIFY(name->hasActiveFocus());
        for (const QChar key : typed) {
            QTest::keyClick(window, key.toLatin1());
        }
        QmlTestSupport::settle();
    }
    if (enter) {
        QTest::keyClick(window, Qt::Key_Return);
        QmlTestSupport::settle();
    }
    if (pick) {
        QQuickItem *row = QmlTestSupport::findInWindow(window, QStringLiteral("folderDialogDelegate0"), true);
        QVERIFY(row);
        QVERIFY(QmlTestSupport::clickCentre(row));
        QmlTestSupport::settle();
    }
    // Enter on a plain name is Save; on a path it only follows it.
    const bool savedByEnter = save && enter && !typed.contains(QLatin1Char('/'));
    if (!savedByEnter) {
        QQuickItem *accept = dialogButton(window, save ? QStringLiteral("Save") : QStringLiteral("Open"));
        QVERIFY(accept);
        QVERIFY2(QmlTestSupport::clickCentre(accept), "the accept button is grey");
    }
    if (save) {
        QTRY_COMPARE(saved.count(), 1);
        QCOMPARE(saved.at(0).at(0).toString(), typed.startsWith(QLatin1Char('/')) ? typed : dir.filePath(typed));
    } else {
        QTRY_COMPARE(loaded.count(), 1);
        QCOMPARE(loaded.at(0).at(0).toString(), pick ? dir.filePath(inner) : dir.path());
    }
}

QTEST_MAIN(ZVRFileDialogTest)
#include "ZVRFileDialogTest.moc"
