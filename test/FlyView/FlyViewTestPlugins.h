#pragma once

#include <QtQml/QQmlExtensionPlugin>

// The static QML modules the fly view tests load; once per program, whatever the batching.
Q_IMPORT_QML_PLUGIN(Zelvaro_FlyViewPlugin)
Q_IMPORT_QML_PLUGIN(Zelvaro_FlightMapPlugin)
Q_IMPORT_QML_PLUGIN(Zelvaro_PlanViewPlugin)
Q_IMPORT_QML_PLUGIN(Zelvaro_Viewer3DPlugin)

#include "KeyboardGimbalController.h"

#include <QtQml/QQmlEngine>

// The fly view's video declares a keyboard gimbal controller, which the application
// registers; every test that loads the fly view registers it once the same way.
inline void registerFlyViewTestTypes()
{
    static const bool registered = [] {
        qmlRegisterType<KeyboardGimbalController>("Zelvaro", 1, 0, "KeyboardGimbalController");
        return true;
    }();
    Q_UNUSED(registered);
}
