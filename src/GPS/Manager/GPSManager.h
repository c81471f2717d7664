#pragma once

#include <QtCore/QObject>

class FactGroup;
class GPSRtk;

// The GPS/RTK receivers attached to the ground station. Receiver drivers arrive with
// the GPS subsystem; until then the RTK fact group only follows the base's connection.
class GPSManager : public QObject
{
    Q_OBJECT

public:
    static GPSManager *instance();

    // The RTK base station's fact group; exists as long as the manager.
    FactGroup *gpsRtkFactGroup() const;

    // The RTK base station; exists as long as the manager.
    GPSRtk *gpsRtk() const { return _gpsRtk; }

private:
    explicit GPSManager(QObject *parent = nullptr);

    GPSRtk *_gpsRtk = nullptr;
};
