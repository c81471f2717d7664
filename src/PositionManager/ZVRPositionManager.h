#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <QtPositioning/QGeoPositionInfoSource>

// The ground station's own position. Its own position sources arrive with the GPS
// subsystem; until then only a source the core plugin supplies is used.
class ZVRPositionManager : public QObject
{
    Q_OBJECT

public:
    static ZVRPositionManager *instance();

    // Asks the operating system for the location permission.
    void _checkPermission();

    // On a granted permission, asks the core plugin once for a position source.
    void _handlePermissionStatus(bool granted);

    QGeoPositionInfoSource *positionSource() const { return _source; }

private:
    explicit ZVRPositionManager(QObject *parent = nullptr);

    QPointer<QGeoPositionInfoSource> _source;
    bool _pluginAsked = false;
};
