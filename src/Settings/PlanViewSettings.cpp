#include "PlanViewSettings.h"

PlanViewSettings::PlanViewSettings(QObject *parent)
    : SettingsGroup(QStringLiteral("PlanView"), QStringLiteral("PlanView"), parent)
{
}

DECLARE_SETTINGSFACT(PlanViewSettings, displayPresetsTabFirst)
DECLARE_SETTINGSFACT(PlanViewSettings, showMissionItemStatus)
DECLARE_SETTINGSFACT(PlanViewSettings, useConditionGate)
DECLARE_SETTINGSFACT(PlanViewSettings, takeoffItemNotRequired)
DECLARE_SETTINGSFACT(PlanViewSettings, allowMultipleLandingPatterns)
DECLARE_SETTINGSFACT(PlanViewSettings, showGimbalOnlyWhenSet)
DECLARE_SETTINGSFACT(PlanViewSettings, vtolTransitionDistance)

#include "moc_PlanViewSettings.cpp"
