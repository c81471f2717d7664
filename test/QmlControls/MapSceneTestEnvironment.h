#pragma once

#include "LoopbackHttpServer.h"
#include "MapProvider.h"
#include "QmlTestSupport.h"
#include "SettingsManager.h"
#include "UrlFactory.h"
#include "ZVRLocationRegistration.h"
#include "ZVRMapEngine.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLoggingCategory>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExpression>
#include <QtQuick/QQuickWindow>
#include <QtQuickControls2/QQuickStyle>

#include <memory>

// What the tests of map views share: settings and the tile cache in a temporary folder,
// every provider's tiles from a loopback server (no test reaches outside the machine),
// and a QML engine set up as the application's.
class MapSceneTestEnvironment
{
public:
    // False when the folder or the server cannot be had.
    bool setUp(const QString &applicationName)
    {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        QQuickStyle::setStyle(QStringLiteral("Basic"));
        QCoreApplication::setOrganizationName(QStringLiteral("ZelvaroTest"));
        QCoreApplication::setApplicationName(applicationName);
        QSettings().clear();
        if (!_dir.isValid()) {
            return false;
        }
        qputenv("XDG_CACHE_HOME", _dir.path().toUtf8());
        SettingsManager::instance()->init();
        ZVRLocation::registerQmlTypes();
        QmlTestSupport::loadFonts();
        // The loopback server has no tiles at most providers' paths; those misses are not news.
        QLoggingCategory::setFilterRules(QStringLiteral("QtLocationPlugin.QGeoTiledMapReplyZVR.warning=false"));
        _server.serveTiles();
        if (!_server.start()) {
            return false;
        }
        for (const auto &provider : UrlFactory::getProviders()) {
            UrlFactory::setHostOverrideForTest(provider->getMapId(), _server.url(QString()));
        }
        return true;
    }

    std::unique_ptr<QQmlEngine> createEngine() const
    {
        auto engine = std::make_unique<QQmlEngine>();
        QmlTestSupport::setUpEngine(*engine);
        return engine;
    }

    // The engine goes before the map engine stops: its maps hold tiles of it.
    void tearDown(std::unique_ptr<QQmlEngine> &engine)
    {
        for (const auto &provider : UrlFactory::getProviders()) {
            UrlFactory::setHostOverrideForTest(provider->getMapId(), QUrl());
        }
        engine.reset();
        ZVRMapEngine::instance()->shutdown();
    }

    LoopbackHttpServer &server() { return _server; }

    // A scene window from a QML file into `scene`; null, with the reason logged, when it
    // does not load or is no window.
    static QQuickWindow *loadScene(QQmlEngine &engine, const QString &path, std::unique_ptr<QObject> &scene)
    {
        QQmlComponent component(&engine, QUrl::fromLocalFile(path));
        scene.reset(component.create());
        if (!scene) {
            qWarning().noquote() << component.errorString();
        }
        return qobject_cast<QQuickWindow *>(scene.get());
    }

    // An expression evaluated on `scope` (in its own context, else the engine's); an error is logged.
    static QVariant evaluate(QQmlEngine &engine, QObject *scope, const QString &expression)
    {
        QQmlContext *context = engine.contextForObject(scope);
        QQmlExpression expr(context ? context : engine.rootContext(), scope, expression);
        const QVariant result = expr.evaluate();
        if (expr.hasError()) {
            qWarning().noquote() << expression << expr.error().toString();
        }
        return result;
    }

    // Stops a scene through its stop() and deletes it, with what it left for deferred deletion.
    static void dropScene(QQmlEngine &engine, std::unique_ptr<QObject> &scene)
    {
        if (scene) {
            evaluate(engine, scene.get(), QStringLiteral("stop()"));
        }
        scene.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private:
    QTemporaryDir _dir;
    LoopbackHttpServer _server;
};
