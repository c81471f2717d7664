#pragma once

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtCore/QVariantMap>

#include "QGeoTiledMappingManagerEngineZVR.h"
#include "ZVRLoggingCategory.h"

#include <QtQml/QQmlEngine>

ZVR_DECLARE_LOGGING_CATEGORY(QGeoServiceProviderFactoryZVRLog)

// The maps' geo-service: mapping only. One mapping engine per QML engine, shared by every
// map of that engine (one memory cache, one request budget).
class QGeoServiceProviderFactoryZVR : public QObject
{
    Q_OBJECT

public:
    static constexpr const char *kIid = "org.qt-project.qt.geoservice.serviceproviderfactory/6.0";
    static constexpr const char *kClassName = "QGeoServiceProviderFactoryZVR";
    static constexpr bool kExperimental = false;
    static constexpr const char *kProvider = "Zelvaro";
    static constexpr int kVersion = 101;
    static QStringList features() { return {QStringLiteral("OnlineMappingFeature"), QStringLiteral("OfflineMappingFeature")}; }
    static QStringList keys() { return {QStringLiteral("zvr-maps")}; }

    // The process's factory, made on first use.
    static QGeoServiceProviderFactoryZVR *instance();

    ~QGeoServiceProviderFactoryZVR() override;

    QObject *createGeocodingManagerEngine(const QVariantMap &parameters, ZVRGeoServiceError *error,
                                          QString *errorString) const;
    QGeoTiledMappingManagerEngineZVR *createMappingManagerEngine(const QVariantMap &parameters,
                                                                 ZVRGeoServiceError *error,
                                                                 QString *errorString) const;
    QObject *createRoutingManagerEngine(const QVariantMap &parameters, ZVRGeoServiceError *error,
                                        QString *errorString) const;
    QObject *createPlaceManagerEngine(const QVariantMap &parameters, ZVRGeoServiceError *error,
                                      QString *errorString) const;
    void setQmlEngine(QQmlEngine *engine) { _engine = engine; }
    QQmlEngine *qmlEngine() const { return _engine; }

    // The engine every map of the QML engine shares, made on first use on the QML engine's
    // network manager and owned by the QML engine.
    QGeoTiledMappingManagerEngineZVR *mappingEngine(QQmlEngine *qmlEngine);

private:
    QGeoServiceProviderFactoryZVR();

    QPointer<QQmlEngine> _engine;
    QHash<QQmlEngine *, QPointer<QGeoTiledMappingManagerEngineZVR>> _mappingEngines;
};
