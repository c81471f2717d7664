#include "AppUpdateManager.h"
#include "ComboBoxEntry.h"
#include "LogManagerQmlRegistration.h"
#include "MultiVehicleManager.h"
#include "NTRIPManager.h"
#include "QmlFakeSeam.h"
#include "QmlTestSupport.h"
#include "TestWait.h"
#include "Vehicle.h"
#include "ZVRCorePlugin.h"

#include "RemoteIDSettings.h"
#include "SettingsManager.h"
#include "VideoSettings.h"
#include "ZVRLocationRegistration.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtQuickControls2/QQuickStyle>
#include <QtTest/QTest>

#include <functional>
#include <memory>

#include "FlightMapTestPlugins.h"

Q_IMPORT_QML_PLUGIN(Zelvaro_AppSettingsPlugin)
Q_IMPORT_QML_PLUGIN(Zelvaro_FactControlsPlugin)
Q_IMPORT_QML_PLUGIN(Zelvaro_LogManagerPlugin)

namespace {

void collectVisible(QQuickItem *item, const QString &prefix, QStringList &names)
{
    if (!item->isVisible()) {
        return;
    }
    if (item->objectName().startsWith(prefix)) {
        names.append(item->objectName().mid(prefix.size()));
    }
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children) {
        collectVisible(child, prefix, names);
    }
}

using QmlTestSupport::findItem;

} // namespace

// The settings pages against the real settings groups: every page loads quietly, the
// settings view lists the pages and its search narrows them to matching sections.
class SettingsPagesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pagesLoadWithoutWarnings_data();
    void pagesLoadWithoutWarnings();
    void viewListsPages();
    void mapTokensAreNotShown();
    void videoPageOffersTheConversionElement();
    void searchFiltersPages_data();
    void searchFiltersPages();
    void showSettingsPageByKey();
    void px4LogTransferPageFollowsTheRule();
    void generalPageChoosesTheLanguage();
    void remoteIDPageShowsTheRegionsOperatorID();

private:
    // A window holding the snippet, on an engine whose stub global has the real settings.
    std::unique_ptr<QObject> load(const QString &imports, const QString &snippet,
                                  const std::function<void(QObject *global)> &prepare = {});
    QQuickItem *viewItem() const;
    QStringList visibleNamed(const QString &prefix) const;
    // The settings view on the page of that key, once the page shows the named row; null otherwise.
    QQuickItem *openPage(const QString &nameKey, const QString &rowName);

    std::unique_ptr<QQmlEngine> _engine;
    std::unique_ptr<QObject> _contextObjects;
    std::unique_ptr<QObject> _window;
    QString _error;
};

void SettingsPagesTest::initTestCase()
{
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    QmlTestSupport::loadFonts();
    // The Updates page binds to the update manager.
    AppUpdateManager::registerQmlType();
    SettingsManager::instance()->init();
    // The offline map editor's maps.
    ZVRLocation::registerQmlTypes();
    // The NTRIP page names the client's states.
    NTRIPManager::registerQmlTypes();
    // The application log page shows the log manager's model.
    LogManagerQml::registerQmlTypes();
}

std::unique_ptr<QObject> SettingsPagesTest::load(const QString &imports, const QString &snippet,
                                                 const std::function<void(QObject *global)> &prepare)
{
    _window.reset();
    _contextObjects.reset();
    _engine = std::make_unique<QQmlEngine>();
    QmlTestSupport::setUpEngine(*_engine);

    QObject *global = QmlTestSupport::zelvaroGlobal(*_engine, &_error);
    if (!global) {
        return nullptr;
    }
    global->setProperty("settingsManager", QVariant::fromValue<QObject *>(SettingsManager::instance()));
    if (prepare) {
        prepare(global);
    }

    QQmlComponent contextComponent(_engine.get());
    contextComponent.setData(R"(
        import QtQuick
        QtObject {
            property QtObject globals: QtObject {
                property var activeVehicle: null
                property int validationErrorCount: 0
                property string navigationBlockedReason: ""
                property bool commingFromRIDIndicator: false
            }
            property QtObject mainWindow: QtObject {
                property real width: 1000
                property real height: 700
                function allowViewSwitch(previousCount) { return true }
            }
        })", QUrl());
    _contextObjects.reset(contextComponent.create());
    _engine->rootContext()->setContextProperty("globals", _contextObjects->property("globals").value<QObject *>());
    _engine->rootContext()->setContextProperty("mainWindow", _contextObjects->property("mainWindow").value<QObject *>());

    const QString source = QStringLiteral("import QtQuick\nimport QtQuick.Window\n%1\n"
                                          "Window { width: 1000; height: 700; visible: true\n%2\n}\n")
                               .arg(imports, snippet);
    QQmlComponent component(_engine.get());
    component.setData(source.toUtf8(), QUrl(QStringLiteral("qrc:/test/SettingsPagesTest.qml")));
    std::unique_ptr<QObject> window(component.create());
    if (!window) {
        _error = component.errorString();
    }
    for (int i = 0; i < 5; i++) {
        QCoreApplication::processEvents();
    }
    return window;
}

QQuickItem *SettingsPagesTest::viewItem() const
{
    auto *window = qobject_cast<QQuickWindow *>(_window.get());
    return window ? window->findChild<QQuickItem *>(QStringLiteral("appSettingsView")) : nullptr;
}

QStringList SettingsPagesTest::visibleNamed(const QString &prefix) const
{
    QStringList names;
    if (auto *window = qobject_cast<QQuickWindow *>(_window.get())) {
        collectVisible(window->contentItem(), prefix, names);
    }
    return names;
}

void SettingsPagesTest::pagesLoadWithoutWarnings_data()
{
    QTest::addColumn<QString>("type");
    // The files the module holds, as built into the program.
    const QFileInfoList files = QDir(QStringLiteral(":/qml/Zelvaro/AppSettings")).entryInfoList({QStringLiteral("*.qml")}, QDir::Files, QDir::Name);
    QVERIFY(!files.isEmpty());
    for (const QFileInfo &file : files) {
        QTest::newRow(qPrintable(file.baseName())) << file.baseName();
    }
    // The view of the controls module that shows the pages.
    QTest::newRow("Controls/AppSettings") << QStringLiteral("AppSettings");
}

void SettingsPagesTest::pagesLoadWithoutWarnings()
{
    QFETCH(QString, type);
    static const QHash<QString, QString> special = {
        {"SettingsPagesModel", "Item { SettingsPagesModel { } }"},
        {"SettingsFactGroup", "SettingsFactGroup { width: 600; heading: \"h\"; settingsGroup: Zelvaro.settingsManager.appSettings; keys: [\"indoorPalette\", \"audioMuted\", \"savePath\", \"uiScalePercent\"]; pathKeys: [\"savePath\"] }"},
        {"AppSettings", "AppSettings { anchors.fill: parent }"},
    };
    const QString snippet = special.value(type, type + QStringLiteral(" { anchors.fill: parent }"));

    QmlTestSupport::WarningCollector warnings;
    {
        std::unique_ptr<QObject> window = load(QStringLiteral("import Zelvaro\nimport Zelvaro.Controls\nimport Zelvaro.AppSettings"), snippet);
        QVERIFY2(window, qPrintable(_error));
        _window = std::move(window);
        if (type == QLatin1String("AppSettings")) {
            // Every page the view offers opens quietly, and each section of it.
            QObject *view = viewItem();
            QVERIFY(view);
            QObject *model = view->property("pagesModel").value<QObject *>();
            QVERIFY(model);
            const int count = model->property("count").toInt();
            for (int i = 0; i < count; i++) {
                QVERIFY(QMetaObject::invokeMethod(view, "showPage", Q_ARG(QVariant, i), Q_ARG(QVariant, -1)));
                QCoreApplication::processEvents();
                QVERIFY(QMetaObject::invokeMethod(view, "showPage", Q_ARG(QVariant, i), Q_ARG(QVariant, 0)));
                QCoreApplication::processEvents();
            }
        }
        _window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QCOMPARE(warnings.take(), QStringList());
}

void SettingsPagesTest::viewListsPages()
{
    QmlTestSupport::WarningCollector warnings;
    _window = load(QStringLiteral("import Zelvaro.Controls"), QStringLiteral("AppSettings { anchors.fill: parent }"));
    QVERIFY2(_window, qPrintable(_error));

    const QStringList pages = visibleNamed(QStringLiteral("settingsPage_"));
    const QStringList expected = {"General", "Fly View", "3D View", "Plan View", "ADSB Server", "Comm Links",
                                  "App Logging", "App Log Viewer", "Maps", "NTRIP/RTK", "Remote ID", "Merovo",
                                  "Telemetry", "Video", "Updates", "Help"};
    // Debug builds add their own pages at the end.
    QCOMPARE(pages.mid(0, expected.size()), expected);
    QVERIFY(!pages.contains(QStringLiteral("PX4 Log Transfer")));
    QVERIFY(!pages.contains(QStringLiteral("Mock Link")));

    // Opens on "General", whose page is loaded with every section shown.
    QQuickItem *view = viewItem();
    auto *loader = view->findChild<QObject *>(QStringLiteral("settingsPageLoader"));
    QVERIFY(loader);
    QTRY_VERIFY(loader->property("item").value<QObject *>());
    auto *page = loader->property("item").value<QQuickItem *>();
    QCOMPARE(page->property("sectionFilter").toInt(), -1);
    QVERIFY(findItem(page, QStringLiteral("settingsFact_indoorPalette")));

    // A section button narrows the page to that section.
    QVERIFY(QMetaObject::invokeMethod(view, "showPage", Q_ARG(QVariant, 0), Q_ARG(QVariant, 2)));
    QTRY_COMPARE(loader->property("item").value<QObject *>()->property("sectionFilter").toInt(), 2);
    QCOMPARE(warnings.take(), QStringList());
}

QQuickItem *SettingsPagesTest::openPage(const QString &nameKey, const QString &rowName)
{
    _window = load(QStringLiteral("import Zelvaro.Controls"), QStringLiteral("AppSettings { anchors.fill: parent }"));
    QQuickItem *view = _window ? viewItem() : nullptr;
    QObject *loader = view ? view->findChild<QObject *>(QStringLiteral("settingsPageLoader")) : nullptr;
    if (!loader || !QMetaObject::invokeMethod(view, "showSettingsPage", Q_ARG(QVariant, nameKey))) {
        qWarning() << "no settings view" << _error;
        return nullptr;
    }
    QQuickItem *page = nullptr;
    const bool shown = TestWait::until([&] {
        page = loader->property("item").value<QQuickItem *>();
        return page && findItem(page, rowName);
    });
    return shown ? page : nullptr;
}

void SettingsPagesTest::mapTokensAreNotShown()
{
    // An access token is typed and stored, never shown in clear on the Maps page.
    QmlTestSupport::WarningCollector warnings;
    QQuickItem *page = openPage(QStringLiteral("Maps"), QStringLiteral("settingsFact_esriToken"));
    QVERIFY(page);
    for (const char *key : {"tiandituToken", "esriToken", "vworldToken", "openaipToken", "linzToken", "mapboxToken"}) {
        QQuickItem *row = findItem(page, QStringLiteral("settingsFact_") + QLatin1String(key));
        QVERIFY2(row, key);
        auto *field = row->property("item").value<QObject *>()->property("textField").value<QObject *>();
        QVERIFY2(field, key);
        QCOMPARE(field->property("echoMode").toInt(), 2); // TextInput.Password
    }
    // Other text settings of the page stay readable.
    QQuickItem *url = findItem(page, QStringLiteral("settingsFact_customURL"));
    QVERIFY(url);
    QCOMPARE(url->property("item").value<QObject *>()->property("textField").value<QObject *>()->property("echoMode").toInt(), 0);
    QCOMPARE(warnings.take(), QStringList());
}

void SettingsPagesTest::videoPageOffersTheConversionElement()
{
    VideoSettings *video = SettingsManager::instance()->videoSettings();
    video->videoConversionElement()->setRawValue(QStringLiteral("videoconvert"));
    QmlTestSupport::WarningCollector warnings;
    QQuickItem *page = openPage(QStringLiteral("Video"), QStringLiteral("settingsFact_forceCpuVideoPath"));
    QVERIFY(page);
    QQuickItem *row = findItem(page, QStringLiteral("settingsFact_videoConversionElement"));
    QVERIFY(row && row->isVisible());
    QObject *field = row->property("item").value<QObject *>()->property("textField").value<QObject *>();
    QVERIFY(field);
    QCOMPARE(field->property("text").toString(), QStringLiteral("videoconvert"));
    video->videoConversionElement()->setRawValue(QString());
    QCOMPARE(warnings.take(), QStringList());
}

void SettingsPagesTest::searchFiltersPages_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("pages");
    QTest::addColumn<QStringList>("sections");

    QTest::newRow("udp") << "udp" << QStringList{"Comm Links", "NTRIP/RTK"}
                         << QStringList{"Comm Links_0", "Comm Links_2", "NTRIP/RTK_5", "NTRIP/RTK_6"};
    QTest::newRow("upper case, padded") << "  UDP " << QStringList{"Comm Links", "NTRIP/RTK"}
                                        << QStringList{"Comm Links_0", "Comm Links_2", "NTRIP/RTK_5", "NTRIP/RTK_6"};
    QTest::newRow("section title") << "tile cache" << QStringList{"Maps"} << QStringList{"Maps_5"};
    QTest::newRow("nothing") << "zzzz" << QStringList{} << QStringList{};
}

void SettingsPagesTest::searchFiltersPages()
{
    QFETCH(QString, query);
    QFETCH(QStringList, pages);
    QFETCH(QStringList, sections);

    QmlTestSupport::WarningCollector warnings;
    _window = load(QStringLiteral("import Zelvaro.Controls"), QStringLiteral("AppSettings { anchors.fill: parent }"));
    QVERIFY2(_window, qPrintable(_error));
    QObject *field = viewItem()->findChild<QObject *>(QStringLiteral("settingsSearchField"));
    QVERIFY(field);
    const int allPages = visibleNamed(QStringLiteral("settingsPage_")).size();

    field->setProperty("text", query);
    QCoreApplication::processEvents();
    QCOMPARE(visibleNamed(QStringLiteral("settingsPage_")), pages);
    QCOMPARE(visibleNamed(QStringLiteral("settingsSection_")), sections);

    // A blank query shows every page again, sections folded.
    field->setProperty("text", QStringLiteral("   "));
    QCoreApplication::processEvents();
    QCOMPARE(visibleNamed(QStringLiteral("settingsPage_")).size(), allPages);
    QCOMPARE(visibleNamed(QStringLiteral("settingsSection_")), QStringList());
    QCOMPARE(warnings.take(), QStringList());
}

void SettingsPagesTest::showSettingsPageByKey()
{
    QmlTestSupport::WarningCollector warnings;
    _window = load(QStringLiteral("import Zelvaro.Controls"), QStringLiteral("AppSettings { anchors.fill: parent }"));
    QVERIFY2(_window, qPrintable(_error));
    QQuickItem *view = viewItem();
    QVERIFY(QMetaObject::invokeMethod(view, "showSettingsPage", Q_ARG(QVariant, QStringLiteral("Remote ID"))));
    auto *loader = view->findChild<QObject *>(QStringLiteral("settingsPageLoader"));
    QTRY_VERIFY(loader->property("item").value<QObject *>());
    QVERIFY(findItem(loader->property("item").value<QQuickItem *>(), QStringLiteral("settingsFact_region")));
    QCOMPARE(warnings.take(), QStringList());
}

void SettingsPagesTest::px4LogTransferPageFollowsTheRule()
{
    QmlTestSupport::WarningCollector warnings;
    std::unique_ptr<QObject> standIns;
    QObject *global = nullptr;
    _window = load(QStringLiteral("import Zelvaro.Controls"), QStringLiteral("AppSettings { anchors.fill: parent }"),
                   [&](QObject *zelvaro) {
                       global = zelvaro;
                       QQmlComponent component(_engine.get());
                       component.setData(R"(
                           import QtQuick
                           QtObject {
                               property QtObject corePlugin: QtObject {
                                   property QtObject options: QtObject { property bool showPX4LogTransferOptions: true }
                               }
                               property QtObject multiVehicleManager: QtObject { property var activeVehicle: null }
                               property QtObject px4: QtObject { property bool px4Firmware: true; property var mavlinkLogManager: null }
                               property QtObject ardupilot: QtObject { property bool px4Firmware: false; property var mavlinkLogManager: null }
                           })", QUrl());
                       standIns.reset(component.create());
                       zelvaro->setProperty("corePlugin", standIns->property("corePlugin"));
                       zelvaro->setProperty("multiVehicleManager", standIns->property("multiVehicleManager"));
                   });
    QVERIFY2(_window, qPrintable(_error));
    const QString page = QStringLiteral("PX4 Log Transfer");
    auto *vehicles = standIns->property("multiVehicleManager").value<QObject *>();
    const QList<QPair<const char *, const QMetaObject *>> realClasses{
        {"corePlugin", &ZVRCorePlugin::staticMetaObject},
        {"multiVehicleManager", &MultiVehicleManager::staticMetaObject},
        {"px4", &Vehicle::staticMetaObject},
        {"ardupilot", &Vehicle::staticMetaObject},
    };
    for (const auto &[name, real] : realClasses) {
        const QStringList seam = QmlFakeSeam::faults(standIns->property(name).value<QObject *>(), real, nullptr,
                                                     QStringLiteral("SettingsPagesTest ") + QLatin1String(name));
        QVERIFY2(seam.isEmpty(), qPrintable(seam.join(QLatin1Char('\n'))));
    }

    // Offered without a vehicle and with a PX4 one; hidden for other firmware, without
    // the plugin's option, or in a build without PX4.
    QVERIFY(visibleNamed(QStringLiteral("settingsPage_")).contains(page));
    vehicles->setProperty("activeVehicle", standIns->property("ardupilot"));
    QCoreApplication::processEvents();
    QVERIFY(!visibleNamed(QStringLiteral("settingsPage_")).contains(page));
    vehicles->setProperty("activeVehicle", standIns->property("px4"));
    QCoreApplication::processEvents();
    QVERIFY(visibleNamed(QStringLiteral("settingsPage_")).contains(page));
    global->setProperty("px4ProFirmwareSupported", false);
    QCoreApplication::processEvents();
    QVERIFY(!visibleNamed(QStringLiteral("settingsPage_")).contains(page));
    global->setProperty("px4ProFirmwareSupported", true);
    standIns->property("corePlugin").value<QObject *>()->property("options").value<QObject *>()->setProperty(
        "showPX4LogTransferOptions", false);
    QCoreApplication::processEvents();
    QVERIFY(!visibleNamed(QStringLiteral("settingsPage_")).contains(page));
    standIns->property("corePlugin").value<QObject *>()->property("options").value<QObject *>()->setProperty(
        "showPX4LogTransferOptions", true);

    // Without a vehicle the page shows its three groups with every action disabled.
    vehicles->setProperty("activeVehicle", QVariant::fromValue<QObject *>(nullptr));
    QQuickItem *view = viewItem();
    QVERIFY(QMetaObject::invokeMethod(view, "showSettingsPage", Q_ARG(QVariant, page)));
    auto *loader = view->findChild<QObject *>(QStringLiteral("settingsPageLoader"));
    QTRY_VERIFY(loader->property("item").value<QObject *>());
    auto *item = loader->property("item").value<QQuickItem *>();
    QCOMPARE(item->objectName(), QStringLiteral("settingsPage_PX4LogTransfer"));
    for (const char *name : {"px4LogStart", "px4LogStop", "px4LogCheckAll", "px4LogDelete", "px4LogUpload"}) {
        QQuickItem *control = findItem(item, QString::fromLatin1(name));
        QVERIFY2(control && control->isVisible() && !control->isEnabled(), name);
    }
    QCOMPARE(warnings.take(), QStringList());
    _window.reset();
}

// The language is offered first on the General page; a choice is kept in the settings file,
// where the next start reads it before any settings group exists.
void SettingsPagesTest::generalPageChoosesTheLanguage()
{
    Fact *language = SettingsManager::instance()->appSettings()->qLocaleLanguage();
    const QVariant before = language->rawValue();
    QmlTestSupport::WarningCollector warnings;
    _window = load(QStringLiteral("import Zelvaro.Controls"), QStringLiteral("AppSettings { anchors.fill: parent }"));
    QVERIFY2(_window, qPrintable(_error));
    auto *window = qobject_cast<QQuickWindow *>(_window.get());
    QVERIFY(QTest::qWaitForWindowExposed(window));

    QQuickItem *combo = QmlTestSupport::findInWindow(window, QStringLiteral("settingsFact_qLocaleLanguage_combo"), true);
    QVERIFY(combo);
    const QStringList choices = combo->property("model").toStringList();
    QCOMPARE(choices.value(0), QStringLiteral("System"));
    QVERIFY(choices.contains(QStringLiteral("English")));
    QVERIFY(choices.contains(QStringLiteral("Українська (Ukrainian)")));

    for (const auto &[choice, id] : {std::pair{QStringLiteral("English"), QLocale::English},
                                     std::pair{QStringLiteral("Українська (Ukrainian)"), QLocale::Ukrainian}}) {
        QVERIFY(QmlTestSupport::clickCentre(combo));
        // The list lays its entries out a frame after the popup opens.
        QQuickItem *entry = nullptr;
        QTRY_VERIFY((entry = ComboBoxEntry::opened(combo, choices.indexOf(choice))));
        QVERIFY(QmlTestSupport::clickCentre(entry));
        QVERIFY(ComboBoxEntry::closed(combo));
        QTRY_COMPARE(language->rawValue().toInt(), int(id));
        QCOMPARE(combo->property("currentText").toString(), choice);
        QSettings().sync();
        QCOMPARE(QSettings().value(QStringLiteral("qLocaleLanguage")).toInt(), int(id));
        QCOMPARE(AppSettings::_qLocaleLanguageEarlyAccess(), id);
    }
    language->setRawValue(before);
    QCOMPARE(warnings.take(), QStringList());
}

void SettingsPagesTest::remoteIDPageShowsTheRegionsOperatorID()
{
    RemoteIDSettings *remoteID = SettingsManager::instance()->remoteIDSettings();
    remoteID->region()->setRawValue(RemoteIDSettings::FAA);
    _window = load(QStringLiteral("import Zelvaro.AppSettings"), QStringLiteral("RemoteIDSettings { anchors.fill: parent }"));
    QVERIFY2(_window, qPrintable(_error));
    // Both ids are labelled "Operator ID": only the one of the selected region is offered.
    auto *window = qobject_cast<QQuickWindow *>(_window.get());
    QQuickItem *group = nullptr;
    QTRY_VERIFY(group = findItem(window->contentItem(), QStringLiteral("settingsFact_sendOperatorID")));
    while (group && !group->property("hiddenKeys").isValid()) {
        group = group->parentItem();
    }
    QVERIFY(group);
    const auto rows = [group] {
        QStringList keys;
        for (const QVariant &row : group->property("_facts").toList()) {
            keys.append(row.toMap().value(QStringLiteral("key")).toString());
        }
        return keys;
    };
    QCOMPARE(rows(), QStringList({"sendOperatorID", "operatorIDType", "operatorIDFAA"}));
    remoteID->region()->setRawValue(RemoteIDSettings::EU);
    QCOMPARE(rows(), QStringList({"sendOperatorID", "operatorIDType", "operatorIDEU"}));
    remoteID->region()->setRawValue(RemoteIDSettings::FAA);
    _window.reset();
}

QTEST_MAIN(SettingsPagesTest)

#include "SettingsPagesTest.moc"
