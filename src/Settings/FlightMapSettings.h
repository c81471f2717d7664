#pragma once

#include "SettingsGroup.h"

#include <QtQml/qqmlregistration.h>

// Map provider and type of the flight maps, and the source of elevation data.
class FlightMapSettings : public SettingsGroup
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")

public:
    explicit FlightMapSettings(QObject *parent = nullptr);

    DEFINE_SETTINGFACT(mapProvider)
    DEFINE_SETTINGFACT(mapType)
    DEFINE_SETTINGFACT(elevationMapProvider)
};
