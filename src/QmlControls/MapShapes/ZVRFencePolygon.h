#pragma once

#include <QtCore/QJsonObject>

#include "ZVRMapPolygon.h"

// A geofence polygon: the vehicle must stay inside (inclusion) or outside (exclusion).
class ZVRFencePolygon : public ZVRMapPolygon
{
    Q_OBJECT
    Q_PROPERTY(bool inclusion READ inclusion WRITE setInclusion NOTIFY inclusionChanged)

public:
    explicit ZVRFencePolygon(bool inclusion = true, QObject *parent = nullptr);
    ZVRFencePolygon(const ZVRFencePolygon &other, QObject *parent = nullptr);
    const ZVRFencePolygon &operator=(const ZVRFencePolygon &other);

    bool inclusion() const { return _inclusion; }
    void setInclusion(bool inclusion);

    void saveToJson(QJsonObject &json);
    bool loadFromJson(const QJsonObject &json, bool required, QString &errorString);

signals:
    void inclusionChanged(bool inclusion);

public slots:
    void _setDirty();

private:
    bool _inclusion = true;
};
