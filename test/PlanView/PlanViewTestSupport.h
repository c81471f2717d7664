#pragma once

#include "../MissionManager/PlanEditing/PlanTestSupport.h"

#include "FlightPathRegistration.h"
#include "GeoFenceController.h"
#include "MapSceneTestEnvironment.h"
#include "MapShapesRegistration.h"
#include "MissionCommandTree.h"
#include "MultiVehicleManager.h"
#include "QmlTestSupport.h"
#include "RallyPointController.h"
#include "TerrainProfile.h"
#include "TerrainTestTiles.h"
#include "TransformPositionController.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>
#include <QtGui/QColor>
#include <QtPositioning/QGeoCoordinate>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExpression>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <functional>
#include <memory>

Q_IMPORT_QML_PLUGIN(Zelvaro_FactControlsPlugin)
Q_IMPORT_QML_PLUGIN(Zelvaro_FlightMapPlugin)
Q_IMPORT_QML_PLUGIN(Zelvaro_PlanViewPlugin)

// The plan page in a window over a real offline plan: the application's plan types, the real
// settings, vehicle manager and command catalogue behind the stub global, flat ground held in
// the terrain cache around the map centre and tiles only from loopback.
class PlanViewTestScene
{
public:
    static inline const QGeoCoordinate mapCenter{47.397, 8.545};

    bool setUp(const QString &applicationName)
    {
        QCoreApplication::setOrganizationName(QStringLiteral("ZelvaroTest"));
        QCoreApplication::setApplicationName(applicationName);
        if (!PlanTestSupport::initEnvironment(_settingsDir) || !_environment.setUp(applicationName)) {
            return false;
        }
        qmlRegisterTypesAndRevisions<PlanMasterController, MissionController, GeoFenceController,
                                     RallyPointController>("ZVR", 1);
        qmlRegisterTypesAndRevisions<TransformPositionController, TerrainProfile>("ZVR", 1);
        MapShapes::registerQmlTypes();
        FlightPath::registerQmlTypes();
        // The items query the ground under them: it is held here, never fetched.
        for (int north = -2; north <= 2; ++north) {
            for (int east = -2; east <= 2; ++east) {
                TerrainTestTiles::holdFlatTile(
                    QGeoCoordinate(mapCenter.latitude() + 0.01 * north, mapCenter.longitude() + 0.01 * east), 400);
            }
        }
        _engine = _environment.createEngine();
        QString error;
        QObject *global = QmlTestSupport::zelvaroGlobal(*_engine, &error);
        if (!global) {
            qWarning().noquote() << error;
            return false;
        }
        global->setProperty("settingsManager", QVariant::fromValue<QObject *>(SettingsManager::instance()));
        global->setProperty("multiVehicleManager", QVariant::fromValue<QObject *>(MultiVehicleManager::instance()));
        global->setProperty("missionCommandTree", QVariant::fromValue<QObject *>(MissionCommandTree::instance()));
        return true;
    }

    void tearDown()
    {
        closeScene();
        _environment.tearDown(_engine);
    }

    // The page in a window of that size, with a hidden plan toolbar on the page's controller.
    bool openScene(MAV_AUTOPILOT firmware, MAV_TYPE type, const QSize &size = QSize(1280, 800))
    {
        closeScene();
        PlanTestSupport::setOfflineVehicle(firmware, type);
        // Every scene starts over the held ground: a page writes its map moves back to the global.
        QQmlComponent view(_engine.get());
        view.setData(QStringLiteral("import QtQml\nimport QtPositioning\nimport Zelvaro\nQtObject {\n"
                                    "    Component.onCompleted: {\n"
                                    "        Zelvaro.flightMapPosition = QtPositioning.coordinate(%1, %2)\n"
                                    "        Zelvaro.flightMapZoom = 17\n"
                                    "    }\n}\n")
                         .arg(mapCenter.latitude(), 0, 'f', 6)
                         .arg(mapCenter.longitude(), 0, 'f', 6)
                         .toUtf8(),
                     QUrl());
        std::unique_ptr<QObject> setter(view.create());
        if (!setter) {
            qWarning().noquote() << view.errorString();
            return false;
        }
        _warnings = std::make_unique<QmlTestSupport::WarningCollector>();
        QQmlComponent component(_engine.get());
        component.setData(QStringLiteral("import QtQuick\nimport QtQuick.Window\nimport Zelvaro.PlanView\n"
                                         "Window {\n"
                                         "    width: %1; height: %2; visible: true\n"
                                         "    property alias planView: _planView\n"
                                         "    property alias toolbar: _toolbar\n"
                                         "    PlanView { id: _planView; anchors.fill: parent }\n"
                                         "    PlanToolBarIndicators {\n"
                                         "        id: _toolbar; visible: false\n"
                                         "        planMasterController: _planView.planMasterController\n"
                                         "        onToolbarButtonClicked: _planView.clearClickModes()\n"
                                         "        onPlanFileLoaded: _planView.fitToPlan()\n"
                                         "    }\n"
                                         "}\n")
                              .arg(size.width())
                              .arg(size.height())
                              .toUtf8(),
                          QUrl(QStringLiteral("qrc:/test/PlanViewTestScene.qml")));
        _scene.reset(component.create());
        if (!_scene) {
            qWarning().noquote() << component.errorString();
            return false;
        }
        _window = qobject_cast<QQuickWindow *>(_scene.get());
        return _window && QTest::qWaitForWindowExposed(_window);
    }

    void closeScene()
    {
        _scene.reset();
        _window = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        _warnings.reset();
    }

    // The warnings QML raised since the scene opened (or the last call).
    QStringList qmlWarnings()
    {
        QStringList result;
        if (!_warnings) {
            return result;
        }
        for (const QString &warning : _warnings->take()) {
            if (warning.contains(QLatin1String("qrc:")) || warning.contains(QLatin1String(".qml"))
                || warning.contains(QLatin1String(".js"))) {
                result.append(warning);
            }
        }
        return result;
    }

    QVariant eval(const QString &expression) const
    {
        QQmlExpression expr(_engine->contextForObject(_scene.get()), _scene.get(), expression);
        const QVariant result = expr.evaluate();
        if (expr.hasError()) {
            qWarning().noquote() << expression << expr.error().toString();
        }
        return result;
    }

    // An expression run in an object's own QML context, with the object as its scope.
    QVariant evalOn(QObject *scope, const QString &expression) const
    {
        QQmlExpression expr(qmlContext(scope), scope, expression);
        const QVariant result = expr.evaluate();
        if (expr.hasError()) {
            qWarning().noquote() << expression << expr.error().toString();
        }
        return result;
    }

    QQuickItem *planView() const { return _scene ? _scene->property("planView").value<QQuickItem *>() : nullptr; }
    QObject *toolbar() const { return _scene ? _scene->property("toolbar").value<QObject *>() : nullptr; }
    PlanMasterController *plan() const
    {
        QQuickItem *page = planView();
        return page ? page->property("planMasterController").value<PlanMasterController *>() : nullptr;
    }
    MissionController *missionController() const { return plan() ? plan()->missionController() : nullptr; }
    QQuickItem *map() const { return planView() ? planView()->property("editorMap").value<QQuickItem *>() : nullptr; }
    QQuickWindow *window() const { return _window; }
    QQmlEngine *engine() const { return _engine.get(); }

    QQuickItem *find(const QString &name, bool visibleOnly = true) const
    {
        return _window ? QmlTestSupport::findItem(_window->contentItem(), name, visibleOnly) : nullptr;
    }

    // Every shown item of that name.
    QList<QQuickItem *> findAll(const QString &name) const
    {
        QList<QQuickItem *> found;
        const std::function<void(QQuickItem *)> collect = [&](QQuickItem *node) {
            if (!node->isVisible()) {
                return;
            }
            if (node->objectName() == name) {
                found.append(node);
            }
            for (QQuickItem *child : node->childItems()) {
                collect(child);
            }
        };
        if (_window) {
            collect(_window->contentItem());
        }
        return found;
    }

    // Where a coordinate lies in the window.
    QPointF windowPoint(const QGeoCoordinate &coordinate) const
    {
        QPointF point;
        QMetaObject::invokeMethod(map(), "fromCoordinate", Q_RETURN_ARG(QPointF, point),
                                  Q_ARG(QGeoCoordinate, coordinate), Q_ARG(bool, false));
        return map()->mapToScene(point);
    }

    QGeoCoordinate mapCoordinate(const QPointF &windowPoint) const
    {
        QGeoCoordinate coordinate;
        QMetaObject::invokeMethod(map(), "toCoordinate", Q_RETURN_ARG(QGeoCoordinate, coordinate),
                                  Q_ARG(QPointF, map()->mapFromScene(windowPoint)), Q_ARG(bool, false));
        return coordinate;
    }

    // A left click into the map, as the operator makes it.
    void clickMap(const QPointF &windowPoint) const
    {
        QTest::mouseClick(_window, Qt::LeftButton, Qt::NoModifier, windowPoint.toPoint());
        QCoreApplication::processEvents();
    }

    // A press of a button of the page found by its name.
    bool clickButton(const QString &name) const
    {
        QQuickItem *button = find(name);
        if (!button || !button->isEnabled()) {
            return false;
        }
        return QMetaObject::invokeMethod(button, "clicked");
    }

    // The colour a shown button's label is drawn in: the highlight colour while the button is
    // highlighted, else the plain one.
    QColor labelColor(const QString &buttonName) const
    {
        QQuickItem *button = find(buttonName);
        if (!button) {
            return {};
        }
        const QString text = button->property("text").toString();
        const std::function<QColor(QQuickItem *)> label = [&](QQuickItem *node) -> QColor {
            for (QQuickItem *child : node->childItems()) {
                if (child->isVisible() && child->property("text").toString() == text && child->property("color").isValid()) {
                    return child->property("color").value<QColor>();
                }
                if (const QColor found = label(child); found.isValid()) {
                    return found;
                }
            }
            return {};
        };
        return label(button);
    }

private:
    QTemporaryDir _settingsDir;
    MapSceneTestEnvironment _environment;
    std::unique_ptr<QQmlEngine> _engine;
    std::unique_ptr<QObject> _scene;
    QQuickWindow *_window = nullptr;
    std::unique_ptr<QmlTestSupport::WarningCollector> _warnings;
};
