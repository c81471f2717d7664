#pragma once

#include <QtGui/QQuaternion>
#include <QtPositioning/QGeoCoordinate>

#include <cstdint>

// One camera trigger or capture taken from a flight log.
struct GeoTagData
{
    qint64 timestamp = 0;     // whole seconds since the vehicle booted
    qint64 timestampUtc = 0;  // whole seconds of UTC, when the log has it
    uint32_t imageSequence = 0;
    QGeoCoordinate coordinate;
    float groundDistance = 0.0f;
    QQuaternion attitude;     // identity until the log gives one
    int8_t captureResult = -1; // 1: the photo was taken
};
