#pragma once

#include <QtCore/QObject>
#include <QtPositioning/QGeoCoordinate>
#include <QtQml/qqmlregistration.h>

// One alternate landing point of a plan: latitude, longitude and altitude above home.
class RallyPoint : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by the rally point controller.")
    Q_PROPERTY(QGeoCoordinate coordinate READ coordinate WRITE setCoordinate NOTIFY coordinateChanged)

public:
    RallyPoint(const QGeoCoordinate &coordinate, QObject *parent = nullptr);

    QGeoCoordinate coordinate() const { return _coordinate; }
    void setCoordinate(const QGeoCoordinate &coordinate);

signals:
    void coordinateChanged(const QGeoCoordinate &coordinate);

private:
    QGeoCoordinate _coordinate;
};
