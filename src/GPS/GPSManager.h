#pragma once

#include <QtCore/QObject>

class FactGroup;
class GPSRtk;

// The GPS/RTK receivers attached to the ground station. Receiver support arrives
// with the GPS subsystem; until then there is no RTK fact group.
class GPSManager : public QObject
{
    Q_OBJECT

public:
    static GPSManager *instance();

    // The RTK base station's fact group, or null while no receiver support exists.
    FactGroup *gpsRtkFactGroup() const { return nullptr; }

    // The RTK base station; exists as long as the manager.
    GPSRtk *gpsRtk() const { return _gpsRtk; }

private:
    explicit GPSManager(QObject *parent = nullptr);

    GPSRtk *_gpsRtk = nullptr;
};
