#pragma once

#include "AutoPilotPlugin.h"
#include "FTPController.h"
#include "FTPDirectoryEntryModel.h"
#include "FactPanelController.h"
#include "JoystickConfigController.h"
#include "MultiVehicleManager.h"
#include "QmlTestSupport.h"
#include "TestSourceTree.h"
#include "VehicleComponent.h"

#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <memory>

// The Vehicle Configuration view in a window of its own (test/VehicleSetup/VehicleConfigScene.qml),
// for the tests of the view and of the pages it shows.
namespace VehicleConfigScene {

// The types the view and its pages use.
inline void registerTypes()
{
    FactPanelController::registerQmlType();
    JoystickConfigController::registerQmlType();
    qmlRegisterUncreatableType<AutoPilotPlugin>("ZVR", 1, 0, "AutoPilotPlugin", QStringLiteral("Reference only"));
    qmlRegisterUncreatableType<VehicleComponent>("ZVR", 1, 0, "VehicleComponent", QStringLiteral("Reference only"));
    qmlRegisterTypesAndRevisions<FTPController, FTPDirectoryEntryModel>("ZVR", 1);
}

// An engine whose global knows the vehicle manager; null when the global could not be made.
inline std::unique_ptr<QQmlEngine> makeEngine()
{
    auto engine = std::make_unique<QQmlEngine>();
    QmlTestSupport::setUpEngine(*engine);
    QObject *global = QmlTestSupport::zelvaroGlobal(*engine);
    if (!global) {
        return nullptr;
    }
    global->setProperty("multiVehicleManager", QVariant::fromValue<QObject *>(MultiVehicleManager::instance()));
    return engine;
}

// The shown window; null, with the error as a warning, when it did not load.
inline std::unique_ptr<QObject> create(QQmlEngine &engine)
{
    QQmlComponent component(&engine,
                            QUrl::fromLocalFile(zvrSourcePath(QStringLiteral("test/VehicleSetup/VehicleConfigScene.qml"))));
    std::unique_ptr<QObject> window(component.create());
    if (!window) {
        qWarning().noquote() << component.errorString();
        return nullptr;
    }
    if (!QTest::qWaitForWindowExposed(qobject_cast<QQuickWindow *>(window.get()))) {
        return nullptr;
    }
    return window;
}

} // namespace VehicleConfigScene
