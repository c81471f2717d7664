#pragma once

#include "ADSBVehicle.h"
#include "ADSBVehicleInfo.h"
#include "QmlObjectListModel.h"

#include <QtCore/QHash>
#include <QtCore/QObject>

#include <mavlink.h>

class ADSBTCPLink;
class ADSBVehicleManagerSettings;
class QThread;
class QTimer;

// ADS-B traffic around the vehicles: one target per ICAO address, from the vehicles'
// ADSB_VEHICLE messages and, while the setting is on, from an SBS-1 feed on its own thread.
class ADSBVehicleManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QmlObjectListModel *adsbVehicles READ adsbVehicles CONSTANT)

public:
    // Far above any real sky; keeps a flooding source from growing the list without bound.
    static constexpr int kMaxTargets = 5000;
    static constexpr int kSweepIntervalMs = 1000;
    static constexpr qint64 kMaxAgeMs = 120000;
    static constexpr unsigned long kStopWaitMs = 5000;

    // Null once the process's exit handlers have run.
    static ADSBVehicleManager *instance();

    // Public for tests; the application uses instance().
    explicit ADSBVehicleManager(ADSBVehicleManagerSettings *settings, QObject *parent = nullptr,
                                ZVRClock clock = {});
    ~ADSBVehicleManager() override;

    QmlObjectListModel *adsbVehicles() const { return _adsbVehicles; }
    bool feedRunning() const { return _adsbTcpLinkThread != nullptr; }

    // Every ADSB_VEHICLE of a vehicle's system; main thread.
    void _handleADSBVehicle(const mavlink_message_t &message);

public slots:
    void adsbVehicleUpdate(const ADSB::VehicleInfo_t &vehicleInfo);
    // Runs every kSweepIntervalMs; public so tests can sweep at a clock time of their own.
    void _cleanupStaleVehicles();

private slots:
    void _linkError(const QString &errorMsg, bool stopped = false);

private:
    void _settingsConnectChanged(bool enabled);
    void _start(const QString &hostAddress, quint16 port);
    void _stop();
    void _removeAllTargets();

    ADSBVehicleManagerSettings *_settings = nullptr;
    ZVRClock _clock;
    QTimer *_staleTimer = nullptr;
    QmlObjectListModel *_adsbVehicles = nullptr;
    QHash<quint32, ADSBVehicle *> _adsbVehicleMap;
    ADSBTCPLink *_adsbTcpLink = nullptr;
    QThread *_adsbTcpLinkThread = nullptr;
    // Records still queued from a feed that was stopped are not taken.
    quint64 _feedGeneration = 0;
    bool _capWarned = false;
};
