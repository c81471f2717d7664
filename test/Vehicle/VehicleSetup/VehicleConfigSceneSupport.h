#pragma once

#include "SetupControllersRegistration.h"
#include "AutoPilotPlugin.h"
#include "FTPController.h"
#include "FTPDirectoryEntryModel.h"
#include "FactPanelController.h"
#include "JoystickConfigController.h"
#include "JoystickButtonMonitor.h"
#include "MultiVehicleManager.h"
#include "QmlTestSupport.h"
#include "TestSourceTree.h"
#include "TestWait.h"
#include "VehicleComponent.h"

#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <memory>

// The Vehicle Configuration view in a window of its own (test/Vehicle/VehicleSetup/VehicleConfigScene.qml),
// for the tests of the view and of the pages it shows.
namespace VehicleConfigScene {

// The types the view and its pages use.
inline void registerTypes()
{
    FactPanelController::registerQmlType();
    JoystickConfigController::registerQmlType();
    JoystickButtonMonitor::registerQmlType();
    // The summaries use the setup pages' controllers (the sensors summary its id decoder).
    SetupControllers::registerQmlTypes();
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
                            QUrl::fromLocalFile(zvrSourcePath(QStringLiteral("test/Vehicle/VehicleSetup/VehicleConfigScene.qml"))));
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

// The Syslink page alone in a shown window; null, with the error as a warning, when it did not load.
inline std::unique_ptr<QObject> createSyslinkPage(QQmlEngine &engine)
{
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport QtQuick.Window\nimport Zelvaro.AutoPilotPlugins.Common\n"
                      "Window { width: 1200; height: 800; visible: true\n"
                      "    SyslinkComponent { anchors.fill: parent } }\n",
                      QUrl(QStringLiteral("qrc:/syslinkScene.qml")));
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

// The first visible item below `item` whose "text" property reads `text`.
inline QQuickItem *findByText(QQuickItem *item, const QString &text)
{
    if (!item || !item->isVisible()) {
        return nullptr;
    }
    if (item->property("text").toString() == text) {
        return item;
    }
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *found = findByText(child, text)) {
            return found;
        }
    }
    return nullptr;
}

// Presses and releases at the item's centre in the window, as a person clicks; layouts are
// placed first, so the press lands where the item is drawn.
inline bool click(QQuickWindow *window, QQuickItem *item)
{
    if (!window || !item) {
        qWarning() << "nothing to click";
        return false;
    }
    QuickLayoutWait::untilPolished(window);
    const QPoint centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, centre);
    QCoreApplication::processEvents();
    return true;
}

// Scrolls the nearest flickable around the item so that it is in view, as a person scrolls.
inline void scrollTo(QQuickItem *item)
{
    for (QQuickItem *parent = item ? item->parentItem() : nullptr; parent; parent = parent->parentItem()) {
        if (parent->inherits("QQuickFlickable")) {
            QQuickItem *content = parent->property("contentItem").value<QQuickItem *>();
            const qreal y = item->mapToItem(content, QPointF(0, 0)).y();
            const qreal maxY = qMax(0.0, parent->property("contentHeight").toReal() - parent->height());
            parent->setProperty("contentY", qBound(0.0, y - parent->height() / 2, maxY));
            QCoreApplication::processEvents();
            return;
        }
    }
}

// Clicks the page's entry in the list and waits until the panel shows that page.
inline bool openPage(QQuickWindow *window, const QString &page)
{
    const QString button = QStringLiteral("configComponentButton_") + page;
    const auto find = [window](const QString &name) { return window ? QmlTestSupport::findInWindow(window, name, true) : nullptr; };
    if (!TestWait::until([&] { return find(button) != nullptr; })) {
        return false;
    }
    QQuickItem *item = find(button);
    scrollTo(item);
    if (!click(window, item)) {
        return false;
    }
    return TestWait::until(
        [&] {
            QQuickItem *loader = find(QStringLiteral("vehicleConfigPanelLoader"));
            QObject *shown = loader && loader->property("status").toInt() == 1 ? loader->property("item").value<QObject *>() : nullptr;
            return shown && shown->property("pageName").toString() == page;
        });
}

} // namespace VehicleConfigScene
