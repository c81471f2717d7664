#pragma once

#include <QtCore/QObject>

// ADS-B traffic around the vehicles.
class ADSBVehicleManager : public QObject
{
    Q_OBJECT

public:
    static ADSBVehicleManager *instance();

private:
    explicit ADSBVehicleManager(QObject *parent = nullptr);
};
