// A 2 km x 2 km survey over a 50-vertex polygon at the transect-count floor: a full rebuild
// (grid, engine steps and mission items; median of 10, target <= 20 ms). Also a corridor of
// 1000 transects along a 50-vertex polyline.

#include "BenchSupport.h"
#include <QtCore/QElapsedTimer>
#include <QtCore/QLoggingCategory>
#include <QtCore/QSettings>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "AppSettings.h"
#include "CameraCalc.h"
#include "CorridorScanComplexItem.h"
#include "Fact.h"
#include "FirmwarePluginManager.h"
#include "MissionCommandTree.h"
#include "FirmwarePlugins.h"
#include "MissionItem.h"
#include "MultiVehicleManager.h"
#include "PlanMasterController.h"
#include "SettingsManager.h"
#include "SurveyComplexItem.h"
#include "ZVRApplication.h"
#include "ZVRCommandLineParser.h"

namespace {

constexpr int kRuns = 10;
const QGeoCoordinate kSurveyBenchCentre(47.0, 8.0, 0.0);

class SurveyBenchItem : public SurveyComplexItem
{
public:
    using SurveyComplexItem::SurveyComplexItem;
    void rebuild() { _rebuildTransects(); }
    qsizetype transectCount() const { return _transects.count(); }
};

class CorridorBenchItem : public CorridorScanComplexItem
{
public:
    using CorridorScanComplexItem::CorridorScanComplexItem;
    void rebuild() { _rebuildTransects(); }
    qsizetype transectCount() const { return _transects.count(); }
};

// The median of the whole rebuild; the rebuild alone (grid and engine steps) into rebuildMs.
template <typename Item>
double timeRebuilds(Item &item, int &itemCount, double &rebuildMs)
{
    QList<double> times;
    QList<double> rebuildTimes;
    for (int run = 0; run < kRuns; ++run) {
        QObject parent;
        QList<MissionItem *> items;
        QElapsedTimer timer;
        timer.start();
        item.rebuild();
        rebuildTimes.append(timer.nsecsElapsed() / 1e6);
        item.appendMissionItems(items, &parent);
        times.append(timer.nsecsElapsed() / 1e6);
        itemCount = int(items.count());
    }
    rebuildMs = median(rebuildTimes);
    return median(times);
}

void setCamera(CameraCalc *camera, double spacing)
{
    camera->setCameraBrand(CameraCalc::xlatManualCameraName());
    camera->adjustedFootprintSide()->setRawValue(spacing);
    camera->adjustedFootprintFrontal()->setRawValue(20.0);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir settingsDir;
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
    ZVRCommandLineParser::CommandLineParseResult args;
    ZVRApplication app(argc, argv, args);
    FirmwarePluginManager::instance()->addFactories(FirmwarePlugins::factories());
    MissionCommandTree::instance()->setFirmwareSource(FirmwarePluginManager::missionCommandSource());
    SettingsManager::instance()->init();
    SettingsManager::instance()->appSettings()->disableAllPersistence()->setRawValue(true);
    MultiVehicleManager::instance()->init();
    // The spacing floor warns on every rebuild.
    QLoggingCategory::setFilterRules(QStringLiteral("Plan.*.warning=false"));

    PlanMasterController plan;

    SurveyBenchItem survey(&plan, false, QString());
    setCamera(survey.cameraCalc(), 0.01);
    QList<QGeoCoordinate> polygon;
    for (int i = 0; i < 50; ++i) {
        polygon.append(kSurveyBenchCentre.atDistanceAndAzimuth(1000.0 * std::sqrt(2.0), i * 360.0 / 50));
    }
    survey.surveyAreaPolygon()->setPath(polygon);
    int surveyItems = 0;
    double surveyRebuildMs = 0.0;
    const double surveyMs = timeRebuilds(survey, surveyItems, surveyRebuildMs);
    std::printf("survey: %lld transects, %d mission items, full rebuild %.2f ms (target <= 20 ms), "
                "of which grid and engine %.2f ms\n",
                static_cast<long long>(survey.transectCount()), surveyItems, surveyMs, surveyRebuildMs);
    // The same as a rate, which tools/bench.sh compares side by side.
    std::printf("%-44s %12.1f rebuilds/s (>= 50)\n", "survey full rebuild", 1000.0 / surveyMs);

    CorridorBenchItem corridor(&plan, false, QString());
    setCamera(corridor.cameraCalc(), 1.0);
    corridor.corridorWidth()->setRawValue(1000.0);
    QList<QGeoCoordinate> polyline;
    for (int i = 0; i < 50; ++i) {
        polyline.append(kSurveyBenchCentre.atDistanceAndAzimuth(i * 100.0, 0.0)
                            .atDistanceAndAzimuth(i % 2 ? 30.0 : 0.0, 90.0));
    }
    corridor.corridorPolyline()->setPath(polyline);
    int corridorItems = 0;
    double corridorRebuildMs = 0.0;
    const double corridorMs = timeRebuilds(corridor, corridorItems, corridorRebuildMs);
    std::printf("corridor: %lld transects, %d mission items, full rebuild %.2f ms, of which grid and engine %.2f ms\n",
                static_cast<long long>(corridor.transectCount()), corridorItems, corridorMs, corridorRebuildMs);
    std::printf("%-44s %12.1f rebuilds/s\n", "corridor full rebuild", 1000.0 / corridorMs);
    return surveyMs <= 20.0 ? 0 : 1;
}
