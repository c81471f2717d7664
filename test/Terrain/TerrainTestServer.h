#pragma once

#include "AppSettings.h"
#include "FlightMapSettings.h"
#include "LoopbackHttpServer.h"
#include "SettingsManager.h"
#include "TerrainTileManager.h"
#include "UrlFactory.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtTest/QTest>

// The elevation service on loopback for the terrain tests, and the manager's clock.
namespace TerrainTestServer {

inline const QString kCarpetPath = QStringLiteral("/api/v1/carpet");
inline constexpr int kCopernicusMapId = 40;

// One height over a wide area: whatever tile is asked for, the reply covers it.
inline QByteArray reply(int height)
{
    const QJsonObject bounds{{"sw", QJsonArray{-89.0, -179.0}}, {"ne", QJsonArray{89.0, 179.0}}};
    const QJsonObject data{{"bounds", bounds},
                           {"stats", QJsonObject{{"min", height}, {"max", height}, {"avg", height}}},
                           {"carpet", QJsonArray{QJsonValue(QJsonArray{height})}}};
    return QJsonDocument(QJsonObject{{"status", "success"}, {"data", data}}).toJson(QJsonDocument::Compact);
}

inline void setUp(LoopbackHttpServer &server, const ZVRManualClock &clock)
{
    SettingsManager::instance()->init();
    SettingsManager::instance()->appSettings()->disableAllPersistence()->setRawValue(true);
    QVERIFY(server.start());
    UrlFactory::setHostOverrideForTest(kCopernicusMapId, server.url(QString()));
    TerrainTileManager::instance()->setClock(clock.clock());
}

inline void setElevationProvider(const QString &name)
{
    SettingsManager::instance()->flightMapSettings()->elevationMapProvider()->setRawValue(name);
}

} // namespace TerrainTestServer
