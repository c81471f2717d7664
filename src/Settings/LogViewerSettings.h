#pragma once

#include "SettingsGroup.h"

#include <QtQml/qqmlregistration.h>

// The one option of the flight-log viewer's charts.
class LogViewerSettings : public SettingsGroup
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")

public:
    explicit LogViewerSettings(QObject *parent = nullptr);

    DEFINE_SETTINGFACT(xAxisShowLocalTime)
};
