#pragma once

#include <QtCore/QJsonObject>

#include "ZVRMapCircle.h"

// A geofence circle: the vehicle must stay inside (inclusion) or outside (exclusion).
class ZVRFenceCircle : public ZVRMapCircle
{
    Q_OBJECT
    Q_PROPERTY(bool inclusion READ inclusion WRITE setInclusion NOTIFY inclusionChanged)

public:
    explicit ZVRFenceCircle(QObject *parent = nullptr);
    ZVRFenceCircle(const QGeoCoordinate &center, double radius, bool inclusion, QObject *parent = nullptr);
    ZVRFenceCircle(const ZVRFenceCircle &other, QObject *parent = nullptr);
    const ZVRFenceCircle &operator=(const ZVRFenceCircle &other);

    bool inclusion() const { return _inclusion; }
    void setInclusion(bool inclusion);

    void saveToJson(QJsonObject &json) const;
    bool loadFromJson(const QJsonObject &json, QString &errorString);

signals:
    void inclusionChanged(bool inclusion);

private:
    bool _inclusion = true;
};
