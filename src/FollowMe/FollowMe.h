#pragma once

#include <QtCore/QObject>

// Sends the ground station's position to vehicles that follow it.
class FollowMe : public QObject
{
    Q_OBJECT

public:
    // The ground station's position and motion, as firmware plugins send it to a vehicle.
    struct GCSMotionReport
    {
        int lat_int = 0;  // degrees * 1e7
        int lon_int = 0;  // degrees * 1e7
        double altMetersAMSL = 0;
        double headingDegrees = 0;
        double vxMetersPerSec = 0;  // north
        double vyMetersPerSec = 0;  // east
        double vzMetersPerSec = 0;
        double pos_std_dev[3] = { 0, 0, 0 };  // two horizontal, then vertical
    };

    static FollowMe *instance();

    // Starts the service; called once at start-up.
    void init();

private:
    explicit FollowMe(QObject *parent = nullptr);
};
