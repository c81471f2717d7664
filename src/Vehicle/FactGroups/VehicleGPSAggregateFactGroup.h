#pragma once

#include <QtCore/QList>
#include <QtCore/QMetaObject>
#include <QtCore/QPointer>
#include <QtCore/QTimer>

#include "FactGroup.h"

class VehicleGPSFactGroup;

// The worst signal-integrity state of both GNSS receivers, for the GNSS resilience
// indicator; with no GNSS_INTEGRITY for a while it shows nothing (255) and is stale.
class VehicleGPSAggregateFactGroup : public FactGroup
{
    Q_OBJECT
    Q_PROPERTY(Fact *spoofingState READ spoofingState CONSTANT)
    Q_PROPERTY(Fact *jammingState READ jammingState CONSTANT)
    Q_PROPERTY(Fact *authenticationState READ authenticationState CONSTANT)
    Q_PROPERTY(Fact *isStale READ isStale CONSTANT)

public:
    static constexpr int kStaleTimeoutMsecs = 5000;

    explicit VehicleGPSAggregateFactGroup(QObject *parent = nullptr);

    Fact *spoofingState() { return &_spoofingStateFact; }
    Fact *jammingState() { return &_jammingStateFact; }
    Fact *authenticationState() { return &_authenticationStateFact; }
    Fact *isStale() { return &_isStaleFact; }

    // Either receiver may be null; a second call replaces the earlier binding.
    void bindToGps(VehicleGPSFactGroup *gps1, VehicleGPSFactGroup *gps2);
    void updateFromGps(VehicleGPSFactGroup *gps1, VehicleGPSFactGroup *gps2);

    // Tests shorten the staleness interval.
    void setStaleTimeout(int msecs) { _staleTimer.setInterval(msecs); }

    // Worst of two reports; -1 stands for a receiver that reported nothing.
    static int worstSpoofingOrJamming(int first, int second);
    static int worstAuthentication(int first, int second);

private slots:
    void _updateAggregates();
    void _onIntegrityUpdated();
    void _onStaleTimeout();

private:
    QPointer<VehicleGPSFactGroup> _gps1;
    QPointer<VehicleGPSFactGroup> _gps2;
    QTimer _staleTimer;
    QList<QMetaObject::Connection> _gpsConnections;

    Fact _spoofingStateFact;
    Fact _jammingStateFact;
    Fact _authenticationStateFact;
    Fact _isStaleFact;
};
