#include "QGeoServiceProviderFactoryZVR.h"

#include <QtQml/QQmlEngine>

ZVR_LOGGING_CATEGORY(QGeoServiceProviderFactoryZVRLog, "QtLocationPlugin.QGeoServiceProviderFactoryZVR")

namespace {
QPointer<QGeoServiceProviderFactoryZVR> s_qGeoServiceProviderFactoryZVR;

void s_geoServiceNotSupported(ZVRGeoServiceError *error, QString *errorString, const QString &text)
{
    if (error) {
        *error = ZVRGeoServiceError::NotSupportedError;
    }
    if (errorString) {
        *errorString = text;
    }
}
} // namespace

QGeoServiceProviderFactoryZVR *QGeoServiceProviderFactoryZVR::instance()
{
    if (!s_qGeoServiceProviderFactoryZVR) {
        s_qGeoServiceProviderFactoryZVR = new QGeoServiceProviderFactoryZVR();
    }
    return s_qGeoServiceProviderFactoryZVR;
}

QGeoServiceProviderFactoryZVR::QGeoServiceProviderFactoryZVR()
{
    qCDebug(QGeoServiceProviderFactoryZVRLog) << this;
}

QGeoServiceProviderFactoryZVR::~QGeoServiceProviderFactoryZVR()
{
    qCDebug(QGeoServiceProviderFactoryZVRLog) << this;
}

QObject *QGeoServiceProviderFactoryZVR::createGeocodingManagerEngine(const QVariantMap &, ZVRGeoServiceError *error,
                                                                     QString *errorString) const
{
    s_geoServiceNotSupported(error, errorString, QStringLiteral("Geocoding Not Supported"));
    return nullptr;
}

QGeoTiledMappingManagerEngineZVR *
QGeoServiceProviderFactoryZVR::createMappingManagerEngine(const QVariantMap &parameters, ZVRGeoServiceError *error,
                                                          QString *errorString) const
{
    if (error) {
        *error = ZVRGeoServiceError::NoError;
    }
    if (errorString) {
        *errorString = QString();
    }
    return new QGeoTiledMappingManagerEngineZVR(parameters, error, errorString,
                                                _engine ? _engine->networkAccessManager() : nullptr, nullptr);
}

QObject *QGeoServiceProviderFactoryZVR::createRoutingManagerEngine(const QVariantMap &, ZVRGeoServiceError *error,
                                                                   QString *errorString) const
{
    s_geoServiceNotSupported(error, errorString, QStringLiteral("Routing Not Supported"));
    return nullptr;
}

QObject *QGeoServiceProviderFactoryZVR::createPlaceManagerEngine(const QVariantMap &, ZVRGeoServiceError *error,
                                                                 QString *errorString) const
{
    s_geoServiceNotSupported(error, errorString, QStringLiteral("Place Not Supported"));
    return nullptr;
}

QGeoTiledMappingManagerEngineZVR *QGeoServiceProviderFactoryZVR::mappingEngine(QQmlEngine *qmlEngine)
{
    if (!qmlEngine) {
        return nullptr;
    }
    QPointer<QGeoTiledMappingManagerEngineZVR> &shared = _mappingEngines[qmlEngine];
    if (!shared) {
        setQmlEngine(qmlEngine);
        shared = createMappingManagerEngine(QVariantMap(), nullptr, nullptr);
        shared->setParent(qmlEngine);
    }
    return shared;
}

#include "moc_QGeoServiceProviderFactoryZVR.cpp"
