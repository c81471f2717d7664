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
#include <QtQml/QQmlEngine>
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

private:
    QTemporaryDir _dir;
    LoopbackHttpServer _server;
};
