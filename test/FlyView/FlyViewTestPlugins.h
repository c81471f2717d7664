#pragma once

#include <QtQml/QQmlExtensionPlugin>

// The static QML modules the fly view tests load; once per program, whatever the batching.
Q_IMPORT_QML_PLUGIN(Zelvaro_FlyViewPlugin)
Q_IMPORT_QML_PLUGIN(Zelvaro_FlightMapPlugin)
Q_IMPORT_QML_PLUGIN(Zelvaro_PlanViewPlugin)
Q_IMPORT_QML_PLUGIN(Zelvaro_Viewer3DPlugin)
