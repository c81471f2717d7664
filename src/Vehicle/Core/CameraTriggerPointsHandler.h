#pragma once

#include <QtCore/QObject>
#include <QtPositioning/QGeoCoordinate>

#include <mavlink.h>

class QmlObjectListModel;
class Vehicle;

// Where the camera took pictures, shown on the map. CAMERA_FEEDBACK adds points until the
// first CAMERA_IMAGE_CAPTURED arrives; from then on only CAMERA_IMAGE_CAPTURED does, so a
// vehicle that sends both for each picture does not mark it twice.
class CameraTriggerPointsHandler : public QObject
{
    Q_OBJECT

public:
    explicit CameraTriggerPointsHandler(Vehicle *vehicle);

    // Of ZVRQGeoCoordinate.
    QmlObjectListModel *points() const { return _points; }
    // Empties the list and lets CAMERA_FEEDBACK add points again.
    void clear();

private:
    void _handleCameraFeedback(const mavlink_message_t &message);
    void _handleCameraImageCaptured(const mavlink_message_t &message);
    void _addPoint(const QGeoCoordinate &coordinate);

    QmlObjectListModel *_points = nullptr;
    bool _imageCapturedSeen = false;
};
