#include "WalkthroughSession.h"

#include "AppSettings.h"
#include "DataFlashLogWriter.h"
#include "GeoTagSurvey.h"
#include "SettingsManager.h"

// Analyze Tools with vehicle 1 connected: every page, its onboard logs, shell and vibration, the
// MAVLink messages, a flight log in the log viewer and photos geotagged from a survey.
class WalkthroughAnalyzeTest : public WalkthroughSession
{
    Q_OBJECT

public:
    explicit WalkthroughAnalyzeTest(ZVRApplication *app)
        : WalkthroughSession(app, Start::VehicleConnected)
    {
    }

private slots:
    void analyzeToolsPages();
    void analyzeMessagesPageShowsMessages();
    void logViewerOpensAFlightLog();
    void geoTagImagesFromASurvey();
};

void WalkthroughAnalyzeTest::analyzeToolsPages()
{
    // Analyze Tools: every page opens without a QML warning; then the vehicle's onboard logs,
    // its shell and its vibration, page by page.
    QVERIFY(chooseView(QStringLiteral("toolbar_viewAnalyze")));
    QVERIFY(_driver.waitForItem(QStringLiteral("analyzeButton_Log Viewer")));
    _driver.screenshot(QStringLiteral("analyze-tools"));
    const QStringList problems = visitEach(_driver.visibleNames(QStringLiteral("analyzeButton_")), [this](const QString &entry) {
        QQuickItem *button = _driver.visibleItem(entry);
        QQuickItem *panel = _driver.visibleItem(QStringLiteral("analyzePanel"));
        const QList<QQuickItem *> pages = panel ? panel->childItems() : QList<QQuickItem *>();
        const bool filled = std::any_of(pages.cbegin(), pages.cend(), [](QQuickItem *page) { return page->isVisible(); });
        return button && button->property("checked").toBool()
               && (filled || _driver.visibleItem(QStringLiteral("analyzeRequiresVehicle")));
    });
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));

    QVERIFY(_driver.click(QStringLiteral("analyzeButton_Onboard Logs")));
    QTRY_COMPARE(textOf(QStringLiteral("onboardLogStatus_1")), QStringLiteral("Available"));
    QVERIFY(_driver.click(QStringLiteral("onboardLog_selectAllButton")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("onboardLog_downloadButton"))->isEnabled());
    _driver.screenshot(QStringLiteral("analyze-onboard-logs"));

    QVERIFY(_driver.click(QStringLiteral("analyzeButton_MAVLink Console")));
    QVERIFY(_driver.click(QStringLiteral("mavlinkConsoleText")));
    _driver.typeText(QStringLiteral("ver all"));
    QTest::keyClick(_driver.window(), Qt::Key_Return);
    QTRY_VERIFY(textOf(QStringLiteral("mavlinkConsoleText")).contains(QLatin1String("SIMULATED")));
    // A command recalled from the history goes out as typed, its markup-like text included.
    _sim.setShellAnswer(QByteArrayLiteral("echo <b>x</b>  & y"), QByteArrayLiteral("ANSWERED-AS-TYPED\r\n"));
    _driver.typeText(QStringLiteral("echo <b>x</b>  & y"));
    QTest::keyClick(_driver.window(), Qt::Key_Return);
    QTRY_COMPARE(textOf(QStringLiteral("mavlinkConsoleText")).count(QLatin1String("ANSWERED-AS-TYPED")), 1);
    QTest::keyClick(_driver.window(), Qt::Key_Up);
    QTest::keyClick(_driver.window(), Qt::Key_Return);
    QTRY_COMPARE(textOf(QStringLiteral("mavlinkConsoleText")).count(QLatin1String("ANSWERED-AS-TYPED")), 2);
    _driver.screenshot(QStringLiteral("analyze-console"));

    QVERIFY(_driver.click(QStringLiteral("analyzeButton_Vibration")));
    QVERIFY(_driver.waitForItem(QStringLiteral("vibrationNotAvailable")));
    mavlink_vibration_t vibration{};
    vibration.vibration_x = 20.0f;
    vibration.vibration_y = 45.0f;
    vibration.vibration_z = 70.0f;
    _sim.sendPayload(MAVLINK_MSG_ID_VIBRATION, vibration);
    QTRY_COMPARE(textOf(QStringLiteral("vibrationLabelY")), QStringLiteral("Y (45)"));
    QVERIFY(!_driver.visibleItem(QStringLiteral("vibrationNotAvailable")));
    _driver.screenshot(QStringLiteral("analyze-vibration"));

    QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("mainView_fly")));
}

void WalkthroughAnalyzeTest::analyzeMessagesPageShowsMessages()
{
    // The MAVLink message page: the vehicle's messages as they arrive, one opened, a field plotted.
    QVERIFY(chooseView(QStringLiteral("toolbar_viewAnalyze")));
    QVERIFY(_driver.click(QStringLiteral("analyzeButton_MAVLink Inspector")));
    QVERIFY(_driver.waitForItem(QStringLiteral("mavlinkMessageButton_HEARTBEAT")));
    QVERIFY(_driver.click(QStringLiteral("mavlinkMessageButton_HEARTBEAT")));
    QTRY_COMPARE(textOf(QStringLiteral("mavlinkMessagesMessageName")), QStringLiteral("HEARTBEAT (0)"));
    QTRY_VERIFY(textOf(QStringLiteral("mavlinkMessagesCount")).toInt() > 2);
    QVERIFY(!textOf(QStringLiteral("mavlinkFieldValue_custom_mode")).isEmpty());
    _driver.screenshot(QStringLiteral("analyze-mavlink-messages"));

    QVERIFY(_driver.click(QStringLiteral("mavlinkPlot1_system_status")));
    QVERIFY(_driver.waitForItem(QStringLiteral("mavlinkChart_0")));
    QTRY_VERIFY(textOf(QStringLiteral("mavlinkMessageButton_HEARTBEAT")).endsWith(QLatin1String(" *")));
    // Two more heartbeats on the chart for the picture.
    const int plotted = textOf(QStringLiteral("mavlinkMessagesCount")).toInt();
    QTRY_VERIFY(textOf(QStringLiteral("mavlinkMessagesCount")).toInt() >= plotted + 2);
    _driver.screenshot(QStringLiteral("analyze-mavlink-messages-chart"));
    QVERIFY(_driver.click(QStringLiteral("mavlinkPlot1_system_status")));
    QTRY_VERIFY(!_driver.visibleItem(QStringLiteral("mavlinkChart_0")));

    QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("mainView_fly")));
}

void WalkthroughAnalyzeTest::logViewerOpensAFlightLog()
{
    // A short copter log in the log folder, where the file dialog starts.
    DataFlashLogWriter log;
    log.standardFormats();
    log.fmt(6, "GPS", "QBLLf", "TimeUS,Status,Lat,Lng,Alt");
    log.fmt(7, "ATT", "Qff", "TimeUS,Roll,Pitch");
    log.record(1, {qulonglong(0), QByteArray("ArduCopter V4.5.7 (walkthrough)")});
    log.record(5, {qulonglong(100000), QByteArray("BATT_CAPACITY"), 5200.0});
    log.record(2, {qulonglong(1000000), 0, 0});
    for (int i = 0; i <= 3000; ++i) {
        const qulonglong timeUs = 1000000ULL + qulonglong(i) * 20000ULL;
        log.record(7, {timeUs, 10.0 * std::sin(i / 200.0), 5.0 * std::cos(i / 300.0)});
        if (i % 50 == 0) {
            log.record(6, {timeUs, 3, 473970000 + i * 20, 85450000 + i * 10, 480.0 + i * 0.02});
        }
        if (i == 1500) {
            log.record(2, {timeUs, 5, 5});
        }
    }
    const QString logDir = SettingsManager::instance()->appSettings()->logSavePath();
    QVERIFY(QDir().mkpath(logDir));
    QVERIFY(log.save(QDir(logDir).filePath(QStringLiteral("walkthrough.bin"))));

    // Analyze Tools, Log Viewer, Open .bin: the file dialog lists the folder; the log is
    // picked and opened.
    QVERIFY(chooseView(QStringLiteral("toolbar_viewAnalyze")));
    QVERIFY(_driver.click(QStringLiteral("analyzeButton_Log Viewer")));
    QVERIFY(_driver.click(QStringLiteral("logViewerOpenBin")));
    // The dialog lists the log folder: the file is clicked, then Open.
    const auto itemWhere = [this](const std::function<bool(QQuickItem *)> &wanted) -> QQuickItem * {
        std::function<QQuickItem *(QQuickItem *)> walk = [&](QQuickItem *at) -> QQuickItem * {
            if (at->isVisible() && wanted(at)) {
                return at;
            }
            for (QQuickItem *child : at->childItems()) {
                if (QQuickItem *found = walk(child)) {
                    return found;
                }
            }
            return nullptr;
        };
        QQuickItem *content = window()->contentItem();
        return walk(content->parentItem() ? content->parentItem() : content);
    };
    QQuickItem *file = nullptr;
    QTRY_VERIFY((file = itemWhere([](QQuickItem *item) {
                                  return item->objectName().startsWith(QLatin1String("fileDialogDelegate"))
                                      && item->property("fileName").toString() == QLatin1String("walkthrough.bin");
                              })) != nullptr);
    _driver.clickItem(file);
    _driver.screenshot(QStringLiteral("log-viewer-file-dialog"));
    QQuickItem *open = itemWhere([](QQuickItem *item) {
        return QByteArray(item->metaObject()->className()).contains("Button") && item->property("text").toString() == QLatin1String("Open");
    });
    QVERIFY(open);
    _driver.clickItem(open);
    QTRY_COMPARE(textOf(QStringLiteral("logViewerFileName")), QStringLiteral("walkthrough.bin"));
    QCOMPARE(textOf(QStringLiteral("logViewerVehicle")), QStringLiteral("Vehicle: ArduCopter"));

    // Two fields charted with the mode bar and the cursor read-out.
    QVERIFY(_driver.click(QStringLiteral("logViewerGroup_ATT")));
    QVERIFY(_driver.click(QStringLiteral("logViewerField_ATT.Roll")));
    QVERIFY(_driver.click(QStringLiteral("logViewerField_ATT.Pitch")));
    QVERIFY(_driver.waitForItem(QStringLiteral("logViewerTimeline_modes")));
    QTRY_COMPARE(_driver.visibleItems(QStringLiteral("cursorPopupRow")).size(), 3);
    _driver.screenshot(QStringLiteral("log-viewer-chart"));

    // The flight path with its altitude, then the parameters with their descriptions.
    QVERIFY(_driver.click(QStringLiteral("logViewerTab_map")));
    QVERIFY(_driver.waitForItem(QStringLiteral("logViewerAltChart")));
    QVERIFY(_driver.waitForItem(QStringLiteral("logViewerMapDot")));
    _driver.screenshot(QStringLiteral("log-viewer-map"));
    QVERIFY(_driver.click(QStringLiteral("logViewerTab_parameters")));
    QTRY_COMPARE(textOf(QStringLiteral("logViewerParamDescription")), QStringLiteral("Battery capacity"));
    _driver.screenshot(QStringLiteral("log-viewer-parameters"));

    QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("mainView_fly")));
}

void WalkthroughAnalyzeTest::geoTagImagesFromASurvey()
{
    // GeoTag Images: a survey of 20 photos as editors save them (colour profile, XMP) and a
    // DataFlash log missing one trigger. The file dialogs are the platform's; the test reports
    // what they would pick.
    GeoTagSurvey survey(20, true);
    survey.writeDataFlash({12});
    QVERIFY(chooseView(QStringLiteral("toolbar_viewAnalyze")));
    QVERIFY(_driver.click(QStringLiteral("analyzeButton_GeoTag Images")));
    QVERIFY(_driver.waitForItem(QStringLiteral("geoTagActionButton")));
    // The dialogs are hidden items of the page's tree.
    const auto choose = [&](const char *dialog, const QString &path) {
        QQuickItem *item = WalkthroughDriver::itemBelow(window()->contentItem(), QLatin1String(dialog));
        return item && QMetaObject::invokeMethod(item, "acceptedForLoad", Q_ARG(QString, path));
    };
    QVERIFY(choose("geoTagLogDialog", survey.log));
    QVERIFY(choose("geoTagImageDialog", survey.photos));
    QTRY_COMPARE(textOf(QStringLiteral("geoTagSaveLabel")), survey.photos + QStringLiteral("/TAGGED"));
    _driver.screenshot(QStringLiteral("geotag-chosen"));

    QVERIFY(_driver.click(QStringLiteral("geoTagActionButton")));
    QTRY_COMPARE(textOf(QStringLiteral("geoTagResultLabel")),
                 QStringLiteral("Successfully tagged 19 images (1 skipped)"));
    QVERIFY(QFileInfo::exists(survey.photos + QStringLiteral("/TAGGED/IMG_0000.jpg")));
    QVERIFY(!QFileInfo::exists(survey.photos + QStringLiteral("/TAGGED/IMG_0012.jpg")));
    // Each tagged photo keeps every segment but its EXIF block byte for byte, in order.
    const auto headerWithoutExif = [](const QString &path) {
        QFile file(path);
        QList<QByteArray> kept;
        if (file.open(QIODevice::ReadOnly)) {
            for (const QByteArray &segment : SurveyPhotoWriter::headerSegments(file.readAll())) {
                if (!SurveyPhotoWriter::isExifSegment(segment)) {
                    kept.append(segment);
                }
            }
        }
        return kept;
    };
    for (int i : {0, 11, 19}) {
        const QString name = QStringLiteral("/IMG_%1.jpg").arg(i, 4, 10, QLatin1Char('0'));
        const QList<QByteArray> original = headerWithoutExif(survey.photos + name);
        QVERIFY(original.contains(SurveyPhotoWriter::iccSegment()));
        QVERIFY(original.contains(SurveyPhotoWriter::xmpSegment()));
        QCOMPARE(headerWithoutExif(survey.photos + QStringLiteral("/TAGGED") + name), original);
    }
    _driver.screenshot(QStringLiteral("geotag-tagged"));

    QVERIFY(chooseView(QStringLiteral("toolbar_viewFly")));
    QTRY_VERIFY(_driver.visibleItem(QStringLiteral("mainView_fly")));
}

ZVR_WALKTHROUGH_TEST_MAIN(WalkthroughAnalyzeTest)

#include "WalkthroughAnalyzeTest.moc"
