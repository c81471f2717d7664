#include "HealthAndArmingCheckReport.h"
#include "EventHandler.h"
#include "HealthAndArmingCheckProblem.h"
#include "QmlObjectListModel.h"

ZVR_LOGGING_CATEGORY(HealthAndArmingCheckReportLog, "MAVLink.LibEvents.HealthAndArmingCheckReport")

HealthAndArmingCheckReport::HealthAndArmingCheckReport(QObject *parent)
    : QObject(parent)
    , _problemsForCurrentMode(new QmlObjectListModel(this))
{
    qCDebug(HealthAndArmingCheckReportLog) << "New report" << this;
}

HealthAndArmingCheckReport::~HealthAndArmingCheckReport()
{
    _problemsForCurrentMode->clearAndDeleteContents();
}

void HealthAndArmingCheckReport::setModeGroups(int takeoffModeGroup, int missionModeGroup)
{
    _takeoffModeGroup = takeoffModeGroup;
    _missionModeGroup = missionModeGroup;
}

void HealthAndArmingCheckReport::update(uint8_t componentId, const EventHandler &handler, int modeGroup)
{
    if (componentId != MAV_COMP_ID_AUTOPILOT1) {
        return;
    }
    if (modeGroup == -1) {
        qCWarning(HealthAndArmingCheckReportLog) << "Flight mode group not set";
        return;
    }

    _supported = true;
    _problemsForCurrentMode->clearAndDeleteContents();
    _hasWarningsOrErrors = false;

    const events::HealthAndArmingChecks::Results &results = handler.checkResults();
    for (const auto &check : results.checks(modeGroup)) {
        const int level = check.logLevels & 0x0F;
        QString severity;
        if (level <= 3) {
            severity = QStringLiteral("error");
        } else if (level == 4) {
            severity = QStringLiteral("warning");
        }
        if (!severity.isEmpty()) {
            _hasWarningsOrErrors = true;
        }
        QString description = QString::fromStdString(check.description);
        description.replace(QLatin1Char('\n'), QLatin1String("<br/>"));
        _problemsForCurrentMode->append(
            new HealthAndArmingCheckProblem(QString::fromStdString(check.message), description, severity, this));
    }

    const auto canArmIn = [&results](int group) {
        return group >= 0 && static_cast<size_t>(group) < results.modeGroups.size()
               && results.modeGroups[static_cast<size_t>(group)].canArm;
    };
    _canArm = canArmIn(modeGroup);
    if (_missionModeGroup != -1) {
        _canStartMission = canArmIn(_missionModeGroup);
    }
    if (_takeoffModeGroup != -1) {
        _canTakeoff = canArmIn(_takeoffModeGroup);
    }

    const auto gps = results.healthComponents.find("gps");
    if (gps != results.healthComponents.end()) {
        if (gps->second.healthError || gps->second.armingError) {
            _gpsState = QStringLiteral("red");
        } else if (gps->second.healthWarning || gps->second.armingWarning) {
            _gpsState = QStringLiteral("yellow");
        } else {
            _gpsState = QStringLiteral("green");
        }
    }
    emit updated();
}

#include "moc_HealthAndArmingCheckReport.cpp"
