#pragma once

#include <QtCore/QObject>

class FactGroup;

// The GPS/RTK receivers attached to the ground station. Receiver support arrives
// with the GPS subsystem; until then there is no RTK fact group.
class GPSManager : public QObject
{
    Q_OBJECT

public:
    static GPSManager *instance();

    // The RTK base station's fact group, or null while no receiver support exists.
    FactGroup *gpsRtkFactGroup() const { return nullptr; }

private:
    explicit GPSManager(QObject *parent = nullptr);
};
