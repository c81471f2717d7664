#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtQml/QQmlParserStatus>

#include "QGeoTiledMappingManagerEngineZVR.h"

// QML's `Plugin { name: "Zelvaro" }`: names the geo-service the maps use. Every plugin of
// one QML engine shares that engine's mapping engine.
class ZVRGeoServicePlugin : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(bool isAttached READ isAttached NOTIFY attached)

public:
    explicit ZVRGeoServicePlugin(QObject *parent = nullptr);

    QString name() const { return _name; }
    void setName(const QString &name);
    bool isAttached() const { return _engine != nullptr; }

    // nullptr for a name no geo-service answers to (warned once).
    QGeoTiledMappingManagerEngineZVR *mappingEngine();

    void classBegin() override {}
    void componentComplete() override;

signals:
    void nameChanged();
    void attached();

private:
    QString _name;
    QPointer<QGeoTiledMappingManagerEngineZVR> _engine;
    bool _complete = false;
    bool _warned = false;
};
