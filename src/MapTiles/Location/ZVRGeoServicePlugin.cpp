#include "ZVRGeoServicePlugin.h"

#include "QGeoServiceProviderFactoryZVR.h"

#include <QtQml/QQmlEngine>
#include <QtQml/QQmlInfo>

ZVRGeoServicePlugin::ZVRGeoServicePlugin(QObject *parent)
    : QObject(parent)
{
}

void ZVRGeoServicePlugin::setName(const QString &name)
{
    if (name == _name) {
        return;
    }
    _name = name;
    _engine = nullptr;
    _warned = false;
    emit nameChanged();
    if (_complete) {
        mappingEngine();
    }
}

void ZVRGeoServicePlugin::componentComplete()
{
    _complete = true;
    mappingEngine();
}

QGeoTiledMappingManagerEngineZVR *ZVRGeoServicePlugin::mappingEngine()
{
    if (_engine) {
        return _engine;
    }
    if (_name != QLatin1String(QGeoServiceProviderFactoryZVR::kProvider)) {
        if (!_warned && _complete) {
            _warned = true;
            qmlWarning(this) << "No geo-service plugin named" << _name << "; maps of it show no tiles";
        }
        return nullptr;
    }
    QQmlEngine *qml = qmlEngine(this);
    if (!qml) {
        return nullptr;
    }
    _engine = QGeoServiceProviderFactoryZVR::instance()->mappingEngine(qml);
    emit attached();
    return _engine;
}

#include "moc_ZVRGeoServicePlugin.cpp"
