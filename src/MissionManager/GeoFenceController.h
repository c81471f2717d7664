#pragma once

#include <QtCore/QObject>
#include <QtQml/qqmlregistration.h>

// The geofence of a plan; its polygons and circles arrive with the plan view.
class GeoFenceController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by the plan master controller.")
    Q_PROPERTY(bool containsItems READ containsItems NOTIFY containsItemsChanged)

public:
    explicit GeoFenceController(QObject *parent = nullptr) : QObject(parent) {}

    bool containsItems() const { return false; }

signals:
    void containsItemsChanged(bool containsItems);
};
