#include "FlightMapSettings.h"

FlightMapSettings::FlightMapSettings(QObject *parent)
    : SettingsGroup(QStringLiteral("FlightMap"), QStringLiteral("FlightMap"), parent)
{
}

DECLARE_SETTINGSFACT(FlightMapSettings, mapProvider)
DECLARE_SETTINGSFACT(FlightMapSettings, mapType)
DECLARE_SETTINGSFACT(FlightMapSettings, elevationMapProvider)

#include "moc_FlightMapSettings.cpp"
