#pragma once

#include "Fact.h"

#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QVariantList>
#include <QtPositioning/QGeoCoordinate>
#include <QtQml/qqmlregistration.h>

class FactMetaData;

// One alternate landing point of a plan: latitude, longitude and altitude above home, each a
// Fact so the editor shows them as ordinary fact fields.
class RallyPoint : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by the rally point controller.")
    Q_PROPERTY(QGeoCoordinate coordinate READ coordinate WRITE setCoordinate NOTIFY coordinateChanged)
    Q_PROPERTY(bool dirty READ dirty WRITE setDirty NOTIFY dirtyChanged)
    Q_PROPERTY(QVariantList textFieldFacts MEMBER _textFieldFacts CONSTANT)

public:
    RallyPoint(const QGeoCoordinate &coordinate, QObject *parent = nullptr);
    // A clean copy of other's values.
    RallyPoint(const RallyPoint &other, QObject *parent = nullptr);

    QGeoCoordinate coordinate() const;
    void setCoordinate(const QGeoCoordinate &coordinate);

    bool dirty() const { return _dirty; }
    void setDirty(bool dirty);

    QVariantList textFieldFacts() const { return _textFieldFacts; }

    static double getDefaultFactAltitude();

signals:
    void coordinateChanged(const QGeoCoordinate &coordinate);
    void dirtyChanged(bool dirty);

private slots:
    void _sendCoordinateChanged();

private:
    void _init();
    static void _loadMetaData();

    bool _dirty = false;
    Fact _longitudeFact;
    Fact _latitudeFact;
    Fact _altitudeFact;
    QVariantList _textFieldFacts;

    // Shared by every point for the life of the process.
    static QMap<QString, FactMetaData *> *s_rallyPointMetaDataMap;
};
