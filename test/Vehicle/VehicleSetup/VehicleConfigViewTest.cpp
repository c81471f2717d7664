#include "ConnectedSimulatedVehicle.h"
#include "QmlTestSupport.h"
#include "VehicleConfigSceneSupport.h"

#include "FTPController.h"
#include "FTPDirectoryEntryModel.h"
#include "FactPanelController.h"
#include "ParameterManager.h"
#include "TestSourceTree.h"
#include "VehicleComponent.h"

#include <QtCore/QDir>
#include <QtCore/QScopeGuard>
#include <QtCore/QTranslator>
#include <QtGui/QGuiApplication>
#include <QtQml/QQmlContext>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtQuickControls2/QQuickStyle>

Q_IMPORT_QML_PLUGIN(Zelvaro_VehicleSetupPlugin)
Q_IMPORT_QML_PLUGIN(Zelvaro_AutoPilotPlugins_APMPlugin)
Q_IMPORT_QML_PLUGIN(Zelvaro_AutoPilotPlugins_CommonPlugin)
Q_IMPORT_QML_PLUGIN(Zelvaro_FactControlsPlugin)

using namespace ConnectedSimulatedVehicle;

namespace {

constexpr uint32_t kConfigViewCopter450 = (4u << 24) | (5u << 16) | FIRMWARE_VERSION_TYPE_OFFICIAL;

QVariant simParameter(SimulatedVehicle &sim, const QString &name)
{
    for (const SimulatedVehicle::Parameter &parameter : sim.componentParameters(1)) {
        if (parameter.name == name) {
            return parameter.value;
        }
    }
    return {};
}

// Page-definition texts in another language: a section's heading then differs from its name.
class PageDefinitionTranslator : public QTranslator
{
public:
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        return QByteArray(context).endsWith(".VehicleConfig.json") ? QStringLiteral("~") + QString::fromUtf8(sourceText)
                                                                    : QString();
    }
};

} // namespace

// The vehicle configuration view offscreen on simulated ArduPilot vehicles over loopback
// UDP, pressed where a person presses.
class VehicleConfigViewTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();
    void withoutVehicle();
    void pagesOfVehicleConnectingWhileOpen();
    void quadPagesAndSearch();
    void prerequisiteMessage();
    void failsafesPageWritesParameter();
    void repeatedSectionsTranslated();
    void summaryTitlesCapitalisedInUkrainian();
    void sectionsWithoutRowsUnlisted();
    void boatPagesAndNotSupported();
    void genericVehicleShowsJoystickOnly();

private:
    void _createScene();
    QQuickItem *_item(const QString &name, bool visibleOnly = true) const;
    QStringList _visiblePageNames() const;
    bool _click(const QString &name);
    void _setSearch(const QString &text);

    std::unique_ptr<QmlTestSupport::WarningCollector> _warnings;
    std::unique_ptr<QQmlEngine> _engine;
    std::unique_ptr<QObject> _window;
    std::unique_ptr<Connection> _connection;
};

void VehicleConfigViewTest::initTestCase()
{
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    QmlTestSupport::loadFonts();
    FirmwarePlugin::setValidateSleepMSecs(10);
    QVERIFY(initServices());
    VehicleConfigScene::registerTypes();
    _engine = VehicleConfigScene::makeEngine();
    QVERIFY(_engine);
}

void VehicleConfigViewTest::cleanup()
{
    _window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QStringList warnings = _warnings ? _warnings->take() : QStringList();
    _warnings.reset();
    _connection.reset();
    QCOMPARE(warnings, QStringList());
}

void VehicleConfigViewTest::cleanupTestCase()
{
    _engine.reset();
}

// Every warning from here to the case's end fails it; the vehicle has connected by now.
void VehicleConfigViewTest::_createScene()
{
    _warnings = std::make_unique<QmlTestSupport::WarningCollector>();
    _window = VehicleConfigScene::create(*_engine);
    QVERIFY(_window);
}

QQuickItem *VehicleConfigViewTest::_item(const QString &name, bool visibleOnly) const
{
    auto *window = qobject_cast<QQuickWindow *>(_window.get());
    return window ? QmlTestSupport::findItem(window->contentItem(), name, visibleOnly) : nullptr;
}

QStringList VehicleConfigViewTest::_visiblePageNames() const
{
    QStringList names;
    std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
        if (!item->isVisible()) {
            return;
        }
        const QString prefix = QStringLiteral("configComponentButton_");
        if (item->objectName().startsWith(prefix)) {
            names.append(item->objectName().mid(prefix.size()));
        }
        for (QQuickItem *child : item->childItems()) {
            walk(child);
        }
    };
    walk(qobject_cast<QQuickWindow *>(_window.get())->contentItem());
    return names;
}

// Presses and releases at the item's centre in the window, as a person clicks.
bool VehicleConfigViewTest::_click(const QString &name)
{
    QQuickItem *item = _item(name);
    if (!item) {
        qWarning() << "no visible item" << name;
        return false;
    }
    auto *window = qobject_cast<QQuickWindow *>(_window.get());
    const QPoint centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, centre);
    QCoreApplication::processEvents();
    return true;
}

void VehicleConfigViewTest::_setSearch(const QString &text)
{
    QQuickItem *field = _item(QStringLiteral("configSearchField"));
    QVERIFY(field);
    _click(QStringLiteral("configSearchField"));
    QTest::keySequence(qobject_cast<QQuickWindow *>(_window.get()), QKeySequence::SelectAll);
    QTest::keyClick(qobject_cast<QQuickWindow *>(_window.get()), Qt::Key_Backspace);
    for (const QChar character : text) {
        QTest::keyClick(qobject_cast<QQuickWindow *>(_window.get()), character.toLatin1());
    }
    QCOMPARE(field->property("text").toString(), text);
}

void VehicleConfigViewTest::withoutVehicle()
{
    _createScene();
    QQuickItem *message = _item(QStringLiteral("configMessageText"));
    QVERIFY(message);
    QCOMPARE(message->property("text").toString(),
             QStringLiteral("Vehicle configuration pages will display after you connect your vehicle and parameters have "
                            "been downloaded."));
    QVERIFY(!_item(QStringLiteral("configSearchField")));
    QVERIFY(!_item(QStringLiteral("configOnboardFilesButton")));
    QVERIFY(_visiblePageNames().isEmpty());
}

// The view open while a vehicle connects (as after an airframe change's reboot): it asks for the
// pages before the parameters have come, and lists them once they have.
void VehicleConfigViewTest::pagesOfVehicleConnectingWhileOpen()
{
    _createScene();
    _connection = connectArduPilotWithParamSet(MAV_TYPE_QUADROTOR, kConfigViewCopter450, QStringLiteral("copter-quad.params"));
    QVERIFY(_connection);
    QTRY_VERIFY(_visiblePageNames().contains(QStringLiteral("Sensors")));
    QVERIFY(_visiblePageNames().contains(QStringLiteral("Joystick")));
    // The early question is answered with a warning and an empty list; nothing else may complain.
    for (const QString &warning : _warnings->take()) {
        QVERIFY2(warning.contains(QLatin1String("prior to parametersReady")), qPrintable(warning));
    }
}

void VehicleConfigViewTest::quadPagesAndSearch()
{
    _connection = connectArduPilotWithParamSet(MAV_TYPE_QUADROTOR, kConfigViewCopter450, QStringLiteral("copter-quad.params"));
    QVERIFY(_connection);
    _createScene();

    const QStringList pages{"Airspeed", "ESC", "Failsafes", "Flight Modes", "Flight Safety", "Frame", "Gimbal", "Joystick",
                            "Logging", "Motors", "Power", "Radio", "Remote Support", "Scripting", "Sensors",
                            "Servo Outputs", "Tuning", "Tuning - Advanced"};
    QTRY_COMPARE(_visiblePageNames(), pages);
    // Red where incomplete: only the frame, whose class is unset.
    for (const QString &page : pages) {
        QCOMPARE(_item(QStringLiteral("configComponentButton_") + page)->property("setupComplete").toBool(),
                 page != QLatin1String("Frame"));
    }
    QVERIFY(_item(QStringLiteral("summaryHeader"))->property("text").toString().startsWith(QStringLiteral("WARNING")));
    QVERIFY(_item(QStringLiteral("summaryTile_Failsafes")));
    QVERIFY(_item(QStringLiteral("configOnboardFilesButton")));
    QVERIFY(_item(QStringLiteral("configComponentButton_Failsafes"))->property("expandable").toBool());
    QVERIFY(!_item(QStringLiteral("configComponentButton_Joystick"))->property("expandable").toBool());

    // "gcs" finds the failsafes' ground station section alone.
    _setSearch(QStringLiteral("gcs"));
    QTRY_COMPARE(_visiblePageNames(), QStringList{"Failsafes"});
    QVERIFY(_item(QStringLiteral("configSectionButton_Failsafes_Ground Station Failsafe")));
    QVERIFY(!_item(QStringLiteral("configSectionButton_Failsafes_Throttle Failsafe")));

    // "battery" hides the fixed entries and the summary.
    _setSearch(QStringLiteral("battery"));
    QTRY_VERIFY(_visiblePageNames().contains(QStringLiteral("Failsafes")));
    QVERIFY(!_visiblePageNames().contains(QStringLiteral("Gimbal")));
    QVERIFY(_item(QStringLiteral("configSectionButton_Failsafes_Battery Failsafe 2")));
    for (const char *fixed : {"configSummaryButton", "configOnboardFilesButton", "configParametersButton", "configFirmwareButton"}) {
        QVERIFY2(!_item(QString::fromLatin1(fixed)), fixed);
    }
    _setSearch(QString());
    QTRY_COMPARE(_visiblePageNames(), pages);

    // Onboard Files hosts the vehicle's file browser.
    QVERIFY(_click(QStringLiteral("configOnboardFilesButton")));
    QTRY_VERIFY(_item(QStringLiteral("onboardFilesBrowser")));
    QVERIFY(_item(QStringLiteral("configOnboardFilesButton"))->property("checked").toBool());
}

void VehicleConfigViewTest::prerequisiteMessage()
{
    _connection = connectArduPilotWithParamSet(MAV_TYPE_QUADROTOR, kConfigViewCopter450, QStringLiteral("copter-quad.params"));
    QVERIFY(_connection);
    _createScene();
    QTRY_VERIFY(_item(QStringLiteral("configComponentButton_Flight Modes")));

    QVERIFY(_click(QStringLiteral("configComponentButton_Flight Modes")));
    QQuickItem *message = _item(QStringLiteral("configMessageText"));
    QVERIFY(message);
    QCOMPARE(message->property("text").toString(), QStringLiteral("Complete the Frame setup first: the Flight Modes setup depends on it."));
    QVERIFY(_item(QStringLiteral("configComponentButton_Flight Modes"))->property("checked").toBool());

    // A refused view switch changes nothing.
    _window->setProperty("allowSwitch", false);
    QVERIFY(_click(QStringLiteral("configSummaryButton")));
    QVERIFY(_item(QStringLiteral("configComponentButton_Flight Modes"))->property("checked").toBool());
    _window->setProperty("allowSwitch", true);
    QVERIFY(_click(QStringLiteral("configSummaryButton")));
    QTRY_VERIFY(_item(QStringLiteral("summaryHeader")));
}

void VehicleConfigViewTest::failsafesPageWritesParameter()
{
    _connection = connectArduPilotWithParamSet(MAV_TYPE_QUADROTOR, kConfigViewCopter450, QStringLiteral("copter-quad.params"));
    QVERIFY(_connection);
    _createScene();
    QTRY_VERIFY(_item(QStringLiteral("configComponentButton_Failsafes")));
    QVERIFY(_click(QStringLiteral("configComponentButton_Failsafes")));
    QTRY_VERIFY(_item(QStringLiteral("FS_THR_ENABLE Enabled")));

    // The page's rows: a missing parameter's row is hidden, the multirotor's sections shown.
    QVERIFY(_item(QStringLiteral("BATT_LOW_MAH Low mAh threshold")));
    QVERIFY(!_item(QStringLiteral("BATT_CRT_MAH Critical mAh threshold")));
    QVERIFY(_item(QStringLiteral("BATT2_LOW_VOLT Low voltage threshold")));
    QVERIFY(!_item(QStringLiteral("FS_GCS_ENABL Enabled")));

    // Unchecking throttle failsafe writes 0 to the vehicle; checking it again writes 1.
    QVERIFY(_click(QStringLiteral("FS_THR_ENABLE Enabled")));
    QTRY_COMPARE(simParameter(_connection->sim, QStringLiteral("FS_THR_ENABLE")).toInt(), 0);
    QTRY_VERIFY(!_item(QStringLiteral("FS_THR_VALUE PWM threshold")));
    QVERIFY(_click(QStringLiteral("FS_THR_ENABLE Enabled")));
    QTRY_COMPARE(simParameter(_connection->sim, QStringLiteral("FS_THR_ENABLE")).toInt(), 1);

    // Choosing a section filters the open page without reloading it.
    QObject *page = _item(QStringLiteral("vehicleConfigPanelLoader"))->property("item").value<QObject *>();
    QVERIFY(page);
    QTRY_VERIFY(_item(QStringLiteral("configSectionButton_Failsafes_Battery Failsafe 2")));
    QVERIFY(!_item(QStringLiteral("configSectionButton_Failsafes_Failsafe Triggers")));
    QVERIFY(_click(QStringLiteral("configSectionButton_Failsafes_Battery Failsafe 2")));
    QCOMPARE(_item(QStringLiteral("vehicleConfigPanelLoader"))->property("item").value<QObject *>(), page);
    QCOMPARE(page->property("sectionNameFilter").toString(), QStringLiteral("Battery Failsafe 2"));
    QTRY_VERIFY(!_item(QStringLiteral("BATT_LOW_MAH Low mAh threshold")));
    QVERIFY(_item(QStringLiteral("BATT2_LOW_VOLT Low voltage threshold")));
    QVERIFY(!_item(QStringLiteral("FS_THR_ENABLE Enabled")));
}

// A repeated section chosen in another language shows its rows, and a page's list of sections
// stays as its page said while another page is open.
void VehicleConfigViewTest::repeatedSectionsTranslated()
{
    PageDefinitionTranslator translator;
    QCoreApplication::installTranslator(&translator);
    const auto removeTranslator = qScopeGuard([&translator] { QCoreApplication::removeTranslator(&translator); });
    _connection = connectArduPilotWithParamSet(MAV_TYPE_QUADROTOR, kConfigViewCopter450, QStringLiteral("copter-quad.params"));
    QVERIFY(_connection);
    _createScene();
    QTRY_VERIFY(_item(QStringLiteral("configComponentButton_Failsafes")));
    QVERIFY(_click(QStringLiteral("configComponentButton_Failsafes")));
    QTRY_VERIFY(_item(QStringLiteral("configSectionButton_Failsafes_Battery Failsafe 1")));
    QVERIFY(!_item(QStringLiteral("configSectionButton_Failsafes_Failsafe Triggers")));

    QVERIFY(_click(QStringLiteral("configSectionButton_Failsafes_Battery Failsafe 1")));
    QTRY_VERIFY(_item(QStringLiteral("BATT_LOW_MAH Low mAh threshold")));
    QVERIFY(!_item(QStringLiteral("BATT2_LOW_VOLT Low voltage threshold")));
    QVERIFY(_click(QStringLiteral("configSectionButton_Failsafes_Battery Failsafe 2")));
    QTRY_VERIFY(_item(QStringLiteral("BATT2_LOW_VOLT Low voltage threshold")));
    QVERIFY(!_item(QStringLiteral("BATT_LOW_MAH Low mAh threshold")));

    // With another page shown, the list keeps the entries the page left in it.
    QVERIFY(_click(QStringLiteral("configSummaryButton")));
    QTRY_VERIFY(_item(QStringLiteral("summaryHeader")));
    QVERIFY(_item(QStringLiteral("configSectionButton_Failsafes_Battery Failsafe 2")));
    QVERIFY(!_item(QStringLiteral("configSectionButton_Failsafes_Failsafe Triggers")));
    QVERIFY(!_item(QStringLiteral("configSectionButton_Failsafes_Dead Reckoning Failsafe")));
}

// A tile's title capitalises every word in the interface's language, not only Latin letters.
void VehicleConfigViewTest::summaryTitlesCapitalisedInUkrainian()
{
    QTranslator ukrainian;
    QVERIFY(ukrainian.load(QDir(qEnvironmentVariable("ZVR_BINARY_DIR")).filePath(QStringLiteral("translations/zvr_source_uk_UA.qm"))));
    QCoreApplication::installTranslator(&ukrainian);
    const auto removeTranslator = qScopeGuard([&ukrainian] { QCoreApplication::removeTranslator(&ukrainian); });
    _connection = connectArduPilotWithParamSet(MAV_TYPE_QUADROTOR, kConfigViewCopter450, QStringLiteral("copter-quad.params"));
    QVERIFY(_connection);
    _createScene();
    const QList<std::pair<QString, QString>> titles{{QStringLiteral("Режими польоту"), QStringLiteral("Режими Польоту")},
                                                    {QStringLiteral("Безпека польоту"), QStringLiteral("Безпека Польоту")}};
    for (const auto &[name, shown] : titles) {
        QTRY_VERIFY2(_item(QStringLiteral("summaryTileTitle_") + name), qPrintable(name));
        QCOMPARE(_item(QStringLiteral("summaryTileTitle_") + name)->property("text").toString(), shown);
    }
}

// A section of parameters the vehicle lacks is neither shown nor offered in the list.
void VehicleConfigViewTest::sectionsWithoutRowsUnlisted()
{
    _connection = connectArduPilotWithParamSet(MAV_TYPE_QUADROTOR, kConfigViewCopter450, QStringLiteral("copter-quad.params"));
    QVERIFY(_connection);
    _createScene();
    QTRY_VERIFY(_item(QStringLiteral("configComponentButton_Logging")));
    QVERIFY(_click(QStringLiteral("configComponentButton_Logging")));
    QTRY_VERIFY(_item(QStringLiteral("configSectionButton_Logging_Storage")));
    QVERIFY(_item(QStringLiteral("configSectionButton_Logging_Options")));
    QVERIFY(!_item(QStringLiteral("configSectionButton_Logging_Rate Limits")));
}

void VehicleConfigViewTest::boatPagesAndNotSupported()
{
    _connection = connectArduPilotWithParamSet(MAV_TYPE_SURFACE_BOAT, kConfigViewCopter450, QStringLiteral("rover.params"));
    QVERIFY(_connection);
    _createScene();
    // Tuning is a copter page: a boat's has no setup page and is not listed.
    QTRY_VERIFY(_visiblePageNames().contains(QStringLiteral("Failsafes")));
    QVERIFY(!_visiblePageNames().contains(QStringLiteral("Tuning")));
    QVERIFY(!_item(QStringLiteral("summaryTile_Failsafes")));
    QVERIFY(_click(QStringLiteral("configComponentButton_Failsafes")));
    QTRY_VERIFY(_item(QStringLiteral("notSupportedLabel")));
    QCOMPARE(_item(QStringLiteral("notSupportedLabel"))->property("text").toString(), QStringLiteral("Not supported"));
}

void VehicleConfigViewTest::genericVehicleShowsJoystickOnly()
{
    _connection = std::make_unique<Connection>();
    _connection->sim.setAutopilot(MAV_AUTOPILOT_GENERIC);
    QVERIFY(_connection->connect());
    _createScene();
    QTRY_COMPARE(_visiblePageNames(), QStringList{"Joystick"});
    QVERIFY(_click(QStringLiteral("configComponentButton_Joystick")));
    QTRY_VERIFY(_item(QStringLiteral("joystickNoneLabel")));
}

ZVR_TEST_MAIN_FUNCTION(VehicleConfigViewTest)
{
    QGuiApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("ZelvaroTest"));
    VehicleConfigViewTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "VehicleConfigViewTest.moc"
