#pragma once

#include <QtCore/QObject>

// The receiver that turns each link's bytes into MAVLink messages. Parsing arrives
// with the links subsystem.
class MAVLinkProtocol : public QObject
{
    Q_OBJECT

public:
    static MAVLinkProtocol *instance();

    // Offers the telemetry logs an earlier run left behind for saving.
    void checkForLostLogFiles();

public slots:
    void _vehicleCountChanged();

private:
    explicit MAVLinkProtocol(QObject *parent = nullptr);
};
