#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

class GPSRTKFactGroup;
class QThread;

// The RTK base station on a GNSS receiver plugged into the ground station. The receiver
// is served on a provider thread of its own; the drivers arrive with the GPS subsystem.
class GPSRtk : public QObject
{
    Q_OBJECT

public:
    explicit GPSRtk(QObject *parent = nullptr);
    ~GPSRtk() override;

    // Starts the base station on the port; the board name chooses the receiver's driver.
    void connectGPS(const QString &device, const QString &gpsType);
    void disconnectGPS();

    // The provider thread exists and runs.
    bool connected() const;

    // The base station's state as facts; lives as long as this object.
    GPSRTKFactGroup *gpsRtkFactGroup() const { return _gpsRtkFactGroup; }

    QString device() const { return _device; }
    QString gpsType() const { return _gpsType; }

signals:
    void connectedChanged(bool connected);

private:
    GPSRTKFactGroup *_gpsRtkFactGroup = nullptr;
    QThread *_providerThread = nullptr;
    QString _device;
    QString _gpsType;
};
