#pragma once

#include "SettingsGroup.h"

#include <QtCore/QUrl>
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
    DEFINE_SETTINGFACT(elevationServiceUrl)

    // Why value cannot be the elevation service's base address; empty when it can (an empty
    // value too: no service). Only https, or plain http to this machine, is accepted.
    static QString elevationServiceUrlError(const QString &value);
    // The base address the setting holds, without a trailing "/"; empty while the setting is
    // empty or holds an address that elevationServiceUrlError refuses (a hand-edited file).
    static QUrl elevationServiceBase();
};
