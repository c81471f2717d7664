#pragma once

#include "SettingsGroup.h"

#include <QtQml/qqmlregistration.h>

// Per firmware and vehicle class, the flight modes hidden from the toolbar's menu
// (comma-separated mode names), and whether a mode change needs press-and-hold.
class FlightModeSettings : public SettingsGroup
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")

public:
    explicit FlightModeSettings(QObject *parent = nullptr);

    DEFINE_SETTINGFACT(px4HiddenFlightModesMultiRotor)
    DEFINE_SETTINGFACT(px4HiddenFlightModesFixedWing)
    DEFINE_SETTINGFACT(px4HiddenFlightModesVTOL)
    DEFINE_SETTINGFACT(px4HiddenFlightModesRoverBoat)
    DEFINE_SETTINGFACT(px4HiddenFlightModesSub)
    DEFINE_SETTINGFACT(px4HiddenFlightModesAirship)
    DEFINE_SETTINGFACT(apmHiddenFlightModesMultiRotor)
    DEFINE_SETTINGFACT(apmHiddenFlightModesFixedWing)
    DEFINE_SETTINGFACT(apmHiddenFlightModesVTOL)
    DEFINE_SETTINGFACT(apmHiddenFlightModesRoverBoat)
    DEFINE_SETTINGFACT(apmHiddenFlightModesSub)
    DEFINE_SETTINGFACT(apmHiddenFlightModesAirship)
    DEFINE_SETTINGFACT(requireModeChangeConfirmation)
};
