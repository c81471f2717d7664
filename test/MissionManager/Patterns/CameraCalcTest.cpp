#include "../PlanEditing/PlanTestSupport.h"

#include "CameraCalc.h"
#include "Fact.h"

#include <QtCore/QJsonObject>
#include <QtCore/QSettings>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

using namespace PlanTestSupport;

// The camera of a camera-driven pattern: the footprint calculations, the camera catalogue,
// the plan-file block and the values remembered per settings group.
class CameraCalcTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void workedExampleAndPortraitSwap();
    void densityGivesDistance();
    void zeroDensityComputesNothing();
    void manualCameraRules();
    void absoluteBecomesRelative_data();
    void absoluteBecomesRelative();
    void brandAndModel();
    void load_data();
    void load();
    void plainLoadKeepsStoredValues();
    void saveLoadRoundTrip();
    void specLoad();
    void groupSharesRememberedValues();

private:
    // Each test has its own settings group, so nothing one remembers reaches the next.
    std::unique_ptr<CameraCalc> _makeCalc(const QString &suffix = QString());
    static double close(double actual, double expected) { return qAbs(actual - expected) < 1e-3 ? expected : actual; }

    QTemporaryDir _settingsDir;
    std::unique_ptr<PlanMasterController> _plan;
};

void CameraCalcTest::initTestCase()
{
    QVERIFY(initEnvironment(_settingsDir));
    _plan = offlinePlan(MAV_AUTOPILOT_PX4, MAV_TYPE_QUADROTOR);
}

std::unique_ptr<CameraCalc> CameraCalcTest::_makeCalc(const QString &suffix)
{
    QString group = QStringLiteral("CameraCalcTest_%1").arg(QTest::currentTestFunction());
    if (QTest::currentDataTag()) {
        group += QStringLiteral("_%1").arg(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_'));
    }
    return std::make_unique<CameraCalc>(_plan.get(), group + suffix);
}

void CameraCalcTest::workedExampleAndPortraitSwap()
{
    auto calc = _makeCalc();
    QVERIFY(calc->isManualCamera()); // the default
    QVERIFY(!calc->dirty());
    calc->setCameraBrand(CameraCalc::xlatCustomCameraName());
    QVERIFY(calc->isCustomCamera());
    QVERIFY(calc->dirty());
    QCOMPARE(calc->distanceToSurface()->rawValue().toDouble(), 50.0);

    QCOMPARE(close(calc->imageDensity()->rawValue().toDouble(), 1.71389), 1.71389);
    QCOMPARE(close(calc->imageFootprintSide(), 68.5556), 68.5556);
    QCOMPARE(close(calc->imageFootprintFrontal(), 51.4167), 51.4167);
    QCOMPARE(close(calc->adjustedFootprintSide()->rawValue().toDouble(), 20.5667), 20.5667);
    QCOMPARE(close(calc->adjustedFootprintFrontal()->rawValue().toDouble(), 15.425), 15.425);

    QSignalSpy sideSpy(calc.get(), &CameraCalc::imageFootprintSideChanged);
    calc->landscape()->setRawValue(false);
    QCOMPARE(sideSpy.count(), 1);
    QCOMPARE(close(calc->imageFootprintSide(), 51.4167), 51.4167);
    QCOMPARE(close(calc->imageFootprintFrontal(), 68.5556), 68.5556);
    QCOMPARE(close(calc->adjustedFootprintSide()->rawValue().toDouble(), 15.425), 15.425);
    QCOMPARE(close(calc->adjustedFootprintFrontal()->rawValue().toDouble(), 20.5667), 20.5667);
}

void CameraCalcTest::densityGivesDistance()
{
    auto calc = _makeCalc();
    calc->setCameraBrand(CameraCalc::xlatCustomCameraName());
    calc->valueSetIsDistance()->setRawValue(false);
    calc->imageDensity()->setRawValue(1.2);
    calc->focalLength()->setRawValue(4.6); // any recalculation-driving change
    calc->focalLength()->setRawValue(4.5);
    QCOMPARE(close(calc->distanceToSurface()->rawValue().toDouble(), 35.0081), 35.0081);
}

void CameraCalcTest::zeroDensityComputesNothing()
{
    auto calc = _makeCalc();
    calc->setCameraBrand(CameraCalc::xlatCustomCameraName());
    const double side = calc->adjustedFootprintSide()->rawValue().toDouble();

    QSignalSpy sideSpy(calc.get(), &CameraCalc::imageFootprintSideChanged);
    calc->imageDensity()->setRawValue(0.0);
    calc->distanceToSurface()->setRawValue(100.0);
    QCOMPARE(sideSpy.count(), 0);
    QCOMPARE(calc->imageDensity()->rawValue().toDouble(), 0.0);
    QCOMPARE(calc->adjustedFootprintSide()->rawValue().toDouble(), side);

    calc->imageDensity()->setRawValue(1.0);
    QCOMPARE(sideSpy.count(), 1);
    QCOMPARE(close(calc->imageDensity()->rawValue().toDouble(), 3.42778), 3.42778);
    QCOMPARE(close(calc->adjustedFootprintSide()->rawValue().toDouble(), 41.1333), 41.1333);
}

void CameraCalcTest::manualCameraRules()
{
    auto calc = _makeCalc();
    calc->setCameraBrand(QStringLiteral("Sony"));
    QVERIFY(!calc->isManualCamera());
    QVERIFY(calc->fixedOrientation()->rawValue().toBool() == false);
    QCOMPARE(calc->minTriggerInterval()->rawValue().toDouble(), 1.0);
    calc->fixedOrientation()->setRawValue(true);
    calc->valueSetIsDistance()->setRawValue(false);

    QSignalSpy manualSpy(calc.get(), &CameraCalc::isManualCameraChanged);
    calc->setCameraBrand(CameraCalc::xlatManualCameraName());
    QCOMPARE(manualSpy.count(), 1);
    QVERIFY(calc->isManualCamera());
    QCOMPARE(calc->cameraName()->rawValue().toString(), CameraCalc::kManualCameraName);
    QVERIFY(calc->valueSetIsDistance()->rawValue().toBool());
    QVERIFY(!calc->fixedOrientation()->rawValue().toBool());
    QCOMPARE(calc->minTriggerInterval()->rawValue().toDouble(), 0.0);
    QVERIFY(calc->cameraModelList().isEmpty());

    // The user types the spacing and trigger distance; nothing overwrites them.
    calc->adjustedFootprintSide()->setRawValue(12.0);
    calc->adjustedFootprintFrontal()->setRawValue(8.0);
    calc->distanceToSurface()->setRawValue(80.0);
    calc->sideOverlap()->setRawValue(10.0);
    QCOMPARE(calc->adjustedFootprintSide()->rawValue().toDouble(), 12.0);
    QCOMPARE(calc->adjustedFootprintFrontal()->rawValue().toDouble(), 8.0);
}

void CameraCalcTest::absoluteBecomesRelative_data()
{
    QTest::addColumn<QString>("brand");
    QTest::addColumn<int>("distanceMode");
    QTest::newRow("known camera") << QStringLiteral("Canon") << int(PlanAltitude::AltitudeFrameRelative);
    QTest::newRow("custom camera") << CameraCalc::xlatCustomCameraName() << int(PlanAltitude::AltitudeFrameRelative);
    QTest::newRow("manual camera") << CameraCalc::xlatManualCameraName() << int(PlanAltitude::AltitudeFrameAbsolute);
}

void CameraCalcTest::absoluteBecomesRelative()
{
    QFETCH(QString, brand);
    QFETCH(int, distanceMode);

    auto calc = _makeCalc();
    calc->setCameraBrand(QStringLiteral("GoPro")); // away from the default manual camera
    calc->setDistanceMode(PlanAltitude::AltitudeFrameAbsolute);
    QSignalSpy modeSpy(calc.get(), &CameraCalc::distanceModeChanged);
    calc->setCameraBrand(brand);
    QCOMPARE(int(calc->distanceMode()), distanceMode);
    if (distanceMode == PlanAltitude::AltitudeFrameRelative) {
        QCOMPARE(modeSpy.count(), 1);
        QCOMPARE(modeSpy.first().first().toInt(), 1);
    } else {
        QCOMPARE(modeSpy.count(), 0);
    }
}

void CameraCalcTest::brandAndModel()
{
    auto calc = _makeCalc();
    QCOMPARE(calc->cameraBrandList(),
             QStringList({CameraCalc::xlatManualCameraName(), CameraCalc::xlatCustomCameraName(), "Canon", "GoPro",
                          "Parrot", "RedEdge", "Ricoh", "Sentera", "Sony", "Yuneec", "Flir", "Workswell"}));
    QCOMPARE(calc->cameraBrand(), CameraCalc::xlatManualCameraName());

    QSignalSpy listSpy(calc.get(), &CameraCalc::cameraModelListChanged);
    calc->setCameraBrand(QStringLiteral("Canon"));
    QCOMPARE(listSpy.count(), 1);
    QCOMPARE(calc->cameraModelList(),
             QStringList({"S100 PowerShot", "EOS-M 22mm", "G9 X PowerShot", "SX260 HS PowerShot"}));
    QCOMPARE(calc->cameraModel(), QStringLiteral("S100 PowerShot"));
    QCOMPARE(calc->cameraName()->rawValue().toString(), QStringLiteral("Canon S100 PowerShot"));
    QCOMPARE(calc->sensorWidth()->rawValue().toDouble(), 7.6);

    calc->setCameraModel(QStringLiteral("G9 X PowerShot"));
    QCOMPARE(calc->cameraName()->rawValue().toString(), QStringLiteral("Canon G9 X PowerShot"));
    QCOMPARE(calc->sensorWidth()->rawValue().toDouble(), 13.2);
    QCOMPARE(calc->imageWidth()->rawValue().toDouble(), 5488.0);
    QCOMPARE(calc->focalLength()->rawValue().toDouble(), 10.2);

    // A model the brand does not have leaves the camera as it was.
    calc->setCameraModel(QStringLiteral("Hero 4"));
    QCOMPARE(calc->cameraName()->rawValue().toString(), QStringLiteral("Canon G9 X PowerShot"));

    // A name no known camera has becomes the custom camera.
    calc->cameraName()->setRawValue(QStringLiteral("No Such Camera"));
    QCOMPARE(calc->cameraName()->rawValue().toString(), CameraCalc::kCustomCameraName);
}

namespace {

QJsonObject cameraBlock()
{
    return QJsonObject{
        {"version", 2}, {"AdjustedFootprintSide", 11.0}, {"AdjustedFootprintFrontal", 9.0},
        {"DistanceToSurface", 60.0}, {"DistanceMode", 1}, {"CameraName", "Custom Camera"},
        {"SensorWidth", 10.0}, {"SensorHeight", 7.0}, {"ImageWidth", 5000}, {"ImageHeight", 4000},
        {"FocalLength", 8.0}, {"Landscape", true}, {"FixedOrientation", false}, {"MinTriggerInterval", 0.0},
        {"ValueSetIsDistance", true}, {"ImageDensity", 1.5}, {"FrontalOverlap", 60.0}, {"SideOverlap", 40.0},
    };
}

QJsonObject with(QJsonObject json, const QString &key, const QJsonValue &value)
{
    if (value.isUndefined()) {
        json.remove(key);
    } else {
        json[key] = value;
    }
    return json;
}

} // namespace

void CameraCalcTest::load_data()
{
    QTest::addColumn<QJsonObject>("json");
    QTest::addColumn<bool>("followTerrain");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("cameraName");
    QTest::addColumn<int>("distanceMode");
    QTest::addColumn<double>("frontalOverlap");
    QTest::addColumn<double>("sideOverlap");

    QJsonObject oldest = cameraBlock();
    oldest.remove("version");
    oldest.remove("DistanceMode");
    oldest.remove("CameraName");
    oldest["CameraSpecType"] = 1;
    oldest["DistanceToSurfaceRelative"] = false;
    QJsonObject manual{{"AdjustedFootprintSide", 11.0}, {"AdjustedFootprintFrontal", 9.0}, {"DistanceToSurface", 60.0},
                       {"DistanceMode", 2}, {"CameraName", "Manual (no camera specs)"}, {"version", 2}};
    QJsonObject version1 = with(with(cameraBlock(), "version", 1), "DistanceToSurfaceRelative", true);

    const int rel = PlanAltitude::AltitudeFrameRelative;
    const int abs = PlanAltitude::AltitudeFrameAbsolute;
    const int above = PlanAltitude::AltitudeFrameCalcAboveTerrain;
    const QString custom = CameraCalc::kCustomCameraName;
    // clang-format off
    QTest::newRow("no version, camera type 1 (custom)") << oldest << false << QString() << custom << abs << 60.0 << 40.0;
    QTest::newRow("no version, follow terrain") << oldest << true << QString() << custom << above << 60.0 << 40.0;
    QTest::newRow("version 1, relative") << version1 << false << QString() << custom << rel << 60.0 << 40.0;
    QTest::newRow("version 3") << with(cameraBlock(), "version", 3) << false
                               << "CameraCalc section version 3 not supported" << QString() << 0 << 0.0 << 0.0;
    QTest::newRow("known name") << with(cameraBlock(), "CameraName", "Sony DSC-RX0") << false << QString()
                                << "Sony DSC-RX0" << rel << 60.0 << 40.0;
    QTest::newRow("unknown name") << with(cameraBlock(), "CameraName", "Nikon Z9") << false << QString()
                                  << custom << rel << 60.0 << 40.0;
    QTest::newRow("empty name: first without deprecated name") << with(cameraBlock(), "CameraName", "") << false
                                  << QString() << "Sentera 6X Sensor" << rel << 60.0 << 40.0;
    QTest::newRow("manual needs five keys") << manual << false << QString() << CameraCalc::kManualCameraName << abs
                                            << 70.0 << 70.0;
    QTest::newRow("missing distance") << with(cameraBlock(), "DistanceToSurface", QJsonValue::Undefined) << false
                                      << "DistanceToSurface" << QString() << 0 << 0.0 << 0.0;
    QTest::newRow("missing overlap") << with(cameraBlock(), "SideOverlap", QJsonValue::Undefined) << false
                                     << "SideOverlap" << QString() << 0 << 0.0 << 0.0;
    QTest::newRow("missing trigger interval") << with(cameraBlock(), "MinTriggerInterval", QJsonValue::Undefined)
                                              << false << "MinTriggerInterval" << QString() << 0 << 0.0 << 0.0;
    QTest::newRow("infinite distance") << with(cameraBlock(), "DistanceToSurface", qInf()) << false
                                       << "DistanceToSurface is not a finite number" << QString() << 0 << 0.0 << 0.0;
    QTest::newRow("infinite sensor") << with(cameraBlock(), "SensorWidth", -qInf()) << false
                                     << "SensorWidth is not a finite number" << QString() << 0 << 0.0 << 0.0;
    QTest::newRow("distance mode not a frame") << with(cameraBlock(), "DistanceMode", 9) << false
                                               << "DistanceMode 9 is not an altitude frame" << QString() << 0 << 0.0
                                               << 0.0;
    QTest::newRow("overlaps above range") << with(with(cameraBlock(), "FrontalOverlap", 120.0), "SideOverlap", 99.0)
                                          << false << QString() << custom << rel << 85.0 << 85.0;
    QTest::newRow("overlaps below range") << with(with(cameraBlock(), "FrontalOverlap", -30.0), "SideOverlap", -1.0)
                                          << false << QString() << custom << rel << 0.0 << 0.0;
    // clang-format on
}

void CameraCalcTest::load()
{
    QFETCH(QJsonObject, json);
    QFETCH(bool, followTerrain);
    QFETCH(QString, error);
    QFETCH(QString, cameraName);
    QFETCH(int, distanceMode);
    QFETCH(double, frontalOverlap);
    QFETCH(double, sideOverlap);

    auto calc = _makeCalc();
    const double distanceBefore = calc->distanceToSurface()->rawValue().toDouble();
    const double sensorBefore = calc->sensorWidth()->rawValue().toDouble();
    if (error.isEmpty() && frontalOverlap != json.value("FrontalOverlap").toDouble(frontalOverlap)) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("FrontalOverlap .* is outside 0 to 85"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("SideOverlap .* is outside 0 to 85"));
    }

    QString errorString;
    const bool ok = calc->load(json, followTerrain, errorString, false);
    if (!error.isEmpty()) {
        QVERIFY(!ok);
        QVERIFY2(errorString.contains(error), qPrintable(errorString));
        // The first validation and the finite check fail before anything is set.
        if (!errorString.contains("SideOverlap") && !errorString.contains("MinTriggerInterval")) {
            QCOMPARE(calc->distanceToSurface()->rawValue().toDouble(), distanceBefore);
        }
        QCOMPARE(calc->sensorWidth()->rawValue().toDouble(), sensorBefore);
        return;
    }
    QVERIFY2(ok, qPrintable(errorString));
    QCOMPARE(calc->cameraName()->rawValue().toString(), cameraName);
    QCOMPARE(int(calc->distanceMode()), distanceMode);
    QCOMPARE(calc->frontalOverlap()->rawValue().toDouble(), frontalOverlap);
    QCOMPARE(calc->sideOverlap()->rawValue().toDouble(), sideOverlap);
    QCOMPARE(calc->distanceToSurface()->rawValue().toDouble(), 60.0);
    QCOMPARE(calc->adjustedFootprintSide()->rawValue().toDouble(), 11.0);
    if (cameraName != CameraCalc::kManualCameraName) {
        QCOMPARE(calc->sensorWidth()->rawValue().toDouble(), 10.0);
        QCOMPARE(calc->imageWidth()->rawValue().toDouble(), 5000.0);
    }
    QVERIFY(calc->dirty());
}

void CameraCalcTest::plainLoadKeepsStoredValues()
{
    // Stored values that no calculation would give: a plain load keeps them, a recalculating
    // load derives the footprints anew.
    auto plain = _makeCalc(QStringLiteral("_plain"));
    QString errorString;
    QVERIFY(plain->load(cameraBlock(), false, errorString, false));
    QCOMPARE(plain->imageDensity()->rawValue().toDouble(), 1.5);
    QCOMPARE(plain->adjustedFootprintSide()->rawValue().toDouble(), 11.0);
    QCOMPARE(plain->adjustedFootprintFrontal()->rawValue().toDouble(), 9.0);
    QCOMPARE(plain->cameraBrand(), CameraCalc::xlatCustomCameraName());

    auto recalc = _makeCalc(QStringLiteral("_recalc"));
    QVERIFY(recalc->load(cameraBlock(), false, errorString, true));
    // density = 10 mm × 60 m × 100 / (5000 px × 8 mm)
    QCOMPARE(close(recalc->imageDensity()->rawValue().toDouble(), 1.5), 1.5);
    QCOMPARE(close(recalc->adjustedFootprintSide()->rawValue().toDouble(), 45.0), 45.0);
    QCOMPARE(close(recalc->adjustedFootprintFrontal()->rawValue().toDouble(), 24.0), 24.0);
}

void CameraCalcTest::saveLoadRoundTrip()
{
    auto source = _makeCalc(QStringLiteral("_a"));
    source->setCameraBrand(QStringLiteral("Sony"));
    source->setCameraModel(QStringLiteral("DSC-RX0"));
    source->sideOverlap()->setRawValue(55.0);
    QJsonObject json;
    source->save(json);
    QCOMPARE(json.value("version").toInt(), 2);
    QCOMPARE(json.value("CameraName").toString(), QStringLiteral("Sony DSC-RX0"));
    QCOMPARE(json.value("SensorWidth").toDouble(), 13.2);
    QCOMPARE(json.value("SideOverlap").toDouble(), 55.0);

    auto target = _makeCalc(QStringLiteral("_b"));
    QString errorString;
    QVERIFY(target->load(json, false, errorString, false));
    QJsonObject again;
    target->save(again);
    QCOMPARE(again, json);
    QCOMPARE(target->cameraBrand(), QStringLiteral("Sony"));
    QCOMPARE(target->cameraModel(), QStringLiteral("DSC-RX0"));

    // The manual camera writes neither optics nor overlaps.
    target->setCameraBrand(CameraCalc::xlatManualCameraName());
    QJsonObject manual;
    target->save(manual);
    QCOMPARE(manual.keys().count(), 6);
    QVERIFY(!manual.contains("SensorWidth") && !manual.contains("SideOverlap"));
}

void CameraCalcTest::specLoad()
{
    auto calc = _makeCalc();
    calc->setCameraBrand(CameraCalc::xlatCustomCameraName());
    QJsonObject json;
    calc->CameraOptics::save(json);
    QCOMPARE(json.keys().count(), 8);

    QString errorString;
    QVERIFY(!calc->CameraOptics::load(with(with(json, "SensorWidth", 9.0), "MinTriggerInterval", QJsonValue::Undefined),
                                    errorString));
    QVERIFY(errorString.contains("MinTriggerInterval"));
    QCOMPARE(calc->sensorWidth()->rawValue().toDouble(), 6.17);

    // A size with a fraction reads as 0, and the calculation then leaves everything alone.
    const double side = calc->adjustedFootprintSide()->rawValue().toDouble();
    QVERIFY(calc->CameraOptics::load(with(json, "ImageWidth", 4000.5), errorString));
    QCOMPARE(calc->imageWidth()->rawValue().toDouble(), 0.0);
    QCOMPARE(calc->adjustedFootprintSide()->rawValue().toDouble(), side);
}

void CameraCalcTest::groupSharesRememberedValues()
{
    {
        auto first = _makeCalc();
        first->setCameraBrand(QStringLiteral("Canon"));
        first->setCameraModel(QStringLiteral("EOS-M 22mm"));
        first->frontalOverlap()->setRawValue(80.0);
        first->setCameraBrand(CameraCalc::xlatCustomCameraName());
        first->sensorWidth()->setRawValue(9.5);
        auto second = _makeCalc();
        QCOMPARE(second->sensorWidth()->rawValue().toDouble(), 9.5);
    }
    QSettings().sync();
    auto later = _makeCalc();
    QVERIFY(later->isCustomCamera());
    QCOMPARE(later->cameraBrand(), CameraCalc::xlatCustomCameraName());
    QCOMPARE(later->sensorWidth()->rawValue().toDouble(), 9.5);
    QCOMPARE(later->frontalOverlap()->rawValue().toDouble(), 80.0);
    QVERIFY(!later->dirty());
    // Another group remembers its own.
    auto other = _makeCalc(QStringLiteral("_other"));
    QVERIFY(other->isManualCamera());
    QCOMPARE(other->sensorWidth()->rawValue().toDouble(), 6.17);
}

QTEST_GUILESS_MAIN(CameraCalcTest)
#include "CameraCalcTest.moc"
